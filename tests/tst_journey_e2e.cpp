/*
 * Drives the whole wallet against a development node that DevNodeFixture starts. newUsersJourney
 * runs the steps in a fixed order, and each step relies on what earlier ones left behind:
 * m_accounts after the wizard, m_sentNotes after the sends, and m_startup and m_main across the
 * quit and the restart. Message boxes are not shown; a handler records them in m_boxes and answers
 * each one with its default button, or Ok. Modal dialogs are answered by callbacks registered
 * through onNextModal before the click that opens them. Most checks compare what a widget shows
 * with what the node returns from its JSON calls.
 */
#include "devnodefixture.h"
#include "modalhelper.h"
#include "secretsearch.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "addressbook/friendsaddrlistxml.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "node/manageui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "transactions/transactiondescdialog.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "transactions/transactionsthread.h"
#include "app/walletstartup.h"
#include "widgets/coinamountfield.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kPass = QStringLiteral("journey pass 7x!");
const QString kSavingsLabel = QStringLiteral("savings jar");
const QString kFriendLabel = QStringLiteral("Alice");
const QString kFriendAddress = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kFriendNote = QStringLiteral("concert tickets");
const QString kSelfNote = QStringLiteral("put aside for winter");
// Base units per coin. Every amount below is in these units, so 12.5 coins is 1,250,000,000.
constexpr qint64 kCoin = 100000000;
constexpr qint64 kFunding = 2000 * kCoin;
constexpr qint64 kTicketPrice = 500 * kCoin;
constexpr qint64 kFee = 100000; // the node's proper fee, paid by every transfer
constexpr qint64 kToFriend = 12 * kCoin + kCoin / 2;
// From these, kFirstLeft = 200,000,000,000 - 1,250,000,000 - 725,000,000 - 2 * 100,000 =
// 198,024,800,000 units, which is 1980.248 coins.
constexpr qint64 kToSelf = 7 * kCoin + kCoin / 4;
// What the first account holds after both sends.
constexpr qint64 kFirstLeft = kFunding - kToFriend - kToSelf - 2 * kFee;

template <typename T> T* child(QObject* parent, const char* name)
{
    // findChild searches recursively by objectName. A null parent yields null instead of crashing,
    // so a missing widget fails at the caller's check or dereference.
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Only the menu's own action list is searched, matching by objectName. The result is null when
// either the menu or the action is absent.
QAction* menuAction(QWidget* window, const char* menu, const char* action)
{
    auto* m = child<QMenu>(window, menu);
    if (!m)
        return nullptr;
    for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String(action))
            return a;
    return nullptr;
}

QString coins(double baseUnits)
{
    // Four decimals through GetbalanceD. This is the text the balance labels and shownRows are
    // compared against.
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

QTableView* tableOf(AddressListUI* list)
{
    return child<QTableView>(list, "tableView");
}

// What an address list shows, row by row: label, address and (own lists) the balance as shown.
QList<QStringList> shownRows(QTableView* view, bool withBalances)
{
    QList<QStringList> rows;
    // Rows are read through the view's model in the view's order. Callers that only care about
    // content sort both sides first.
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QStringList fields{index.data(AddressTableModel::LabelRole).toString(),
                           index.data(AddressTableModel::AddressRole).toString()};
        if (withBalances) {
            // Balance and frozen are formatted to four decimals so they compare equal to coins()
            // strings and to exported CSV cells.
            fields << QString::number(index.data(AddressTableModel::BalanceRole).toDouble(), 'f', 4)
                   << QString::number(index.data(AddressTableModel::FrozenRole).toDouble(), 'f', 4);
        }
        rows << fields;
    }
    return rows;
}

// The rows of an exported file: every field between its quotes, doubled quotes undone.
QList<QStringList> csvRows(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which the caller reports as a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    // Empty lines are dropped. Each remaining line is parsed on its own, with a quote flag that
    // toggles on every unpaired quote.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // Inside quotes, a doubled quote adds one quote and skips its twin. For example, "a
            // ""b""",c parses to the two fields a "b" and c.
            if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char(',') && !quoted) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no trailing comma, so it is pushed once the line ends.
        fields << field;
        rows << fields;
    }
    return rows;
}

// A real double-click on the row of the view whose role holds the value; false when none does.
bool doubleClickRow(QTableView* view, int role, const QString& value)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Only column 0 is read, and each value is compared as a string.
        if (index.data(role).toString() != value)
            continue;
        // Scrolling first keeps the row inside the viewport, so visualRect gives a point the
        // clicks can actually hit.
        view->scrollTo(index);
        const QPoint centre = view->visualRect(index).center();
        // A plain click first makes the row current, as it would be before a user's double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    }
    return false;
}

// The history rows, newest first, as (hash, note, kind).
struct HistoryRow
{
    QString hash;
    QString note;
    // Stays -1 only if the row were never filled; historyRows sets it from TypeRole.
    int type = -1;
    QString typeName;
    // The text as displayed, for example "- 12.5000 " followed by the coin symbol.
    QString amount;
    QString to;
};

QList<HistoryRow> historyRows(QTableView* view)
{
    QList<HistoryRow> rows;
    // Rows are read in view order, which checkHistory treats as newest first.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex i = view->model()->index(row, 0);
        rows << HistoryRow{i.data(TransactionsListModel::TxHashRole).toString(),
                           i.data(TransactionsListModel::NoteRole).toString(),
                           i.data(TransactionsListModel::TypeRole).toInt(),
                           i.data(TransactionsListModel::TypeNameRole).toString(),
                           i.data(TransactionsListModel::AmountRole).toString(),
                           i.data(TransactionsListModel::ToAddressRole).toString()};
    }
    return rows;
}

} // namespace

// A new user's way through the whole wallet, started as main() starts it on a fresh data
// directory: the wizard, unlocking, a second account, a friend, two sends with notes, the
// history and its details, the exports, automatic ticket buying, locking, quitting, and the
// next start on the same directory. Afterwards no log, file or standard error holds the
// passphrase or the mnemonic.
class TestJourneyE2E : public QObject
{
    Q_OBJECT

private slots:
    void newUsersJourney();

private:
    void setUpFixture();
    void createWalletInWizard();
    void unlockAndReceiveCoins();
    void createSecondAccount();
    void addFriend();
    void sendWithNote(const QString& note, qint64 amount, const QString& to, bool throughPicker);
    void checkHistory();
    void exportLists();
    void buyTicketsAutomatically();
    void lock();
    void quitAsUser();
    void startAgain();

    QStringList accountsFromNode() const;
    QJsonObject walletStatus() const;
    QString lockTip() const;
    void speedUpPollers();

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    MainUI* m_main = nullptr;
    QList<WalletMessageBox::Request> m_boxes;
    QString m_mnemonic;
    QStringList m_accounts;             // first, then the second
    QMap<QString, QString> m_sentNotes; // hash to note
    QTemporaryDir m_exports;
};

QStringList TestJourneyE2E::accountsFromNode() const
{
    QStringList out;
    // The path is result.wallets[].acc.addr. QJson gives defaults for missing keys, so a failed
    // reply yields an empty list and the polling checks simply try again.
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray();
    for (const QJsonValue& w : wallets)
        out << w.toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
    return out;
}

QJsonObject TestJourneyE2E::walletStatus() const
{
    // A failed call gives an empty object, so value(...).toBool() reads false unless the caller
    // passes a different default.
    return m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
}

QString TestJourneyE2E::lockTip() const
{
    // The label is dereferenced without a check, so this is only usable while m_main is set.
    return child<QLabel>(m_main->statusBarUI(), "labelEncryptionIcon")->toolTip();
}

// The status bar and the history ask the node often; the wallet's own pace is seconds.
void TestJourneyE2E::speedUpPollers()
{
    m_main->statusBarUI()->setPollIntervals(10000, 200);
    m_main->homepageUI()->transactionsListUI()->refreshThread()->setInterval(1000);
}

void TestJourneyE2E::setUpFixture()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("jy"));
    // Checked before anything else touches the fixture; its error string explains a failed start.
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    // startAgain repeats the same reset, so each start reads its configuration afresh.
    CStyleConfig::ResetForTest(m_fx->programDir());
    // A fresh node: no seed, no account. Quick blocks, nothing arriving or mined by itself.
    QVERIFY2(m_fx->writeNodeSettings({{QStringLiteral("SyncSeconds"), 0},
                                      {QStringLiteral("BlockIntervalMs"), 300},
                                      {QStringLiteral("KdfIterations"), 1000},
                                      {QStringLiteral("IncomingEvery"), 0},
                                      {QStringLiteral("MineEvery"), 0},
                                      {QStringLiteral("TicketPrice"), kTicketPrice}}),
             qPrintable(m_fx->errorString()));
    // No wallet database exists yet, so the next start must show the creation wizard.
    QVERIFY(!QFile::exists(m_fx->dataDir() + QStringLiteral("/wallet/wallet.db")));
    // The own list asks again soon after each answer.
    AddressListUI::setPollIntervals(10000, 300);
}

void TestJourneyE2E::createWalletInWizard()
{
    // The wizard must show while the main window stays hidden.
    QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!m_main->isVisible());

    auto* create = g_lpSeedUi->findChild<CreateSeedUi*>();
    auto* confirm = g_lpSeedUi->findChild<SwitchCreateSeedUi*>()->confirmPage();
    QVERIFY(create && confirm);
    // Index 14 is the last of the 15 word labels. A single space there means the words are not
    // filled yet.
    QTRY_VERIFY_WITH_TIMEOUT(create->wordLabels().at(14)->text() != QStringLiteral(" "),
                             DevNodeFixture::ProgressTimeoutMs);
    QStringList words;
    for (QLabel* label : create->wordLabels())
        words << label->text();
    QCOMPARE(words.size(), 15);
    QVERIFY(!words.contains(QString()));
    // The mnemonic is kept for the secret search at the end of the journey.
    m_mnemonic = words.join(QLatin1Char(' '));
    QTest::mouseClick(child<QPushButton>(create, "SeedNextBtn"), Qt::LeftButton);

    // The words clicked back in the order shown.
    for (const QString& word : words) {
        bool clicked = false;
        for (QPushButton* b : confirm->wordButtons())
            if (!InputSeedUi::isWordSelected(b) && b->text() == word) {
                QTest::mouseClick(b, Qt::LeftButton);
                clicked = true;
                break;
            }
        QVERIFY2(clicked, qPrintable(QStringLiteral("no button left for a word")));
    }
    QTest::keyClicks(child<QLineEdit>(confirm, "SeedPsdEdit"), kPass);
    QTest::keyClicks(child<QLineEdit>(confirm, "SeedSurePsdEdit"), kPass);
    confirm->setLockDelay(500);
    QTest::mouseClick(child<QPushButton>(confirm, "SeedCreateWalletBtn"), Qt::LeftButton);

    // The wizard's creation step ends with the main window showing.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!g_lpSeedUi->isVisible());
    // value(0) gives an empty Request when the list is empty, so the failure message never reads
    // past the end.
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));

    // The node holds the seed and one account; the wallet is locked again after the creation.
    QVERIFY(walletStatus().value(QStringLiteral("isHasSeed")).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(accountsFromNode().size(), 1, DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(walletStatus().value(QStringLiteral("isWalletLock")).toBool(),
                             DevNodeFixture::ProgressTimeoutMs);
    // g_nStatus is the wallet's global lock state. It must follow the node to Locked.
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
    // The first account is kept; createSecondAccount checks that it stays first.
    m_accounts = accountsFromNode();

    // The title names the wallet (the node's version only when the window's one request for it
    // came after the node listened); the status bar shows the lock.
    QVERIFY2(m_main->windowTitle().startsWith(CStyleConfig::GetInstance()->m_strAppName),
             qPrintable(m_main->windowTitle()));
    QVERIFY(lockTip().contains(QStringLiteral("<b>locked</b>")));
}

void TestJourneyE2E::unlockAndReceiveCoins()
{
    StatusBarUI* bar = m_main->statusBarUI();
    auto* unlockAction = menuAction(m_main, "settingsMenu", "unlockWalletAction");
    QVERIFY(unlockAction);
    QTRY_VERIFY_WITH_TIMEOUT(unlockAction->isVisible(), DevNodeFixture::ProgressTimeoutMs);

    bool answered = false;
    // The callback is registered before trigger() opens the dialog. It ticks answered, types the
    // passphrase and clicks Ok, and trigger() returns once the dialog ends. The returned timer is
    // kept in scope for that whole span.
    auto timer = onNextModal<AskPassphraseDialog>([&answered](AskPassphraseDialog* dialog) {
        answered = true;
        child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false); // fully, not for mining only
        QTest::keyClicks(child<QLineEdit>(dialog, "passEdit1"), kPass);
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    unlockAction->trigger();
    // This proves the passphrase dialog actually appeared and was answered.
    QVERIFY(answered);
    QCOMPARE(g_nStatus, int(Unlocked));
    QCOMPARE(bar->encryptionStatus(), int(Unlocked));
    QVERIFY2(lockTip().contains(QStringLiteral("<b>unlocked</b>")), qPrintable(lockTip()));
    QVERIFY(!unlockAction->isVisible());
    QVERIFY(menuAction(m_main, "settingsMenu", "lockWalletAction")->isVisible());
    // The default of true means a missing key counts as locked and fails the check.
    QVERIFY(!walletStatus().value(QStringLiteral("isWalletLock")).toBool(true));

    // Coins from outside, as a user receives them.
    const DevNodeFixture::Reply funded =
        m_fx->call(QStringLiteral("Dev.Receive"), QJsonObject{{QStringLiteral("addr"), m_accounts[0]},
                                                              {QStringLiteral("amount"), double(kFunding)},
                                                              {QStringLiteral("note"), QStringLiteral("salary")}});
    QVERIFY2(funded.ok(), qPrintable(funded.error));
    WalletSendUI* page = m_main->homepageUI()->walletSendUI();
    // With a single account, both the balance and the total equal the funding.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(page, "labelBalance")->text(), coins(kFunding),
                              DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(page, "labelTotal")->text(), coins(kFunding),
                              DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
}

void TestJourneyE2E::createSecondAccount()
{
    QAction* addressBook = child<QAction>(m_main, "addressBookAction");
    QVERIFY(addressBook);
    addressBook->trigger();
    AddressUI* addresses = m_main->addressUI();
    // The address book page must become the current page of the central stack.
    QCOMPARE(static_cast<QStackedWidget*>(m_main->centralWidget())->currentWidget(), addresses);
    AddressListUI* mine = addresses->myAddressList();
    QTableView* view = tableOf(mine);
    // One row: the account the wizard created.
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 1, DevNodeFixture::ProgressTimeoutMs);

    QString title;
    auto timer = onNextModal<EditAddressDialog>([&title](EditAddressDialog* dialog) {
        title = dialog->windowTitle();
        QTest::keyClicks(child<QLineEdit>(dialog, "labelEdit"), kSavingsLabel);
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(mine, "addButton"), Qt::LeftButton);
    // The title tells the own-list dialog apart from the friends' one, which addFriend expects as
    // "New sending address".
    QCOMPARE(title, QStringLiteral("New receiving address"));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));

    QTRY_COMPARE_WITH_TIMEOUT(accountsFromNode().size(), 2, DevNodeFixture::ProgressTimeoutMs);
    const QString first = m_accounts.value(0);
    m_accounts = accountsFromNode();
    // The node keeps the funded account first, so m_accounts[0] still names it.
    QCOMPARE(m_accounts.first(), first);

    // Both rows, with the node's labels and balances.
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray();
    QList<QStringList> expected;
    for (const QJsonValue& w : wallets) {
        const QJsonObject acc = w.toObject().value(QStringLiteral("acc")).toObject();
        // Each expected row is label, address, balance and a frozen amount of zero, in the same
        // text shownRows produces.
        expected << QStringList{w.toObject().value(QStringLiteral("label")).toString(),
                                acc.value(QStringLiteral("addr")).toString(),
                                coins(acc.value(QStringLiteral("balance")).toDouble()), coins(0)};
    }
    // The second wallet carries the typed label, and the first one holds the whole funding.
    QCOMPARE(expected.at(1).at(0), kSavingsLabel);
    QCOMPARE(expected.at(0).at(2), coins(kFunding));
    // Both sides are sorted, so the view's row order does not matter; the view is polled until its
    // rows match.
    std::sort(expected.begin(), expected.end());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QList<QStringList> rows = shownRows(view, true);
            std::sort(rows.begin(), rows.end());
            return rows == expected;
        }(),
        DevNodeFixture::ProgressTimeoutMs);
    // The label map follows with the list's next account list.
    QTRY_COMPARE_WITH_TIMEOUT(MyAddressLabels().value(m_accounts[1]), kSavingsLabel, DevNodeFixture::ProgressTimeoutMs);
    // The first account has some label; only its presence is checked.
    QVERIFY(!MyAddressLabels().value(m_accounts[0]).isEmpty());
}

void TestJourneyE2E::addFriend()
{
    AddressListUI* friends = m_main->addressUI()->friendAddressList();
    QTableView* view = tableOf(friends);
    // The friends' list starts empty on a fresh data directory.
    QCOMPARE(view->model()->rowCount(), 0);

    QString title;
    auto timer = onNextModal<EditAddressDialog>([&title](EditAddressDialog* dialog) {
        title = dialog->windowTitle();
        QTest::keyClicks(child<QLineEdit>(dialog, "labelEdit"), kFriendLabel);
        QTest::keyClicks(child<QLineEdit>(dialog, "addressEdit"), kFriendAddress);
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(friends, "addButton"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("New sending address"));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));

    // The view shows exactly one row, holding the label and the address typed into the dialog.
    QCOMPARE(shownRows(view, false), (QList<QStringList>{{kFriendLabel, kFriendAddress}}));
    QCOMPARE(FriendAddressLabels().value(kFriendAddress), kFriendLabel);
    // The friends' file holds it.
    QFile file(m_fx->dataDir() + QStringLiteral("/FriendsAddrList.xml"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray xml = file.readAll();
    QVERIFY2(xml.contains(kFriendAddress.toUtf8()) && xml.contains(kFriendLabel.toUtf8()), xml.constData());
    QList<FriendsAddrData> stored;
    // The wallet's own reader must also find exactly that one entry.
    FriendsAddrListXml().ReadXml(stored);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].strAddr, kFriendAddress);
    QCOMPARE(stored[0].strLabel, kFriendLabel);
}

void TestJourneyE2E::sendWithNote(const QString& note, qint64 amount, const QString& to, bool throughPicker)
{
    // Each send starts from the overview page, which holds the send form.
    child<QAction>(m_main, "overviewAction")->trigger();
    WalletSendUI* page = m_main->homepageUI()->walletSendUI();
    auto* payTo = child<QLineEdit>(page, "payTo");
    auto* from = child<QLineEdit>(page, "fromAddr");
    // Waits for both the wallet's sync check and the unlocked state before the form is used.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->GetOutOfSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);

    // From: the first account, picked from the own list. The page fills From itself only on its
    // first account list, which for a new wallet came before any coins (so it stays empty), and
    // with the richest account after each send.
    if (from->text().isEmpty()) {
        bool picked = false;
        // The own-list picker runs modally. The callback waits for both accounts to load, then
        // double-clicks the first one. If the picker is still open afterwards, it is rejected so
        // exec() returns.
        auto timer = onNextModal<AddressListUI>([&](AddressListUI* picker) {
            QVERIFY(DevNodeFixture::waitUntil([&] { return tableOf(picker)->model()->rowCount() == 2; },
                                              DevNodeFixture::ProgressTimeoutMs));
            picked = doubleClickRow(tableOf(picker), AddressTableModel::AddressRole, m_accounts[0]);
            if (picker->isVisible())
                picker->reject();
        });
        QTest::mouseClick(child<QToolButton>(page, "addressFromButton"), Qt::LeftButton);
        QVERIFY(picked);
    }
    QCOMPARE(from->text(), m_accounts[0]);

    // The friend send picks the recipient from the address book, while the self send types it.
    if (throughPicker) {
        bool picked = false;
        auto timer = onNextModal<AddressListUI>([&](AddressListUI* picker) {
            QVERIFY(DevNodeFixture::waitUntil([&] { return tableOf(picker)->model()->rowCount() > 0; },
                                              DevNodeFixture::ProgressTimeoutMs));
            picked = doubleClickRow(tableOf(picker), AddressTableModel::AddressRole, to);
            if (picker->isVisible())
                picker->reject();
        });
        QTest::mouseClick(child<QToolButton>(page, "addressBookButton"), Qt::LeftButton);
        QVERIFY(picked);
    } else {
        // Cleared first so the typed address replaces any earlier text.
        payTo->clear();
        QTest::keyClicks(payTo, to);
    }
    QCOMPARE(payTo->text(), to);
    QTest::keyClicks(child<QLineEdit>(page, "addAsLabel"), note);
    auto* spin = child<CoinAmountField>(page, "payAmount")->findChild<QDoubleSpinBox*>();
    QVERIFY(spin);
    // Selecting all makes the typed text replace the spin box's current value.
    spin->selectAll();
    // Two decimals are exact for both sends: 12.5 coins is typed as "12.50" and 7.25 coins as
    // "7.25". value() must then give back the same base units.
    QTest::keyClicks(spin, QString::number(double(amount) / kCoin, 'f', 2));
    QCOMPARE(child<CoinAmountField>(page, "payAmount")->value(), amount);

    // Cleared so the count below refers to this send only.
    m_boxes.clear();
    QTest::mouseClick(child<QPushButton>(page, "sendButton"), Qt::LeftButton);
    // The confirmation names amount and recipient, then the send is told as sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Confirm send coins"));
    QVERIFY2(m_boxes[0].text.contains(to), qPrintable(m_boxes[0].text));
    QVERIFY2(m_boxes[0].text.contains(QString::number(double(amount) / kCoin, 'f', 2)), qPrintable(m_boxes[0].text));
    QVERIFY2(m_boxes[1].text.startsWith(QStringLiteral("Send successful")),
             qPrintable(m_boxes[1].title + QStringLiteral(": ") + m_boxes[1].text));
    // The form is empty for the next send.
    QVERIFY(payTo->text().isEmpty());
    QVERIFY(child<QLineEdit>(page, "addAsLabel")->text().isEmpty());
    m_boxes.clear();

    // The node booked it from the first account, with the note.
    QString hash;
    const auto booked = [&] {
        // Asks the node for up to 15 transactions, using the arguments shown, and digs out
        // tx.payload.Value.Transfer.note for each.
        const QJsonArray txs =
            m_fx->call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{QStringLiteral("fromTx"), QString()},
                                                                           {QStringLiteral("count"), 15},
                                                                           {QStringLiteral("direction"), 0}})
                .result.toObject()
                .value(QStringLiteral("txDetails"))
                .toArray();
        for (const QJsonValue& tx : txs) {
            const QJsonObject t = tx.toObject();
            const QJsonObject transfer = t.value(QStringLiteral("tx"))
                                             .toObject()
                                             .value(QStringLiteral("payload"))
                                             .toObject()
                                             .value(QStringLiteral("Value"))
                                             .toObject()
                                             .value(QStringLiteral("Transfer"))
                                             .toObject();
            // Sender and note must both match. The two sends differ only by note, and the last
            // match found wins.
            if (t.value(QStringLiteral("fromAddr")).toString() == m_accounts[0] &&
                transfer.value(QStringLiteral("note")).toString() == note)
                hash = t.value(QStringLiteral("txHash")).toString();
        }
        return !hash.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(booked(), DevNodeFixture::ProgressTimeoutMs);
    // The hash-to-note map drives checkHistory and startAgain.
    m_sentNotes.insert(hash, note);
}

void TestJourneyE2E::checkHistory()
{
    TransactionsListUI* list = m_main->homepageUI()->transactionsListUI();
    auto* view = child<QTableView>(list, "listTransactions");
    QVERIFY(view);
    const QString symbol = CStyleConfig::GetInstance()->m_strCoinSymbol;

    // Both transfers at the top, newest first, with their notes and kinds.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<HistoryRow> rows = historyRows(view);
            return rows.size() >= 3 && m_sentNotes.contains(rows[0].hash) && m_sentNotes.contains(rows[1].hash);
        }(),
        DevNodeFixture::ProgressTimeoutMs);
    const QList<HistoryRow> rows = historyRows(view);
    QCOMPARE(rows.size(), 3); // and the coins received before
    // The oldest row is the funding, with its note "salary".
    QCOMPARE(rows[2].type, int(TxReceived));
    QCOMPARE(rows[2].note, QStringLiteral("salary"));
    for (int i = 0; i < 2; ++i) {
        const HistoryRow& row = rows[i];
        QCOMPARE(row.note, m_sentNotes.value(row.hash));
        // Each row's expectations are chosen by its note. Amounts show four decimals, so 12.5
        // coins appears as "- 12.5000 " with the symbol.
        if (row.note == kFriendNote) {
            QCOMPARE(row.to, kFriendAddress);
            QCOMPARE(row.type, int(TxSent));
            QCOMPARE(row.amount, QStringLiteral("- 12.5000 ") + symbol);
        } else {
            QCOMPARE(row.note, kSelfNote);
            QCOMPARE(row.to, m_accounts[1]);
            // The recipient is the wallet's own second account, so this row has the to-self kind.
            QCOMPARE(row.type, int(TxToSelf));
            QCOMPARE(row.amount, QStringLiteral("- 7.2500 ") + symbol);
        }
        QCOMPARE(row.typeName, TransactionsListModel::typeName(row.type));
    }
    // The two kinds must also show different names.
    QVERIFY(rows[0].typeName != rows[1].typeName);

    // A double-click on the send to the friend opens its details.
    const QString friendHash = m_sentNotes.key(kFriendNote);
    QString details;
    QString title;
    auto timer = onNextModal<TransactionDescDialog>([&](TransactionDescDialog* dialog) {
        title = dialog->windowTitle();
        details = child<QTextEdit>(dialog, "detailText")->toPlainText();
        // Closing ends the dialog's exec(), so doubleClickRow can return.
        dialog->close();
    });
    QVERIFY(doubleClickRow(view, TransactionsListModel::TxHashRole, friendHash));
    QVERIFY2(details.contains(friendHash), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("note: ") + kFriendNote), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("- 12.5000 ") + symbol), qPrintable(details));
    // The friend's address appears followed by " (", and the friend's label is checked separately.
    QVERIFY2(details.contains(kFriendAddress + QStringLiteral(" (")), qPrintable(details));
    QVERIFY2(details.contains(kFriendLabel), qPrintable(details));
    QVERIFY(!title.isEmpty());

    // The send page shows what both accounts hold now.
    WalletSendUI* page = m_main->homepageUI()->walletSendUI();
    // 198,024,800,000 + 725,000,000 = 198,749,800,000 units, which is 1987.498 coins across both
    // accounts.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(page, "labelBalance")->text(), coins(kFirstLeft + kToSelf),
                              DevNodeFixture::ProgressTimeoutMs);
}

void TestJourneyE2E::exportLists()
{
    AddressUI* addresses = m_main->addressUI();
    child<QAction>(m_main, "addressBookAction")->trigger();
    struct Export
    {
        AddressListUI* list;
        QString path;
        bool own;
    };
    const QList<Export> exports{
        {addresses->myAddressList(), m_exports.filePath(QStringLiteral("mine.csv")), true},
        {addresses->friendAddressList(), m_exports.filePath(QStringLiteral("friends.csv")), false}};
    const QString symbol = CStyleConfig::GetInstance()->m_strCoinSymbol;
    for (const Export& e : exports) {
        QTableView* view = tableOf(e.list);
        if (e.own) {
            // Once the list shows the balances after the sends.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QList<QStringList> rows = shownRows(view, true);
                    return rows.size() == 2 && (rows[0][2] == coins(kToSelf) || rows[1][2] == coins(kToSelf));
                }(),
                DevNodeFixture::ProgressTimeoutMs);
        }
        QString caption;
        GUIUtil::setSaveFileDialog(
            [&e, &caption](QWidget*, const QString& c, const QString&, const QString&, QString*) {
                caption = c;
                return e.path;
            });
        QTest::mouseClick(child<QPushButton>(e.list, "outputButton"), Qt::LeftButton);
        GUIUtil::setSaveFileDialog({});
        QCOMPARE(caption, QStringLiteral("Export Address Book Data"));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));

        QList<QStringList> rows = csvRows(e.path);
        QVERIFY2(!rows.isEmpty(), qPrintable(e.path));
        // The header is removed before comparing. Own lists have 4 columns, with the coin symbol
        // in the third, and the friends' list has 2.
        const QStringList header = rows.takeFirst();
        QCOMPARE(header.size(), e.own ? 4 : 2);
        if (e.own)
            QVERIFY2(header[2].contains(symbol), qPrintable(header.join(QLatin1Char(','))));
        QList<QStringList> shown = shownRows(view, e.own);
        std::sort(rows.begin(), rows.end());
        std::sort(shown.begin(), shown.end());
        // The data rows must match the view after sorting, which ties the CSV's number format to
        // the four-decimal display.
        QCOMPARE(rows, shown);
        QCOMPARE(rows.size(), e.own ? 2 : 1);
    }
    child<QAction>(m_main, "overviewAction")->trigger();
}

void TestJourneyE2E::buyTicketsAutomatically()
{
    StatusBarUI* bar = m_main->statusBarUI();
    // No tickets exist before automatic buying is switched on.
    QCOMPARE(bar->ticketCount(), 0);
    QAction* open = menuAction(m_main, "settingsMenu", "openMiningAction");
    QAction* close = menuAction(m_main, "settingsMenu", "closeMiningAction");
    QVERIFY(open && close);
    QVERIFY(open->isVisible());
    QVERIFY(!close->isVisible());
    // Turning mining on swaps which of the two menu actions is visible.
    open->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(bar->autoMining(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(close->isVisible());
    QVERIFY(!open->isVisible());
    QVERIFY(walletStatus().value(QStringLiteral("isAutoMining")).toBool());

    // The first account buys what its coins pay for; the second holds too little.
    const int expected = int(kFirstLeft / kTicketPrice);
    QVERIFY(expected >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(bar->ticketCount(), expected, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(bar, "labelStakingIcon")->toolTip(),
                              QStringLiteral("Staking, %1 mining tickets").arg(expected),
                              DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
}

void TestJourneyE2E::lock()
{
    QAction* lockAction = menuAction(m_main, "settingsMenu", "lockWalletAction");
    QVERIFY(lockAction && lockAction->isVisible());
    lockAction->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(lockTip().contains(QStringLiteral("<b>locked</b>")), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(menuAction(m_main, "settingsMenu", "unlockWalletAction")->isVisible());
    QVERIFY(!lockAction->isVisible());
    QVERIFY(walletStatus().value(QStringLiteral("isWalletLock")).toBool());
    // Locking must also empty the wallet's in-memory passphrase.
    QVERIFY(g_strPsd.isEmpty());
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
}

void TestJourneyE2E::quitAsUser()
{
    QVERIFY(m_fx->isNodeRunning());
    QAction* quit = menuAction(m_main, "trayIconMenu", "quitAction");
    QVERIFY(quit);
    QProcess* node = m_startup->manageUI()->korvaneProcess();
    // The trigger is posted with a zero delay, so it fires inside exec() below. exec() returns 0
    // once the quit ends the event loop.
    QTimer::singleShot(0, quit, &QAction::trigger);
    QTimer stuck;
    stuck.setSingleShot(true);
    // If quitting hangs for 90 seconds, the loop exits with 99, which fails the comparison instead
    // of blocking the run.
    connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(90000);
    QCOMPARE(QApplication::exec(), 0);
    stuck.stop();

    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), DevNodeFixture::ProgressTimeoutMs);
    // The process pointer was taken before exec(). The node must be finished already, or finish
    // within 10 seconds.
    QVERIFY(node->state() == QProcess::NotRunning || node->waitForFinished(10000));
    QCOMPARE(node->exitStatus(), QProcess::NormalExit);
    // The version call, made with the arguments shown, must fail at the transport level: nothing
    // answers any more.
    QVERIFY(!m_fx->call(QStringLiteral("Korvane.Version"), QJsonValue::Undefined, 1, 1000).transportOk);

    // m_main is cleared together with the startup object, so nothing uses it after the reset.
    m_startup.reset();
    m_main = nullptr;
    QVERIFY(g_strPsd.isEmpty());
}

void TestJourneyE2E::startAgain()
{
    // As a new process finds them: no wizard, no version, a freshly read configuration.
    delete g_lpSeedUi;
    // The global must read null after the delete, which the next start then relies on.
    QVERIFY(!g_lpSeedUi);
    g_strVersion.clear();
    CStyleConfig::ResetForTest(m_fx->programDir());

    // Started the same way newUsersJourney starts it, on the same data directory.
    m_startup = std::make_unique<WalletStartup>(*qApp);
    m_main = m_startup->mainUI();
    speedUpPollers();
    // No timed refresh of the history meanwhile: what it shows comes from the page it loads once
    // in sync and from what follows the own list's labels.
    m_main->homepageUI()->transactionsListUI()->refreshThread()->setInterval(200000);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!g_lpSeedUi);
    QVERIFY(m_main->windowTitle().startsWith(CStyleConfig::GetInstance()->m_strAppName));
    // A restarted wallet must come up locked.
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(lockTip().contains(QStringLiteral("<b>locked</b>")));

    // The friend and the labels.
    AddressUI* addresses = m_main->addressUI();
    // The friend's list is compared at once, without waiting for a poll.
    QCOMPARE(shownRows(tableOf(addresses->friendAddressList()), false),
             (QList<QStringList>{{kFriendLabel, kFriendAddress}}));
    // The own list fills in from the node; once both rows are there, the labels are checked.
    QTRY_COMPARE_WITH_TIMEOUT(tableOf(addresses->myAddressList())->model()->rowCount(), 2,
                              DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(MyAddressLabels().value(m_accounts[1]), kSavingsLabel);
    QVERIFY(!MyAddressLabels().value(m_accounts[0]).isEmpty());
    QCOMPARE(FriendAddressLabels().value(kFriendAddress), kFriendLabel);

    // The history still holds both transfers with their notes.
    auto* view = child<QTableView>(m_main->homepageUI()->transactionsListUI(), "listTransactions");
    // Their kinds come from the own list's labels; the history often loads before the own list
    // has its first accounts, and is built again when they come.
    const auto shownWithKinds = [&] {
        // Only the two sent transfers are kept, each as note/kind, and sorted so their order does
        // not matter.
        QStringList shown;
        for (const HistoryRow& row : historyRows(view))
            if (m_sentNotes.contains(row.hash))
                shown << row.note + QLatin1Char('/') + QString::number(row.type);
        shown.sort();
        return shown;
    };
    // Polled, because the kinds can change when the history is rebuilt after the own list's labels
    // arrive.
    QTRY_COMPARE_WITH_TIMEOUT(shownWithKinds(),
                              (QStringList{kFriendNote + QLatin1Char('/') + QString::number(TxSent),
                                           kSelfNote + QLatin1Char('/') + QString::number(TxToSelf)}),
                              DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));

    // Quitting again ends the second start the same way as the first.
    quitAsUser();
}

void TestJourneyE2E::newUsersJourney()
{
    QVERIFY(m_exports.isValid());
    QByteArray captured;
    QString logged;
    {
        // The captures live in this scope. Their text is read before the scope ends, and the
        // search uses it afterwards.
        StderrCapture err;
        QVERIFY(err.isValid());
        LogCapture log(LogCapture::WithDebug);
        // Every message box is recorded and answered with its default button, or Ok when it has
        // none.
        WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
            m_boxes << request;
            return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
        });

        // The steps run in order. Each lambda relies on state left by the ones before it, starting
        // with the fixture and the first WalletStartup.
        const std::vector<std::function<void()>> steps{
            [this] { setUpFixture(); },
            [this] {
                m_startup = std::make_unique<WalletStartup>(*qApp);
                m_main = m_startup->mainUI();
                speedUpPollers();
            },
            [this] { createWalletInWizard(); },
            [this] { unlockAndReceiveCoins(); },
            [this] { createSecondAccount(); },
            [this] { addFriend(); },
            [this] { sendWithNote(kFriendNote, kToFriend, kFriendAddress, true); },
            [this] { sendWithNote(kSelfNote, kToSelf, m_accounts.value(1), false); },
            [this] { checkHistory(); },
            [this] { exportLists(); },
            [this] { buyTicketsAutomatically(); },
            [this] { lock(); },
            [this] { quitAsUser(); },
            [this] { startAgain(); }};
        for (const auto& step : steps) {
            step();
            // Stops at the first failure, because the later steps depend on this one's results.
            // The handler is cleared on the way out.
            if (QTest::currentTestFailed()) {
                m_startup.reset(); // ends the node
                WalletMessageBox::setHandler({});
                return;
            }
        }
        WalletMessageBox::setHandler({});
        logged = log.text();
        captured = err.text();
    }

    // Neither a log nor a file under HOME (the data directory with it) nor standard error holds
    // the passphrase or the mnemonic, whole or any four words of it in a row.
    QStringList secrets{kPass, m_mnemonic};
    // 15 words give windows at i = 0 through 11, that is 12 four-word runs. Together with the
    // passphrase and the whole mnemonic, that makes 14 secrets.
    const QStringList words = m_mnemonic.split(QLatin1Char(' '));
    QCOMPARE(words.size(), 15);
    for (int i = 0; i + 4 <= words.size(); ++i)
        secrets << QStringList(words.mid(i, 4)).join(QLatin1Char(' '));
    // The error log must exist, so the file search covers at least one log the wallet wrote.
    QVERIFY(QFile::exists(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log")));
    QVERIFY(logged.contains(QStringLiteral("Post 内容"))); // the requests were logged
    // Files under the fixture's home and temp directories are searched, along with the captured
    // standard error.
    const QStringList hits = SearchForSecrets({m_fx->homeDir(), m_fx->tmpDir()}, secrets, captured);
    QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1Char('\n'))));
    // No directories here: only the captured log text is searched.
    const QStringList logHits = SearchForSecrets({}, secrets, logged.toUtf8());
    QVERIFY2(logHits.isEmpty(), qPrintable(QStringLiteral("the wallet's log: ") + logHits.join(QLatin1Char('\n'))));
    // The fixture goes last, after the search has finished reading its directories.
    m_fx.reset();
}

WALLET_TEST_MAIN(TestJourneyE2E)
#include "tst_journey_e2e.moc"
