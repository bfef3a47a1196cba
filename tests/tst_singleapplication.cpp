#include "testmain.h"

#include "devnodefixture.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

// Starts real wallet processes that share one temporary TMPDIR, which is where the
// single-instance key's segment and socket live. They run from a fixture's program directory,
// so the node each wallet starts listens on the fixture's free port and is ended with it.
class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondInstanceShowsBoxAndExitsZero();
    void killedInstanceIsTakenOver();

private:
    QProcess* startWallet();
    bool waitUntilServing(QProcess* wallet);
    void expectRefused();

    QScopedPointer<DevNodeFixture> m_fixture;
    QList<QProcess*> m_wallets;
};

void TestSingleApplication::init()
{
    m_fixture.reset(new DevNodeFixture);
    QVERIFY2(m_fixture->isValid(), qPrintable(m_fixture->errorString()));
    // A node that is in sync at once and holds a seed, so the wallets open their main window.
    QVERIFY(m_fixture->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
}

void TestSingleApplication::cleanup()
{
    for (QProcess* wallet : qAsConst(m_wallets)) {
        if (wallet->state() != QProcess::NotRunning) {
            wallet->kill();
            wallet->waitForFinished(5000);
        }
        delete wallet;
    }
    m_wallets.clear();
    m_fixture.reset();
}

QProcess* TestSingleApplication::startWallet()
{
    auto* wallet = new QProcess;
    QProcessEnvironment env = m_fixture->environment();
    env.insert(QStringLiteral("KORVANE_ANSWER_DIALOGS"), QStringLiteral("1"));
    wallet->setProcessEnvironment(env);
    wallet->setProgram(m_fixture->programDir() + QStringLiteral("/korvane-qt"));
    wallet->start();
    m_wallets << wallet;
    return wallet;
}

// The running instance answers on the local socket named by the key.
bool TestSingleApplication::waitUntilServing(QProcess* wallet)
{
    if (!wallet->waitForStarted(10000))
        return false;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_fixture->tmpDir().toLocal8Bit());
    bool serving = false;
    for (int i = 0; i < 200 && !serving && wallet->state() == QProcess::Running; ++i) {
        QLocalSocket probe;
        probe.connectToServer(QStringLiteral("korvane-qt"));
        serving = probe.waitForConnected(100);
        if (!serving)
            QTest::qWait(50);
    }
    qputenv("TMPDIR", oldTmp);
    return serving;
}

void TestSingleApplication::expectRefused()
{
    QProcess* second = startWallet();
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    const QString err = QString::fromUtf8(second->readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("dialog: 提示: 钱包已经在运行")), qPrintable(err));
}

void TestSingleApplication::secondInstanceShowsBoxAndExitsZero()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    expectRefused();
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleApplication::killedInstanceIsTakenOver()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));

    QProcess* next = startWallet();
    QVERIFY2(waitUntilServing(next), next->readAllStandardError().constData());
    expectRefused();
}

WALLET_TEST_MAIN(TestSingleApplication)
#include "tst_singleapplication.moc"
