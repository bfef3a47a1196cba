#include "devnodefixture.h"
#include "logcapture.h"
#include "stepscript.h"
#include "testmain.h"

#include "connector/jsonconnector.h"
#include "connector/pendingrequest.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "mainwindow/statusbarui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/veifyseeddialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <memory>
#include <optional>

namespace {

const QString kPass = QStringLiteral("password1");
const QString kNewPass = QStringLiteral("password2");
const QString kUnLock = QStringLiteral("Korvane.UnLock");
const QString kLock = QStringLiteral("Korvane.Lock");
const QString kGetSeed = QStringLiteral("Korvane.GetSeed");
const QString kSetPasswd = QStringLiteral("Korvane.SetPasswd");
const QString kSetAutoMining = QStringLiteral("ticket.SetAutoMining");

// The give-up time of the rows that pass it, and how late the node answers then: long enough for
// the steps between the give-up note and the reply.
constexpr int kGiveUpMs = 1500;
constexpr int kPastGiveUpMs = 9000;
// How late the node answers in the rows that stay within the give-up time.
constexpr int kLateMs = 3000;
// A step whose condition does not come within this fails the test.
constexpr int kStepTimeoutMs = DevNodeFixture::ProgressTimeoutMs;

template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

QPushButton* okButton(QDialog* dialog)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

QString labelText(QDialog* dialog, const char* name)
{
    auto* label = dialog ? child<QLabel>(dialog, name) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Each lock, unlock, passphrase change, mnemonic check and ticket-buying switch the user starts,
// against the development node answering late: a second start sends nothing, Cancel or close
// waits for the reply, the give-up time tells that it may have been done, and a reply after it
// is still applied; a lock's late reply does not undo a later unlock.
class TestLockActionsNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passphraseDialogWaitsForItsReply_data();
    void passphraseDialogWaitsForItsReply();
    void seedCheckRestoresHoweverClosed_data();
    void seedCheckRestoresHoweverClosed();
    void windowActionsGoOnceAndApplyLateReplies_data();
    void windowActionsGoOnceAndApplyLateReplies();
    void lateReplyDoesNotUndoLaterAction_data();
    void lateReplyDoesNotUndoLaterAction();

private:
    bool startNode(const QString& unlock);
    void makeWindow(bool polling = false);
    void delayAnswers(const QString& method, int ms);
    // The requests of this method the wallet posted.
    int posted(const QString& method) const;
    int lockState() const;
    QString storedSeed() const;
    QStringList boxTexts() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<MainUI> m_window;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestLockActionsNode::initTestCase()
{
    InitErrorCode();
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestLockActionsNode::init()
{
    m_boxes.clear();
    m_log = std::make_unique<LogCapture>(LogCapture::WithDebug);
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    g_nStatus = Locked;
    ForgetPassphrase();
}

void TestLockActionsNode::cleanup()
{
    // Dialogs left waiting go with the window.
    m_window.reset();
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    m_fx.reset();
    m_log.reset();
    ForgetPassphrase();
    QVERIFY(!g_lpMainUI);
}

bool TestLockActionsNode::startNode(const QString& unlock)
{
    const bool ok = m_fx->startNode({{QStringLiteral("HasSeed"), true},
                                     {QStringLiteral("Passphrase"), kPass},
                                     {QStringLiteral("SyncSeconds"), 0},
                                     {QStringLiteral("Accounts"), 1},
                                     {QStringLiteral("Balance"), 100000000000LL},
                                     {QStringLiteral("Unlock"), unlock}});
    if (!ok)
        qWarning().noquote() << m_fx->errorString();
    return ok;
}

void TestLockActionsNode::makeWindow(bool polling)
{
    // The window deletes the shared network manager when it goes.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    m_window = std::make_unique<MainUI>();
    // Without the status poller the lock state shown is the actions' own doing.
    if (!polling)
        m_window->statusBarUI()->StopUpdateStatusBar();
}

void TestLockActionsNode::delayAnswers(const QString& method, int ms)
{
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("delayMs"), ms}, {QStringLiteral("method"), method}})
                .ok());
}

int TestLockActionsNode::posted(const QString& method) const
{
    int count = 0;
    for (const LogLine& line : m_log->holding(QStringLiteral("Post 内容")))
        if (line.text.contains(method))
            ++count;
    return count;
}

int TestLockActionsNode::lockState() const
{
    const StatusBarRules::WalletStatus state = StatusBarRules::readWalletStatus(
        m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject().toVariantMap());
    return state.hasLockState ? state.lockState : -1;
}

QString TestLockActionsNode::storedSeed() const
{
    // Read with a full unlock, then put the lock state back.
    const int before = lockState();
    m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kPass},
                                    {QStringLiteral("timeout"), 0},
                                    {QStringLiteral("walletorticket"), false}});
    const QString seed = m_fx->call(kGetSeed, QJsonObject{{QStringLiteral("passwd"), kPass}})
                             .result.toObject()
                             .value(QStringLiteral("seed"))
                             .toString();
    m_fx->call(kLock);
    if (before == UnlockedForMining)
        m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kPass},
                                        {QStringLiteral("timeout"), 0},
                                        {QStringLiteral("walletorticket"), true}});
    return seed;
}

QStringList TestLockActionsNode::boxTexts() const
{
    QStringList texts;
    for (const WalletMessageBox::Request& box : m_boxes)
        texts << box.text;
    return texts;
}

void TestLockActionsNode::passphraseDialogWaitsForItsReply_data()
{
    QTest::addColumn<bool>("unlock"); // else a passphrase change
    QTest::addColumn<bool>("giveUp"); // the reply comes after the give-up time
    QTest::newRow("unlock, cancelled") << true << false;
    QTest::newRow("unlock, left after the give-up time") << true << true;
    QTest::newRow("change, cancelled") << false << false;
    QTest::newRow("change, left after the give-up time") << false << true;
}

// Escape while the request is out waits for the reply, which closes the dialog. Past the give-up
// time the dialog tells that it may have been done and may be left; opened again from the menu
// it is the same one, still waiting; its reply is applied all the same.
void TestLockActionsNode::passphraseDialogWaitsForItsReply()
{
    QFETCH(bool, unlock);
    QFETCH(bool, giveUp);
    QVERIFY(startNode(QStringLiteral("none")));
    makeWindow();
    if (!unlock)
        g_strPsd = kPass; // unlocked before with the old one
    const QString method = unlock ? kUnLock : kSetPasswd;
    if (giveUp)
        BaseJsonConnector::setRequestTimeLimit(kGiveUpMs);
    delayAnswers(method, giveUp ? kPastGiveUpMs : kLateMs);
    QAction* action = m_window->findChild<QAction*>(unlock ? QStringLiteral("unlockWalletAction")
                                                           : QStringLiteral("changePassphraseAction"));
    const QString waiting = QStringLiteral("正在等待节点回复...");
    const QString closing = QStringLiteral("正在等待节点回复，回复到达后窗口会关闭。");

    QPointer<AskPassphraseDialog> dialog;
    StepScript script(kStepTimeoutMs);
    script.then(
        QStringLiteral("the dialog"),
        [&] { return bool(dialog = qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget())); },
        [&] {
            child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false);
            child<QLineEdit>(dialog, "passEdit1")->setText(kPass);
            child<QLineEdit>(dialog, "passEdit2")->setText(kNewPass);
            child<QLineEdit>(dialog, "passEdit3")->setText(kNewPass);
            okButton(dialog)->click();
        });
    script.then(
        QStringLiteral("the waiting note"), [&] { return labelText(dialog, "warningLabel") == waiting; },
        [&] {
            // Typed again, Ok still waits; Escape only says that the dialog waits.
            child<QLineEdit>(dialog, "passEdit1")->setText(kPass);
            child<QLineEdit>(dialog, "passEdit2")->setText(kNewPass);
            child<QLineEdit>(dialog, "passEdit3")->setText(kNewPass);
            QVERIFY(!okButton(dialog)->isEnabled());
            QTest::keyClick(dialog, Qt::Key_Return);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    script.then(
        QStringLiteral("the note that it closes with the reply"),
        [&] { return dialog && dialog->isVisible() && labelText(dialog, "warningLabel") == closing; }, [] {});
    if (giveUp)
        script.then(
            QStringLiteral("the give-up note"),
            [&] { return labelText(dialog, "warningLabel") == PendingRequest::overdueText(); },
            [&] { dialog->reject(); });
    script.start();
    action->trigger();
    QVERIFY2(script.done(), qPrintable(script.waitingFor()));

    const QString kept = unlock ? kPass : kNewPass;
    const QString changed = QStringLiteral("Wallet passphrase was successfully changed.");
    if (giveUp) {
        // Left waiting: hidden, and nothing applied yet.
        QVERIFY(dialog && !dialog->isVisible());
        QCOMPARE(g_strPsd, unlock ? QString() : kPass);
        QVERIFY(m_boxes.isEmpty());
        // Opened again it is the one that waits, and sends nothing.
        StepScript again(kStepTimeoutMs);
        again.then(
            QStringLiteral("the same dialog"),
            [&] { return dialog && QApplication::activeModalWidget() == dialog.data(); },
            [&] {
                QCOMPARE(labelText(dialog, "warningLabel"), PendingRequest::overdueText());
                QVERIFY(!okButton(dialog)->isEnabled());
                dialog->reject();
            });
        again.start();
        action->trigger();
        QVERIFY2(again.done(), qPrintable(again.waitingFor()));
        QVERIFY(dialog && !dialog->isVisible());
        // The late reply is applied by the dialog left waiting, which goes then.
        QTRY_COMPARE_WITH_TIMEOUT(g_strPsd, kept, DevNodeFixture::ProgressTimeoutMs);
        QTRY_VERIFY(!dialog);
    } else {
        // Closed by the reply its Escape waited for.
        QVERIFY(!dialog);
        QCOMPARE(g_strPsd, kept);
    }
    QCOMPARE(posted(method), 1);
    if (unlock) {
        QCOMPARE(g_nStatus, int(Unlocked));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(lockState(), int(Unlocked));
    } else {
        QCOMPARE(boxTexts(), QStringList{changed});
        // The node has the new passphrase.
        QVERIFY(m_fx->call(kUnLock, QJsonObject{{QStringLiteral("passwd"), kNewPass},
                                                {QStringLiteral("timeout"), 0},
                                                {QStringLiteral("walletorticket"), true}})
                    .result.toObject()
                    .value(QStringLiteral("isOK"))
                    .toBool());
    }
}

void TestLockActionsNode::seedCheckRestoresHoweverClosed_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("late"); // the method answering late
    QTest::addColumn<bool>("giveUp");  // past the give-up time the dialog is left
    QTest::newRow("locked, unlock late, closed twice") << int(Locked) << kUnLock << false;
    QTest::newRow("locked, mnemonic late, closed twice") << int(Locked) << kGetSeed << false;
    QTest::newRow("mining only, unlock late, closed twice") << int(UnlockedForMining) << kUnLock << false;
    QTest::newRow("locked, unlock late, left after the give-up time") << int(Locked) << kUnLock << true;
    // The read is no action: the connector gives it up itself, and the check restores then.
    QTest::newRow("mining only, unlock late, left after the give-up time") << int(UnlockedForMining) << kUnLock << true;
}

// Closed while its unlock or its read is out, the check restores the lock state it found,
// however often it is closed; left after the give-up time, it restores it on its own.
void TestLockActionsNode::seedCheckRestoresHoweverClosed()
{
    QFETCH(int, saved);
    QFETCH(QString, late);
    QFETCH(bool, giveUp);
    QVERIFY(startNode(saved == Locked ? QStringLiteral("none") : QStringLiteral("ticket")));
    const QString mnemonic = storedSeed();
    QCOMPARE(lockState(), saved);
    makeWindow();
    m_window->setEncryptionStatus(saved);
    if (giveUp)
        BaseJsonConnector::setRequestTimeLimit(kGiveUpMs);
    delayAnswers(late, giveUp ? kPastGiveUpMs : kLateMs);
    const QString restoring = QStringLiteral("正在恢复钱包的锁定状态...");
    const QString closing = QStringLiteral("正在等待节点回复，回复到达后窗口会关闭。");

    QPointer<veifySeedDialog> dialog;
    StepScript script(kStepTimeoutMs);
    script.then(
        QStringLiteral("the dialog"),
        [&] { return bool(dialog = qobject_cast<veifySeedDialog*>(QApplication::activeModalWidget())); },
        [&] {
            child<QTextEdit>(dialog, "seedTextEdit")->setPlainText(mnemonic);
            child<QLineEdit>(dialog, "psdEdit")->setText(kPass);
            child<QPushButton>(dialog, "veifypushButton")->click();
        });
    // The unlock goes first; a late read waits for it.
    script.then(
        QStringLiteral("the late request"), [&] { return posted(late) == 1; }, [&] { dialog->reject(); });
    script.then(
        QStringLiteral("the restoring note"), [&] { return labelText(dialog, "errorLabel") == restoring; },
        [&] { dialog->reject(); });
    script.then(
        QStringLiteral("the note that it closes with the reply"),
        [&] { return dialog && dialog->isVisible() && labelText(dialog, "errorLabel") == closing; }, [] {});
    if (giveUp)
        script.then(
            QStringLiteral("the give-up note"),
            [&] { return labelText(dialog, "errorLabel") == PendingRequest::overdueText(); },
            [&] { dialog->reject(); });
    script.start();
    m_window->findChild<QAction*>(QStringLiteral("veifySeedAction"))->trigger();
    QVERIFY2(script.done(), qPrintable(script.waitingFor()));

    if (giveUp) {
        QVERIFY(dialog && !dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, DevNodeFixture::ProgressTimeoutMs);
    } else {
        QVERIFY(!dialog);
    }
    // The lock went out and was waited for; a mining-only wallet is unlocked for mining again.
    QCOMPARE(posted(kLock), 1);
    QCOMPARE(posted(kUnLock), saved == UnlockedForMining ? 2 : 1);
    QCOMPARE(lockState(), saved);
    QVERIFY(m_boxes.isEmpty());
}

void TestLockActionsNode::windowActionsGoOnceAndApplyLateReplies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("giveUp");
    QTest::newRow("lock, started twice") << QStringLiteral("lockWalletAction") << false;
    QTest::newRow("lock, past the give-up time") << QStringLiteral("lockWalletAction") << true;
    QTest::newRow("ticket buying, started twice") << QStringLiteral("openMiningAction") << false;
    QTest::newRow("ticket buying, past the give-up time") << QStringLiteral("openMiningAction") << true;
}

// While its request is out the action waits, disabled, and neither it nor the status bar's lock
// icon sends again; past the give-up time the user is told it may have been done; the reply,
// however late, is applied.
void TestLockActionsNode::windowActionsGoOnceAndApplyLateReplies()
{
    QFETCH(QString, action);
    QFETCH(bool, giveUp);
    const bool lock = action == QLatin1String("lockWalletAction");
    QVERIFY(startNode(QStringLiteral("ticket")));
    makeWindow();
    m_window->setEncryptionStatus(UnlockedForMining);
    g_strPsd = kPass;
    const QString method = lock ? kLock : kSetAutoMining;
    if (giveUp)
        BaseJsonConnector::setRequestTimeLimit(kGiveUpMs);
    delayAnswers(method, giveUp ? kPastGiveUpMs : kLateMs);
    auto* first = m_window->findChild<QAction*>(action);
    auto* closeMining = m_window->findChild<QAction*>(QStringLiteral("closeMiningAction"));

    first->trigger();
    QVERIFY(!first->isEnabled());
    QCOMPARE(first->text(), lock ? QStringLiteral("正在锁定钱包...") : QStringLiteral("正在切换自动购票..."));
    first->trigger();
    if (lock) {
        QTest::mouseClick(m_window->statusBarUI()->findChild<QLabel*>(QStringLiteral("labelEncryptionIcon")),
                          Qt::LeftButton);
        // Told, each time, that the lock waits.
        QVERIFY(!m_boxes.isEmpty());
        for (const QString& text : boxTexts())
            QCOMPARE(text, QStringLiteral("正在锁定钱包..."));
        m_boxes.clear();
    } else {
        QVERIFY(!closeMining->isEnabled());
        closeMining->trigger();
    }
    if (giveUp) {
        QTRY_COMPARE(boxTexts(), QStringList{PendingRequest::overdueText()});
        QVERIFY(!first->isEnabled());
    }

    if (lock) {
        QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(g_strPsd.isEmpty());
        QCOMPARE(lockState(), int(Locked));
        QCOMPARE(first->text(), QStringLiteral("锁定钱包(&L)"));
        QVERIFY(m_window->findChild<QAction*>(QStringLiteral("unlockWalletAction"))->isVisible());
        // Unlocked again, it locks at once.
        m_window->setEncryptionStatus(UnlockedForMining);
        QVERIFY(first->isEnabled());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(closeMining->isVisible() && closeMining->isEnabled(),
                                 DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(!first->isVisible());
        QCOMPARE(closeMining->text(), QStringLiteral("关闭自动购票(&S)"));
        QCOMPARE(m_fx->call(QStringLiteral("Korvane.GetWalletStatus"))
                     .result.toObject()
                     .value(QStringLiteral("isAutoMining")),
                 QJsonValue(true));
    }
    QCOMPARE(posted(method), 1);
    QCOMPARE(m_boxes.size(), giveUp ? 1 : 0);
}

void TestLockActionsNode::lateReplyDoesNotUndoLaterAction_data()
{
    QTest::addColumn<QString>("first"); // "lock", "unlock" or "check": what answers late
    QTest::newRow("lock, then an unlock") << QStringLiteral("lock");
    QTest::newRow("unlock left waiting, then a lock") << QStringLiteral("unlock");
    QTest::newRow("mnemonic check left restoring, then a lock") << QStringLiteral("check");
}

// The user locks or unlocks; the node does it at once but answers late. Meanwhile the status shows
// what the node did, and the user does the opposite. The first one's reply then changes nothing:
// the wallet keeps the later state, and the passphrase that goes with it.
void TestLockActionsNode::lateReplyDoesNotUndoLaterAction()
{
    QFETCH(QString, first);
    const bool lockFirst = first == QLatin1String("lock");
    const bool check = first == QLatin1String("check");
    QVERIFY(startNode(lockFirst ? QStringLiteral("full") : check ? QStringLiteral("ticket") : QStringLiteral("none")));
    const QString seed = check ? storedSeed() : QString();
    makeWindow(true);
    auto* lockAction = m_window->findChild<QAction*>(QStringLiteral("lockWalletAction"));
    auto* unlockAction = m_window->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
    const int startState = lockFirst ? Unlocked : check ? UnlockedForMining : Locked;
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, startState, DevNodeFixture::ProgressTimeoutMs);
    if (startState != Locked)
        g_strPsd = kPass;
    // Longer than the status poll takes to show what the node did, and the user's action after it.
    constexpr int kVeryLateMs = 30000;
    if (!lockFirst)
        BaseJsonConnector::setRequestTimeLimit(kGiveUpMs);
    delayAnswers(lockFirst ? kLock : kUnLock, kVeryLateMs);

    StepScript script(kStepTimeoutMs);
    if (lockFirst) {
        lockAction->trigger();
    } else if (!check) {
        // Left once past the give-up time.
        script.then(
            QStringLiteral("the unlock dialog"),
            [] { return qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget()) != nullptr; },
            [] {
                auto* dialog = qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget());
                child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false);
                child<QLineEdit>(dialog, "passEdit1")->setText(kPass);
                okButton(dialog)->click();
            });
        script.then(
            QStringLiteral("the give-up note"),
            [] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return labelText(dialog, "warningLabel") == PendingRequest::overdueText();
            },
            [] { QApplication::activeModalWidget()->close(); });
        script.start();
        unlockAction->trigger();
    } else {
        // Closed while its full unlock is out, then left once past the give-up time.
        script.then(
            QStringLiteral("the check"),
            [] { return qobject_cast<veifySeedDialog*>(QApplication::activeModalWidget()) != nullptr; },
            [seed] {
                auto* dialog = qobject_cast<veifySeedDialog*>(QApplication::activeModalWidget());
                child<QTextEdit>(dialog, "seedTextEdit")->setPlainText(seed);
                child<QLineEdit>(dialog, "psdEdit")->setText(kPass);
                child<QPushButton>(dialog, "veifypushButton")->click();
                dialog->close();
            });
        script.then(
            QStringLiteral("the give-up note"),
            [] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return labelText(dialog, "errorLabel") == PendingRequest::overdueText();
            },
            [] { QApplication::activeModalWidget()->close(); });
        script.start();
        m_window->findChild<QAction*>(QStringLiteral("veifySeedAction"))->trigger();
    }
    QVERIFY2(script.done(), qPrintable(script.waitingFor()));
    // What the node did shows.
    const int shown = lockFirst ? Locked : Unlocked;
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, shown, DevNodeFixture::ProgressTimeoutMs);

    // The user does the opposite.
    if (lockFirst) {
        StepScript unlock(kStepTimeoutMs);
        unlock.then(
            QStringLiteral("the unlock dialog"),
            [] { return qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget()) != nullptr; },
            [] {
                auto* dialog = qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget());
                child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false);
                child<QLineEdit>(dialog, "passEdit1")->setText(kPass);
                okButton(dialog)->click();
            });
        unlock.start();
        unlockAction->trigger();
        QVERIFY2(unlock.done(), qPrintable(unlock.waitingFor()));
        QCOMPARE(g_nStatus, int(Unlocked));
    } else {
        lockAction->trigger();
        QTRY_COMPARE(g_nStatus, int(Locked));
    }
    const int later = lockFirst ? Unlocked : Locked;
    const QString kept = lockFirst ? kPass : QString();
    QCOMPARE(g_strPsd, kept);

    // The first one's reply.
    const auto replied = [&] {
        if (lockFirst)
            return lockAction->isEnabled();
        if (check)
            return m_window->findChild<veifySeedDialog*>() == nullptr;
        return m_window->findChild<AskPassphraseDialog*>() == nullptr;
    };
    QVERIFY2(!replied(), "the first reply came before the later action; the delay is too short");
    QTRY_VERIFY_WITH_TIMEOUT(replied(), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(g_nStatus, later);
    QCOMPARE(g_strPsd, kept);
    QCOMPARE(lockState(), later);
    QVERIFY(m_boxes.isEmpty());
}

WALLET_TEST_MAIN(TestLockActionsNode)
#include "tst_lockactions_node.moc"
