/*
 * Starts the whole wallet the way main() does, against a development node, and checks what happens
 * when a passphrase request is answered only after the connector has given up.
 * leftWaitingUnlocksAfterRestart prepares the node and starts the app. It then makes the node
 * delay one method and shortens the request limit. runDialog drives the passphrase dialog through
 * a StepScript that fills the fields, submits, and presses Escape twice so the user leaves. The
 * test waits for the late reply to update g_strPsd and g_nStatus, clears the fault, and restarts
 * the node through the clock-repair action. cleanup undoes the app, working directory, time limit
 * and fixture after each test.
 */
#include "devnodefixture.h"
#include "stepscript.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "connector/jsonconnector.h"
#include "connector/pendingrequest.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "seed/askpassphrasedialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

const QString kPass = QStringLiteral("password1");
const QString kNewPass = QStringLiteral("password2");
// The give-up time while the late request is out, and how late the node answers it.
constexpr int kGiveUpMs = 3000;
// 12000 ms is four times the 3000 ms limit, so the reply comes about 9 s after the connector has
// stopped waiting.
constexpr int kPastGiveUpMs = 12000;

// Looks up a descendant by its object name, so the test reaches dialog widgets without knowing the
// dialog's layout.
template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

QString warningText(QDialog* dialog)
{
    // A destroyed dialog clears the QPointer, so this yields an empty string and the note checks
    // simply stay false.
    return dialog ? child<QLabel>(dialog, "warningLabel")->text() : QString();
}

} // namespace

// The whole wallet started as main() starts it. The user unlocks or changes the passphrase while
// the node answers after the give-up time, and leaves the dialog once told it may have been done;
// the late reply is applied, so the next clock-repair restart unlocks the wallet again, with the
// passphrase the node has.
class TestLockFlowE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void unlockLeftWaitingUnlocksAfterRestart() { leftWaitingUnlocksAfterRestart(AskPassphraseDialog::ModeUnlock); }
    void changeLeftWaitingUnlocksAfterRestart()
    {
        leftWaitingUnlocksAfterRestart(AskPassphraseDialog::ModeChangePassphrase);
    }

private:
    void leftWaitingUnlocksAfterRestart(AskPassphraseDialog::Mode mode);
    // Runs the passphrase dialog from its menu action; ends once the dialog is closed or left.
    void runDialog(AskPassphraseDialog::Mode mode, const QString& old, bool leaveAfterGiveUp);
    QJsonObject walletStatus() const { return m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject(); }
    QStringList boxTexts() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_previousCwd;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestLockFlowE2E::initTestCase()
{
    // Each message box is recorded and answered Ok at once, so no box blocks the event loop and
    // the tests can compare what would have been shown.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
    // Saved because each test moves into the fixture's temporary directory, and cleanup moves
    // back.
    m_previousCwd = QDir::currentPath();
}

void TestLockFlowE2E::cleanup()
{
    // The app and node are closed before the startup object and then the fixture are released, and
    // the request limit is reset in case the test stopped before resetting it.
    if (m_startup && m_startup->manageUI())
        m_startup->manageUI()->CloseKorvane();
    m_startup.reset();
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    QDir::setCurrent(m_previousCwd);
    m_fx.reset();
    ForgetPassphrase();
}

QStringList TestLockFlowE2E::boxTexts() const
{
    QStringList texts;
    for (const WalletMessageBox::Request& box : m_boxes)
        texts << box.text;
    return texts;
}

void TestLockFlowE2E::runDialog(AskPassphraseDialog::Mode mode, const QString& old, bool leaveAfterGiveUp)
{
    const bool unlock = mode == AskPassphraseDialog::ModeUnlock;
    QPointer<AskPassphraseDialog> dialog;
    StepScript script(DevNodeFixture::ProgressTimeoutMs);
    script.then(
        QStringLiteral("the dialog"),
        [&] { return bool(dialog = qobject_cast<AskPassphraseDialog*>(QApplication::activeModalWidget())); },
        [&] {
            if (unlock) {
                // Unlocking here is left without staking.
                child<QCheckBox>(dialog, "stakingCheckBox")->setChecked(false);
            } else {
                // In change mode the new passphrase goes into both confirmation fields before the
                // old one is typed and submitted.
                QTest::keyClicks(child<QLineEdit>(dialog, "passEdit2"), kNewPass);
                QTest::keyClicks(child<QLineEdit>(dialog, "passEdit3"), kNewPass);
            }
            QTest::keyClicks(child<QLineEdit>(dialog, "passEdit1"), old);
            QTest::keyClick(child<QLineEdit>(dialog, "passEdit1"), Qt::Key_Return);
        });
    if (leaveAfterGiveUp) {
        script.then(
            QStringLiteral("the waiting note"),
            [&] {
                // The first Escape comes while the request is still out; the next step expects the
                // dialog to still be visible afterwards.
                return warningText(dialog) == QCoreApplication::translate("AskPassphraseDialog", "正在等待节点回复...");
            },
            [&] { QTest::keyClick(dialog, Qt::Key_Escape); });
        script.then(
            QStringLiteral("the give-up note"),
            [&] { return dialog && dialog->isVisible() && warningText(dialog) == PendingRequest::overdueText(); },
            [&] { QTest::keyClick(dialog, Qt::Key_Escape); });
    }
    // Started before the action fires, because a modally opened dialog would keep trigger() from
    // returning until it closes.
    script.start();
    m_startup->mainUI()
        ->findChild<QAction*>(unlock ? QStringLiteral("unlockWalletAction") : QStringLiteral("changePassphraseAction"))
        ->trigger();
    // On a timeout, names the step that never became ready.
    QVERIFY2(script.done(), qPrintable(script.waitingFor()));
}

void TestLockFlowE2E::leftWaitingUnlocksAfterRestart(AskPassphraseDialog::Mode mode)
{
    const bool unlock = mode == AskPassphraseDialog::ModeUnlock;
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("lf"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    // The node starts with a seed and passphrase kPass, with SyncSeconds set to 0.
    QVERIFY(m_fx->writeNodeSettings({{QStringLiteral("SyncSeconds"), 0},
                                     {QStringLiteral("HasSeed"), true},
                                     {QStringLiteral("Passphrase"), kPass}}));

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(*app);
    MainUI* main = m_startup->mainUI();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    // The change case first unlocks normally, so g_strPsd already holds the old passphrase.
    if (!unlock) {
        runDialog(AskPassphraseDialog::ModeUnlock, kPass, false);
        QCOMPARE(g_strPsd, kPass);
    }

    const QString method = unlock ? QStringLiteral("Korvane.UnLock") : QStringLiteral("Korvane.SetPasswd");
    // Only the chosen method is delayed, by 12000 ms, so the other calls still answer at once.
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("delayMs"), kPastGiveUpMs}, {QStringLiteral("method"), method}})
                .ok());
    BaseJsonConnector::setRequestTimeLimit(kGiveUpMs);
    runDialog(mode, kPass, true);
    // Left before the reply; the wallet applies it once it comes.
    const QString kept = unlock ? kPass : kNewPass;
    // Both checks pass only after the late reply has been applied, well after the dialog was left.
    QTRY_COMPARE_WITH_TIMEOUT(g_strPsd, kept, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Unlocked), DevNodeFixture::ProgressTimeoutMs);
    // A change still reports its success once; an unlock shows nothing.
    QCOMPARE(boxTexts(),
             unlock ? QStringList() : QStringList{QStringLiteral("Wallet passphrase was successfully changed.")});
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    // An empty fault object removes the delay. The recorded boxes are cleared so that the later
    // check sees only what the restart shows.
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{}).ok());
    m_boxes.clear();

    // The clock-repair restart, from the Settings menu: the new node is unlocked again.
    const qint64 pid = m_fx->nodePid();
    main->findChild<QAction*>(QStringLiteral("openRepairTimeAction"))->trigger();
    // A new, nonzero pid shows that the node really restarted.
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    // Unlocked, or told that it could not be.
    QTRY_VERIFY_WITH_TIMEOUT(!walletStatus().value(QStringLiteral("isWalletLock")).toBool(true) || !m_boxes.isEmpty(),
                             DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(g_strPsd, kept);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(boxTexts().join(QLatin1Char('\n'))));
}

WALLET_TEST_MAIN(TestLockFlowE2E)
#include "tst_lockflow_e2e.moc"
