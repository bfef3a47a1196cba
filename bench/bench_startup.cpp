// Start-up and idle figures of the wallet beside a bare Qt window built by the same build:
//  - time from the process start to the first window shown, and (wallet) to the main window
//    showing the node's version;
//  - resident memory after the idle time (30 s by default);
//  - the process's own CPU time per minute while synced and idle (measured over 60 s);
//  - for the wallet, its node's memory and CPU time too, and the sums.
//
//   bench_startup [idle seconds] [cpu seconds] [offscreen]
//
// KORVANE_BENCH_WRAP runs the wallet child under a wrapper, e.g.
//   KORVANE_BENCH_WRAP="valgrind --tool=callgrind --instr-atstart=no" bench_startup 5 60 offscreen
// callgrind then counts only the measured idle window; the child also prints how many replies
// and status-bar cycles (GetPeerInfo replies) fell into it, to set the counts per cycle.
//
// The parent lays out a development node's program directory, runs this same binary as a child
// (--child wallet, --child bare) on Qt's offscreen platform and on xcb (the display it was given,
// or a virtual X server of its own) and prints both sets of figures and their ratios per
// platform. The wallet child builds exactly what main() builds (the GL integration choice and
// WalletStartup); its node is the development node, already holding a wallet, in sync at once.
#include "benchwallet.h"
#include "devnodefixture.h"
#include "xvfbserver.h"
#include "connector/methodmap.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWindow>

// From the valgrind package; without it the idle window is simply not marked for callgrind.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(what)
#endif

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

qint64 rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The development node the wallet started, found through its pid file.
qint64 nodePid()
{
    QFile file(qEnvironmentVariable("KORVANE_BENCH_NODE_PID_FILE"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

qint64 processRssKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 processCpuNs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    // Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return ticks * 1000000000LL / sysconf(_SC_CLK_TCK);
}

void report(const char* key, qint64 value)
{
    std::printf("%s %lld\n", key, static_cast<long long>(value));
    std::fflush(stdout);
}

bool anyWindowExposed()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isExposed())
            return true;
    return false;
}

// Watches for the first exposed window and, for the wallet, the main window with the version,
// then idles and measures memory and CPU time.
int runChild(QApplication& app, bool wallet, int idleSeconds, int cpuSeconds)
{
    bool firstSeen = false;
    bool mainSeen = !wallet;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!firstSeen && anyWindowExposed()) {
            firstSeen = true;
            report("first_window_ns", monotonicNs());
        }
        if (!mainSeen && g_lpMainUI && g_lpMainUI->isVisible() && !g_strVersion.isEmpty() &&
            g_lpMainUI->windowTitle().contains(g_strVersion)) {
            mainSeen = true;
            report("main_window_ns", monotonicNs());
        }
        if (firstSeen && mainSeen) {
            watch.stop();
            QTimer::singleShot(idleSeconds * 1000, [&] {
                report("rss_kb", rssKb());
                const qint64 node = wallet ? nodePid() : 0;
                if (node > 0)
                    report("node_rss_kb", processRssKb(node));
                static int replies = 0;
                static int cycles = 0;
                if (wallet && g_lpaccessManager)
                    QObject::connect(g_lpaccessManager, &QNetworkAccessManager::finished, [](QNetworkReply* reply) {
                        ++replies;
                        if (reply->property("korvaneRequestId").toInt() == ID_GetPeerInfo)
                            ++cycles;
                    });
                CALLGRIND_START_INSTRUMENTATION;
                CALLGRIND_ZERO_STATS;
                const qint64 cpuStart = ownCpuNs();
                const qint64 nodeCpuStart = node > 0 ? processCpuNs(node) : -1;
                QTimer::singleShot(cpuSeconds * 1000, [&, cpuStart, node, nodeCpuStart] {
                    CALLGRIND_DUMP_STATS_AT("idle window");
                    CALLGRIND_STOP_INSTRUMENTATION;
                    report("cpu_ns_per_min", (ownCpuNs() - cpuStart) * 60 / qMax(1, cpuSeconds));
                    report("replies", replies);
                    report("poll_cycles", cycles);
                    if (nodeCpuStart >= 0)
                        report("node_cpu_ns_per_min", (processCpuNs(node) - nodeCpuStart) * 60 / qMax(1, cpuSeconds));
                    app.quit();
                });
            });
        }
    });
    watch.start();
    return app.exec();
}

int childMain(int argc, char** argv, bool wallet, int idleSeconds, int cpuSeconds)
{
    if (!wallet) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        auto* table = new QTableWidget(15, 5, &window);
        window.setCentralWidget(table);
        window.resize(1000, 700);
        window.show();
        return runChild(app, false, idleSeconds, cpuSeconds);
    }

    return runWalletAsMainDoes(argc, argv,
                               [&](QApplication& app) { return runChild(app, true, idleSeconds, cpuSeconds); });
}

struct Figures
{
    double firstWindowMs = -1;
    double mainWindowMs = -1;
    double rssMb = -1;
    double cpuMsPerMin = -1;
    double nodeRssMb = -1;
    double nodeCpuMsPerMin = -1;
    int replies = -1;
    int pollCycles = -1;
};

// display: empty for the offscreen platform, else xcb on that display.
bool runMode(const DevNodeFixture& fx, const QString& mode, const QString& display, int idleSeconds,
             int cpuSeconds, Figures* figures)
{
    QProcess child;
    QProcessEnvironment env = fx.environment();
    env.insert(QStringLiteral("KORVANE_BENCH_PROGRAM_DIR"), fx.programDir());
    env.insert(QStringLiteral("KORVANE_BENCH_NODE_PID_FILE"), fx.dataDir() + QStringLiteral("/devnode.pid"));
    if (!display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 start = monotonicNs();
    QStringList arguments{QCoreApplication::applicationFilePath(), QStringLiteral("--child"), mode,
                          QString::number(idleSeconds), QString::number(cpuSeconds)};
    const QString wrap = qEnvironmentVariable("KORVANE_BENCH_WRAP");
    if (mode == QLatin1String("wallet") && !wrap.isEmpty())
        arguments = wrap.split(QLatin1Char(' '), Qt::SkipEmptyParts) + arguments;
    child.start(arguments.takeFirst(), arguments);
    // A wrapper such as valgrind slows the start many times over.
    if (!child.waitForFinished((idleSeconds + cpuSeconds + (wrap.isEmpty() ? 120 : 600)) * 1000)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "%s: did not finish\n", qPrintable(mode));
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const qint64 value = parts.at(1).toLongLong();
        if (parts.at(0) == "first_window_ns")
            figures->firstWindowMs = (value - start) / 1e6;
        else if (parts.at(0) == "main_window_ns")
            figures->mainWindowMs = (value - start) / 1e6;
        else if (parts.at(0) == "rss_kb")
            figures->rssMb = value / 1024.0;
        else if (parts.at(0) == "cpu_ns_per_min")
            figures->cpuMsPerMin = value / 1e6;
        else if (parts.at(0) == "node_rss_kb")
            figures->nodeRssMb = value / 1024.0;
        else if (parts.at(0) == "node_cpu_ns_per_min")
            figures->nodeCpuMsPerMin = value / 1e6;
        else if (parts.at(0) == "replies")
            figures->replies = int(value);
        else if (parts.at(0) == "poll_cycles")
            figures->pollCycles = int(value);
    }
    return figures->firstWindowMs >= 0 && figures->rssMb >= 0 && figures->cpuMsPerMin >= 0;
}

void printRow(const char* what, double wallet, double bare, const char* unit)
{
    if (bare > 0)
        std::printf("%-34s %10.1f %10.1f  %s   x%.2f\n", what, wallet, bare, unit, wallet / bare);
    else
        std::printf("%-34s %10.1f %10s  %s\n", what, wallet, "-", unit);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv, qstrcmp(argv[2], "wallet") == 0, atoi(argv[3]), atoi(argv[4]));

    QCoreApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? atoi(argv[1]) : 30;
    const int cpuSeconds = argc > 2 ? atoi(argv[2]) : 60;

    DevNodeFixture fx;
    if (!fx.isValid() || !fx.writeNodeSettings({{"HasSeed", true},
                                                {"Passphrase", "password1"},
                                                {"SyncSeconds", 0},
                                                {"Accounts", 3},
                                                {"Balance", 500000000000LL},
                                                {"History", 40}})) {
        std::fprintf(stderr, "development node: %s\n", qPrintable(fx.errorString()));
        return 1;
    }

    // Offscreen loads no GL at all; xcb is where a GL integration would be loaded.
    const bool offscreenOnly = argc > 3 && qstrcmp(argv[3], "offscreen") == 0;
    XvfbServer xvfb;
    QString display = offscreenOnly ? QString() : qEnvironmentVariable("DISPLAY");
    QString displayNote;
    if (display.isEmpty() && !offscreenOnly) {
        if (xvfb.start())
            display = xvfb.display();
        else
            displayNote = xvfb.errorString();
    }
    // An empty display stands for the offscreen platform.
    QStringList displays{QString()};
    if (!display.isEmpty())
        displays << display;
    for (const QString& platformDisplay : qAsConst(displays)) {
        const QString platform = platformDisplay.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb");
        Figures wallet;
        Figures bare;
        if (!runMode(fx, QStringLiteral("wallet"), platformDisplay, idleSeconds, cpuSeconds, &wallet) ||
            !runMode(fx, QStringLiteral("bare"), platformDisplay, idleSeconds, cpuSeconds, &bare)) {
            std::fprintf(stderr, "a child run failed on %s\n", qPrintable(platform));
            return 1;
        }
        std::printf("\n%-34s %10s %10s   (%s%s%s)\n", "", "wallet", "bare Qt", qPrintable(platform),
                    platformDisplay.isEmpty() ? "" : " on ", qPrintable(platformDisplay));
        printRow("first window shown", wallet.firstWindowMs, bare.firstWindowMs, "ms");
        printRow("main window with node version", wallet.mainWindowMs, bare.firstWindowMs, "ms");
        printRow(qPrintable(QStringLiteral("RSS after %1 s idle").arg(idleSeconds)), wallet.rssMb, bare.rssMb, "MB");
        printRow("CPU time per minute, idle", wallet.cpuMsPerMin, bare.cpuMsPerMin, "ms");
        printRow("node's RSS", wallet.nodeRssMb, -1, "MB");
        printRow("node's CPU time per minute, idle", wallet.nodeCpuMsPerMin, -1, "ms");
        printRow("RSS, wallet and node", wallet.rssMb + wallet.nodeRssMb, bare.rssMb, "MB");
        printRow("CPU per minute, wallet and node", wallet.cpuMsPerMin + wallet.nodeCpuMsPerMin, bare.cpuMsPerMin,
                 "ms");
        std::printf("%-34s %10d %10s\n", "replies in the CPU window", wallet.replies, "-");
        std::printf("%-34s %10d %10s\n", "status-bar cycles in the window", wallet.pollCycles, "-");
    }
    if (display.isEmpty() && !offscreenOnly)
        std::printf("\nxcb: not measured: %s\n", qPrintable(displayNote));
    std::printf("\ngoals: main window <= 1.5x the bare window's, wallet's RSS below the bare window's, "
                "idle CPU <= 500 ms per minute\n");
    return 0;
}
