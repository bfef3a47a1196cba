/*
 * Drives the seed wizard's create and import pages, the passphrase dialog in unlock and change
 * modes, the main window's lock actions and the mnemonic check dialog against a development node,
 * with the wallet's requests going through a proxy that records them. init() starts from a fresh
 * fixture, points the wallet's network URL at the proxy and resets the shared globals g_nStatus
 * and g_strPsd. Each test then compares the proxy's ordered method list, the node's lock state and
 * the message boxes captured by the handler that initTestCase() installs once. cleanup() reads the
 * stored mnemonic back before stopping the node, then asserts that no passphrase or mnemonic
 * reached the log or any file in the data directory.
 */
#include "seedtesthelpers.h"
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "mainwindow/statusbarui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "seed/veifyseeddialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// All three passphrases are 9 characters long, so none trips the length refusal that the
// 7-character value in changePassphrase() triggers. Nodes started with the "Passphrase" setting
// accept only kPass, and init() registers all three as secrets.
const QString kPass = QStringLiteral("password1");
const QString kNewPass = QStringLiteral("password2");
const QString kWrongPass = QStringLiteral("password9");
// kChain is the filter passed to methods(), so the sequences the tests compare hold only these six
// node methods, in the order they were sent.
const QString kSave = QStringLiteral("Korvane.SaveSeed");
const QString kUnLock = QStringLiteral("Korvane.UnLock");
const QString kNewAccount = QStringLiteral("Korvane.NewAccount");
const QString kLock = QStringLiteral("Korvane.Lock");
const QString kGetSeed = QStringLiteral("Korvane.GetSeed");
const QStringList kChain{kSave, kUnLock, kNewAccount, kLock, kGetSeed, QStringLiteral("Korvane.SetPasswd")};

// Looks a widget up by its objectName. The tests dereference the result directly, so every name
// used below must match the widget's object name.
template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Runs `act` on the first modal dialog of type T once it is open (exec() of the caller runs).
template <typename T> void whenModal(std::function<void(T*)> act)
{
    // The poll is kept in a shared pointer so that the lambda can hold a handle to itself and
    // re-arm the timer every 20 ms until a T becomes the active modal widget. It must be set up
    // before the call that runs exec(), because exec() does not return to the test until act has
    // closed the dialog.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            QTimer::singleShot(20, *poll);
    };
    // A zero-delay single shot defers the first check to the event loop, which runs next inside
    // the exec() that the caller triggers.
    QTimer::singleShot(0, *poll);
}

} // namespace

// The wizard's pages, the passphrase dialog and the mnemonic check against the development
// node, through a proxy that records what the wallet sends.
class TestSeedWindowsNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createRunsWholeChain();
    void importRunsWholeChainWithFiveAccounts();
    void refusedSaveSeedShowsErrorAndStays();
    void unlockAfterSaveSeedFails_data();
    void unlockAfterSaveSeedFails();
    void unlock_data();
    void unlock();
    void wrongPassphraseIsRefused();
    void secondOkWaitsForTheAnswer_data();
    void secondOkWaitsForTheAnswer();
    void changePassphrase();
    void menuAndLockIconOpenTheDialogs();
    void check_data();
    void check();
    void checkClosedHalfwayRestores_data();
    void checkClosedHalfwayRestores();
    void checkFailedLockIsTold();

private:
    bool startNode(const QVariantMap& settings);
    void startWallet();
    // Asks the node through the fixture for its wallet status. lockState() and the isHasSeed
    // checks read this reply.
    QJsonObject status() const { return m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject(); }
    // Returns -1 when the status reply carries no lock state.
    int lockState() const;
    QString storedSeed() const;
    void setLockState(int state);

    // m_fx owns the node and its data directory, m_proxy stands between the wallet and the node,
    // and m_log captures the wallet's output, including debug messages.
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<NodeProxy> m_proxy;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<MainUI> m_main;
    // Every message box the wallet asked to show, in order. The handler answers each one with Ok,
    // so no box ever blocks a test.
    QList<WalletMessageBox::Request> m_boxes;
    // Strings that must appear neither in the log nor in any file under the data directory. init()
    // seeds this list with the three passphrases, and each test and cleanup() add the mnemonics
    // they meet.
    QStringList m_secrets;
};

void TestSeedWindowsNode::initTestCase()
{
    // The handler is installed once for the whole run and captures this. The list it fills is
    // cleared by init() before each test, so indices into m_boxes count only the current test's
    // boxes.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestSeedWindowsNode::init()
{
    // The fixture must be valid before its program directory is handed to the style config. The
    // proxy is built on the fixture and started before its URL is written into m_strNetworkUrl, so
    // every request the wallet sends passes through it.
    m_boxes.clear();
    m_secrets = QStringList{kPass, kNewPass, kWrongPass};
    // Debug messages are captured too, because the request log line that cleanup() looks for is
    // among them.
    m_log = std::make_unique<LogCapture>(LogCapture::WithDebug);
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    m_proxy = std::make_unique<NodeProxy>(*m_fx);
    QVERIFY(m_proxy->start());
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_proxy->url().toString();
    InitErrorCode();
    // A previous test may have left the wallet marked unlocked or holding a passphrase, so both
    // globals are reset here.
    g_nStatus = Locked;
    g_strPsd.clear();
}

void TestSeedWindowsNode::cleanup()
{
    // SeedUi(nullptr) stores itself in g_lpSeedUi, as createRunsWholeChain() checks. Deleting it
    // here frees the wizards the tests create with new; deleting a null pointer does nothing.
    delete g_lpSeedUi;
    m_main.reset();
    QString mnemonic;
    // storedSeed() needs a running node, so the mnemonic has to be read before stopNode() below.
    if (m_fx && m_fx->isNodeRunning())
        mnemonic = storedSeed();
    // An empty result is not added, because QString::contains() finds an empty string in any text
    // and the log check would then always fail.
    if (!mnemonic.isEmpty())
        m_secrets << mnemonic;
    if (m_fx)
        m_fx->stopNode();
    // Nothing the wallet logged, and no file the node or wallet wrote, holds a secret.
    const QString log = m_log->text();
    m_log.reset();
    // Requires the request log marker to be present, so the secret search below cannot pass just
    // because nothing was captured.
    QVERIFY2(log.contains(QStringLiteral("Post 内容")), "the requests were not logged");
    for (const QString& secret : qAsConst(m_secrets))
        QVERIFY2(!log.contains(secret), "a secret reached the log");
    if (m_fx) {
        // The failure message lists the files in which a secret was found.
        const QStringList files = FilesHoldingSecrets(m_fx->dataDir(), m_secrets);
        QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    }
    // The proxy was built from *m_fx, so it is released before the fixture.
    m_proxy.reset();
    m_fx.reset();
    g_strPsd.clear();
}

bool TestSeedWindowsNode::startNode(const QVariantMap& settings)
{
    QVariantMap all = settings;
    // Every node is started with SyncSeconds 0; a SyncSeconds value passed by a caller is
    // overwritten.
    all.insert(QStringLiteral("SyncSeconds"), 0);
    const bool ok = m_fx->startNode(all);
    // The fixture's error text is printed, so a failing QVERIFY(startNode(...)) shows why the node
    // did not start.
    if (!ok)
        qWarning().noquote() << m_fx->errorString();
    return ok;
}

void TestSeedWindowsNode::startWallet()
{
    // The shared network manager is created once and kept for later tests; each test that uses the
    // dialogs without a main window repeats this guard.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    m_main = std::make_unique<MainUI>();
    // The main window starts hidden, so the tests can prove that finishing the wizard is what
    // makes it visible.
    m_main->hide();
}

int TestSeedWindowsNode::lockState() const
{
    const StatusBarRules::WalletStatus state = StatusBarRules::readWalletStatus(status().toVariantMap());
    return state.hasLockState ? state.lockState : -1;
}

// Tries kPass and then kNewPass, because changePassphrase() leaves the node on kNewPass. Each try
// is a full unlock (walletorticket false, timeout 0) followed by GetSeed, and the first reply that
// succeeds wins. Afterwards the node is locked unless it was fully unlocked before, so a
// mining-only state comes back as Locked. check() therefore calls this before setLockState().
QString TestSeedWindowsNode::storedSeed() const
{
    // Read with a full unlock, then put the lock state back.
    const int before = lockState();
    const QJsonObject pass{{QStringLiteral("passwd"), g_strPsd.isEmpty() ? kPass : g_strPsd}};
    QString seed;
    for (const QString& p : {kPass, kNewPass}) {
        m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), p},
                                        {QStringLiteral("timeout"), 0},
                                        {QStringLiteral("walletorticket"), false}});
        const auto reply = m_fx->call(kGetSeed, QJsonObject{{QStringLiteral("passwd"), p}});
        if (reply.ok()) {
            seed = reply.result.toObject().value(QStringLiteral("seed")).toString();
            break;
        }
    }
    Q_UNUSED(pass);
    // Any state other than Unlocked, including -1, ends as Locked.
    if (before != Unlocked)
        m_fx->call(kLock);
    return seed;
}

void TestSeedWindowsNode::setLockState(int state)
{
    // Locking first means every target state is reached from Locked. Only UnlockedForMining sends
    // walletorticket true; Unlocked is a full unlock with kPass.
    m_fx->call(kLock);
    if (state != Locked)
        m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kPass},
                                        {QStringLiteral("timeout"), 0},
                                        {QStringLiteral("walletorticket"), state == UnlockedForMining}});
    // The node must report the requested state, and g_nStatus is set to match so that the wallet's
    // view agrees with the node.
    QCOMPARE(lockState(), state);
    g_nStatus = state;
}

void TestSeedWindowsNode::createRunsWholeChain()
{
    QVERIFY(startNode({}));
    startWallet();
    // The wizard registers itself in g_lpSeedUi, and cleanup() deletes it.
    auto* wizard = new SeedUi(nullptr);
    QCOMPARE(g_lpSeedUi, wizard);
    wizard->show();
    auto* create = wizard->findChild<CreateSeedUi*>();
    auto* confirm = wizard->findChild<SwitchCreateSeedUi*>()->confirmPage();
    QVERIFY(create && confirm);
    QCOMPARE(confirm->mode(), int(InputSeedUi::ConfirmSeedMode));
    // Empty word labels show a single space. Waiting until the 15th label (index 14) holds a word
    // ensures the whole mnemonic has arrived from the node before it is read.
    QTRY_VERIFY(create->wordLabels().at(14)->text() != QStringLiteral(" "));
    QStringList words;
    for (QLabel* label : create->wordLabels())
        words << label->text();
    const QString mnemonic = words.join(QLatin1Char(' '));
    // Registered as a secret at once, so the log and file checks cover it even if a later check
    // fails.
    m_secrets << mnemonic;

    QTest::mouseClick(child<QPushButton>(create, "SeedNextBtn"), Qt::LeftButton);
    QCOMPARE(wizard->findChild<SwitchCreateSeedUi*>()->stack()->currentWidget(), confirm);
    // Clicked back in order; a wrong order is refused first.
    QTest::mouseClick(confirm->wordButtons().at(0), Qt::LeftButton);
    for (QPushButton* b : confirm->wordButtons())
        if (!InputSeedUi::isWordSelected(b) && b->text() == words.at(0))
            QTest::mouseClick(b, Qt::LeftButton);
    child<QLineEdit>(confirm, "SeedPsdEdit")->setText(kPass);
    child<QLineEdit>(confirm, "SeedSurePsdEdit")->setText(kPass);
    auto* button = child<QPushButton>(confirm, "SeedCreateWalletBtn");
    if (child<QTextEdit>(confirm, "SeedTextEdit")->toPlainText() != words.at(0) + QLatin1Char(' ')) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(child<QLabel>(confirm, "SeedErrorLabel")->isVisible());
    }
    // After clearing, each word is taken in order from the first unselected button showing it. The
    // break makes a repeated word use up a separate button. The box then reads, for example, "w1
    // w2 … w15 " with a trailing space.
    QTest::mouseClick(child<QPushButton>(confirm, "SeedClearBtn"), Qt::LeftButton);
    for (const QString& word : words)
        for (QPushButton* b : confirm->wordButtons())
            if (!InputSeedUi::isWordSelected(b) && b->text() == word) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
    QCOMPARE(child<QTextEdit>(confirm, "SeedTextEdit")->toPlainText(), mnemonic + QLatin1Char(' '));
    // Picking words and typing passphrases happens locally; nothing has been sent to the node yet.
    QCOMPARE(m_proxy->count(kSave), 0);

    // The wallet stays unlocked 30 s before its Lock; shortened here.
    QCOMPARE(confirm->lockDelay(), 30000);
    // A 300 ms delay lets the Lock arrive well within the default 5 s timeout of QTRY_COMPARE.
    confirm->setLockDelay(300);
    QTest::mouseClick(button, Qt::LeftButton);
    // The button is disabled as soon as it is pressed, so the second click is ignored and the
    // proxy records a single chain.
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton); // a second press sends nothing
    QTRY_VERIFY(m_main->isVisible());
    QVERIFY(!wizard->isVisible());
    QTRY_COMPARE(m_proxy->count(kLock), 1);
    QTRY_COMPARE(g_nStatus, int(Locked));
    // A created wallet gets exactly one account between the full unlock and the Lock, and GetSeed
    // is never called.
    QCOMPARE(m_proxy->methods(kChain), (QStringList{kSave, kUnLock, kNewAccount, kLock}));
    const QJsonObject unlock =
        m_proxy->requests(kUnLock).at(0).value(QStringLiteral("params")).toArray().at(0).toObject();
    QCOMPARE(unlock.value(QStringLiteral("passwd")).toString(), kPass);
    // toInt(-1) makes a missing "ismineronly" key fail the comparison instead of reading as 0.
    QCOMPARE(unlock.value(QStringLiteral("ismineronly")).toInt(-1), 0);

    QCOMPARE(lockState(), int(Locked));
    QVERIFY(status().value(QStringLiteral("isHasSeed")).toBool());
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray();
    QCOMPARE(wallets.size(), 1);
    // The single account carries the wizard's fixed label text.
    QCOMPARE(wallets.at(0).toObject().value(QStringLiteral("label")).toString(), QStringLiteral("标签1"));
    QCOMPARE(storedSeed(), mnemonic);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(g_strPsd.isEmpty());
    // The wizard keeps no copy of the mnemonic or the passphrase, nor does undo bring one back.
    for (QLabel* label : create->wordLabels())
        QCOMPARE(label->text(), QStringLiteral(" "));
    for (QPushButton* b : confirm->wordButtons()) {
        QCOMPARE(b->text(), QStringLiteral(" "));
        QCOMPARE(b->objectName(), QStringLiteral("inputseedBtn"));
    }
    for (InputSeedUi* page : wizard->findChildren<InputSeedUi*>()) {
        QVERIFY(FieldKeepsNothing(child<QTextEdit>(page, "SeedTextEdit")));
        QVERIFY(FieldKeepsNothing(child<QLineEdit>(page, "SeedPsdEdit")));
        QVERIFY(FieldKeepsNothing(child<QLineEdit>(page, "SeedSurePsdEdit")));
    }
}

void TestSeedWindowsNode::importRunsWholeChainWithFiveAccounts()
{
    QVERIFY(startNode({}));
    // GenSeed with lang 0 gets a fresh 15-word mnemonic from the node without storing it, so the
    // import page is what saves it.
    const QString mnemonic = m_fx->call(QStringLiteral("Korvane.GenSeed"), QJsonObject{{QStringLiteral("lang"), 0}})
                                 .result.toObject()
                                 .value(QStringLiteral("seed"))
                                 .toString();
    QCOMPARE(mnemonic.split(QLatin1Char(' ')).size(), 15);
    m_secrets << mnemonic;
    startWallet();
    auto* wizard = new SeedUi(nullptr);
    wizard->show();
    // Tab 1 is the import page; unlike the confirm page, it hides its Prev button.
    wizard->tabWidget()->setCurrentIndex(1);
    auto* import = qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
    QVERIFY(import);
    QCOMPARE(import->mode(), int(InputSeedUi::ImportSeedMode));
    QVERIFY(!child<QPushButton>(import, "SeedPrevBtn")->isVisible());

    // Pasted over lines, with tabs, blanks and a trailing newline.
    QStringList words = mnemonic.split(QLatin1Char(' '));
    const QString typed = QStringLiteral("  ") + words.mid(0, 5).join(QStringLiteral("\t")) + QStringLiteral("\n") +
                          words.mid(5).join(QStringLiteral("   ")) + QStringLiteral("\n");
    // Typed, so that the box has an undo history to lose.
    child<QTextEdit>(import, "SeedTextEdit")->textCursor().insertText(typed);
    auto* p1 = child<QLineEdit>(import, "SeedPsdEdit");
    auto* p2 = child<QLineEdit>(import, "SeedSurePsdEdit");
    auto* button = child<QPushButton>(import, "SeedCreateWalletBtn");
    // "passwo1" has 7 characters and raises the passphrase error. Next, a correct first field with
    // an extra 'x' in the second raises only the confirmation error. Neither attempt sends a save.
    p1->setText(QStringLiteral("passwo1"));
    p2->setText(QStringLiteral("passwo1"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(child<QLabel>(import, "PsdErrorLabel")->isVisible());
    p1->clear();
    QTest::keyClicks(p1, kPass);
    p2->setText(kPass + QLatin1Char('x'));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!child<QLabel>(import, "PsdErrorLabel")->isVisible());
    QVERIFY(child<QLabel>(import, "PsdSureErrorLabel")->isVisible());
    QCOMPARE(m_proxy->count(kSave), 0);

    // Backspace removes the 'x', so both fields now hold kPass.
    QTest::keyClick(p2, Qt::Key_Backspace);
    QCOMPARE(import->lockDelay(), 30000);
    import->setLockDelay(300);
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click is ignored, as on the create page.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(m_main->isVisible());
    QTRY_COMPARE(g_nStatus, int(Locked));
    QTRY_COMPARE(m_proxy->count(kLock), 1);
    // Waiting longer than the 300 ms lock delay shows that only one Lock is ever sent.
    QTest::qWait(400); // no second Lock follows
    // Import adds five accounts between the unlock and the Lock, where create adds one.
    QCOMPARE(m_proxy->methods(kChain),
             (QStringList{kSave, kUnLock, kNewAccount, kNewAccount, kNewAccount, kNewAccount, kNewAccount, kLock}));
    const QJsonObject save = m_proxy->requests(kSave).at(0).value(QStringLiteral("params")).toArray().at(0).toObject();
    QCOMPARE(save.value(QStringLiteral("seed")).toString(), mnemonic);
    QCOMPARE(lockState(), int(Locked));
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray();
    QCOMPARE(wallets.size(), 5);
    QCOMPARE(storedSeed(), mnemonic);
    QVERIFY(FieldKeepsNothing(child<QTextEdit>(import, "SeedTextEdit")));
    QVERIFY(FieldKeepsNothing(p1));
    QVERIFY(FieldKeepsNothing(p2));
}

void TestSeedWindowsNode::refusedSaveSeedShowsErrorAndStays()
{
    QVERIFY(startNode({}));
    startWallet();
    auto* wizard = new SeedUi(nullptr);
    wizard->show();
    wizard->tabWidget()->setCurrentIndex(1);
    auto* import = qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
    auto* error = child<QLabel>(import, "SeedErrorLabel");
    auto* button = child<QPushButton>(import, "SeedCreateWalletBtn");
    child<QLineEdit>(import, "SeedPsdEdit")->setText(kPass);
    child<QLineEdit>(import, "SeedSurePsdEdit")->setText(kPass);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("*助记词错误!"));

    QStringList notWords;
    // Fifteen non-dictionary words pass the local check and reach the node, which refuses them.
    // The label then shows the text for ErrSeedWord, and the button is enabled again once the
    // reply is in.
    for (int i = 0; i < 15; ++i)
        notWords << QStringLiteral("zzqx");
    child<QTextEdit>(import, "SeedTextEdit")->setPlainText(notWords.join(QLatin1Char(' ')));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(error->text(), ErrorCodeText(QStringLiteral("ErrSeedWord")));
    QVERIFY(!error->text().isEmpty());
    QVERIFY(error->isVisible());
    QVERIFY(wizard->isVisible());
    QVERIFY(!m_main->isVisible());
    // After the reply the button works again; a wrong mnemonic shows its own text again.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(m_proxy->count(kSave), 2);
    QTRY_VERIFY(button->isEnabled());
    child<QTextEdit>(import, "SeedTextEdit")->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(error->text(), QStringLiteral("*助记词错误!"));
    QCOMPARE(m_proxy->methods(kChain), (QStringList{kSave, kSave}));
    // No save succeeded, so the node still reports no seed.
    QVERIFY(!status().value(QStringLiteral("isHasSeed")).toBool());
}

void TestSeedWindowsNode::unlockAfterSaveSeedFails_data()
{
    // "refused" answers the unlock with ErrInputPassword; "lost" gives it no reply.
    QTest::addColumn<bool>("lost");
    QTest::newRow("refused") << false;
    QTest::newRow("lost") << true;
}

void TestSeedWindowsNode::unlockAfterSaveSeedFails()
{
    QFETCH(bool, lost);
    QVERIFY(startNode({}));
    const QString mnemonic = m_fx->call(QStringLiteral("Korvane.GenSeed"), QJsonObject{{QStringLiteral("lang"), 0}})
                                 .result.toObject()
                                 .value(QStringLiteral("seed"))
                                 .toString();
    m_secrets << mnemonic;
    // The save-seed request goes through; only the unlock after it fails.
    if (lost)
        m_proxy->drop(kUnLock);
    else
        m_proxy->refuse(kUnLock, QStringLiteral("ErrInputPassword"));
    startWallet();
    auto* wizard = new SeedUi(nullptr);
    wizard->show();
    auto* import = qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
    import->setLockDelay(100);
    child<QTextEdit>(import, "SeedTextEdit")->setPlainText(mnemonic);
    child<QLineEdit>(import, "SeedPsdEdit")->setText(kPass);
    child<QLineEdit>(import, "SeedSurePsdEdit")->setText(kPass);
    QTest::mouseClick(child<QPushButton>(import, "SeedCreateWalletBtn"), Qt::LeftButton);
    // Even though the unlock fails, the wallet moves on to the main window and shows one Critical
    // box. The box carries the lost-request text or the text for the error code.
    QTRY_VERIFY(m_main->isVisible());
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).icon, QMessageBox::Critical);
    QVERIFY(m_boxes.at(0).text.contains(lost ? QStringLiteral("节点没有应答")
                                             : ErrorCodeText(QStringLiteral("ErrInputPassword"))));
    QVERIFY(!wizard->isVisible());
    // Waiting longer than the 100 ms lock delay shows that no NewAccount or Lock follows the
    // failed unlock.
    QTest::qWait(300);
    QCOMPARE(m_proxy->methods(kChain), (QStringList{kSave, kUnLock}));
    QVERIFY(status().value(QStringLiteral("isHasSeed")).toBool());
}

void TestSeedWindowsNode::unlock_data()
{
    QTest::addColumn<bool>("miningOnly");
    QTest::addColumn<int>("expected");
    // The first column is the checkbox state when Ok is pressed; the second is the lock state the
    // node must end in.
    QTest::newRow("mining only (ticked at start)") << true << int(UnlockedForMining);
    QTest::newRow("fully") << false << int(Unlocked);
}

void TestSeedWindowsNode::unlock()
{
    QFETCH(bool, miningOnly);
    QFETCH(int, expected);
    // The node starts already holding a seed encrypted with kPass.
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeUnlock, nullptr);
    dialog.show();
    auto* box = child<QCheckBox>(&dialog, "stakingCheckBox");
    // In unlock mode the mining-only box is visible and ticked by default, and the second
    // passphrase field is hidden.
    QVERIFY(box->isVisible() && box->isChecked());
    QVERIFY(!child<QLineEdit>(&dialog, "passEdit2")->isVisible());
    QPushButton* ok = child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    // Ok stays disabled until the passphrase field holds text.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&dialog, "passEdit1"), kPass);
    QVERIFY(ok->isEnabled());
    box->setChecked(miningOnly);
    QTest::mouseClick(ok, Qt::LeftButton);
    // Pressing Ok empties the field and disables Ok while the request is outstanding.
    QVERIFY(FieldKeepsNothing(child<QLineEdit>(&dialog, "passEdit1")));
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_nWalletStatus, expected);
    // Only a successful unlock stores the passphrase in g_strPsd.
    QCOMPARE(g_strPsd, kPass);
    QCOMPARE(lockState(), expected);
    const QJsonObject sent =
        m_proxy->requests(kUnLock).at(0).value(QStringLiteral("params")).toArray().at(0).toObject();
    // The default passed to toBool() is the opposite of the expected value, so a missing
    // "walletorticket" key fails.
    QCOMPARE(sent.value(QStringLiteral("walletorticket")).toBool(!miningOnly), miningOnly);
}

void TestSeedWindowsNode::wrongPassphraseIsRefused()
{
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // A preset value shows that a refused unlock leaves g_strPsd as it was.
    g_strPsd = QStringLiteral("earlier one");
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeUnlock, nullptr);
    dialog.show();
    QTest::keyClicks(child<QLineEdit>(&dialog, "passEdit1"), QStringLiteral("x"));
    QTest::mouseClick(child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).title, QStringLiteral("Wallet unlock failed"));
    QCOMPARE(m_boxes.at(0).text, ErrorCodeText(QStringLiteral("ErrInputPassword")));
    // After the refusal the dialog stays open with result 0 and the node stays locked.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(g_strPsd, QStringLiteral("earlier one"));
    QCOMPARE(lockState(), int(Locked));
    g_strPsd.clear();
}

void TestSeedWindowsNode::secondOkWaitsForTheAnswer_data()
{
    QTest::addColumn<QString>("first");
    // "lost" means the proxy gives the first unlock no reply.
    QTest::addColumn<QString>("answer"); // to the first: "refused", "accepted" or "lost"
    QTest::addColumn<QString>("second");
    QTest::newRow("wrong, then right") << kWrongPass << "refused" << kPass;
    QTest::newRow("right, then wrong") << kPass << "accepted" << kWrongPass;
    QTest::newRow("lost, then right") << kPass << "lost" << kPass;
}

// The user types again and presses Ok while the node has not answered yet. Whatever the answer,
// g_strPsd ends as the passphrase the node took, and no box follows an accepted unlock.
void TestSeedWindowsNode::secondOkWaitsForTheAnswer()
{
    QFETCH(QString, first);
    QFETCH(QString, answer);
    QFETCH(QString, second);
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    if (answer == QLatin1String("lost"))
        m_proxy->drop(kUnLock);
    // While holding, the server keeps incoming requests until release() is called; heldCount() of
    // 1 means the first unlock is parked.
    m_proxy->server().setHolding(true);
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeUnlock, nullptr);
    dialog.show();
    auto* edit = child<QLineEdit>(&dialog, "passEdit1");
    QPushButton* ok = child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    QTest::keyClicks(edit, first);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(m_proxy->server().heldCount(), 1);

    // The second passphrase is typed while the first is still outstanding. Ok stays disabled, so
    // neither the click nor Return sends anything.
    QTest::keyClicks(edit, second);
    QVERIFY(!ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Return);
    // Unlock requests are passed through again, so a resend reaches the node, and release({0})
    // lets the parked first request go.
    m_proxy->forward(kUnLock);
    m_proxy->server().release({0});
    if (answer != QLatin1String("accepted")) {
        // Refused or lost: Ok comes back for what was typed meanwhile.
        QTRY_VERIFY(ok->isEnabled());
        // Neither a refusal nor a lost reply stores a passphrase, and the second passphrase typed
        // meanwhile is still in the field for the next press.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(g_strPsd, QString());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(m_proxy->server().heldCount(), 1);
        m_proxy->server().release({0});
    }
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(g_strPsd, kPass);
    // The checkbox was left ticked, so every accepted unlock here is for mining only.
    QCOMPARE(lockState(), int(UnlockedForMining));
    QStringList sent;
    for (const QJsonObject& request : m_proxy->requests(kUnLock))
        sent << request.value(QStringLiteral("params"))
                    .toArray()
                    .at(0)
                    .toObject()
                    .value(QStringLiteral("passwd"))
                    .toString();
    // For example, "right, then wrong" sends only kPass, while "wrong, then right" sends
    // kWrongPass and then kPass. A lost reply shows no box; only a refusal does.
    const QStringList expected = answer == QLatin1String("accepted") ? QStringList{first} : QStringList{first, second};
    QCOMPARE(sent, expected);
    QCOMPARE(m_boxes.size(), answer == QLatin1String("refused") ? 1 : 0);
    if (!m_boxes.isEmpty())
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Wallet unlock failed"));
    // Locks the node and clears the passphrase, so that the next test starts from a locked node.
    m_fx->call(kLock);
    g_strPsd.clear();
}

void TestSeedWindowsNode::changePassphrase()
{
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    AskPassphraseDialog dialog(AskPassphraseDialog::ModeChangePassphrase, nullptr);
    dialog.show();
    // The mining-only box is hidden in change mode.
    QVERIFY(!child<QCheckBox>(&dialog, "stakingCheckBox")->isVisible());
    auto* e1 = child<QLineEdit>(&dialog, "passEdit1");
    auto* e2 = child<QLineEdit>(&dialog, "passEdit2");
    auto* e3 = child<QLineEdit>(&dialog, "passEdit3");
    QPushButton* ok = child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    // Ok is enabled only once the third field has text. Every press empties all three fields,
    // whatever the outcome.
    auto fill = [&](const QString& a, const QString& b, const QString& c) {
        QTest::keyClicks(e1, a);
        QTest::keyClicks(e2, b);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(e3, c);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(FieldKeepsNothing(e1) && FieldKeepsNothing(e2) && FieldKeepsNothing(e3));
    };

    // Both the too-short and the mismatched new passphrase are refused locally with a box, and no
    // SetPasswd request is sent.
    fill(kPass, QStringLiteral("short77"), QStringLiteral("short77")); // 7 characters
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).text, QStringLiteral("密码不能少于8位!"));
    fill(kPass, kNewPass, kNewPass + QLatin1Char('x'));
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(1).text, QStringLiteral("The supplied passphrases do not match."));
    QCOMPARE(m_proxy->count(QStringLiteral("Korvane.SetPasswd")), 0);

    // A wrong old passphrase reaches the node, which refuses it with ErrVerifyOldpasswdFail. The
    // dialog stays open and g_strPsd stays empty.
    fill(QStringLiteral("wrong old"), kNewPass, kNewPass);
    QTRY_COMPARE(m_boxes.size(), 3);
    QCOMPARE(m_boxes.at(2).title, QStringLiteral("Wallet encryption failed"));
    QCOMPARE(m_boxes.at(2).text, ErrorCodeText(QStringLiteral("ErrVerifyOldpasswdFail")));
    QVERIFY(dialog.isVisible());
    QVERIFY(g_strPsd.isEmpty());

    // On success the fourth box reports the change and g_strPsd holds the new passphrase. The
    // direct unlock with kNewPass below confirms that the node switched.
    fill(kPass, kNewPass, kNewPass);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_boxes.size(), 4);
    QCOMPARE(m_boxes.at(3).title, QStringLiteral("Wallet encrypted"));
    QCOMPARE(g_strPsd, kNewPass);
    const auto unlocked = m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kNewPass},
                                                          {QStringLiteral("timeout"), 0},
                                                          {QStringLiteral("walletorticket"), true}});
    QVERIFY(unlocked.result.toObject().value(QStringLiteral("isOK")).toBool());
    m_fx->call(kLock);
    g_strPsd.clear();
}

void TestSeedWindowsNode::menuAndLockIconOpenTheDialogs()
{
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    startWallet();
    m_main->show();
    auto* unlockAction = m_main->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
    auto* lockAction = m_main->findChild<QAction*>(QStringLiteral("lockWalletAction"));

    // Settings menu: unlock fully.
    whenModal<AskPassphraseDialog>([](AskPassphraseDialog* d) {
        child<QCheckBox>(d, "stakingCheckBox")->setChecked(false);
        child<QLineEdit>(d, "passEdit1")->setText(kPass);
        child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    unlockAction->trigger();
    QCOMPARE(g_nStatus, int(Unlocked));
    // After a full unlock the menu hides the unlock action and shows the lock action.
    QVERIFY(!unlockAction->isVisible() && lockAction->isVisible());
    QCOMPARE(lockState(), int(Unlocked));

    // The lock action forgets the passphrase with the lock.
    lockAction->trigger();
    // Locking completes asynchronously, hence QTRY.
    QTRY_COMPARE(g_nStatus, int(Locked));
    QVERIFY(g_strPsd.isEmpty());

    // The status bar's lock icon while locked: unlock for mining only.
    whenModal<AskPassphraseDialog>([](AskPassphraseDialog* d) {
        child<QLineEdit>(d, "passEdit1")->setText(kPass);
        child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    auto* icon = child<QLabel>(m_main->statusBarUI(), "labelEncryptionIcon");
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(g_nStatus, int(UnlockedForMining));
    QCOMPARE(lockState(), int(UnlockedForMining));

    // A cancelled unlock changes nothing.
    setLockState(Locked);
    m_main->setEncryptionStatus(Locked);
    whenModal<AskPassphraseDialog>([](AskPassphraseDialog* d) { d->reject(); });
    unlockAction->trigger();
    QCOMPARE(g_nStatus, int(Locked));

    // Change passphrase from the menu.
    whenModal<AskPassphraseDialog>([](AskPassphraseDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Change passphrase"));
        d->reject();
    });
    m_main->findChild<QAction*>(QStringLiteral("changePassphraseAction"))->trigger();

    // The mnemonic check from the menu.
    bool checkOpened = false;
    whenModal<veifySeedDialog>([&checkOpened](veifySeedDialog* d) {
        checkOpened = true;
        d->reject();
    });
    m_main->findChild<QAction*>(QStringLiteral("veifySeedAction"))->trigger();
    QVERIFY(checkOpened);
    QVERIFY(m_boxes.isEmpty());
}

void TestSeedWindowsNode::check_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("typedSuffix"); // "wrong": another mnemonic
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("sequence");
    // Starting from Unlocked, the check needs only GetSeed. From Locked it unlocks fully, reads
    // and locks again. From mining-only it also unlocks for mining afterwards, for example UnLock,
    // GetSeed, Lock, UnLock.
    const QStringList locked{kUnLock, kGetSeed, kLock};
    const QStringList mining{kUnLock, kGetSeed, kLock, kUnLock};
    QTest::newRow("unlocked, right") << int(Unlocked) << "" << true << QStringList{kGetSeed};
    QTest::newRow("unlocked, wrong") << int(Unlocked) << "wrong" << false << QStringList{kGetSeed};
    QTest::newRow("locked, right") << int(Locked) << "" << true << locked;
    QTest::newRow("locked, wrong") << int(Locked) << "wrong" << false << locked;
    // A trailing newline on a pasted mnemonic still passes.
    QTest::newRow("locked, pasted with newline") << int(Locked) << "\n" << true << locked;
    QTest::newRow("mining, right") << int(UnlockedForMining) << "" << true << mining;
    QTest::newRow("mining, wrong") << int(UnlockedForMining) << "wrong" << false << mining;
}

void TestSeedWindowsNode::check()
{
    QFETCH(int, saved);
    QFETCH(QString, typedSuffix);
    QFETCH(bool, passes);
    QFETCH(QStringList, sequence);
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // storedSeed() leaves the node locked, so the mnemonic is read before the wanted state is set.
    // The proxy is then cleared, so only the dialog's requests are compared.
    const QString mnemonic = storedSeed();
    QCOMPARE(mnemonic.split(QLatin1Char(' ')).size(), 15);
    m_secrets << mnemonic;
    setLockState(saved);
    m_proxy->clear();

    veifySeedDialog dialog(nullptr);
    dialog.show();
    auto* label = child<QLabel>(&dialog, "errorLabel");
    auto* button = child<QPushButton>(&dialog, "veifypushButton");
    // An empty mnemonic and then an empty passphrase are each refused locally with their own text,
    // and neither sends an unlock or GetSeed.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("助记词不能为空!"));
    QStringList words = mnemonic.split(QLatin1Char(' '));
    if (typedSuffix == QLatin1String("wrong"))
        std::swap(words[0], words[1]);
    auto* seedEdit = child<QTextEdit>(&dialog, "seedTextEdit");
    auto* psdEdit = child<QLineEdit>(&dialog, "psdEdit");
    // Typed, so that both fields have an undo history to lose.
    seedEdit->textCursor().insertText(words.join(QLatin1Char(' ')) +
                                      (typedSuffix == QLatin1String("wrong") ? QString() : typedSuffix));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("密码不能为空!"));
    QCOMPARE(m_proxy->count(kUnLock) + m_proxy->count(kGetSeed), 0);
    QTest::keyClicks(psdEdit, kPass);
    QTest::mouseClick(button, Qt::LeftButton);
    // As soon as the request starts, the label shows the in-progress text, the button is disabled
    // and the passphrase field is emptied.
    QCOMPARE(label->text(), QStringLiteral("正在验证中..."));
    QVERIFY(!button->isEnabled());
    QVERIFY(FieldKeepsNothing(psdEdit));
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(label->text(), passes ? QStringLiteral("验证通过") : QStringLiteral("验证失败"));
    QCOMPARE(m_proxy->methods(kChain), sequence);
    // Whatever the result, the node ends in the lock state it had before the check, and no box is
    // shown.
    QCOMPARE(lockState(), saved);
    QVERIFY(m_boxes.isEmpty());
    // Once compared, the mnemonic is gone from its box too.
    QVERIFY(FieldKeepsNothing(seedEdit));
    QVERIFY(FieldKeepsNothing(psdEdit));

    // Closing empties what was typed and not checked.
    seedEdit->textCursor().insertText(mnemonic);
    QTest::keyClicks(psdEdit, kPass);
    dialog.reject();
    QVERIFY(!dialog.isVisible());
    QVERIFY(FieldKeepsNothing(seedEdit));
    QVERIFY(FieldKeepsNothing(psdEdit));
}

void TestSeedWindowsNode::checkClosedHalfwayRestores_data()
{
    QTest::addColumn<int>("saved");
    QTest::newRow("locked") << int(Locked);
    QTest::newRow("mining only") << int(UnlockedForMining);
}

void TestSeedWindowsNode::checkClosedHalfwayRestores()
{
    QFETCH(int, saved);
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    const QString mnemonic = storedSeed();
    m_secrets << mnemonic;
    setLockState(saved);
    m_proxy->clear();

    veifySeedDialog dialog(nullptr);
    dialog.show();
    child<QTextEdit>(&dialog, "seedTextEdit")->textCursor().insertText(mnemonic);
    child<QLineEdit>(&dialog, "psdEdit")->setText(kPass);
    QTest::mouseClick(child<QPushButton>(&dialog, "veifypushButton"), Qt::LeftButton);
    // The reject arrives while the full unlock is outstanding. The dialog stays open until the
    // lock state is restored, but both fields are emptied at once.
    dialog.reject(); // the full unlock is under way
    QVERIFY(dialog.isVisible());
    // Nothing is compared any more, so nothing typed stays while the lock state is restored.
    QVERIFY(FieldKeepsNothing(child<QTextEdit>(&dialog, "seedTextEdit")));
    QVERIFY(FieldKeepsNothing(child<QLineEdit>(&dialog, "psdEdit")));
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(lockState(), saved);
    // GetSeed never follows, because closing stops the comparison; only the unlock, the Lock and,
    // for mining-only, the renewed unlock are sent.
    QStringList expected{kUnLock, kLock};
    if (saved == UnlockedForMining)
        expected << kUnLock;
    QCOMPARE(m_proxy->methods(kChain), expected);
}

void TestSeedWindowsNode::checkFailedLockIsTold()
{
    QVERIFY(startNode({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPass}}));
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    const QString mnemonic = storedSeed();
    m_secrets << mnemonic;
    setLockState(Locked);
    // The check's closing Lock is answered with ErrDataBaseWrite.
    m_proxy->refuse(kLock, QStringLiteral("ErrDataBaseWrite"));

    veifySeedDialog dialog(nullptr);
    dialog.show();
    child<QTextEdit>(&dialog, "seedTextEdit")->setPlainText(mnemonic);
    child<QLineEdit>(&dialog, "psdEdit")->setText(kPass);
    QTest::mouseClick(child<QPushButton>(&dialog, "veifypushButton"), Qt::LeftButton);
    // The failed lock is reported in one Critical box, while the label still shows the
    // passed-check text and the button comes back.
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).icon, QMessageBox::Critical);
    QVERIFY(m_boxes.at(0).text.contains(ErrorCodeText(QStringLiteral("ErrDataBaseWrite"))));
    QTRY_VERIFY(child<QPushButton>(&dialog, "veifypushButton")->isEnabled());
    QCOMPARE(child<QLabel>(&dialog, "errorLabel")->text(), QStringLiteral("验证通过"));
    // Locks the node once more, since the check's own Lock was refused.
    m_fx->call(kLock);
}

WALLET_TEST_MAIN(TestSeedWindowsNode)
#include "tst_seedwindows_node.moc"
