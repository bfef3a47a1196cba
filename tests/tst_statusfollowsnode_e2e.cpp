#include "devnodefixture.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarthread.h"
#include "mainwindow/statusbarui.h"

#include <QAction>
#include <QDir>
#include <QJsonObject>

#include <memory>

// The whole wallet as main() builds it, against the development node it starts itself: once the
// node is gone and the watchdog has started a new one, the status bar shows what the new node says.
class TestStatusFollowsNodeE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void killedUnlockedNodeShowsLockedOnceRestarted();

private:
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_previousCwd;
};

void TestStatusFollowsNodeE2E::initTestCase()
{
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    m_previousCwd = QDir::currentPath();
}

void TestStatusFollowsNodeE2E::cleanup()
{
    m_startup.reset(); // ends the node it started
    QDir::setCurrent(m_previousCwd);
    m_fx.reset();
}

// The node is killed while the wallet is unlocked; the new node the watchdog starts is locked. The
// poller's reply time-out is made longer than the test: the lock can only come from the rounds
// that go on while the node is missing, each poll that found no node freeing the next.
void TestStatusFollowsNodeE2E::killedUnlockedNodeShowsLockedOnceRestarted()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("sf"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));

    m_startup = std::make_unique<WalletStartup>(*qApp);
    MainUI* mainUI = m_startup->mainUI();
    StatusBarUI* bar = mainUI->statusBarUI();
    QTRY_VERIFY_WITH_TIMEOUT(mainUI->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    bar->setPollIntervals(10 * DevNodeFixture::ProgressTimeoutMs, StatusBarThread::DefaultPauseMs);

    QVERIFY(m_fx->call(QStringLiteral("Korvane.UnLock"),
                       QJsonObject{{"passwd", "password1"}, {"walletorticket", false}, {"timeout", 0}})
                .ok());
    QTRY_COMPARE_WITH_TIMEOUT(bar->encryptionStatus(), int(Unlocked), DevNodeFixture::ProgressTimeoutMs);
    auto* unlockAction = mainUI->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
    QVERIFY(unlockAction && !unlockAction->isVisible());

    const qint64 killed = m_fx->nodePid();
    QVERIFY(killed > 0);
    m_fx->killNode();
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() != killed && m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    const QJsonObject status = m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
    QVERIFY(status.value(QStringLiteral("isWalletLock")).toBool());

    QTRY_COMPARE_WITH_TIMEOUT(bar->encryptionStatus(), int(Locked), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(g_nStatus, int(Locked));
    QVERIFY(unlockAction->isVisible());
}

WALLET_TEST_MAIN(TestStatusFollowsNodeE2E)
#include "tst_statusfollowsnode_e2e.moc"
