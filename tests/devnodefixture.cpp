/*
 * Runs one test's own development node, wallet and command-line client from binaries linked into a
 * temporary directory tree, and talks to the node over raw HTTP JSON-RPC on a loopback port. The
 * constructor builds the program, home and tmp folders, picks a port, writes StyleConfig.ini with
 * the node URL and places the binaries. Only when all of that succeeds is the fixture valid;
 * startNode and startWallet refuse otherwise. Every child gets environment(), so the node's data
 * lands in dataDir() under the fixture's home. A node is either the fixture's own QProcess or one
 * a wallet started, found through the pid file in dataDir(); stopping and killing cover both, and
 * the destructor ends everything in a fixed order.
 */
#include "devnodefixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

QString binDir()
{
    // The environment variable, when set and non-empty, overrides the directory compiled in as
    // KORVANE_BIN_DIR.
    const QByteArray fromEnv = qgetenv("KORVANE_BIN_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(KORVANE_BIN_DIR) : QString::fromLocal8Bit(fromEnv);
}

// A port the node can listen on once this probe lets go of it. The kernel's own choice (port 0)
// comes from the range it also gives the local ends of outgoing connections, and tests make
// thousands of those: one of them may take the port before the node binds it. So the port is
// drawn below that range, where only listeners like this one live.
quint16 FreeLoopbackPort()
{
    // Used when the range file cannot be read.
    int low = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        low = QString::fromLatin1(range.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt();
    if (low > 12000) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            // The port is drawn from [10000, low): with low 32768, bounded(22768) yields 0..22767,
            // so ports 10000..32767.
            const auto port = quint16(10000 + QRandomGenerator::global()->bounded(low - 10000));
            QTcpServer probe;
            // The probe is closed when it goes out of scope, which frees the port for the node.
            if (probe.listen(QHostAddress::LocalHost, port))
                return port;
        }
    }
    // Reached when the range starts at or below 12000 or 100 random tries all failed; returns 0 if
    // even the kernel's choice fails, which the constructor treats as an error.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool processAlive(qint64 pid)
{
    // Signal 0 only tests whether the process exists and can be signalled. The pid > 0 guard
    // matters because kill() with 0 or a negative pid targets process groups. A zombie still
    // counts as alive here.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

DevNodeFixture::DevNodeFixture(const QVariantMap& styleConfig)
{
    // Each failure below leaves m_valid false and m_error set; m_valid becomes true only at the
    // very end.
    if (!m_root.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return;
    }
    for (const QString& dir : {programDir(), homeDir(), tmpDir()}) {
        if (!QDir().mkpath(dir)) {
            m_error = QStringLiteral("cannot create %1").arg(dir);
            return;
        }
    }
    m_port = FreeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free loopback port");
        return;
    }
    // Must be set before dataDir() is used anywhere, since dataDir() is built from it.
    if (styleConfig.contains(QStringLiteral("AppName_en")))
        m_appNameEn = styleConfig.value(QStringLiteral("AppName_en")).toString();
    {
        QSettings ini(programDir() + QStringLiteral("/StyleConfig.ini"), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        // Written before the caller's keys, so a "NetworkUrl" entry in styleConfig overrides it.
        ini.setValue(QStringLiteral("Config/NetworkUrl"), url().toString());
        for (auto it = styleConfig.cbegin(); it != styleConfig.cend(); ++it) {
            // A key such as "AppName_en" becomes "Config/AppName_en"; "Other/Key" is written as
            // given.
            const QString key = it.key().contains(QLatin1Char('/')) ? it.key() : QStringLiteral("Config/") + it.key();
            ini.setValue(key, it.value());
        }
        ini.sync();
        // sync() flushes the file now, so status() reports whether the write actually succeeded.
        if (ini.status() != QSettings::NoError) {
            m_error = QStringLiteral("cannot write StyleConfig.ini");
            return;
        }
    }
    for (const char* name : {"korvane", "korvane-cli", "korvane-qt", "korvane-qt-test"}) {
        // placeBinary sets m_error itself.
        if (!placeBinary(QString::fromLatin1(name)))
            return;
    }
    m_valid = true;
}

std::unique_ptr<DevNodeFixture> DevNodeFixture::withOwnNodeName(const QString& tag, QVariantMap styleConfig)
{
    // arg(value, 8, 16, '0') pads the random number to eight hex digits: tag "x" and value 0x1a2b
    // give "korvanex00001a2b".
    const QString name =
        QStringLiteral("korvane%1%2").arg(tag).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // Becomes Config/KorvaneName in StyleConfig.ini.
    styleConfig.insert(QStringLiteral("KorvaneName"), name);
    auto fx = std::make_unique<DevNodeFixture>(styleConfig);
    // An invalid fixture is returned rather than null so the caller can still read errorString().
    if (!fx->m_valid)
        return fx;
    fx->m_nodeName = name;
    // Places "<name>" and "<name>-cli" beside "korvane" and "korvane-cli": a hard link first, a
    // copy when linking fails.
    for (const QString& suffix : {QString(), QStringLiteral("-cli")}) {
        const QString from = fx->programDir() + QStringLiteral("/korvane") + suffix;
        const QString to = fx->programDir() + QLatin1Char('/') + name + suffix;
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 &&
            !QFile::copy(from, to)) {
            fx->m_error = QStringLiteral("cannot place %1").arg(to);
            fx->m_valid = false;
            return fx;
        }
        QFile::setPermissions(to, QFile::permissions(from));
    }
    return fx;
}

void DevNodeFixture::useHome() const
{
    // Changes only this process; children get HOME from environment() anyway.
    qputenv("HOME", QFile::encodeName(homeDir()));
}

DevNodeFixture::~DevNodeFixture()
{
    // A grace of 0 means the look-alikes are killed almost at once after the terminate request.
    for (const auto& process : m_lookAlikes)
        endProcess(process.get(), 0);
    // The wallet ends first, then the fixture's own node with 3 s of grace. After that, a node
    // found through the pid file is killed, and then anything else still running from the program
    // directory.
    stopWallet();
    if (m_node)
        endProcess(m_node.get(), 3000);
    killStrayNode();
    killProgramDirProcesses();
}

// A wallet killed while it was starting its node leaves a node whose pid file may not exist yet:
// end whatever still runs from this fixture's program directory.
void DevNodeFixture::killProgramDirProcesses()
{
    // The trailing '/' requires the program itself (argv[0]) to lie in this directory. The
    // look-alikes do not match: one runs from "elsewhere", and the shell's argv[0] is the shell's
    // own path.
    const QByteArray prefix = QFile::encodeName(programDir()) + '/';
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : pids) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // Entries in /proc that are not numbers are not processes; the test process itself is
        // skipped.
        if (!isPid || pid == QCoreApplication::applicationPid())
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(prefix))
            ::kill(pid_t(pid), SIGKILL);
    }
}

bool DevNodeFixture::startLookAlikeNodes()
{
    // Kept outside programDir(), so killProgramDirProcesses and nodePid's cmdline check do not
    // match these processes.
    const QString elsewhere = m_root.path() + QStringLiteral("/elsewhere");
    // Both are looked up on PATH; without either, no look-alike is started.
    const QString sleepPath = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    const QString shPath = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (sleepPath.isEmpty() || shPath.isEmpty()) {
        m_error = QStringLiteral("sleep or sh not found");
        return false;
    }
    const QString sleepAsNode = elsewhere + QLatin1Char('/') + m_nodeName;
    // An existing link from an earlier call is reused.
    if (!QDir().mkpath(elsewhere) || (!QFileInfo::exists(sleepAsNode) && !QFile::link(sleepPath, sleepAsNode))) {
        m_error = QStringLiteral("cannot place %1").arg(sleepAsNode);
        return false;
    }
    const QString nodePath = programDir() + QLatin1Char('/') + m_nodeName;
    // The shell's "$0" and positional parameters carry the node path and arguments, so its command
    // line names the node while the running program is sh.
    const QList<QStringList> commands{
        {sleepAsNode, QStringLiteral("600")},
        // `read` is built in: no child outlives the shell.
        {shPath, QStringLiteral("-c"), QStringLiteral("read line"), nodePath, QStringLiteral("-datadir"), dataDir()},
    };
    for (const QStringList& command : commands) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setWorkingDirectory(tmpDir());
        process->start(command.first(), command.mid(1));
        // A process that fails to start is destroyed here and not recorded.
        if (!process->waitForStarted(10000)) {
            m_error = QStringLiteral("cannot start %1: %2").arg(command.join(QLatin1Char(' ')), process->errorString());
            return false;
        }
        m_lookAlikes.push_back(std::move(process));
    }
    return true;
}

QList<qint64> DevNodeFixture::lookAlikePids() const
{
    QList<qint64> pids;
    for (const auto& process : m_lookAlikes) {
        // Finished look-alikes are left out, so the list can shrink over time.
        if (process->state() != QProcess::NotRunning)
            pids << process->processId();
    }
    return pids;
}

bool DevNodeFixture::placeBinary(const QString& name)
{
    const QString source = binDir() + QLatin1Char('/') + name;
    const QString target = programDir() + QLatin1Char('/') + name;
    // The binary must already be built into binDir().
    if (!QFile::exists(source)) {
        m_error = QStringLiteral("%1 is not built").arg(source);
        return false;
    }
    // A hard link is a real file in this directory, so the program reads the StyleConfig.ini
    // beside it; a copy where linking is impossible.
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Linking fails, for example, when the temporary directory is on another filesystem than the
    // build tree.
    if (!QFile::copy(source, target)) {
        m_error = QStringLiteral("cannot copy %1").arg(source);
        return false;
    }
    // Copies the executable bits, which the copy does not carry over.
    QFile::setPermissions(target, QFile::permissions(source));
    return true;
}

QString DevNodeFixture::programDir() const
{
    return m_root.path() + QStringLiteral("/program");
}

QString DevNodeFixture::homeDir() const
{
    return m_root.path() + QStringLiteral("/home");
}

QString DevNodeFixture::tmpDir() const
{
    return m_root.path() + QStringLiteral("/tmp");
}

QString DevNodeFixture::dataDir() const
{
    // With the default name this is homeDir()/.korvane-qt.
    return homeDir() + QStringLiteral("/.") + m_appNameEn;
}

QString DevNodeFixture::nodeLogPath() const
{
    return m_root.path() + QStringLiteral("/node.log");
}

QUrl DevNodeFixture::url() const
{
    return QUrl(QStringLiteral("http://%1:%2/").arg(m_host.toString()).arg(m_port));
}

bool DevNodeFixture::setAddress(const QHostAddress& host, quint16 port)
{
    // Host and port change even if writing the file then fails.
    m_host = host;
    m_port = port;
    // Only NetworkUrl is rewritten; other keys already in the file stay.
    QSettings ini(programDir() + QStringLiteral("/StyleConfig.ini"), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.setValue(QStringLiteral("Config/NetworkUrl"), url().toString());
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        m_error = QStringLiteral("cannot write StyleConfig.ini");
        return false;
    }
    return true;
}

QProcessEnvironment DevNodeFixture::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), homeDir());
    env.insert(QStringLiteral("TMPDIR"), tmpDir());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmpDir());
    // Lets the Qt wallet run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

bool DevNodeFixture::writeNodeSettings(const QVariantMap& settings)
{
    if (!QDir().mkpath(dataDir())) {
        m_error = QStringLiteral("cannot create %1").arg(dataDir());
        return false;
    }
    const QString path = dataDir() + QStringLiteral("/devnode.ini");
    // Removing the old file keeps keys from an earlier call from lingering in the new one.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Node"));
    // The default is written before the loop, so a caller's value replaces it.
    if (!settings.contains(QStringLiteral("KdfIterations")))
        ini.setValue(QStringLiteral("KdfIterations"), 1000);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        ini.setValue(it.key(), it.value());
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        m_error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool DevNodeFixture::startNode(const QVariantMap& settings, const QStringList& arguments, int timeoutMs)
{
    if (!m_valid)
        return false;
    // A node started by a wallet is not checked here, only the fixture's own process.
    if (m_node && m_node->state() != QProcess::NotRunning) {
        m_error = QStringLiteral("the node already runs");
        return false;
    }
    // Empty settings reuse an existing devnode.ini from an earlier start; a missing file is
    // written with only the defaults.
    if (!settings.isEmpty() || !QFile::exists(dataDir() + QStringLiteral("/devnode.ini"))) {
        if (!writeNodeSettings(settings))
            return false;
    }
    m_node = std::make_unique<QProcess>();
    m_node->setProcessEnvironment(environment());
    m_node->setWorkingDirectory(tmpDir());
    m_node->setStandardOutputFile(QProcess::nullDevice());
    // Appending keeps the log across restarts; waitForNode quotes the last 2000 bytes of it.
    m_node->setStandardErrorFile(nodeLogPath(), QIODevice::Append);
    // Under the path the wallet starts its node with, so a wallet started now finds it running.
    m_node->start(programDir() + QLatin1Char('/') + m_nodeName,
                  QStringList{QStringLiteral("-datadir"), dataDir()} + arguments);
    if (!m_node->waitForStarted(10000)) {
        m_error = QStringLiteral("the node did not start: %1").arg(m_node->errorString());
        return false;
    }
    return waitForNode(timeoutMs);
}

bool DevNodeFixture::waitForNode(int timeoutMs)
{
    auto logTail = [this] {
        QFile log(nodeLogPath());
        // right(2000) keeps the log's tail short enough to put in an error message.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000)) : QString();
    };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Korvane.Version serves as a liveness probe; each try may itself wait up to 2 s for an
        // answer.
        if (call(QStringLiteral("Korvane.Version"), QJsonValue(QJsonValue::Undefined), 1, 2000).ok())
            return true;
        // Waiting on the process (not sleeping) lets QProcess notice an exit without an event loop.
        if (m_node && !m_wallet && (m_node->state() == QProcess::NotRunning || m_node->waitForFinished(30))) {
            m_error = QStringLiteral("the node exited with %1: %2").arg(m_node->exitCode()).arg(logTail());
            return false;
        }
        if (m_wallet)
            QThread::msleep(30);
    }
    m_error = QStringLiteral("the node did not answer within %1 ms: %2").arg(timeoutMs).arg(logTail());
    return false;
}

bool DevNodeFixture::stopNode(int timeoutMs)
{
    // The client's result is ignored: the loop below judges by whether the process is gone, so the
    // whole call can take up to twice timeoutMs.
    runCli({QStringLiteral("close")}, timeoutMs);
    QElapsedTimer clock;
    clock.start();
    // isNodeRunning also covers a node a wallet started, which has no QProcess here, hence the
    // sleep in that case.
    while (isNodeRunning() && clock.elapsed() < timeoutMs) {
        if (m_node)
            m_node->waitForFinished(50);
        else
            QThread::msleep(50);
    }
    if (!isNodeRunning())
        return true;
    // A node that ignores close is killed, and false is still returned.
    killNode();
    m_error = QStringLiteral("the node did not stop on close");
    return false;
}

qint64 DevNodeFixture::nodePid() const
{
    if (m_node && m_node->state() != QProcess::NotRunning)
        return m_node->processId();
    QFile file(dataDir() + QStringLiteral("/devnode.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A missing, empty or garbled pid file yields 0, whose /proc entry does not exist, so 0 is
    // returned.
    const qint64 pid = file.readAll().trimmed().toLongLong();
    // Only a process started from this fixture's program directory.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // Guards against a stale pid file whose number now belongs to an unrelated process.
    if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().startsWith(QFile::encodeName(programDir())))
        return 0;
    return pid;
}

bool DevNodeFixture::isNodeRunning() const
{
    if (m_node && m_node->state() != QProcess::NotRunning)
        return true;
    return processAlive(nodePid());
}

void DevNodeFixture::killNode()
{
    if (m_node && m_node->state() != QProcess::NotRunning) {
        m_node->kill();
        m_node->waitForFinished(5000);
    }
    killStrayNode();
}

void DevNodeFixture::killStrayNode()
{
    // Reads the pid after the fixture's own QProcess has ended, so it comes from the pid file.
    const qint64 pid = nodePid();
    if (!processAlive(pid))
        return;
    ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    // Waits up to 5 s. A zombie still passes processAlive, so the loop ends early when
    // /proc/<pid>/stat shows state Z after the parenthesised command name.
    while (processAlive(pid) && clock.elapsed() < 5000) {
        // A child of a wallet that is gone is reaped by init; ours by QProcess.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
            break;
        QThread::msleep(20);
    }
}

bool DevNodeFixture::startWallet(const QStringList& arguments, const QProcessEnvironment& extraEnvironment)
{
    if (!m_valid)
        return false;
    QProcessEnvironment env = environment();
    // Extra variables override those from environment().
    for (const QString& key : extraEnvironment.keys())
        env.insert(key, extraEnvironment.value(key));
    m_wallet = std::make_unique<QProcess>();
    m_wallet->setProcessEnvironment(env);
    m_wallet->setWorkingDirectory(tmpDir());
    // The test build answers its own message boxes and prints them to standard error.
    m_wallet->start(programDir() + QStringLiteral("/korvane-qt-test"), arguments);
    if (!m_wallet->waitForStarted(10000)) {
        m_error = QStringLiteral("the wallet did not start: %1").arg(m_wallet->errorString());
        return false;
    }
    return true;
}

void DevNodeFixture::stopWallet()
{
    if (m_wallet)
        endProcess(m_wallet.get(), 5000);
}

void DevNodeFixture::endProcess(QProcess* process, int graceMs)
{
    if (process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    // When the grace time passes, the process is killed and waited on for up to 5 s more.
    if (!process->waitForFinished(graceMs)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

QJsonObject DevNodeFixture::firstAccount() const
{
    // Each missing level yields an empty value, and at(0) on an empty array is undefined, so no
    // account gives an empty object.
    return call(QStringLiteral("Korvane.GetAccounts"))
        .result.toObject()
        .value(QStringLiteral("wallets"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("acc"))
        .toObject();
}

QString DevNodeFixture::firstAccountAddress() const
{
    return firstAccount().value(QStringLiteral("addr")).toString();
}

DevNodeFixture::Reply DevNodeFixture::call(const QString& method, const QJsonValue& param, int id, int timeoutMs) const
{
    // Params are [] for an undefined param, else [param].
    QJsonObject request{{QStringLiteral("id"), id},
                        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                        {QStringLiteral("method"), method},
                        {QStringLiteral("params"), param.isUndefined() ? QJsonArray() : QJsonArray{param}}};
    return post(QJsonDocument(request).toJson(QJsonDocument::Compact), timeoutMs);
}

DevNodeFixture::Reply DevNodeFixture::post(const QByteArray& body, int timeoutMs) const
{
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(m_host, m_port);
    // The connect wait is capped at 3 s whatever timeoutMs is; a failed connect returns a reply
    // with transportOk false.
    if (!socket.waitForConnected(qMin(timeoutMs, 3000)))
        return reply;
    // Connection: close lets the loop below also end when the server closes the socket, for
    // answers without Content-Length.
    socket.write("POST / HTTP/1.1\r\nHost: " + m_host.toString().toLatin1() + ':' + QByteArray::number(m_port) +
                 "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // The wait is the time still left, at least 1 ms; a timeout with the socket still
        // connected just loops until the clock runs out.
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - clock.elapsed())))) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        data += socket.readAll();
        const int headerEnd = data.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            continue;
        const int lengthAt = data.toLower().indexOf("content-length:");
        if (lengthAt >= 0 && lengthAt < headerEnd) {
            const int lineEnd = data.indexOf("\r\n", lengthAt);
            // 15 is the length of "content-length:"; "Content-Length: 42" gives " 42", trimmed to
            // 42, and reading stops once the data reaches headerEnd + 4 + 42 bytes.
            const int length = data.mid(lengthAt + 15, lineEnd - lengthAt - 15).trimmed().toInt();
            if (data.size() >= headerEnd + 4 + length)
                break;
        }
    }
    data += socket.readAll();
    const int headerEnd = data.indexOf("\r\n\r\n");
    // Anything that is not an HTTP/1.x status line with a complete header leaves transportOk
    // false.
    if (!data.startsWith("HTTP/1.") || headerEnd < 0)
        return reply;
    reply.transportOk = true;
    // "HTTP/1.1 200 OK" has the status in characters 9 to 11, giving 200.
    reply.httpStatus = data.mid(9, 3).toInt();
    reply.body = data.mid(headerEnd + 4);
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    reply.id = answer.value(QStringLiteral("id"));
    reply.result = answer.value(QStringLiteral("result"));
    // toString() gives an empty string for null or any non-string error, which ok() reads as no
    // error.
    reply.error = answer.value(QStringLiteral("error")).toString();
    return reply;
}

DevNodeFixture::CliResult DevNodeFixture::runCli(const QStringList& arguments, int timeoutMs) const
{
    CliResult result;
    QProcess cli;
    cli.setProcessEnvironment(environment());
    cli.start(programDir() + QStringLiteral("/korvane-cli"), arguments);
    // On a failed start or a timeout the client is killed and the result keeps exitCode -1 with
    // empty output.
    if (!cli.waitForStarted(10000) || !cli.waitForFinished(timeoutMs)) {
        cli.kill();
        cli.waitForFinished(3000);
        return result;
    }
    // A crash reports -1 rather than the meaningless exit code.
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = cli.readAllStandardOutput();
    result.err = cli.readAllStandardError();
    return result;
}

bool DevNodeFixture::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before any wait, so one that already holds returns at once even
    // with timeoutMs 0.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Events are processed for up to 20 ms and the thread then sleeps 20 ms, so each round
        // takes at least 20 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

QString TransferNote(const QJsonObject& txDetail)
{
    // Each missing level gives an empty value, so any non-transfer detail yields an empty note.
    return txDetail.value("tx")
        .toObject()
        .value("payload")
        .toObject()
        .value("Value")
        .toObject()
        .value("Transfer")
        .toObject()
        .value("note")
        .toString();
}
