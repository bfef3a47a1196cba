// How long the wallet's watchdog takes to bring back a node killed with SIGKILL: from the kill to
// the new node answering, over several kills, with the watchdog's own timing (a pass every 5 s
// once the node has answered).
//
//   bench_watchdog [kills]
#include "devnodefixture.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "app/resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitWalletResources();
    const int kills = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    WalletMessageBox::setHandler([](const WalletMessageBox::Request& request) {
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });

    // A node name of this run's own, so the watchdog's process check sees no other node.
    const auto owned = DevNodeFixture::withOwnNodeName(QStringLiteral("bw"));
    DevNodeFixture& fx = *owned;
    if (!fx.isValid()) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(fx.errorString()));
        return 1;
    }
    fx.useHome();
    CStyleConfig::ResetForTest(fx.programDir());
    fx.writeNodeSettings({{QStringLiteral("HasSeed"), true},
                          {QStringLiteral("Passphrase"), QStringLiteral("password1")},
                          {QStringLiteral("SyncSeconds"), 0}});

    g_lpaccessManager = new QNetworkAccessManager;
    auto* mainUI = new MainUI(nullptr);
    mainUI->hide();
    auto* manageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData());
    manageUI->show();
    if (!QTest::qWaitFor([&] { return mainUI->isVisible(); }, 60000)) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }

    QVector<qint64> ms;
    for (int i = 0; i < kills; ++i) {
        QTest::qWait(1000);
        const qint64 pid = fx.nodePid();
        QElapsedTimer clock;
        clock.start();
        fx.killNode();
        if (!QTest::qWaitFor([&] { return fx.nodePid() > 0 && fx.nodePid() != pid; }, 60000) ||
            !fx.waitForNode(30000)) {
            std::fprintf(stderr, "kill %d: the node did not come back\n", i + 1);
            return 1;
        }
        ms << clock.elapsed();
        std::printf("kill %d: node answering again after %lld ms\n", i + 1, ms.last());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("restart after kill -9 over %d kills: median %lld ms, max %lld ms (one watchdog pass is 5000 ms)\n",
                kills, ms.at(ms.size() / 2), ms.last());
    delete manageUI; // ends the node
    delete mainUI;
    return 0;
}
