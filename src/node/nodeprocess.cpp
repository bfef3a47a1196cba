#include "nodeprocess.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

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

// An IPv4-mapped IPv6 address (::ffff:a.b.c.d) as its IPv4 address; any other as it is.
QHostAddress Unmapped(const QHostAddress& address)
{
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return address;
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    static const quint8 mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(bytes.c, mappedPrefix, sizeof mappedPrefix) != 0)
        return address;
    return QHostAddress(qFromBigEndian<quint32>(bytes.c + 12));
}

// The address of a table's local address: 8 hex digits (IPv4) or 32 (IPv6), each group of 8 one
// 32-bit word of the address's bytes as the kernel holds them, printed in this machine's order.
std::optional<QHostAddress> TableAddress(const QByteArray& hex)
{
    if (hex.size() != 8 && hex.size() != 32)
        return std::nullopt;
    quint8 bytes[16] = {};
    for (int word = 0; word < hex.size() / 8; ++word) {
        bool ok = false;
        const quint32 value = hex.mid(word * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        std::memcpy(bytes + word * 4, &value, sizeof value);
    }
    if (hex.size() == 8)
        return QHostAddress(qFromBigEndian<quint32>(bytes));
    return QHostAddress(bytes);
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

QList<QHostAddress> NodeHostAddresses(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
    const QHostAddress address(host);
    if (address.isNull())
        return {};
    return {Unmapped(address)};
}

bool ListenerTakes(const QByteArray& localAddress, const QList<QHostAddress>& addresses, quint16 port)
{
    const int colon = localAddress.indexOf(':');
    if (colon < 0)
        return false;
    bool portOk = false;
    const uint localPort = localAddress.mid(colon + 1).toUInt(&portOk, 16);
    const std::optional<QHostAddress> parsed = TableAddress(localAddress.left(colon));
    if (!portOk || localPort != port || !parsed)
        return false;
    const QHostAddress bound = Unmapped(*parsed);
    // A socket on the IPv6 wildcard takes IPv4 connections too unless it is IPv6 only, which
    // the table does not tell: it is taken to.
    if (bound == QHostAddress(QHostAddress::AnyIPv6))
        return !addresses.isEmpty();
    const bool ipv4Wildcard = bound == QHostAddress(QHostAddress::AnyIPv4);
    return std::any_of(addresses.cbegin(), addresses.cend(), [&](const QHostAddress& address) {
        const QHostAddress wanted = Unmapped(address);
        if (ipv4Wildcard)
            return wanted.protocol() == QAbstractSocket::IPv4Protocol;
        return wanted == bound;
    });
}

QStringList ListeningSocketInodes(const QByteArray& table, const QList<QHostAddress>& addresses, quint16 port)
{
    // "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ..."
    QStringList inodes;
    const QList<QByteArray> lines = table.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 10 || fields[3] != "0A") // 0A: listening
            continue;
        if (ListenerTakes(fields[1], addresses, port))
            inodes << QString::fromLatin1(fields[9]);
    }
    return inodes;
}

PortListener ListeningProcess(const QList<QHostAddress>& addresses, quint16 port, uint uid)
{
    PortListener listener;
    QStringList inodes;
    for (const QString& path : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile table(path);
        if (table.open(QIODevice::ReadOnly))
            inodes += ListeningSocketInodes(table.readAll(), addresses, port);
    }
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
