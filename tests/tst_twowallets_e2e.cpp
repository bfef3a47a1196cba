#include "testmain.h"

#include "devnodefixture.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

// Two wallets from one program directory, each with its own HOME and TMPDIR, as two users of
// one installation would have them (or one user trying a second data directory). Both read one
// node address from the program directory's StyleConfig.ini, so only one node can serve them:
// the second one must say so and leave the first one's node alone.
class TestTwoWallets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void secondWalletIsToldAndLeavesFirstNodeAlone();

private:
    QJsonObject walletStatus() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<QProcess> m_second;
};

void TestTwoWallets::cleanup()
{
    if (m_second && m_second->state() != QProcess::NotRunning) {
        m_second->kill();
        m_second->waitForFinished(5000);
    }
    m_second.reset();
    m_fx.reset();
}

QJsonObject TestTwoWallets::walletStatus() const
{
    return m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
}

void TestTwoWallets::secondWalletIsToldAndLeavesFirstNodeAlone()
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("tw"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0},
                                     {"HasSeed", true},
                                     {"Passphrase", "password1"},
                                     {"Unlock", "full"}}));
    QVERIFY2(m_fx->startWallet(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->waitForNode(30000), qPrintable(m_fx->errorString()));
    const qint64 firstNode = m_fx->nodePid();
    QVERIFY(firstNode > 0);
    QCOMPARE(walletStatus().value(QStringLiteral("isWalletLock")).toBool(true), false);

    QTemporaryDir second;
    QVERIFY(second.isValid());
    const QString home = second.filePath(QStringLiteral("home"));
    const QString tmp = second.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(tmp));
    QVERIFY(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)); // runtime dir
    QProcessEnvironment env = m_fx->environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp);
    env.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    m_second = std::make_unique<QProcess>();
    m_second->setProcessEnvironment(env);
    m_second->setWorkingDirectory(tmp);
    m_second->start(m_fx->programDir() + QStringLiteral("/korvane-qt-test"), QStringList());
    QVERIFY2(m_second->waitForStarted(10000), qPrintable(m_second->errorString()));

    QByteArray err;
    const auto readErr = [this, &err]() -> const QByteArray& {
        err += m_second->readAllStandardError();
        return err;
    };
    // Its own node cannot listen; the first wallet's node answers at the address, and is named.
    const QByteArray told = "dialog: 提示: 另一个节点（数据目录 " + m_fx->dataDir().toUtf8() + "）正在使用节点地址 " +
                            m_fx->url().toString().toUtf8() + "，本钱包的节点无法启动。";
    QTRY_VERIFY2_WITH_TIMEOUT(readErr().contains(told), readErr().right(3000).constData(), 60000);
    QVERIFY2(!err.contains("Korvane 已在运行"), err.right(3000).constData());
    // The watchdog keeps trying, silently.
    const int starts = err.count("启动 Korvane:");
    QTRY_VERIFY2_WITH_TIMEOUT(readErr().count("启动 Korvane:") >= starts + 2, err.right(3000).constData(), 60000);
    QCOMPARE(err.count("dialog:"), 1);
    QFile secondNodeLog(home + QStringLiteral("/.korvane-qt/logs/korvane_error.log"));
    QVERIFY(secondNodeLog.open(QIODevice::ReadOnly));
    QVERIFY2(secondNodeLog.readAll().contains("cannot listen"), "the second wallet's own node did not run");

    // It quits as on its Quit action.
    QCOMPARE(::kill(pid_t(m_second->processId()), SIGTERM), 0);
    QVERIFY(m_second->waitForFinished(60000));
    QCOMPARE(m_second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_second->exitCode(), 0);

    // The first wallet's node: the same process, never told to close, still unlocked.
    QCOMPARE(m_fx->nodePid(), firstNode);
    QCOMPARE(::kill(pid_t(firstNode), 0), 0);
    QVERIFY(m_fx->call(QStringLiteral("Korvane.Version")).ok());
    QFile firstNodeLog(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log"));
    QVERIFY(firstNodeLog.open(QIODevice::ReadOnly));
    const QByteArray logged = firstNodeLog.readAll();
    QVERIFY2(logged.contains("korvane: listening") && !logged.contains("close requested"), logged.constData());
    QCOMPARE(walletStatus().value(QStringLiteral("isWalletLock")).toBool(true), false);
    // The first wallet saw nothing amiss.
    const QByteArray firstErr = m_fx->walletProcess()->readAllStandardError();
    QVERIFY2(!firstErr.contains("dialog:"), firstErr.right(3000).constData());
    QCOMPARE(m_fx->walletProcess()->state(), QProcess::Running);
}

WALLET_TEST_MAIN(TestTwoWallets)
#include "tst_twowallets_e2e.moc"
