#include "testmain.h"

#include "devnodefixture.h"

#include <QFile>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

// The node closed by its client, not ended with the wallet: its own last word in the log the
// wallet keeps of its standard error.
bool NodeLogSaysStopped(const DevNodeFixture& fx)
{
    QFile log(fx.dataDir() + QStringLiteral("/logs/korvane_error.log"));
    if (!log.open(QIODevice::ReadOnly))
        return false;
    const QByteArray logged = log.readAll();
    if (logged.endsWith("korvane: stopped\n"))
        return true;
    qWarning().noquote() << "node log:" << logged.right(2000);
    return false;
}

} // namespace

// The real program (its test build) in a process of its own: a termination signal ends it as
// its Quit action does, node closed, and an idle wallet writes no request bodies.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void signalQuitsAndClosesNode_data();
    void signalQuitsAndClosesNode();
    void lookAlikesHideNoKilledNodeAndHoldUpNoQuit();
    void signalWhileStartingLeavesNoNode();

private:
    std::unique_ptr<DevNodeFixture> m_fx;
};

void TestQuitSignals::cleanup()
{
    m_fx.reset();
}

void TestQuitSignals::signalQuitsAndClosesNode_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestQuitSignals::signalQuitsAndClosesNode()
{
    QFETCH(int, signalNumber);
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("sg"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    // As on a machine where a build, an editor or a node of another folder names the node.
    QVERIFY2(m_fx->startLookAlikeNodes(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->startWallet(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->waitForNode(), qPrintable(m_fx->errorString()));
    const qint64 node = m_fx->nodePid();
    QVERIFY(node > 0);
    // Some seconds of polling by the status bar and the watchdog.
    QTest::qWait(3000);
    // The node fails the first two close commands (quitting sends two at once), so the wallet is
    // still closing, the node still running, when the signal comes again; the next close command
    // follows 10 s later.
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{{"http500", 2}, {"method", "Korvane.CloseQueue"}}).ok());

    QProcess* wallet = m_fx->walletProcess();
    QByteArray err;
    QCOMPARE(::kill(pid_t(wallet->processId()), signalNumber), 0);
    const auto failedCloses = [&err, wallet] {
        err += wallet->readAllStandardError();
        return err.count("close error 结果");
    };
    QTRY_COMPARE_WITH_TIMEOUT(failedCloses(), 2, 30000);
    QCOMPARE(::kill(pid_t(node), 0), 0);
    QCOMPARE(::kill(pid_t(wallet->processId()), signalNumber), 0);
    QVERIFY(wallet->waitForFinished(60000));
    QCOMPARE(wallet->exitStatus(), QProcess::NormalExit);
    QCOMPARE(wallet->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(node), 0) != 0, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(NodeLogSaysStopped(*m_fx));
    QCOMPARE(m_fx->lookAlikePids().size(), 2);

    err += wallet->readAllStandardError();
    QVERIFY2(err.contains("Quitting on signal"), err.constData());
    // The signal during closing started no second quit.
    QCOMPARE(err.count("Quitting on signal"), 1);
    // Request and reply bodies stay out of standard error unless switched on.
    QVERIFY2(!err.contains("Post 内容") && !err.contains("Post 结果"), err.left(2000).constData());
    QVERIFY2(!err.contains("semaphore"), err.left(2000).constData());
}

// Beside processes that only look like its node, the wallet still starts a killed node again,
// and quitting ends once that node has closed.
void TestQuitSignals::lookAlikesHideNoKilledNodeAndHoldUpNoQuit()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("la"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    QVERIFY2(m_fx->startLookAlikeNodes(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->startWallet(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->waitForNode(), qPrintable(m_fx->errorString()));
    const qint64 first = m_fx->nodePid();
    QVERIFY(first > 0);

    m_fx->killNode();
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != first, 30000);
    QVERIFY2(m_fx->waitForNode(), qPrintable(m_fx->errorString()));
    const qint64 second = m_fx->nodePid();

    QProcess* wallet = m_fx->walletProcess();
    QCOMPARE(::kill(pid_t(wallet->processId()), SIGTERM), 0);
    QVERIFY(wallet->waitForFinished(40000));
    QCOMPARE(wallet->exitStatus(), QProcess::NormalExit);
    QCOMPARE(wallet->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(second), 0) != 0, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(NodeLogSaysStopped(*m_fx));
    QCOMPARE(m_fx->lookAlikePids().size(), 2);
}

// A signal that comes as soon as the wallet has started its node, while its windows are still
// being built, quits as any other: the node goes too.
void TestQuitSignals::signalWhileStartingLeavesNoNode()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("ss"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    QVERIFY2(m_fx->startWallet(), qPrintable(m_fx->errorString()));
    QProcess* wallet = m_fx->walletProcess();
    // The node's pid file is the first sign of it.
    const QString pidFile = m_fx->dataDir() + QStringLiteral("/devnode.pid");
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(pidFile) && !deadline.hasExpired() && wallet->state() == QProcess::Running)
        QThread::usleep(500);
    QVERIFY(QFile::exists(pidFile));
    QCOMPARE(::kill(pid_t(wallet->processId()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 || wallet->state() == QProcess::NotRunning,
                             DevNodeFixture::ProgressTimeoutMs);
    const qint64 node = m_fx->nodePid();
    QVERIFY(wallet->state() == QProcess::NotRunning || wallet->waitForFinished(60000));
    QCOMPARE(wallet->exitStatus(), QProcess::NormalExit);
    QCOMPARE(wallet->exitCode(), 0);
    if (node > 0)
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(node), 0) != 0, DevNodeFixture::ProgressTimeoutMs);
}

WALLET_TEST_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
