#include "testmain.h"

#include "devnodefixture.h"
#include "xvfbserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <memory>

namespace {

// A bit over the 60 s quitting may take whatever the node does.
const int kQuitBoundMs = 65000;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gone, or a zombie nobody has reaped yet.
bool ProcessGone(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    return ReadFile(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") Z ");
}

} // namespace

// The real program (its test build) quits on a termination signal while another node of the same
// user listens at the same port on another loopback address, as a second wallet would have it. The
// wallet and its node are gone within the bound, however the node takes the close command, and the
// other node is left alone.
class TestQuitBound : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void quitEndsWithinTheBound_data();
    void quitEndsWithinTheBound();
    void lostDisplayClosesTheNode_data();
    void lostDisplayClosesTheNode();

private:
    // Starts the wallet of m_fx (env for its process) and waits until its node answers and it has
    // handled its first replies, its signal handling set up by then; false, with m_failure, when not.
    bool startWallet(const QProcessEnvironment& env = {});
    // What the wallet has written to its standard error so far.
    const QByteArray& walletErr();

    std::unique_ptr<DevNodeFixture> m_other;
    std::unique_ptr<DevNodeFixture> m_fx;
    QByteArray m_err;
    QString m_failure;
};

bool TestQuitBound::startWallet(const QProcessEnvironment& env)
{
    m_err.clear();
    if (!m_fx->startWallet({}, env) || !m_fx->waitForNode()) {
        m_failure = m_fx->errorString();
        return false;
    }
    if (!DevNodeFixture::waitUntil([this] { return walletErr().contains("properFee: "); },
                                   DevNodeFixture::ProgressTimeoutMs)) {
        m_failure = QStringLiteral("the wallet handled no replies: ") + QString::fromLocal8Bit(m_err.right(3000));
        return false;
    }
    return true;
}

const QByteArray& TestQuitBound::walletErr()
{
    m_err += m_fx->walletProcess()->readAllStandardError();
    return m_err;
}

void TestQuitBound::cleanup()
{
    m_fx.reset();
    m_other.reset();
}

void TestQuitBound::quitEndsWithinTheBound_data()
{
    QTest::addColumn<bool>("stopNode"); // SIGSTOP: the node takes the close command but never acts on it
    QTest::newRow("beside another node at the same port") << false;
    QTest::newRow("own node stopped") << true;
}

void TestQuitBound::quitEndsWithinTheBound()
{
    QFETCH(bool, stopNode);
    const QVariantMap node{{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}};
    m_other = DevNodeFixture::withOwnNodeName(QStringLiteral("qo"));
    QVERIFY2(m_other->isValid(), qPrintable(m_other->errorString()));
    QVERIFY2(m_other->startNode(node), qPrintable(m_other->errorString()));
    const qint64 otherNode = m_other->nodePid();
    QVERIFY(otherNode > 0);

    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("qb"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    // Linux takes all of 127.0.0.0/8 as loopback.
    QVERIFY2(m_fx->setAddress(QHostAddress(QStringLiteral("127.0.0.2")), m_other->port()),
             qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings(node));
    QVERIFY2(startWallet(), qPrintable(m_failure));
    QProcess* wallet = m_fx->walletProcess();
    const qint64 ownNode = m_fx->nodePid();
    QVERIFY(ownNode > 0 && ownNode != otherNode);
    // Two nodes, one port.
    QVERIFY(m_other->call(QStringLiteral("Korvane.Version")).ok());
    if (stopNode)
        QCOMPARE(::kill(pid_t(ownNode), SIGSTOP), 0);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(::kill(pid_t(wallet->processId()), SIGTERM), 0);
    QVERIFY(wallet->waitForFinished(kQuitBoundMs));
    QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(ownNode), kQuitBoundMs - int(clock.elapsed()));
    qInfo("quit took %lld ms", clock.elapsed());
    QCOMPARE(wallet->exitStatus(), QProcess::NormalExit);
    QCOMPARE(wallet->exitCode(), 0);

    const QByteArray& err = walletErr();
    const QByteArray ownLog = ReadFile(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log"));
    QVERIFY2(ownLog.contains("korvane: listening on http://127.0.0.2:"), ownLog.constData());
    if (stopNode) {
        QVERIFY2(err.contains("钱包发送 SIGTERM"), err.right(3000).constData());
    } else {
        // Told to close at its own address, and closed.
        QVERIFY2(ownLog.contains("close requested") && ownLog.endsWith("korvane: stopped\n"), ownLog.constData());
        QVERIFY2(!err.contains("钱包发送 SIGTERM"), err.right(3000).constData());
    }

    // The other node: the same process, never told to close.
    QCOMPARE(m_other->nodePid(), otherNode);
    QVERIFY(!ProcessGone(otherNode));
    QVERIFY(m_other->call(QStringLiteral("Korvane.Version")).ok());
    const QByteArray otherLog = ReadFile(m_other->nodeLogPath());
    QVERIFY2(!otherLog.contains("close requested"), otherLog.constData());
}

void TestQuitBound::lostDisplayClosesTheNode_data()
{
    QTest::addColumn<bool>("foundRunning"); // the node ran before the wallet: it is not the wallet's to stop
    QTest::newRow("node the wallet started") << false;
    QTest::newRow("node found running") << true;
}

// The X server under a running wallet goes, as when a desktop session ends by ending X: Qt ends
// the program through exit(), with no quit of its own. The node the wallet started is closed all
// the same, by its client, within the bound; a node it found running is left running.
void TestQuitBound::lostDisplayClosesTheNode()
{
    QFETCH(bool, foundRunning);
    auto x = std::make_unique<XvfbServer>();
    if (!x->start())
        QSKIP(qPrintable(QStringLiteral("no virtual X server, so no X connection can break: ") + x->errorString()));
    const QVariantMap node{{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}};
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("xl"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings(node));
    if (foundRunning)
        QVERIFY2(m_fx->startNode(node), qPrintable(m_fx->errorString()));
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x->display());
    QVERIFY2(startWallet(env), qPrintable(m_failure));
    QProcess* wallet = m_fx->walletProcess();
    const qint64 ownNode = m_fx->nodePid();
    QVERIFY(ownNode > 0);

    QElapsedTimer clock;
    clock.start();
    x.reset();
    QVERIFY(wallet->waitForFinished(kQuitBoundMs));
    if (foundRunning) {
        const QByteArray& err = walletErr();
        QVERIFY2(err.contains("The X11 connection broke"), err.right(3000).constData());
        QVERIFY2(!err.contains("钱包退出时节点仍在运行"), err.right(3000).constData());
        QCOMPARE(m_fx->nodePid(), ownNode);
        QVERIFY(m_fx->call(QStringLiteral("Korvane.Version")).ok());
        QVERIFY(!ReadFile(m_fx->nodeLogPath()).contains("close requested"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(ownNode), kQuitBoundMs - int(clock.elapsed()));
    qInfo("node gone %lld ms after the X server", clock.elapsed());
    const QByteArray& err = walletErr();
    QVERIFY2(err.contains("The X11 connection broke"), err.right(3000).constData());
    QVERIFY2(err.contains("钱包退出前节点已关闭"), err.right(3000).constData());
    // Told to close at its own address, and closed: not ended by a signal.
    const QByteArray ownLog = ReadFile(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log"));
    QVERIFY2(ownLog.contains("close requested") && ownLog.endsWith("korvane: stopped\n"), ownLog.constData());
    QVERIFY2(!err.contains("钱包发送 SIGTERM"), err.right(3000).constData());
}

WALLET_TEST_MAIN(TestQuitBound)
#include "tst_quitbound_e2e.moc"
