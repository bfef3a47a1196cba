// Figures for the send page and the status bar:
//  1. GUI-thread time of WalletSendUI::UpdateWalletInfo with 10,000 accounts;
//  2. the longest single stall of the event loop while the status bar polls the development
//     node (60 s by default; the first argument gives other seconds).
#include "app/resources.h"

#include "mainwindow/walletsendui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>

namespace {

QVariantList makeAccounts(int count)
{
    QVariantList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QVariantMap acc{{QStringLiteral("addr"), QStringLiteral("1Account%1").arg(i, 26, 10, QLatin1Char('0'))},
                              {QStringLiteral("balance"), double((i * 7919) % 100000) * 100000000.0},
                              {QStringLiteral("frozen"), 0.0}};
        list.append(
            QVariantMap{{QStringLiteral("label"), QStringLiteral("account %1").arg(i)}, {QStringLiteral("acc"), acc}});
    }
    return list;
}

void benchUpdateWalletInfo()
{
    WalletSendUI page(nullptr);
    const QVariantList accounts = makeAccounts(10000);
    QVector<double> ms;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer clock;
        clock.start();
        page.UpdateWalletInfo(accounts);
        ms << clock.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("UpdateWalletInfo, 10000 accounts, 30 runs: min %.2f ms, median %.2f ms, max %.2f ms\n", ms.first(),
                ms[ms.size() / 2], ms.last());
}

} // namespace

int benchStatusBarStall(int seconds);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitWalletResources();
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    benchUpdateWalletInfo();
    return benchStatusBarStall(seconds);
}
