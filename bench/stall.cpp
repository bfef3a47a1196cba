// The longest single stall of the event loop while the status bar polls the development node.
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "mainwindow/statusbarui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Runs the event loop for `seconds` with a 1 ms precise timer and records the gap between
// consecutive ticks, so a gap well above 1 ms is time the loop spent elsewhere. Returns 1 when the
// node cannot start, 2 when any gap exceeds 50 ms, otherwise 0.
int benchStatusBarStall(int seconds)
{
    DevNodeFixture node;
    // Catching up for half the run, so both the progress view and the up-to-date view are drawn.
    if (!node.isValid() || !node.startNode({{"HasSeed", true},
                                            {"Passphrase", "password1"},
                                            {"SyncSeconds", qMax(1, seconds / 2)},
                                            {"Accounts", 3},
                                            {"Balance", 100000000000LL},
                                            {"Unlock", "full"},
                                            {"Tickets", 1},
                                            {"BlockIntervalMs", 1000}})) {
        std::fprintf(stderr, "development node: %s\n", qPrintable(node.errorString()));
        return 1;
    }
    g_lpaccessManager = new QNetworkAccessManager;
    CStyleConfig::GetInstance()->m_strNetworkUrl = node.url().toString();

    auto* bar = new StatusBarUI(nullptr);
    bar->show();

    QVector<qint64> gaps;
    QVector<QPair<qint64, qint64>> stalls; // (when, how long) of every stall over 50 ms
    QElapsedTimer clock;
    clock.start();
    // Starts at zero, so the first gap runs from clock.start() to the first tick.
    qint64 last = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps << now - last;
        // 50000000 ns is 50 ms; each such gap is kept with its start time for the listing printed
        // at the end.
        if (now - last > 50000000)
            stalls.append({last, now - last});
        last = now;
    });
    ticker.start();
    // Quitting ends exec() after `seconds`; the ticker is stopped only once the loop has returned.
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    ticker.stop();

    // Read before the bar is deleted.
    const bool synced = bar->inSync();
    const int height = bar->latestHeight();
    delete bar;
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;

    std::sort(gaps.begin(), gaps.end());
    const auto ms = [](qint64 ns) { return ns / 1e6; };
    // After sorting, gaps.last() is the longest gap and index size * 0.999 the 99.9th percentile:
    // with 10000 gaps that is gaps[9990].
    const int over = int(std::count_if(gaps.begin(), gaps.end(), [](qint64 g) { return g > 50000000; }));
    std::printf("status bar polling %d s: %d event-loop turns, longest stall %.2f ms, 99.9%% %.2f ms, "
                "%d stalls over 50 ms; in sync at the end: %s, height %d\n",
                seconds, int(gaps.size()), ms(gaps.last()), ms(gaps[int(gaps.size() * 0.999)]), over,
                synced ? "yes" : "no", height);
    for (const auto& stall : stalls)
        std::printf("  stall of %.2f ms at %.3f s\n", ms(stall.second), stall.first / 1e9);
    return over == 0 ? 0 : 2;
}
