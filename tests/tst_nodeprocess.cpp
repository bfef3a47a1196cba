/*
 * Tests how the node manager recognises the wallet's own node process, and how it reads listening
 * sockets from the kernel's TCP tables. The argument rule is checked on hand-made process rows.
 * The live checks start real child processes under linked paths and compare what
 * `RunningProcesses`, `FindWalletNodeProcess` and `GetProcessidFromName` report. Listener lookup
 * is checked both on literal table text and with real `QTcpServer` sockets. The tests share the
 * `CStyleConfig` singleton and the started-node record, so each live test reloads configuration
 * from a temporary folder and puts both back through `ProcessCheckReset`.
 */
#include "testmain.h"

#include "envguard.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "node/nodeprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <optional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes the parent folders first, so a config file can go straight into a fresh temporary folder.
// It returns false when the open fails or fewer bytes are written than given; a failed mkpath
// shows up as the failed open.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// The node manager's reading of processes and listening sockets, and the process check built on it.
class TestNodeProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void nodeProcessRule_data();
    void nodeProcessRule();
    void processCheckReadsLiveProcesses();
    void listenerTakes_data();
    void listenerTakes();
    void listeningSocketsOfATable();
    void listenerOfAPort();
    void startedNodeAloneDecides();

private:
    // Lives for the whole test case and holds no config file; each live test points the
    // configuration back at it when it ends.
    QTemporaryDir m_programDir;
};

// Stops the whole case if the temporary folder could not be made, since every later test reloads
// configuration from it.
void TestNodeProcess::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    CStyleConfig::ResetForTest(m_programDir.path());
}

void TestNodeProcess::nodeProcessRule_data()
{
    QTest::addColumn<uint>("uid");
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<QString>("cwd");
    QTest::addColumn<QString>("ownDataDir");
    QTest::addColumn<bool>("node");
    // Matches the uid that nodeProcessRule passes as the caller's own, so rows with 1001 or 0 are
    // processes of another user.
    const uint me = 1000;
    // Real folders, so that links resolve: HOME "anna" holds the wallet's data directory,
    // "link" leads to it, and "bert" is another wallet's HOME beside it.
    const QString root = m_programDir.path();
    // Only anna's and bert's folders are made; carl's and dora's rows therefore name data
    // directories that do not exist yet.
    QVERIFY(QDir().mkpath(root + "/anna/.korvane-qt/wallet") && QDir().mkpath(root + "/bert/.korvane-qt"));
    // The existence check lets the link step pass when the link is already there, instead of
    // failing on a second call.
    QVERIFY(QFileInfo::exists(root + "/link") || QFile::link(root + "/anna", root + "/link"));
    const QString datadir = root + "/anna/.korvane-qt";
    const QString node = QStringLiteral("/opt/w/korvane");
    // An empty cwd stands for a node whose working folder is unknown, and an empty own directory
    // falls back to anna's data directory.
    auto row = [&](const char* name, uint uid, const QStringList& argv, bool isNode, const QString& cwd = {},
                   const QString& own = {}) {
        QTest::newRow(name) << uid << argv << cwd << (own.isEmpty() ? datadir : own) << isNode;
    };
    row("own node by its exact path", me, {node, "-datadir", datadir}, true);
    // The extra words after the -datadir pair, one with a leading space, must not stop the match.
    row("own node after clock repair", me, {node, "-fixtime", "-datadir", datadir, " -waitpid=true"}, true);
    row("own data directory as -datadir=", me, {node, "-datadir=" + datadir}, true);
    row("own data directory with a trailing slash", me, {node, "-datadir", datadir + "/"}, true);
    row("own data directory with a doubled slash", me, {node, "-datadir", root + "/anna//.korvane-qt"}, true);
    row("own data directory through a link", me, {node, "-datadir", root + "/link/.korvane-qt"}, true);
    // With the node's folder known, ".korvane-qt" resolves against it to anna's data directory;
    // the next row, without a cwd, cannot resolve it and fails.
    row("own data directory relative to the node's folder", me, {node, "-datadir", ".korvane-qt"}, true,
        root + "/anna");
    row("relative, the node's folder unknown", me, {node, "-datadir", ".korvane-qt"}, false);
    // Here neither side exists on disk, and they differ only by a doubled and a trailing slash.
    // The match must come from normalising the text, since there is no real path to resolve.
    row("own data directory not made yet, written otherwise", me, {node, "-datadir", root + "/carl//.korvane-qt/"},
        true, {}, root + "/carl/.korvane-qt");
    row("another wallet's data directory", me, {node, "-datadir", root + "/bert/.korvane-qt"}, false);
    row("another wallet's data directory not made yet", me, {node, "-datadir", root + "/dora/.korvane-qt"}, false);
    row("another wallet's data directory as -datadir=", me, {node, "-datadir=" + root + "/bert/.korvane-qt"}, false);
    row("a folder inside the data directory", me, {node, "-datadir", datadir + "/wallet"}, false);
    row("a longer name beside the data directory", me, {node, "-datadir", datadir + "-old"}, false);
    row("own program without a data directory", me, {node}, false);
    row("-datadir without a value", me, {node, "-datadir"}, false);
    // The empty word is taken as the value of -datadir, so the data directory after it is a stray
    // word and the row fails.
    row("-datadir with an empty value", me, {node, "-datadir", "", datadir}, false);
    // Only the value that follows -datadir is read as the data directory.
    row("the data directory as another option's value", me, {node, "-conf", datadir}, false);
    row("another user's node", 1001u, {node, "-datadir", datadir}, false);
    row("root's node", 0u, {node, "-datadir", datadir}, false);
    row("node of another directory", me, {"/home/anna/old/korvane", "-datadir", datadir}, false);
    // The program path is compared as written, so a link of another name to the same binary does
    // not count.
    row("same binary through a link of another name", me, {"/opt/w/korvane-old", "-datadir", datadir}, false);
    row("node found on PATH", me, {"korvane", "-datadir", datadir}, false);
    row("node by a relative path", me, {"./korvane", "-datadir", datadir}, false);
    row("a build", me, {"cmake", "--build", ".", "--target", "korvane", "korvane-cli"}, false);
    row("an editor", me, {"vim", "korvane", "notes"}, false);
    row("the client", me, {"/opt/w/korvane-cli", "close"}, false);
    row("the wallet", me, {"/opt/w/korvane-qt"}, false);
    // Only the first word is taken as the program, so the node path later in the command line does
    // not count.
    row("path as a later word", me, {"sh", "-c", "read line", node, "-datadir", datadir}, false);
    row("a debugger", me, {"gdb", "--args", node, "-datadir", datadir}, false);
    row("grep", me, {"grep", "/opt/w/korvane "}, false);
    row("a longer name", me, {"/opt/w/korvane2", "-datadir", datadir}, false);
    // An empty argument list, as the kernel shows for kernel threads and zombies, is never a node.
    row("kernel thread or zombie", me, {}, false);
}

void TestNodeProcess::nodeProcessRule()
{
    QFETCH(uint, uid);
    QFETCH(QStringList, argv);
    QFETCH(QString, cwd);
    QFETCH(QString, ownDataDir);
    QFETCH(bool, node);
    // The row is built as pid, uid, argv and cwd. The pid is arbitrary, and the rule is given the
    // node's exact path, the row's own data directory and 1000 as the caller's uid.
    QCOMPARE(IsWalletNodeProcess({4242, uid, argv, cwd}, QStringLiteral("/opt/w/korvane"), ownDataDir, 1000), node);
}

namespace {

// Puts the configuration and the started-node record back however a test ends.
struct ProcessCheckReset
{
    QString programDir;
    // Clears the record before reloading configuration, so the next test starts with neither a
    // recorded node nor this test's config. Declared first in a test, it runs after the test's
    // other locals are destroyed, including on an early return from a failed check.
    ~ProcessCheckReset()
    {
        SetStartedNodeProcess(0);
        CStyleConfig::ResetForTest(programDir);
    }
};

// A `sleep` started under the given path, which is made a link to it.
bool StartSleepAs(QProcess& process, const QString& path)
{
    // Fails when sleep cannot be found or the link cannot be made; an existing path is reused as
    // is. The 30-second argument bounds the child's life if it is never killed.
    const QString sleepPath = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleepPath.isEmpty() || (!QFileInfo::exists(path) && !QFile::link(sleepPath, path)))
        return false;
    process.start(path, {QStringLiteral("30")});
    return process.waitForStarted();
}

// A node stand-in under the given path (made a link to the shell) whose command names dataDir as
// its data directory; it waits on its input until killed.
bool StartNodeAs(QProcess& process, const QString& path, const QString& dataDir)
{
    // A path that already exists is reused rather than linked again.
    const QString shPath = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (shPath.isEmpty() || (!QFileInfo::exists(path) && !QFile::link(shPath, path)))
        return false;
    // sh runs only the script "read line" and takes the later words as its positional arguments.
    // Those words still appear in the process's command line, so the process reads as the path
    // followed by -c "read line" -datadir dataDir while it blocks on its input.
    process.start(path, {QStringLiteral("-c"), QStringLiteral("read line"), QStringLiteral("-datadir"), dataDir});
    return process.waitForStarted();
}

// Takes a fresh snapshot on each call and searches it in order; a pid that has already gone gives
// nullopt.
std::optional<ProcessEntry> FindEntry(qint64 pid)
{
    for (const ProcessEntry& entry : RunningProcesses()) {
        if (entry.pid == pid)
            return entry;
    }
    return std::nullopt;
}

} // namespace

// The live reading: a node started under the exact path for this wallet's data directory counts;
// look-alikes beside it, and the same node program serving another data directory, do not.
void TestNodeProcess::processCheckReadsLiveProcesses()
{
    ProcessCheckReset reset{m_programDir.path()};
    QTemporaryDir dir;
    QTemporaryDir other;
    EnvGuard home("HOME");
    // The test expects the wallet's own data directory under HOME. Pointing HOME at the temporary
    // folder makes dataDir the one this wallet owns.
    qputenv("HOME", QFile::encodeName(dir.path()));
    const QString dataDir = dir.filePath(".korvane-qt");
    // Adding the test's pid to the program name keeps concurrent runs from seeing each other's
    // processes.
    const QString name = QStringLiteral("kvtestnode%1").arg(QCoreApplication::applicationPid());
    const QString nodePath = dir.filePath(name);
    QVERIFY(WriteFile(dir.filePath("StyleConfig.ini"), "[Config]\nKorvaneName=" + name.toUtf8() + "\n"));
    CStyleConfig::ResetForTest(dir.path());
    // The configured name resolves inside the folder the configuration was loaded from, which
    // gives the exact path the checks compare against.
    QCOMPARE(CStyleConfig::GetInstance()->m_strKorvanePath, nodePath);
    // With no recorded node, the checks below depend only on the processes found running.
    SetStartedNodeProcess(0);

    QProcess sameNameElsewhere;
    QVERIFY(StartSleepAs(sameNameElsewhere, other.filePath(name)));
    QProcess otherLinkName; // the same binary as the node below, through a link of another name
    QVERIFY(StartSleepAs(otherLinkName, nodePath + "-old"));
    QProcess namesIt;
    // The node path and the own data directory appear here only as later words; the program is sh.
    namesIt.start(QStringLiteral("sh"), {"-c", "read line", nodePath, "-datadir", dataDir});
    QVERIFY(namesIt.waitForStarted());
    // Another wallet's node: this program, another HOME's data directory.
    QProcess otherWallets;
    // The exact node path, but the data directory under the other folder, not under HOME.
    QVERIFY(StartNodeAs(otherWallets, nodePath, other.filePath(".korvane-qt")));

    const std::optional<ProcessEntry> seen = FindEntry(sameNameElsewhere.processId());
    QVERIFY(seen);
    QCOMPARE(seen->uid, uint(::getuid()));
    QCOMPARE(seen->argv, (QStringList{other.filePath(name), "30"}));
    // The child inherited the test's working folder, and the process table reports it.
    QCOMPARE(FindEntry(otherWallets.processId())->cwd, QDir::currentPath());
    // NodeDataDir reads the -datadir value from the command line, which shows the process is
    // rejected for its data directory and not because it went unseen.
    QCOMPARE(NodeDataDir(*FindEntry(otherWallets.processId())), other.filePath(".korvane-qt"));
    // Every process started so far misses one part of the rule, so neither check finds a node.
    QCOMPARE(FindWalletNodeProcess(), false);
    QCOMPARE(GetProcessidFromName(), false);

    QProcess node;
    QVERIFY(StartNodeAs(node, nodePath, dataDir));
    // The first word is the link path as started, not the shell the link leads to.
    QCOMPARE(FindEntry(node.processId())->argv, (QStringList{nodePath, "-c", "read line", "-datadir", dataDir}));
    QCOMPARE(FindWalletNodeProcess(), true);
    QCOMPARE(GetProcessidFromName(), true);
    node.kill();
    // Waiting reaps the child, so the check after it sees the process gone rather than a zombie.
    QVERIFY(node.waitForFinished());
    QCOMPARE(GetProcessidFromName(), false);

    // Cleanup uses no verification, so one failure cannot leave the other children running.
    for (QProcess* process : {&sameNameElsewhere, &otherLinkName, &namesIt, &otherWallets}) {
        process->kill();
        process->waitForFinished();
    }
}

void TestNodeProcess::listenerTakes_data()
{
    // The local address in hex, then a colon, then the port in hex.
    QTest::addColumn<QByteArray>("local"); // as /proc/net/tcp or tcp6 writes it
    QTest::addColumn<QString>("host");     // of the node address
    QTest::addColumn<bool>("takes");
    // The kernel writes each 32-bit word of the address in the machine's own order.
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        QSKIP("the rows are written as a little-endian machine's kernel writes them");
    const QString other = QStringLiteral("127.0.0.2");
    // Port 8801 is 2261 in hex.
    QTest::newRow("the node's own address") << QByteArray("0100007F:2261") << "127.0.0.1" << true;
    QTest::newRow("another address, same port") << QByteArray("0100007F:2261") << other << false;
    QTest::newRow("the other address itself") << QByteArray("0200007F:2261") << other << true;
    QTest::newRow("another port") << QByteArray("0200007F:2262") << other << false;
    // An all-zero address is a wildcard listener, which takes the node's address if the port
    // matches.
    QTest::newRow("IPv4 wildcard") << QByteArray("00000000:2261") << other << true;
    QTest::newRow("IPv4 wildcard, another port") << QByteArray("00000000:2262") << other << false;
    // An IPv6 wildcard takes IPv4 node addresses too, but the IPv4 wildcard further down does not
    // take an IPv6 one.
    QTest::newRow("IPv6 wildcard") << QByteArray("00000000000000000000000000000000:2261") << other << true;
    QTest::newRow("IPv6 wildcard for an IPv6 address")
        << QByteArray("00000000000000000000000000000000:2261") << "::1" << true;
    QTest::newRow("IPv4 wildcard for an IPv6 address") << QByteArray("00000000:2261") << "::1" << false;
    // The mapped form is an IPv6 address carrying an IPv4 one; it matches only when the embedded
    // address is the node's.
    QTest::newRow("IPv4-mapped, same address") << QByteArray("0000000000000000FFFF00000200007F:2261") << other << true;
    QTest::newRow("IPv4-mapped, another address")
        << QByteArray("0000000000000000FFFF00000100007F:2261") << other << false;
    QTest::newRow("IPv4-mapped wildcard") << QByteArray("0000000000000000FFFF000000000000:2261") << other << true;
    // localhost yields both loopbacks, so a listener on either one takes it.
    QTest::newRow("IPv6 loopback for localhost")
        << QByteArray("00000000000000000000000001000000:2261") << "localhost" << true;
    QTest::newRow("IPv4 loopback for localhost") << QByteArray("0100007F:2261") << "localhost" << true;
    QTest::newRow("another address for localhost") << QByteArray("0200007F:2261") << "localhost" << false;
    QTest::newRow("IPv6 loopback for an IPv4 address")
        << QByteArray("00000000000000000000000001000000:2261") << other << false;
    // A node address written in mapped form still matches a plain IPv4 listener on that address.
    QTest::newRow("IPv4-mapped node address") << QByteArray("0200007F:2261") << "::ffff:127.0.0.2" << true;
    // No name lookup happens; an unresolved name yields no addresses, so even a wildcard does not
    // take it.
    QTest::newRow("a name is not looked up") << QByteArray("00000000:2261") << "node.example" << false;
    // Malformed fields give false rather than a partial reading; the short address has seven hex
    // digits.
    QTest::newRow("no port") << QByteArray("0100007F") << "127.0.0.1" << false;
    QTest::newRow("a short address") << QByteArray("100007F:2261") << "127.0.0.1" << false;
    QTest::newRow("not hex") << QByteArray("0100007G:2261") << "127.0.0.1" << false;
}

void TestNodeProcess::listenerTakes()
{
    QFETCH(QByteArray, local);
    QFETCH(QString, host);
    QFETCH(bool, takes);
    // The host text is turned into the address list first, and the port is passed as a number.
    QCOMPARE(ListenerTakes(local, NodeHostAddresses(host), 8801), takes);
}

// A table as the kernel writes it: only listening sockets count, each once, whatever else is in it.
void TestNodeProcess::listeningSocketsOfATable()
{
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0200007F:2261 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 501 1 0 100 0 0 10 "
        "0\n"
        "   1: 0100007F:2261 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 502 1 0 100 0 0 10 "
        "0\n"
        "   2: 0200007F:2261 0200007F:D675 01 00000000:00000000 00:00000000 00000000  1000        0 503 1 0 20 4 30 10 "
        "-1\n"
        "   3: 00000000:2261 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 504 1 0 100 0 0 10 "
        "0\n"
        "   4: 0200007F:2261 00000000:0000 0A\n";
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        QSKIP("the table is written as a little-endian machine's kernel writes it");
    QCOMPARE(ListeningSocketInodes(table, NodeHostAddresses(QStringLiteral("127.0.0.2")), 8801),
             (QStringList{"501", "504"}));
    QCOMPARE(ListeningSocketInodes(table, NodeHostAddresses(QStringLiteral("localhost")), 8801),
             (QStringList{"502", "504"}));
    // Every row is on port 8801, so port 8802 finds nothing.
    QCOMPARE(ListeningSocketInodes(table, NodeHostAddresses(QStringLiteral("127.0.0.2")), 8802), QStringList());
    QCOMPARE(ListeningSocketInodes(QByteArray(), NodeHostAddresses(QStringLiteral("127.0.0.2")), 8801), QStringList());
}

// The process that holds a listening port, as the node manager names another wallet's node.
void TestNodeProcess::listenerOfAPort()
{
    const QList<QHostAddress> loopback{QHostAddress(QHostAddress::LocalHost)};
    QTcpServer server;
    // No port is given, so the system picks a free one, read back on the next line.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    // The listening socket is found, and then the process holding it among those of the given uid.
    const PortListener listener = ListeningProcess(loopback, port, ::getuid());
    QVERIFY(listener.listening && listener.process);
    QCOMPARE(listener.process->pid, QCoreApplication::applicationPid());
    QCOMPARE(listener.process->argv, FindEntry(QCoreApplication::applicationPid())->argv);
    QCOMPARE(listener.process->cwd, QDir::currentPath());
    // Another user's process is not named.
    const PortListener asOther = ListeningProcess(loopback, port, ::getuid() + 1);
    // With another uid the port still reads as taken, but no owner is named.
    QVERIFY(asOther.listening && !asOther.process);
    // Another loopback address at the same port is free: a node could listen there.
    const QList<QHostAddress> otherLoopback{QHostAddress(QStringLiteral("127.0.0.2"))};
    const PortListener elsewhere = ListeningProcess(otherLoopback, port, ::getuid());
    QVERIFY(!elsewhere.listening && !elsewhere.process);
    QTcpServer besideIt;
    QVERIFY(besideIt.listen(otherLoopback.first(), port));
    QCOMPARE(ListeningProcess(otherLoopback, port, ::getuid()).process->pid, QCoreApplication::applicationPid());
    besideIt.close();
    // Once nothing listens, a connection still open on the port does not count.
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(client.waitForConnected());
    QVERIFY(server.waitForNewConnection(5000));
    // The accepted socket's local port is the server's, so the table holds a connected socket on
    // that port.
    QTcpSocket* accepted = server.nextPendingConnection(); // local port: the server's
    QVERIFY(accepted);
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::AnyIPv6));
    server.close();
    // The connection outlives the closed server, yet the lookup below finds no listener, since
    // only listening sockets count.
    QCOMPARE(accepted->state(), QAbstractSocket::ConnectedState);
    const PortListener none = ListeningProcess(loopback, port, ::getuid());
    QVERIFY(!none.listening && !none.process);
    // A wildcard listener takes every address's connections, IPv6 ones too.
    for (const QHostAddress& address :
         {QHostAddress(QHostAddress::LocalHost), otherLoopback.first(), QHostAddress(QHostAddress::LocalHostIPv6)})
        QCOMPARE(ListeningProcess({address}, other.serverPort(), ::getuid()).process->pid,
                 QCoreApplication::applicationPid());
}

// Once the wallet has started a node, that process alone decides: dead or a zombie it does not run,
// even while another process runs under the node's exact path.
void TestNodeProcess::startedNodeAloneDecides()
{
    ProcessCheckReset reset{m_programDir.path()};
    QTemporaryDir dir;
    const QString name = QStringLiteral("kvtestown%1").arg(QCoreApplication::applicationPid());
    QVERIFY(WriteFile(dir.filePath("StyleConfig.ini"), "[Config]\nKorvaneName=" + name.toUtf8() + "\n"));
    CStyleConfig::ResetForTest(dir.path());

    // A child nobody reaps, so it stays a zombie once killed.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    // Kills and reaps the child if the test ends early; pid is set to 0 once the test has reaped
    // it itself, so a reused pid is never killed.
    struct Reap
    {
        pid_t pid;
        ~Reap()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } reap{child};
    SetStartedNodeProcess(child);
    // The child's command line is the test program's, yet it counts as running, because a recorded
    // node decides alone.
    QCOMPARE(GetProcessidFromName(), true);

    EnvGuard home("HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    QProcess foundNode;
    QVERIFY(StartNodeAs(foundNode, dir.filePath(name), dir.filePath(".korvane-qt")));
    // The search still finds a process under the exact path; only the check that reads the record
    // ignores it.
    QCOMPARE(FindWalletNodeProcess(), true);

    QCOMPARE(::kill(child, SIGKILL), 0);
    auto isZombie = [child] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        // The state letter follows the closing parenthesis of the command name in the stat line; Z
        // marks a zombie.
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    };
    // Killing is asynchronous, so the check polls for up to ten seconds until the kernel shows the
    // zombie.
    QTRY_VERIFY_WITH_TIMEOUT(isZombie(), 10000);
    // A zombie record counts as not running, even though the found process above still runs.
    QCOMPARE(GetProcessidFromName(), false);
    QCOMPARE(::waitpid(child, nullptr, 0), child);
    reap.pid = 0;
    // Once reaped, the pid is gone entirely, and the found process still does not take the
    // record's place.
    QCOMPARE(GetProcessidFromName(), false);

    // No node of its own (it found one running): the found one counts.
    SetStartedNodeProcess(0);
    // With the record cleared, the found process decides again.
    QCOMPARE(GetProcessidFromName(), true);
    foundNode.kill();
    QVERIFY(foundNode.waitForFinished());
    QCOMPARE(GetProcessidFromName(), false);
}

WALLET_TEST_MAIN(TestNodeProcess)
#include "tst_nodeprocess.moc"
