// korvane: the development node. Listens first, then opens its data directory.
#include "devnode.h"
#include "devsettings.h"
#include "httpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace devnode;

namespace {

// Self-pipe: the signal handler writes to element 1, and the event loop watches element 0.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // The handler only calls write(), since it may interrupt any code; the byte's value is never
    // read.
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

void usage(const QString& problem)
{
    fprintf(stderr, "korvane: %s\nusage: korvane [-fixtime] -datadir DIR [\" -waitpid=true\"]\n",
            qUtf8Printable(problem));
}

void printError(const QString& text)
{
    fprintf(stderr, "korvane: %s\n", qUtf8Printable(text));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    bool fixTime = false;
    bool waitPid = false;
    QString dataDir;
    const QStringList args = app.arguments().mid(1);
    // Each flag is accepted once; a repeat falls through to the unknown-argument error and exit
    // code 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("-fixtime") && !fixTime) {
            fixTime = true;
        } else if (a == QLatin1String(" -waitpid=true") && !waitPid) {
            waitPid = true; // the wallet passes it on a first start; nothing to wait for here
        } else if (a == QLatin1String("-datadir") && dataDir.isEmpty()) {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
                usage(QStringLiteral("-datadir needs a directory"));
                return 2;
            }
            dataDir = args.at(++i);
        } else {
            usage(QStringLiteral("unknown argument \"%1\"").arg(a));
            return 2;
        }
    }
    if (dataDir.isEmpty()) {
        usage(QStringLiteral("-datadir is required"));
        return 2;
    }

    // The wallet's first requests come right after the start: listen before anything slow.
    const ProgramConfig config = ProgramConfig::load(QCoreApplication::applicationDirPath());
    const QUrl& url = config.networkUrl;
    QHostAddress address;
    // localhost is mapped by hand because QHostAddress does not resolve host names.
    if (url.host() == QLatin1String("localhost"))
        address = QHostAddress::LocalHost;
    else
        address = QHostAddress(url.host());
    // Requires the http scheme, a literal address and an explicit port; a URL without a port gives
    // port() -1 and fails here.
    if (url.scheme() != QLatin1String("http") || address.isNull() || url.port() <= 0) {
        printError(QStringLiteral("NetworkUrl \"%1\" is not http://ADDRESS:PORT/").arg(url.toString()));
        return 1;
    }
    // A non-loopback address is allowed only when the program config sets allowRemote.
    if (!address.isLoopback() && !config.allowRemote) {
        printError(QStringLiteral("refusing to listen on %1: not a loopback address (set DevNode/AllowRemote=true "
                                  "in StyleConfig.ini to allow it)")
                       .arg(address.toString()));
        return 1;
    }
    HttpServer server;
    QString error;
    // The port is bound before the data directory is created or read, so a busy port is reported
    // before any data is touched.
    if (!server.listen(address, quint16(url.port()), &error)) {
        printError(QStringLiteral("cannot listen on %1: %2").arg(url.toString(), error));
        return 1;
    }

    if (!QDir().mkpath(dataDir)) {
        printError(QStringLiteral("cannot create the data directory %1").arg(dataDir));
        return 1;
    }
    QLockFile lock(dataDir + QStringLiteral("/devnode.lock"));
    lock.setStaleLockTime(0);
    // With a zero timeout tryLock returns at once, so a second node on the same directory exits
    // with code 1 instead of waiting.
    if (!lock.tryLock(0)) {
        printError(QStringLiteral("another node uses %1").arg(dataDir));
        return 1;
    }
    // NodeSettings reports failure through error rather than a return value, so the text is what
    // gets tested.
    const NodeSettings settings = NodeSettings::load(dataDir, &error);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    DevNode node(config, settings, fixTime);
    if (!node.open(dataDir, &error)) {
        printError(error);
        return 1;
    }
    // The request path is ignored; every POST body goes to the node.
    server.setHandler([&node](const QByteArray&, const QByteArray& body) { return node.handleHttp(body); });

    const QString pidPath = dataDir + QStringLiteral("/devnode.pid");
    {
        QFile pidFile(pidPath);
        // Writing the pid file is best effort; if it cannot be opened, the node still runs.
        if (pidFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            pidFile.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    }

    // SIGTERM and SIGINT end the node as cleanly as the close command.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        // Reading the pair quits the event loop, so a signal and the close command share the
        // shutdown path after exec(); if socketpair fails, no handlers are installed and the
        // signals keep their default action.
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        // SA_RESTART resumes system calls that the signal interrupted.
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }
    ::signal(SIGPIPE, SIG_IGN);

    // closeRequested quits the loop the same way a signal does.
    QObject::connect(&node, &DevNode::closeRequested, &app, [] { QCoreApplication::quit(); });
    node.start();
    fprintf(stderr, "korvane: listening on %s, data in %s\n", qUtf8Printable(url.toString()), qUtf8Printable(dataDir));
    const int rc = app.exec();
    // After exec() returns, for a signal or for the close command alike, the server is closed and
    // the pid file removed.
    server.close();
    QFile::remove(pidPath);
    fprintf(stderr, "korvane: stopped\n");
    return rc;
}
