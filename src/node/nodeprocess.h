#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// What the node manager reads about processes and listening sockets, from /proc.

// A process as the system lists it.
struct ProcessEntry
{
    qint64 pid = 0;
    uint uid = 0;     // the real user
    QStringList argv; // the command line, word by word; empty for a kernel thread or a zombie
    QString cwd;      // its working directory; empty where it cannot be read (another user's)
};

// A process's state letter and start time, from /proc/<pid>/stat.
struct ProcessStat
{
    char state = 0;        // R, S, D, T, Z (zombie), X (dead) ...
    quint64 startTime = 0; // clock ticks after boot; tells a process from a later one with its pid
};
// None when the process is gone.
std::optional<ProcessStat> ReadProcessStat(qint64 pid);

// The data directory a node's command names ("-datadir DIR" or "-datadir=DIR", the first one),
// made absolute against the process's working directory. Empty when it names none, or names a
// relative one and the working directory is unknown.
QString NodeDataDir(const ProcessEntry& process);

// Whether two paths name one directory: their canonical paths where both exist, else their
// cleaned absolute paths.
bool IsSameDirectory(const QString& a, const QString& b);

// Whether a process the wallet did not start is its node all the same: it runs as the user uid,
// its command's first word is exactly nodePath, the path the wallet starts its node with, and it
// names dataDir as its data directory. A command line that only names the node (a build, an
// editor, the client, a debugger), another user's node, a node run from another folder, the same
// program under a link of another name and a node that serves another data directory (another
// wallet's) are not the wallet's node.
bool IsWalletNodeProcess(const ProcessEntry& process, const QString& nodePath, const QString& dataDir, uint uid);

// The processes of the system, read from /proc; one that ends while it is read is left out.
QVector<ProcessEntry> RunningProcesses();

// Whether a node of this wallet that it did not start runs: IsWalletNodeProcess for the node
// program of the configuration, the data directory and the user of this process.
bool FindWalletNodeProcess();

// The addresses a node address's host stands for: "localhost" both loopback addresses, an address
// itself. A name is not looked up: none.
QList<QHostAddress> NodeHostAddresses(const QString& host);

// Whether a listening socket whose local address is localAddress, as /proc/net/tcp and tcp6 write
// it ("0100007F:1F90": the address in the kernel's byte order, the port), takes connections to one
// of addresses at port: bound to that very address (an IPv4-mapped IPv6 one counts as its IPv4
// address), to the IPv4 wildcard for an IPv4 address, or to the IPv6 wildcard, which may take both.
bool ListenerTakes(const QByteArray& localAddress, const QList<QHostAddress>& addresses, quint16 port);

// The inodes of the listening sockets of one of those tables that take connections to addresses
// at port.
QStringList ListeningSocketInodes(const QByteArray& table, const QList<QHostAddress>& addresses, quint16 port);

// Who listens at an address of this machine, from /proc.
struct PortListener
{
    bool listening = false;
    // The listening process when it is the user's own; another user's is never named.
    std::optional<ProcessEntry> process;
};
PortListener ListeningProcess(const QList<QHostAddress>& addresses, quint16 port, uint uid);
