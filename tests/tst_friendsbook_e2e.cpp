/*
 * Starts the whole wallet through WalletStartup against a dev node from DevNodeFixture, with a
 * chosen FriendsAddrList.xml in the data directory, and drives the friends' list as a user would.
 * start installs a WalletMessageBox handler that records every box in m_boxes and answers it,
 * writes the book, then waits for the main window. Each modal dialog is answered by a callback
 * armed with onNextModal before the click that opens it. cleanup tears down the startup before the
 * fixture and drops the handler, so nothing carries over.
 */
#include "devnodefixture.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/walletsendui.h"
#include "modalhelper.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// The address typed into the add dialog; the expected file bytes spell it out.
const QString kFriend = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");

// Gives a marker instead of empty bytes when the file cannot be opened, so a missing book never
// equals an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The whole wallet as main() builds it, started with a friends' book that cannot be read or that
// holds nothing, each in a process of its own (ctest runs them so).
class TestFriendsBookE2E : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void unreadableBookIsToldOnceAndKept();
    void emptyFileTakesAFriend();

private:
    // Starts the wallet with this book in the data directory; returns once the main window shows.
    void start(const QByteArray& book);
    // Only boxes whose text includes the book's path count, so other messages during startup do
    // not change the counts.
    QStringList boxesNamingTheBook() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    // Each box shown, as title: text, in the order shown.
    QStringList m_boxes;
    QString m_path;
};

void TestFriendsBookE2E::cleanup()
{
    m_startup.reset(); // ends the node it started
    m_fx.reset();
    // An empty handler drops the capture installed by start.
    WalletMessageBox::setHandler({});
    m_boxes.clear();
}

void TestFriendsBookE2E::start(const QByteArray& book)
{
    // Answering with the default button, or Ok when there is none, lets startup go on without a
    // box waiting for a click.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& r) {
        m_boxes << r.title + QStringLiteral(": ") + r.text;
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("fb"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true},
                                      {"Passphrase", "password1"},
                                      {"SyncSeconds", 0},
                                      {"Accounts", 2},
                                      {"IncomingEvery", 0},
                                      {"MineEvery", 0}}),
             qPrintable(m_fx->errorString()));
    // Written after the fixture prepares its data directory and before the wallet starts, so the
    // wallet's first read of the book sees exactly these bytes.
    m_path = m_fx->dataDir() + QStringLiteral("/FriendsAddrList.xml");
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(book) == book.size());
    file.close();

    m_startup = std::make_unique<WalletStartup>(*qApp);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
}

QStringList TestFriendsBookE2E::boxesNamingTheBook() const
{
    QStringList naming;
    for (const QString& box : m_boxes)
        if (box.contains(m_path))
            naming << box;
    return naming;
}

// Told once, in the user's language, naming the file; the send page's Pay To picker reads the
// book again, and so does the page's list once the picker closes, without a word more. An add
// is refused and the file stays as it was.
void TestFriendsBookE2E::unreadableBookIsToldOnceAndKept()
{
    const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n    <Item>\n"
                               "        <lable>Bob</lable>\n        <addr>" +
                               kFriend.toUtf8() + "</addr>\n    </Item>\n";
    start(damaged);
    // A failed QVERIFY in start only returns from start, so the test checks for it and stops here.
    if (QTest::currentTestFailed())
        return;
    // QTRY is needed because the box may come only after the main window shows.
    QTRY_COMPARE_WITH_TIMEOUT(boxesNamingTheBook().size(), 1, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxesNamingTheBook().at(0).contains(QLatin1String("could not be read. It was left as it is.")),
             qPrintable(boxesNamingTheBook().at(0)));

    MainUI* main = m_startup->mainUI();
    auto* payTo = main->homepageUI()->walletSendUI()->findChild<QToolButton*>(QStringLiteral("addressBookButton"));
    QVERIFY(payTo);
    for (int i = 0; i < 2; ++i) {
        bool opened = false;
        // Armed before each click, since the picker opens and closes inside click; opened then
        // proves it was shown.
        auto timer = onNextModal<AddressListUI>([&](AddressListUI* picker) {
            opened = true;
            picker->reject();
        });
        payTo->click();
        QVERIFY(opened);
    }
    // Lets queued events run, so a box posted after the picker closed would be counted too.
    QCoreApplication::processEvents();
    QVERIFY2(boxesNamingTheBook().size() == 1, qPrintable(boxesNamingTheBook().join(QLatin1Char('\n'))));

    AddressListUI* friends = main->addressUI()->friendAddressList();
    auto timer = onNextModal<EditAddressDialog>([](EditAddressDialog* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(QStringLiteral("Carol"));
        dlg->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->setText(kFriend);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // If the dialog stays open after Ok, it is rejected so the click on addButton can return.
        if (dlg->isVisible())
            dlg->reject();
    });
    friends->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    // Exactly one new box naming the path: the refusal of the add.
    QCOMPARE(boxesNamingTheBook().size(), 2);
    QVERIFY2(boxesNamingTheBook().at(1).contains(QLatin1String("is damaged")), qPrintable(boxesNamingTheBook().at(1)));
    // No friend is listed, and the damaged bytes are untouched.
    QCOMPARE(friends->model()->rowCount(), 0);
    QCOMPARE(readAll(m_path), damaged);
}

// A file with nothing in it is an empty book: nothing is told, and the first friend added
// writes a new book.
void TestFriendsBookE2E::emptyFileTakesAFriend()
{
    start(QByteArray());
    if (QTest::currentTestFailed())
        return;
    AddressListUI* friends = m_startup->mainUI()->addressUI()->friendAddressList();
    auto timer = onNextModal<EditAddressDialog>([](EditAddressDialog* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(QStringLiteral("Bob"));
        dlg->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->setText(kFriend);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (dlg->isVisible())
            dlg->reject();
    });
    friends->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    // No box at all, not just none naming the book.
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
    QCOMPARE(readAll(m_path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<FriendsAddrList>\n"
                                         "    <Item>\n"
                                         "        <lable>Bob</lable>\n"
                                         "        <addr>1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU</addr>\n"
                                         "    </Item>\n"
                                         "</FriendsAddrList>\n"));
    // FriendAddressLabels maps the address to the new friend's label.
    QCOMPARE(FriendAddressLabels().value(kFriend), QStringLiteral("Bob"));
}

WALLET_TEST_MAIN(TestFriendsBookE2E)
#include "tst_friendsbook_e2e.moc"
