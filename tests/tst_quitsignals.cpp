#include "testmain.h"

#include "devnodefixture.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <memory>
#include <unistd.h>

// The real program (its test build) in a process of its own: a termination signal ends it as
// its Quit action does, node closed, and an idle wallet writes no request bodies.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void signalQuitsAndClosesNode_data();
    void signalQuitsAndClosesNode();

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
    QVERIFY2(m_fx->startWallet(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->waitForNode(30000), qPrintable(m_fx->errorString()));
    const qint64 node = m_fx->nodePid();
    QVERIFY(node > 0);
    // Some seconds of polling by the status bar and the watchdog.
    QTest::qWait(3000);

    QProcess* wallet = m_fx->walletProcess();
    QCOMPARE(::kill(pid_t(wallet->processId()), signalNumber), 0);
    QVERIFY(wallet->waitForFinished(40000));
    QCOMPARE(wallet->exitStatus(), QProcess::NormalExit);
    QCOMPARE(wallet->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(node), 0) != 0, 10000);

    const QByteArray err = wallet->readAllStandardError();
    QVERIFY2(err.contains("Quitting on signal"), err.constData());
    QVERIFY2(err.contains("发送 close 命令"), err.constData());
    // Request and reply bodies stay out of standard error unless switched on.
    QVERIFY2(!err.contains("Post 内容") && !err.contains("Post 结果"), err.left(2000).constData());
    QVERIFY2(!err.contains("semaphore"), err.left(2000).constData());
}

WALLET_TEST_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
