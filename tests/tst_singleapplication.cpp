#include "testmain.h"

#include "devnodefixture.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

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
    void secondInstanceIsToldInTheUsersLanguage_data();
    void secondInstanceIsToldInTheUsersLanguage();
    void killedInstanceIsTakenOver();
    void liveInstanceWithoutSocketFileStaysRunning();
    void sameDataDirUnderAnotherTmpDirIsRefused();
    void segmentHeldByAnotherProgramDoesNotStopTheWallet();
    void shippedProgramAnswersNoBoxByItself();

private:
    QProcess* startWallet(const QString& program = QStringLiteral("korvane-qt-test"),
                          const QProcessEnvironment& extra = {});
    bool waitUntilServing(QProcess* wallet);
    // The second start's box, its standard button labelled button.
    void expectRefused(const QProcessEnvironment& extra = {}, const QString& button = QStringLiteral("OK"));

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

// The test build of the wallet answers its boxes and prints them to standard error.
QProcess* TestSingleApplication::startWallet(const QString& program, const QProcessEnvironment& extra)
{
    auto* wallet = new QProcess;
    QProcessEnvironment env = m_fixture->environment();
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    wallet->setProcessEnvironment(env);
    wallet->setProgram(m_fixture->programDir() + QLatin1Char('/') + program);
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

void TestSingleApplication::expectRefused(const QProcessEnvironment& extra, const QString& button)
{
    QProcess* second = startWallet(QStringLiteral("korvane-qt-test"), extra);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    const QString err = QString::fromUtf8(second->readAllStandardError());
    QVERIFY2(
        err.contains(QStringLiteral("dialog: 提示: 钱包已经在运行\ndialog buttons: ") + button + QLatin1Char('\n')),
        qPrintable(err));
}

void TestSingleApplication::secondInstanceShowsBoxAndExitsZero()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    expectRefused();
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleApplication::secondInstanceIsToldInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("button");
    QTest::newRow("Chinese") << "zh_CN.UTF-8"
                             << "确定";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "OK";
}

// Qt's own button of the refusal is in the wallet's language, as every other box's is.
void TestSingleApplication::secondInstanceIsToldInTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, button);
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("LANG"), locale);
    extra.insert(QStringLiteral("LC_ALL"), locale);
    expectRefused(extra, button);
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

// A temporary-files cleaner may remove the socket file of a wallet that runs for days: the
// wallet still holds its key, and a second start must neither run beside it nor start a node.
// The second wallet has a HOME of its own, so only the key in the shared TMPDIR can refuse it:
// the data directory's lock has nothing to say about another data directory.
void TestSingleApplication::liveInstanceWithoutSocketFileStaysRunning()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    const QString socketFile = m_fixture->tmpDir() + QStringLiteral("/korvane-qt");
    QVERIFY(QFile::exists(socketFile));
    QVERIFY(QFile::remove(socketFile));

    QTemporaryDir otherHome;
    QVERIFY(otherHome.isValid());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("HOME"), otherHome.path());
    expectRefused(extra);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(m_fixture->waitForNode(20000));
    const qint64 node = m_fixture->nodePid();
    QVERIFY(node > 0);
    QCOMPARE(::kill(pid_t(node), 0), 0);
}

// The key lives in TMPDIR: a second wallet with the same HOME but a TMPDIR of its own would
// otherwise run against the same data directory and node.
void TestSingleApplication::sameDataDirUnderAnotherTmpDirIsRefused()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    QVERIFY(m_fixture->waitForNode(20000));
    const qint64 node = m_fixture->nodePid();

    QTemporaryDir otherTmp;
    QVERIFY(otherTmp.isValid());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TMPDIR"), otherTmp.path());
    extra.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherTmp.path());
    expectRefused(extra);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(m_fixture->nodePid(), node);
}

// A System V segment under the key that the wallet cannot take over (another program holds it,
// or an unrelated segment shares its key): the lock file still decides, and the wallet serves.
void TestSingleApplication::segmentHeldByAnotherProgramDoesNotStopTheWallet()
{
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_fixture->tmpDir().toLocal8Bit());
    QSharedMemory held(QStringLiteral("korvane-qt"));
    // A stale segment of an earlier run may already sit under the key: holding it does as well.
    const bool holding = held.create(1) || held.attach();
    qputenv("TMPDIR", oldTmp);
    QVERIFY2(holding, qPrintable(held.errorString()));

    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());
    expectRefused();
    QCOMPARE(first->state(), QProcess::Running);
}

// The shipped program has no switch that answers its boxes: under the variable the old test hook
// read, a second start still waits for the user at "钱包已经在运行".
void TestSingleApplication::shippedProgramAnswersNoBoxByItself()
{
    QProcess* first = startWallet();
    QVERIFY2(waitUntilServing(first), first->readAllStandardError().constData());

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("KORVANE_ANSWER_DIALOGS"), QStringLiteral("1"));
    QProcess* shipped = startWallet(QStringLiteral("korvane-qt"), extra);
    QVERIFY(shipped->waitForStarted(10000));
    QVERIFY(!shipped->waitForFinished(3000));
    QVERIFY(!shipped->readAllStandardError().contains("dialog:"));
    QCOMPARE(first->state(), QProcess::Running);
}

WALLET_TEST_MAIN(TestSingleApplication)
#include "tst_singleapplication.moc"
