/*
 * End-to-end tests that start the whole wallet against a development node set up by the fixture,
 * then reach the command console, the About dialog and the offline-mining dialog through the
 * wallet's own menus. Each test first calls startWallet, which writes the node settings and only
 * then builds WalletStartup, and waits for the main window. cleanup tears the wallet down before
 * the fixture. Modal dialogs are driven by runModal, which polls for the wanted dialog, hands it
 * to a callback and closes whatever the callback left open. Message boxes are answered Ok by one
 * handler installed for the whole run.
 */
#include "devnodefixture.h"
#include "helpcolumns.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/mainui.h"
#include "mainwindow/offlineminingdialog.h"
#include "app/walletstartup.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Passphrase written into the node settings; the console steps unlock with it and then check that
// it never appears anywhere in the scroll-back.
const QString kPassphrase = QStringLiteral("password1");

// Looks up the QMenu child with object name menu, then its action whose object name matches
// action; returns nullptr when either is missing, so callers QVERIFY the result before triggering
// it.
QAction* menuAction(QWidget* window, const char* menu, const char* action)
{
    auto* m = window->findChild<QMenu*>(menu);
    if (!m)
        return nullptr;
    for (QAction* a : m->actions()) {
        if (a->objectName() == QLatin1String(action))
            return a;
    }
    return nullptr;
}

// Triggers the action and hands the modal dialog it opens to inspect, which must close it.
template <typename Dialog> bool runModal(QAction* action, const std::function<void(Dialog*)>& inspect)
{
    // Set only from the timer slot, so it stays false when no modal of type Dialog became active
    // before trigger() returned.
    bool seen = false;
    // The timer lives on this frame and is started before the trigger, because trigger() blocks in
    // the dialog's own event loop and the 20 ms timeouts are delivered inside that loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // qobject_cast gives null for any other modal, such as a message box, so polling goes on
        // until the wanted dialog is the active modal widget.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before inspect runs: inspect may spin nested event loops (waits, child
            // modals) in which the timer would otherwise fire again and re-enter.
            poll.stop();
            seen = true;
            inspect(dialog);
            // If the inspection left the dialog open, reject ends its exec so that trigger() can
            // return.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    poll.start();
    // Room for the inspection's own waits on the node, each within the shared bound.
    QTimer::singleShot(2 * DevNodeFixture::ProgressTimeoutMs, [] {
        // Once that bound passes, any modal still active is closed, so a dialog that never matched
        // or a stuck nested modal cannot hang the test; seen then reports whether the dialog was
        // reached.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Returns only after the dialog's exec ends; an action that opens no modal returns at once
    // with seen still false.
    action->trigger();
    return seen;
}

// Reads the hex text as the bytes of a JSON document and returns its top-level object; text that
// is not hex-encoded JSON gives an empty object, so the field comparisons fail rather than crash.
QJsonObject decodeTx(const QString& hex)
{
    return QJsonDocument::fromJson(QByteArray::fromHex(hex.toLatin1())).object();
}

} // namespace

// The whole wallet, built as main() builds it, reaching the console, About and offline-mining
// windows through its menus.
class TestToolsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void consoleFromHelpAndTrayMenus();
    void aboutFromHelpMenu();
    void offlineMiningFromSettingsMenu();

private:
    void startWallet();

    // Fixture for the node's home and settings, recreated by each startWallet.
    std::unique_ptr<DevNodeFixture> m_fx;
    // Built only after the fixture has written the node settings, since building it starts the
    // node and the main window.
    std::unique_ptr<WalletStartup> m_startup;
};

void TestToolsE2E::initTestCase()
{
    // Every WalletMessageBox request is answered Ok without showing a box, so no message box can
    // block a test waiting for a click.
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
}

void TestToolsE2E::cleanup()
{
    m_startup.reset(); // ends the node the wallet started
    m_fx.reset();
    // Cleared so the next test's wait on g_strVersion sees that wallet's own Version reply rather
    // than a string left from an earlier test.
    g_strVersion.clear();
}

void TestToolsE2E::startWallet()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("tl"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // These settings give a seeded wallet with two accounts and a full unlock, which the console's
    // status, send and unlock steps depend on.
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true},
                                      {"Passphrase", kPassphrase},
                                      {"SyncSeconds", 0},
                                      {"Accounts", 2},
                                      {"Balance", 100000000000LL},
                                      {"Unlock", "full"}}),
             qPrintable(m_fx->errorString()));

    // WalletStartup takes the running QApplication by reference, so the test binary's own
    // application object is used.
    m_startup = std::make_unique<WalletStartup>(*static_cast<QApplication*>(QCoreApplication::instance()));
    // A visible main window marks startup as complete; mainUI() is used only after this.
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
}

void TestToolsE2E::consoleFromHelpAndTrayMenus()
{
    startWallet();
    MainUI* main = m_startup->mainUI();
    CliConsole* console = main->cliConsole();
    QVERIFY(console);
    // The console exists from startup but stays hidden until a menu action shows it.
    QVERIFY(!console->isVisible());

    QAction* help = menuAction(main, "helpMenu", "consoleAction");
    QVERIFY(help);
    help->trigger();
    QVERIFY(console->isVisible());

    auto* input = console->findChild<QLineEdit*>("lineEdit");
    auto* messages = console->findChild<QTextEdit*>("messagesWidget");
    // Each command emits one commandFinished; every step waits for it before reading the
    // scroll-back, allowing up to 20 seconds for the reply.
    QSignalSpy finished(console, &CliConsole::commandFinished);
    input->setText("wallet status");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    // With the settings' full unlock, status reports the wallet as unlocked.
    QVERIFY2(messages->toPlainText().contains("\"isWalletLock\": false"), qPrintable(messages->toPlainText()));

    // A mistyped command with a passphrase: the real client repeats the line in its error.
    input->setText("wallet unlok -p MySecretPass9");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    // The echo has the value after -p replaced by three asterisks, and the client's error quoting
    // the line is masked the same way; the next check confirms the raw value is nowhere in the
    // text.
    QVERIFY2(messages->toPlainText().split('\n').contains("wallet unlok -p ***"), qPrintable(messages->toPlainText()));
    QVERIFY2(messages->toPlainText().contains("unknown command \"wallet unlok -p ***\""),
             qPrintable(messages->toPlainText()));
    QVERIFY(!messages->toPlainText().contains("MySecretPass9"));

    // A transfer with a note: the note is no secret, and the hash comes through as the node keeps it.
    const QJsonArray wallets = m_fx->call("Korvane.GetAccounts").result.toObject().value("wallets").toArray();
    // Exactly the two accounts from the settings; the first sends 1 to the second.
    QCOMPARE(wallets.size(), 2);
    const QString from = wallets.at(0).toObject().value("acc").toObject().value("addr").toString();
    const QString to = wallets.at(1).toObject().value("acc").toObject().value("addr").toString();
    input->setText(QStringLiteral("send -f %1 -t %2 -a 1 -n 0").arg(from, to));
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    const QString noted = QStringLiteral("send -f %1 -t %2 -a 1 -n 0").arg(from, to);
    const QString echo = noted;
    const QString afterSend = messages->toPlainText();
    // A send line is echoed verbatim, because none of its options carries a secret.
    QVERIFY2(afterSend.split('\n').contains(echo), qPrintable(afterSend));
    static const QRegularExpression hashField(QStringLiteral("\"hash\": \"(0x[0-9a-f]+)\""));
    // The search starts at the last echo of this command, so captured(1) is the hash from this
    // send's reply and not from an earlier command's output.
    const QString sent = hashField.match(afterSend, afterSend.lastIndexOf(echo)).captured(1);
    QVERIFY2(!sent.isEmpty(), qPrintable(afterSend));
    input->setText("tx list");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    // Only the text added by tx list is searched, so the send's own reply cannot satisfy the
    // check.
    const QString listed = messages->toPlainText().mid(afterSend.size());
    QStringList listedHashes;
    // globalMatch gathers every hash in the listing; the sent one must be among them.
    for (QRegularExpressionMatchIterator it = hashField.globalMatch(listed); it.hasNext();)
        listedHashes << it.next().captured(1);
    QVERIFY2(listedHashes.contains(sent), qPrintable(sent + " not in\n" + listed));

    // An option of the client's own that is no secret keeps its value: "--offset" is no "-o". The
    // line keeps its echo, its output (a log's "ty": 2) and its place in the history.
    const QString offsetLine = QStringLiteral("tx list -c 1 --offset 2");
    // Length of the scroll-back before the command; mid() from it is this command's echo and reply
    // only, the same pattern the later steps use.
    const int beforeOffset = messages->toPlainText().size();
    input->setText(offsetLine);
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    const QString offsetShown = messages->toPlainText().mid(beforeOffset);
    QVERIFY2(offsetShown.split('\n').contains(offsetLine), qPrintable(offsetShown));
    QVERIFY2(offsetShown.contains("\"ty\": 2"), qPrintable(offsetShown));
    // No mask appears at all, so the long option was not taken for one carrying a secret.
    QVERIFY(!offsetShown.contains("***"));

    // The node's error keys come back as the wallet's texts.
    const QString sendLine = "send -f 1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU -t 14BQJdChvPepXxzR8DgPTT9iEz7myUS63t -a 1";
    input->setText(sendLine);
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    // Both addresses belong to no account of this wallet. The expected text is read from the error
    // map and must be non-empty, so a missing entry cannot pass as an empty suffix.
    const QString notOwn = g_mapErrorCode.value("ErrAccountNotExist");
    QVERIFY(!notOwn.isEmpty());
    QVERIFY2(messages->toPlainText().trimmed().endsWith(notOwn), qPrintable(messages->toPlainText()));

    // An unlock for mining only, for a while: the scroll-back still says so; only the passphrase is
    // hidden, and the line stays out of the history.
    const int beforeUnlock = messages->toPlainText().size();
    input->setText("wallet unlock -p " + kPassphrase + " -s ticket -t 10");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    const QString unlockShown = messages->toPlainText().mid(beforeUnlock);
    QVERIFY2(unlockShown.split('\n').contains("wallet unlock -p *** -s ticket -t 10"), qPrintable(unlockShown));
    QVERIFY2(unlockShown.contains("\"isOK\": true"), qPrintable(unlockShown));
    // The whole scroll-back is searched, not just this command's part.
    QVERIFY(!messages->toPlainText().contains(kPassphrase));

    // The same after full-width blanks, as a Chinese input method types them: the client splits
    // there, and so does the echo.
    const int beforeWide = messages->toPlainText().size();
    // U+3000 is the ideographic space. The passphrase is also quoted here, and the expected echo
    // masks the quotes with it, leaving *** where the quoted word stood.
    input->setText(QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000\"") + kPassphrase + "\"");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    const QString wideShown = messages->toPlainText().mid(beforeWide);
    QVERIFY2(wideShown.split('\n').contains(QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000***")),
             qPrintable(wideShown));
    QVERIFY2(wideShown.contains("\"isOK\": true"), qPrintable(wideShown));
    QVERIFY(!messages->toPlainText().contains(kPassphrase));

    // Where the client's grammar gives a word no place, the line is read as a mistyped one: the
    // passphrase shows neither in the echo nor in the client's reply, and Up does not bring it back.
    const auto runHidden = [&](const QString& line, const QString& echo, const QString& secret) {
        const int before = messages->toPlainText().size();
        input->setText(line);
        QTest::keyClick(input, Qt::Key_Return);
        if (!finished.wait(20000))
            return QStringLiteral("no reply to ") + line;
        const QString shown = messages->toPlainText().mid(before);
        if (!shown.split('\n').contains(echo))
            return QStringLiteral("no echo %1 in\n%2").arg(echo, shown);
        if (messages->toPlainText().contains(secret))
            return QStringLiteral("%1 shown in\n%2").arg(secret, shown);
        return QString();
    };
    const QString lockLine = runHidden("wallet lock -p Lk9Secret", "wallet lock -p ***", "Lk9Secret");
    QVERIFY2(lockLine.isEmpty(), qPrintable(lockLine));
    // Pasted inside quotes, the whole line is one word the client cannot place, so everything
    // after the command name becomes a single ***; the old passphrase is checked separately.
    const QString pasted = runHidden("\"wallet set_pwd -o Old7Pass -n New7Pass\"", "\"wallet set_pwd ***", "New7Pass");
    QVERIFY2(pasted.isEmpty(), qPrintable(pasted));
    QVERIFY(!messages->toPlainText().contains("Old7Pass"));
    // The JSON argument repeats oldPass. Every value is masked, including the repeated one, and
    // the checks after the call cover the second and third values.
    const QString repeated = runHidden(
        "rpc Korvane.SetPasswd {\"\"\"oldPass\"\"\":\"\"\"Rp1Old\"\"\",\"\"\"oldPass\"\"\":\"\"\"Rp2Old\"\"\","
        "\"\"\"newPass\"\"\":\"\"\"Rp3New\"\"\"}",
        "rpc Korvane.SetPasswd {\"\"\"oldPass\"\"\":\"\"\"***\"\"\",\"\"\"oldPass\"\"\":\"\"\"***\"\"\","
        "\"\"\"newPass\"\"\":\"\"\"***\"\"\"}",
        "Rp1Old");
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated));
    QVERIFY(!messages->toPlainText().contains("Rp2Old"));
    QVERIFY(!messages->toPlainText().contains("Rp3New"));
    // A bare positional argument after an RPC method name is masked too.
    const QString bare = runHidden("rpc Korvane.UnLock Bare9Secret", "rpc Korvane.UnLock ***", "Bare9Secret");
    QVERIFY2(bare.isEmpty(), qPrintable(bare));
    // Up recalls the newest history entry, which is the send to unknown addresses: every later
    // line carried a secret and stayed out of the history.
    QTest::keyClick(input, Qt::Key_Up);
    QCOMPARE(input->text(), sendLine);
    input->clear();

    // help's columns line up, in either language.
    input->setText("help");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    const HelpColumns columns = helpColumns(messages->document());
    // At least 20 summaries must be measured, so the alignment check cannot pass on a near-empty
    // reply.
    QVERIFY2(columns.summaries.size() >= 20, qPrintable(messages->toPlainText()));
    QVERIFY2(columns.proportional.isEmpty(), qPrintable(columns.proportional));
    const auto [least, most] = std::minmax_element(columns.summaries.begin(), columns.summaries.end());
    // A spread under one unit between the leftmost and rightmost start means every summary begins
    // at the same x position.
    QVERIFY2(*most - *least < 1,
             qPrintable(QStringLiteral("summaries start between %1 and %2").arg(*least).arg(*most)));

    // Hidden, not closed: the tray action must bring back the same console with its scroll-back.
    console->hide();
    QAction* tray = menuAction(main, "trayIconMenu", "consoleAction");
    // The tray menu holds the very QAction of the Help menu, so both menus run the same code.
    QCOMPARE(tray, help);
    tray->trigger();
    QVERIFY(console->isVisible());
    QVERIFY(messages->toPlainText().contains("wallet status")); // kept while hidden
    // The history holds only lines without secrets, in the order typed. The mistyped unlock, both
    // unlocks and every runHidden line are absent.
    QCOMPARE(console->history().entries(),
             (QStringList{"wallet status", noted, "tx list", offsetLine, sendLine, "help"}));
}

void TestToolsE2E::aboutFromHelpMenu()
{
    startWallet();
    // The main window's Version reply gives the text the dialog shows without asking again.
    QTRY_VERIFY_WITH_TIMEOUT(!g_strVersion.isEmpty(), DevNodeFixture::ProgressTimeoutMs);
    QAction* about = menuAction(m_startup->mainUI(), "helpMenu", "aboutAction");
    QVERIFY(about);
    // Copied out inside the callback, while the dialog is still open.
    QString title;
    QString version;
    // runModal returns false if no AboutDialog became the active modal.
    QVERIFY(runModal<AboutDialog>(about, [&](AboutDialog* dialog) {
        title = dialog->windowTitle();
        version = dialog->findChild<QLabel*>("versionLabel")->text();
    }));
    QCOMPARE(title, QStringLiteral("About korvane-qt"));
    // The label shows the cached version string exactly.
    QCOMPARE(version, g_strVersion);
    QVERIFY(version.startsWith("korvane:"));
}

void TestToolsE2E::offlineMiningFromSettingsMenu()
{
    startWallet();
    const QJsonArray wallets = m_fx->call("Korvane.GetAccounts").result.toObject().value("wallets").toArray();
    QCOMPARE(wallets.size(), 2);
    QString picked;
    QString origin;
    // The second account becomes the bind address; the origin comes from the picker instead.
    const QString bind = wallets[1].toObject().value("acc").toObject().value("addr").toString();

    QTemporaryDir files;
    const QString path = files.filePath("offline.txt");
    // The save-file dialog is replaced by a callback returning a path in the temporary directory,
    // so Save writes without a file dialog; the hook is cleared again after runModal.
    GUIUtil::setSaveFileDialog(
        [path](QWidget*, const QString&, const QString&, const QString&, QString*) { return path; });

    QAction* action = menuAction(m_startup->mainUI(), "settingsMenu", "devolutionMiningAction");
    QVERIFY(action);
    bool saved = false;
    QString bindTx;
    QString transTx;
    QVERIFY(runModal<OfflineMiningDialog>(action, [&](OfflineMiningDialog* dialog) {
        // The origin address comes from the own-address picker.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<AddressListUI*>(QApplication::activeModalWidget());
            QVERIFY2(picker, "no own-address picker");
            auto* view = picker->findChild<QTableView*>("tableView");
            // The picker's model fills from the node over time; two rows mean both accounts are
            // listed.
            const bool filled = DevNodeFixture::waitUntil([view] { return view->model()->rowCount() >= 2; },
                                                          DevNodeFixture::ProgressTimeoutMs);
            if (filled) {
                const QModelIndex index = view->model()->index(0, 0);
                view->selectRow(0);
                picked = index.data(AddressTableModel::AddressRole).toString();
                // A double-click on the first row chooses it; picked records its address to
                // compare with the dialog's origin field.
                emit view->doubleClicked(index);
            }
            // If the double-click already closed the picker, nothing is left to reject; otherwise
            // reject ends its exec so the tool button click returns.
            if (picker->isVisible())
                picker->reject();
            // Checked only after the reject, so a failure still leaves the picker closed and the
            // outer dialog reachable.
            QVERIFY2(filled, "the picker never listed the own accounts");
        });
        QTest::mouseClick(dialog->findChild<QToolButton*>("toolButton"), Qt::LeftButton);
        origin = dialog->findChild<QLineEdit*>("originAddrEdit")->text();
        dialog->findChild<QLineEdit*>("bindAddrEdit")->setText(bind);
        // The 1.5 entered here comes back as 150000000 in the decoded transfer transaction.
        dialog->findChild<QLineEdit*>("AmountEdit")->setText("1.5");
        auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
        // Ok builds the two transactions. The Save button showing is the sign of success; on a
        // timeout the text of Errorlabel is reported.
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY2(DevNodeFixture::waitUntil([box] { return box->button(QDialogButtonBox::Save)->isVisible(); },
                                           DevNodeFixture::ProgressTimeoutMs),
                 qPrintable("no Save: " + dialog->findChild<QLabel*>("Errorlabel")->text()));
        // Read before Save, so the file can be compared with what the dialog displayed.
        bindTx = dialog->findChild<QLineEdit*>("txhexBindEdit")->text();
        transTx = dialog->findChild<QLineEdit*>("txhexTransEdit")->text();
        QTest::mouseClick(box->button(QDialogButtonBox::Save), Qt::LeftButton);
        // The dialog must still be open after Save; runModal's reject then closes it.
        saved = dialog->isVisible();
    }));
    GUIUtil::setSaveFileDialog({});
    QVERIFY(saved);
    QVERIFY(!picked.isEmpty());
    QCOMPARE(origin, picked);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the bind transaction, CRLF, then the transfer transaction, with nothing after
    // it.
    QCOMPARE(file.readAll(), bindTx.toLatin1() + "\r\n" + transTx.toLatin1());
    // The bind transaction names the second account as its bind address, and both transactions are
    // signed by the picked origin.
    QCOMPARE(decodeTx(bindTx).value("bindAddr").toString(), bind);
    QCOMPARE(decodeTx(bindTx).value("signature").toObject().value("addr").toString(), origin);
    QCOMPARE(decodeTx(transTx).value("amount").toDouble(), 150000000.0);
    QCOMPARE(decodeTx(transTx).value("signature").toObject().value("addr").toString(), origin);
}

WALLET_TEST_MAIN(TestToolsE2E)
#include "tst_tools_e2e.moc"
