// The wallet's heap while it polls: heap in use (mallinfo2: arena and mmapped blocks) once the
// main window shows the node's version and has settled, then every minute of polling and at the
// end, with the development node making a block every 500 ms; and the wallet's CPU time per
// minute over the polling.
//
//   bench_pollheap [minutes]     (10 by default)
//
// The parent lays out a development node's program directory and runs this same binary as a
// child (--child minutes), which builds exactly what main() builds (WalletStartup).
#include "benchwallet.h"
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "mainwindow/mainui.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kSettleMs = 10000;

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double cpuSeconds()
{
    return double(ownCpuNs()) / 1e9;
}

// Waits for the main window with the node's version, lets it settle, then reports the heap every
// minute of polling.
int measurePolling(QApplication& app, int minutes)
{
    double startHeap = 0;
    double startCpu = 0;
    int minute = 0;
    QTimer perMinute;
    perMinute.setInterval(60000);
    QObject::connect(&perMinute, &QTimer::timeout, [&] {
        ++minute;
        std::printf("after %3d min: heap in use %8.2f MB (%+.2f MB)\n", minute, heapMb(), heapMb() - startHeap);
        std::fflush(stdout);
        if (minute < minutes)
            return;
        const double cpu = cpuSeconds() - startCpu;
        std::printf("heap growth over %d min of polling: %+.2f MB (goal: under 1 MB)\n", minutes,
                    heapMb() - startHeap);
        std::printf("CPU time per minute while polling: %.2f s\n", cpu / minutes);
        app.quit();
    });

    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!g_lpMainUI || !g_lpMainUI->isVisible() || g_strVersion.isEmpty() ||
            !g_lpMainUI->windowTitle().contains(g_strVersion))
            return;
        watch.stop();
        QTimer::singleShot(kSettleMs, [&] {
            startHeap = heapMb();
            startCpu = cpuSeconds();
            std::printf("main window shown and settled: heap in use %8.2f MB\n", startHeap);
            std::fflush(stdout);
            perMinute.start();
        });
    });
    watch.start();
    return app.exec();
}

int childMain(int argc, char** argv, int minutes)
{
    return runWalletAsMainDoes(argc, argv, [minutes](QApplication& app) { return measurePolling(app, minutes); });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv, qMax(1, atoi(argv[2])));

    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? qMax(1, atoi(argv[1])) : 10;

    DevNodeFixture fx;
    if (!fx.isValid() || !fx.writeNodeSettings({{"HasSeed", true},
                                                {"Passphrase", "password1"},
                                                {"SyncSeconds", 0},
                                                {"BlockIntervalMs", 500},
                                                {"Accounts", 3},
                                                {"Balance", 500000000000LL},
                                                {"History", 40}})) {
        std::fprintf(stderr, "development node: %s\n", qPrintable(fx.errorString()));
        return 1;
    }

    QProcess child;
    QProcessEnvironment env = fx.environment();
    env.insert(QStringLiteral("KORVANE_BENCH_PROGRAM_DIR"), fx.programDir());
    // The platform the caller chose (xcb under a display, say), offscreen otherwise.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(minutes)});
    if (!child.waitForFinished((minutes * 60 + 180) * 1000)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "the wallet did not finish\n");
        return 1;
    }
    return child.exitCode();
}
