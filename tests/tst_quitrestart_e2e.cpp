#include "devnodefixture.h"
#include "logcapture.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "node/closeingdialog.h"
#include "node/manageui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the wallet logged a quit on a signal since the capture restarted, and how many node
// starts it logged after that.
struct QuitLog
{
    bool quitSeen = false;
    int startsAfterQuit = 0;
};

QuitLog ReadQuitLog(const LogCapture& log)
{
    QuitLog read;
    for (const LogLine& line : log.lines()) {
        if (line.text.startsWith(QLatin1String("Quitting on signal")))
            read.quitSeen = true;
        else if (read.quitSeen && line.text.startsWith(QLatin1String("启动 Korvane:")))
            ++read.startsAfterQuit;
    }
    return read;
}

} // namespace

// The whole wallet started as main() starts it: a termination signal that comes while a
// clock-repair restart is under way quits, and no node is started after it, whichever part of the
// restart it comes in; the node that ran is closed by its client, not killed.
class TestQuitRestartE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Each in a process of its own (ctest runs them so): a restart's closing thread that the quit
    // left behind would otherwise reach the next test's wallet.
    void signalWhileAskingForStatusStartsNoNode() { signalDuringRestartStartsNoNode(QStringLiteral("status")); }
    void signalOnceNodeToldToCloseStartsNoNode() { signalDuringRestartStartsNoNode(QStringLiteral("close")); }
    void signalOnceNodeGoneStartsNoNode() { signalDuringRestartStartsNoNode(QStringLiteral("gone")); }
    void quitWhileRestartTellsANodeThatWillNotClose();

private:
    // When the signal comes: while the restart waits for the wallet status ("status"), once its
    // close command has reached the node ("close"), or once the node has gone and the restart is
    // about to start it again ("gone").
    void signalDuringRestartStartsNoNode(const QString& moment);

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_previousCwd;
    std::unique_ptr<LogCapture> m_log;
};

void TestQuitRestartE2E::initTestCase()
{
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    m_previousCwd = QDir::currentPath();
    m_log = std::make_unique<LogCapture>(LogCapture::AsFiltered);
}

void TestQuitRestartE2E::cleanupTestCase()
{
    m_log.reset();
}

void TestQuitRestartE2E::cleanup()
{
    m_startup.reset();
    QDir::setCurrent(m_previousCwd);
    m_fx.reset();
    // The wallet's quit ended the event loops and keeps new ones from running until the
    // application's own loop has run once, as it would in the next run of the program.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void TestQuitRestartE2E::signalDuringRestartStartsNoNode(const QString& moment)
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("qr"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(*app);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), 40000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(), 10000);
    const QString nodeLog = m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log");
    QCOMPARE(ReadFile(nodeLog).count("korvane: listening on"), 1);
    const qint64 node = m_startup->manageUI()->korvaneProcess()->processId();
    m_log->restart();
    if (moment == QLatin1String("status"))
        QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                           QJsonObject{{"delayMs", 1000}, {"method", "Korvane.GetWalletStatus"}})
                    .ok());

    // The restart runs modally inside the action; the signal comes from its event loop.
    bool duringRestart = false;
    QTimer signalTimer;
    connect(&signalTimer, &QTimer::timeout, this, [&] {
        auto* restart = qobject_cast<CloseingDialog*>(QApplication::activeModalWidget());
        if (!restart)
            return;
        if (moment == QLatin1String("close") && !ReadFile(nodeLog).contains("korvane: close requested"))
            return;
        if (moment == QLatin1String("gone") && m_fx->isNodeRunning())
            return;
        signalTimer.stop();
        duringRestart = true;
        ::kill(::getpid(), SIGTERM);
    });
    signalTimer.start(5);
    QAction* repair = m_startup->mainUI()->findChild<QAction*>(QStringLiteral("openRepairTimeAction"));
    QVERIFY(repair);
    repair->trigger();
    // The quit ended the restart's event loop.
    QVERIFY(duringRestart);
    QVERIFY(m_startup->manageUI()->IsClosing());
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(node), 0) != 0, 30000);
    // What main() does once the event loop has ended.
    m_startup.reset();

    const QuitLog quitLog = ReadQuitLog(*m_log);
    QVERIFY(quitLog.quitSeen);
    QCOMPARE(quitLog.startsAfterQuit, 0);
    const QByteArray logged = ReadFile(nodeLog);
    QVERIFY2(logged.count("korvane: listening on") == 1 && logged.contains("korvane: close requested") &&
                 logged.endsWith("korvane: stopped\n"),
             logged.constData());
    QVERIFY(!m_fx->isNodeRunning());
}

// The quit comes while the restart's stop is still telling a node that does not close (it fails
// every close command) to close. The restart's thread sends no further close command and has
// ended before the teardown; the quit's sequence alone ends the node, by SIGTERM once its close
// commands have had their 30 s; the program ends, neither crashing nor hanging, and starts no node.
void TestQuitRestartE2E::quitWhileRestartTellsANodeThatWillNotClose()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("qn"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(*app);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    const QString nodeLog = m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log");
    QProcess* node = m_startup->manageUI()->korvaneProcess();
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{"http500", -1}, {"method", "Korvane.CloseQueue"}})
                .ok());
    m_log->restart();

    // The signal comes once the restart's first close command has failed: the restart's thread
    // waits for its next round.
    QThread* restartThread = nullptr;
    qint64 quitAt = -1;
    QTimer signalTimer;
    connect(&signalTimer, &QTimer::timeout, this, [&] {
        const QList<LogLine> failed = m_log->holding(QStringLiteral("close error 结果"));
        if (!qobject_cast<CloseingDialog*>(QApplication::activeModalWidget()) || failed.isEmpty())
            return;
        signalTimer.stop();
        restartThread = failed.first().thread;
        quitAt = m_log->elapsed();
        ::kill(::getpid(), SIGTERM);
    });
    QAction* repair = m_startup->mainUI()->findChild<QAction*>(QStringLiteral("openRepairTimeAction"));
    QVERIFY(repair);
    // A quit that never ends fails the test rather than holding it up.
    QTimer::singleShot(2 * DevNodeFixture::ProgressTimeoutMs, app, [] { QCoreApplication::exit(2); });
    QTimer::singleShot(0, this, [&] {
        signalTimer.start(20);
        repair->trigger();
    });
    // The event loop as main() runs it: the restart runs modally inside the action, and the quit
    // inside that.
    const int exitCode = QCoreApplication::exec();
    qInfo("quit at %lld ms, loop ended at %lld ms", quitAt, m_log->elapsed());
    QCOMPARE(exitCode, 0);
    QVERIFY(restartThread && restartThread != QThread::currentThread());

    // The restart's thread told the node to close before the quit, never after; every close command
    // after it was the quit's.
    const QList<LogLine> closes = m_log->holding(QStringLiteral("发送 close 命令"));
    int quitsCloses = 0;
    for (const LogLine& close : closes) {
        if (close.thread == restartThread)
            QVERIFY2(close.ms <= quitAt, qPrintable(QStringLiteral("a restart's close at %1 ms").arg(close.ms)));
        else
            ++quitsCloses;
    }
    QVERIFY2(quitsCloses >= 2, qPrintable(QString::number(quitsCloses)));
    // Ended by the quit's SIGTERM, once its close time was up, and gone before the program ended.
    const QList<LogLine> terminated = m_log->holding(QStringLiteral("钱包发送 SIGTERM"));
    QCOMPARE(terminated.size(), 1);
    QVERIFY(terminated.first().thread != restartThread);
    QVERIFY2(terminated.first().ms - quitAt >= NodeStopTiming().closeMs,
             qPrintable(QString::number(terminated.first().ms - quitAt)));
    QVERIFY(m_log->holding(QStringLiteral("SIGKILL")).isEmpty());
    QCOMPARE(node->state(), QProcess::NotRunning);
    QVERIFY(!m_fx->isNodeRunning());
    // The restart's thread, and the quit's, have ended before the teardown.
    QVERIFY(WaitForNodeStops(0).isEmpty());
    m_startup.reset();
    QVERIFY(m_log->holding(QStringLiteral("钱包不再等待")).isEmpty());

    const QuitLog quitLog = ReadQuitLog(*m_log);
    QVERIFY(quitLog.quitSeen);
    QCOMPARE(quitLog.startsAfterQuit, 0);
    const QByteArray logged = ReadFile(nodeLog);
    QVERIFY2(logged.count("korvane: listening on") == 1 && logged.endsWith("korvane: stopped\n"), logged.constData());
}

WALLET_TEST_MAIN(TestQuitRestartE2E)
#include "tst_quitrestart_e2e.moc"
