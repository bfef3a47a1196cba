#pragma once

// DevNodeFixture: one test's own development node (and, when asked, wallet), on a free
// loopback port, in temporary folders, always ended when the fixture goes out of scope.
//
// Link it with add_wallet_test(tst_x SOURCES tst_x.cpp LIBS korvane_devnode_fixture); the
// binaries come from build/bin (KORVANE_BIN_DIR), so the test depends on korvane, korvane-cli,
// korvane-qt and korvane-qt-test having been built (the fixture library adds those dependencies).
//
//   DevNodeFixture fx;                                   // program dir, HOME, TMPDIR, port
//   QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
//   QVERIFY2(fx.startNode({{"HasSeed", true}, {"Passphrase", "password1"}, {"SyncSeconds", 0},
//                          {"Accounts", 3}, {"Balance", 100000000000LL}, {"Unlock", "full"}}),
//            qPrintable(fx.errorString()));
//   const DevNodeFixture::Reply r = fx.call("Korvane.GetAccounts");
//   QVERIFY(r.ok());
//   QCOMPARE(r.result.toObject().value("wallets").toArray().size(), 3);
//   fx.call("Korvane.SendToAddress", QJsonObject{{"amount", 1e8}, {"from", a}, {"to", b}, {"note", ""}});
//   fx.call("Dev.SetFault", QJsonObject{{"delayMs", 500}});        // faults: see the node's README
//   fx.killNode();                                       // kill -9, then startNode() again
//
// Wallet tests: fx.writeNodeSettings({...}) then fx.startWallet(); the wallet starts the node
// itself from the program directory with HOME pointed at homeDir(), so the node's data lies
// in dataDir() = HOME/.korvane-qt. fx.call() talks to whichever node listens on port().
//
// Node settings (devnode.ini, group Node) are listed in devnode/README.md; the ones a test
// usually wants: SyncSeconds 0 (in sync at once), BlockIntervalMs, HasSeed + Passphrase,
// Accounts, Balance, History, Unlock (none/ticket/full), KdfIterations (small = fast unlock).
// The fixture sets KdfIterations to 1000 unless the test gives another value.

#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class DevNodeFixture
{
public:
    // The upper bound of a wait for the node's or the wallet's progress (a start, a sync, the
    // pollers' next round, a block). It only marks "never happened", so it holds beside a busy
    // CPU (2 hogs per core): a test that needs a thing sooner drives it (node settings, poll
    // intervals) instead of shortening this. A failing QTRY_* reports at its bound (testmain.h),
    // well within the test function's 300 s.
    static constexpr int ProgressTimeoutMs = 75000;

    // styleConfig: extra keys for StyleConfig.ini ("Config" group unless the key has a "/").
    explicit DevNodeFixture(const QVariantMap& styleConfig = {});
    ~DevNodeFixture();
    DevNodeFixture(const DevNodeFixture&) = delete;
    DevNodeFixture& operator=(const DevNodeFixture&) = delete;

    // A fixture whose node goes by a name of the test's own, "korvane<tag><8 hex digits>", which
    // keeps tests running in parallel apart; the node binaries are linked under it.
    // A test that runs the wallet in its own process then calls useHome() and
    // CStyleConfig::ResetForTest(programDir()).
    static std::unique_ptr<DevNodeFixture> withOwnNodeName(const QString& tag, QVariantMap styleConfig = {});
    QString nodeName() const { return m_nodeName; }
    // Points this process's HOME at homeDir().
    void useHome() const;

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    QString programDir() const; // korvane-qt, korvane, korvane-cli and StyleConfig.ini
    QString homeDir() const;
    QString tmpDir() const;
    QString dataDir() const;     // HOME/.<AppName_en>, the wallet's and the node's data directory
    QString nodeLogPath() const; // standard error of a node started by startNode()
    quint16 port() const { return m_port; }
    QHostAddress host() const { return m_host; }
    QUrl url() const;
    // Puts the node address (NetworkUrl of StyleConfig.ini) at host:port instead, before anything
    // is started: two nodes can then share a port on two loopback addresses.
    bool setAddress(const QHostAddress& host, quint16 port);
    // HOME, TMPDIR, XDG_RUNTIME_DIR and QT_QPA_PLATFORM=offscreen for processes of this fixture.
    QProcessEnvironment environment() const;

    // Writes dataDir()/devnode.ini (group Node) for the next node start.
    bool writeNodeSettings(const QVariantMap& settings);
    // Starts the node directly (programDir()/nodeName(), -datadir dataDir(), then `arguments`)
    // and waits until it answers.
    bool startNode(const QVariantMap& settings = {}, const QStringList& arguments = {},
                   int timeoutMs = ProgressTimeoutMs);
    bool waitForNode(int timeoutMs = ProgressTimeoutMs);
    // "korvane-cli close", then waits for the process to end; kills it when it does not.
    bool stopNode(int timeoutMs = ProgressTimeoutMs);
    // SIGKILL to the node, also one the wallet started (found through dataDir()/devnode.pid).
    void killNode();
    qint64 nodePid() const;
    bool isNodeRunning() const;
    QProcess* nodeProcess() const { return m_node.get(); }

    // Starts korvane-qt-test (the wallet with a seam that answers every message box with its
    // default button and writes "dialog: <title>: <text>" to standard error) from the program
    // directory; it starts its own node.
    bool startWallet(const QStringList& arguments = {}, const QProcessEnvironment& extraEnvironment = {});
    QProcess* walletProcess() const { return m_wallet.get(); }
    void stopWallet();

    struct Reply
    {
        bool transportOk = false; // an HTTP answer arrived
        int httpStatus = 0;
        QByteArray body;
        QJsonValue id;
        QJsonValue result;
        QString error; // the node's "error", empty when null
        bool ok() const { return transportOk && httpStatus == 200 && error.isEmpty(); }
    };
    // Blocking JSON-RPC call; `param` becomes params[0] unless undefined. Spins no event loop.
    Reply call(const QString& method, const QJsonValue& param = QJsonValue(QJsonValue::Undefined), int id = 1,
               int timeoutMs = 15000) const;
    Reply post(const QByteArray& body, int timeoutMs = 15000) const;
    // The wallet's first account ("addr", "balance", "frozen"), as GetAccounts lists it; empty when
    // there is none.
    QJsonObject firstAccount() const;
    QString firstAccountAddress() const;

    struct CliResult
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    CliResult runCli(const QStringList& arguments, int timeoutMs = 20000) const;

    // Starts, as this user, processes that only look like this fixture's node: `sleep` under the
    // node's name in another folder, and a shell waiting on its input whose later words name the
    // node program with the fixture's arguments. They run until the fixture goes.
    bool startLookAlikeNodes();
    QList<qint64> lookAlikePids() const;

    // Polls `condition` every 20 ms, processing events, until it holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

private:
    bool placeBinary(const QString& name);
    void endProcess(QProcess* process, int graceMs);
    void killStrayNode();
    void killProgramDirProcesses();

    QTemporaryDir m_root;
    QString m_appNameEn = QStringLiteral("korvane-qt");
    QString m_nodeName = QStringLiteral("korvane");
    QHostAddress m_host = QHostAddress(QHostAddress::LocalHost);
    quint16 m_port = 0;
    bool m_valid = false;
    QString m_error;
    std::unique_ptr<QProcess> m_node;
    std::unique_ptr<QProcess> m_wallet;
    std::vector<std::unique_ptr<QProcess>> m_lookAlikes;
};

// The note of a transfer as the node lists it in "txDetails"; empty for other kinds.
QString TransferNote(const QJsonObject& txDetail);
