#include "nodeprocess.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace {

QStringList ReadCommandLine(const QString& procDir)
{
    QFile file(procDir + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    if (data.endsWith('\0'))
        data.chop(1);
    if (data.isEmpty())
        return {};
    QStringList argv;
    for (const QByteArray& word : data.split('\0'))
        argv << QFile::decodeName(word);
    return argv;
}

std::optional<uint> ReadRealUid(const QString& procDir)
{
    QFile file(procDir + QStringLiteral("/status"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Files under /proc have no size, so atEnd() holds before the first read: read it whole.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        bool ok = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        return ok ? std::optional<uint>(uid) : std::nullopt;
    }
    return std::nullopt;
}

QString ReadWorkingDirectory(const QString& procDir)
{
    return QFile::symLinkTarget(procDir + QStringLiteral("/cwd"));
}

// Calls visit(pid, procDir, uid) for each process still there when its owner is read; a visit
// that returns false ends the walk.
template <typename Visit> void ForEachProcess(Visit visit)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString procDir = QStringLiteral("/proc/") + entry;
        const std::optional<uint> uid = ReadRealUid(procDir);
        if (!uid)
            continue; // ended meanwhile
        if (!visit(pid, procDir, *uid))
            return;
    }
}

// The inodes of the listening TCP sockets on the port, from one of the kernel's tables
// ("sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...").
QStringList ListeningSocketInodes(const QString& table, quint16 port)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList inodes;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 10 || fields[3] != "0A") // 0A: listening
            continue;
        bool portOk = false;
        const uint localPort = fields[1].mid(fields[1].lastIndexOf(':') + 1).toUInt(&portOk, 16);
        if (portOk && localPort == port)
            inodes << QString::fromLatin1(fields[9]);
    }
    return inodes;
}

} // namespace

std::optional<ProcessStat> ReadProcessStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may itself hold blanks and parentheses.
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    // From the state (the third field) on; the start time is the 22nd field.
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 startTime = fields[19].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcessStat{fields[0].at(0), startTime};
}

QString NodeDataDir(const ProcessEntry& process)
{
    QString dir;
    for (int i = 1; i < process.argv.size() && dir.isEmpty(); ++i) {
        const QString& word = process.argv[i];
        if (word == QLatin1String("-datadir")) {
            if (i + 1 >= process.argv.size())
                return {};
            dir = process.argv[i + 1];
            if (dir.isEmpty())
                return {};
        } else if (word.startsWith(QLatin1String("-datadir="))) {
            dir = word.mid(9);
            if (dir.isEmpty())
                return {};
        }
    }
    if (dir.isEmpty())
        return {};
    if (QDir::isRelativePath(dir)) {
        // Relative to the node's own working directory, not the wallet's.
        if (process.cwd.isEmpty())
            return {};
        dir = QDir(process.cwd).filePath(dir);
    }
    return QDir::cleanPath(dir);
}

bool IsSameDirectory(const QString& a, const QString& b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    const QString canonicalA = infoA.canonicalFilePath();
    const QString canonicalB = infoB.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(infoA.absoluteFilePath()) == QDir::cleanPath(infoB.absoluteFilePath());
}

bool IsWalletNodeProcess(const ProcessEntry& process, const QString& nodePath, const QString& dataDir, uint uid)
{
    if (process.uid != uid || process.argv.isEmpty() || process.argv.first() != nodePath)
        return false;
    // Another wallet's node (another HOME) runs the same program: only the data directory tells.
    const QString nodeDataDir = NodeDataDir(process);
    return !nodeDataDir.isEmpty() && IsSameDirectory(nodeDataDir, dataDir);
}

QVector<ProcessEntry> RunningProcesses()
{
    QVector<ProcessEntry> processes;
    ForEachProcess([&processes](qint64 pid, const QString& procDir, uint uid) {
        processes.append({pid, uid, ReadCommandLine(procDir), ReadWorkingDirectory(procDir)});
        return true;
    });
    return processes;
}

bool FindWalletNodeProcess()
{
    const QString nodePath = CStyleConfig::GetInstance()->m_strKorvanePath;
    const QString dataDir = GetDefaultDataDir();
    const uint uid = ::getuid();
    const QVector<ProcessEntry> processes = RunningProcesses();
    return std::any_of(processes.cbegin(), processes.cend(), [&](const ProcessEntry& process) {
        return IsWalletNodeProcess(process, nodePath, dataDir, uid);
    });
}

PortListener ListeningProcess(quint16 port, uint uid)
{
    PortListener listener;
    const QStringList inodes = ListeningSocketInodes(QStringLiteral("/proc/net/tcp"), port) +
                               ListeningSocketInodes(QStringLiteral("/proc/net/tcp6"), port);
    if (inodes.isEmpty())
        return listener;
    listener.listening = true;
    QStringList sockets;
    for (const QString& inode : inodes)
        sockets << QStringLiteral("socket:[%1]").arg(inode);
    ForEachProcess([&](qint64 pid, const QString& procDir, uint owner) {
        // Another user's process is not named, even where it could be read (as root).
        if (owner != uid)
            return true;
        const QDir fds(procDir + QStringLiteral("/fd"));
        const QStringList fdNames = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fdNames) {
            // The link's own text ("socket:[…]"), read without resolving it as a path.
            const QByteArray target = QFile::encodeName(fds.filePath(fd));
            char buffer[64];
            const ssize_t length = ::readlink(target.constData(), buffer, sizeof buffer);
            if (length > 0 && sockets.contains(QString::fromLatin1(buffer, int(length)))) {
                listener.process = ProcessEntry{pid, owner, ReadCommandLine(procDir), ReadWorkingDirectory(procDir)};
                return false;
            }
        }
        return true;
    });
    return listener;
}
