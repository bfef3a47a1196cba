// GUI-thread time per account-list reply with 10,000 accounts, when nothing changed and when one
// balance changed: the own address list's part (its model, behind its proxy and view), alone and
// beside the send page's part (the list hands it the accounts), with the dataChanged signals
// each reply emits. The reply's JSON parse is timed apart: the connector runs it on a worker
// thread for a reply this large.
#include "app/resources.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "connector/jsonrpc.h"
#include "functionui/styleconfig.h"
#include "mainwindow/walletsendui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kAccounts = 10000;

// This thread's CPU time: on a busy machine wall time also counts other processes' turns.
double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Addresses as the node makes them: "1" and 33 base58 characters that differ from the start.
QString address(int i)
{
    static const char* const alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    QRandomGenerator gen(quint32(i) * 2654435761u + 1);
    QString a = QStringLiteral("1");
    for (int k = 0; k < 33; ++k)
        a += QLatin1Char(alphabet[gen.bounded(58)]);
    return a;
}

QByteArray replyBody(int changedIndex)
{
    QJsonArray wallets;
    for (int i = 0; i < kAccounts; ++i) {
        double balance = double((i * 7919) % 100000) * 100000000.0;
        if (i == changedIndex)
            balance += 100000000.0;
        wallets.append(QJsonObject{{"label", QStringLiteral("account %1").arg(i)},
                                   {"acc", QJsonObject{{"addr", address(i)}, {"balance", balance}, {"frozen", 0.0}}}});
    }
    return QJsonDocument(QJsonObject{{"id", 5}, {"result", QJsonObject{{"wallets", wallets}}}, {"error", QJsonValue()}})
        .toJson(QJsonDocument::Compact);
}

// The reply as the connector parses it, and the list the own list gets from it.
QVariantList parsedWallets(const QByteArray& body)
{
    return ParseJsonRpcReply(body, 5).result.toMap().value(QStringLiteral("wallets")).toList();
}

struct Figure
{
    double sendMedianMs; // the send page's part (the list's updateWalletInfo)
    double medianMs;
    double maxMs;
    int dataChanged;
    double parseMedianMs;
    double cpuMedianMs;
    double cpuMinMs;
};

Figure run(AddressListUI& list, WalletSendUI* send, const QList<QByteArray>& bodies)
{
    QVector<double> sendMs;
    int changed = 0;
    auto connection = QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++changed; });
    QVector<double> ms;
    QVector<double> parse;
    QVector<double> cpu;
    for (const QByteArray& body : bodies) {
        // The connector's part: the reply parsed into the variant the list gets.
        QElapsedTimer parseClock;
        parseClock.start();
        const QVariantList wallets = parsedWallets(body);
        parse << parseClock.nsecsElapsed() / 1e6;
        // The list's part.
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = threadCpuMs();
        list.applyAccountList(wallets);
        QCoreApplication::processEvents();
        cpu << threadCpuMs() - cpu0;
        ms << clock.nsecsElapsed() / 1e6;
        // The send page's part, with what it leaves to the event loop (its ticket-balance
        // request, sent through its poller thread): its thread's CPU time while it settles.
        if (!send)
            continue;
        const double sendCpu0 = threadCpuMs();
        send->UpdateWalletInfo(wallets);
        QEventLoop settle;
        QTimer::singleShot(30, &settle, &QEventLoop::quit);
        settle.exec();
        sendMs << threadCpuMs() - sendCpu0;
    }
    if (sendMs.isEmpty())
        sendMs << 0;
    std::sort(sendMs.begin(), sendMs.end());
    QObject::disconnect(connection);
    std::sort(ms.begin(), ms.end());
    std::sort(parse.begin(), parse.end());
    std::sort(cpu.begin(), cpu.end());
    return {sendMs.at(sendMs.size() / 2), ms.at(ms.size() / 2),   ms.last(),  changed / int(bodies.size()),
            parse.at(parse.size() / 2),   cpu.at(cpu.size() / 2), cpu.first()};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitWalletResources();
    QTemporaryDir programDir;
    CStyleConfig::ResetForTest(programDir.path());
    // No node: the list's own poll finds nothing, the figures are the reply handling alone.
    CStyleConfig::GetInstance()->m_strNetworkUrl = QStringLiteral("http://127.0.0.1:1/");

    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    list.StopAddressListThread();
    list.resize(600, 400);
    list.show();

    const QByteArray same = replyBody(-1);
    {
        const QVariantList wallets = parsedWallets(same);
        QElapsedTimer first;
        first.start();
        list.applyAccountList(wallets);
        const double applyMs = first.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        std::printf("first reply (10,000 rows inserted): %.1f ms, with the events it leaves %.1f ms\n", applyMs,
                    first.nsecsElapsed() / 1e6);
    }

    {
        // Reading the fields alone, without the model: the floor under the list's part.
        const QVariantList wallets = parsedWallets(same);
        double least = 1e9;
        for (int run = 0; run < 21; ++run) {
            const double cpu0 = threadCpuMs();
            qint64 sum = 0;
            for (const QVariant& w : wallets) {
                const QVariantMap wallet = w.toMap();
                const QVariantMap acc = wallet.value(QStringLiteral("acc")).toMap();
                sum += acc.value(QStringLiteral("addr")).toString().size() +
                       wallet.value(QStringLiteral("label")).toString().size() +
                       acc.value(QStringLiteral("balance")).toLongLong() +
                       acc.value(QStringLiteral("frozen")).toLongLong();
            }
            least = std::min(least, threadCpuMs() - cpu0);
            if (sum == 42)
                std::printf("-");
        }
        std::printf("reading the fields of one reply: least CPU %.2f ms\n", least);
    }

    QList<QByteArray> unchanged;
    QList<QByteArray> oneChanged;
    for (int i = 0; i < 21; ++i) {
        unchanged << same;
        oneChanged << replyBody(i % 2 == 0 ? 4242 : -1); // alternate so every other reply changes one balance
    }
    WalletSendUI send(nullptr);
    // Its ticket-balance poller would wait for answers no node gives here.
    send.StopWalletSendUpdateThread();
    const Figure a = run(list, nullptr, unchanged);
    std::printf("reply of %d KiB parsed: median %.2f ms, on a worker thread (replies of 256 KiB and more)\n",
                int(same.size() / 1024), a.parseMedianMs);
    std::printf("reply, nothing changed, the list alone: median %.2f ms (CPU median %.2f ms, least %.2f ms), "
                "max %.2f ms, dataChanged per reply %d\n",
                a.medianMs, a.cpuMedianMs, a.cpuMinMs, a.maxMs, a.dataChanged);
    const Figure withSend = run(list, &send, unchanged);
    std::printf("reply, nothing changed, with the send page: list median %.2f ms (CPU least %.2f ms), send page "
                "median %.2f ms, GUI thread in all %.2f ms\n",
                withSend.medianMs, withSend.cpuMinMs, withSend.sendMedianMs, withSend.medianMs + withSend.sendMedianMs);
    QList<QByteArray> changedOnly;
    for (int i = 0; i < 21; ++i)
        changedOnly << oneChanged.at(i);
    int changed = 0;
    auto c = QObject::connect(list.model(), &QAbstractItemModel::dataChanged,
                              [&](const QModelIndex& from, const QModelIndex& to) {
                                  ++changed;
                                  if (from.row() != to.row())
                                      std::printf("  dataChanged spans rows %d to %d\n", from.row(), to.row());
                              });
    const Figure b = run(list, &send, changedOnly);
    QObject::disconnect(c);
    std::printf("reply, one balance changed: list median %.2f ms (CPU median %.2f ms, least %.2f ms), max %.2f ms, "
                "dataChanged over 21 replies %d (each differs from the one before in one balance); send page "
                "median %.2f ms; GUI thread in all %.2f ms\n",
                b.medianMs, b.cpuMedianMs, b.cpuMinMs, b.maxMs, changed, b.sendMedianMs, b.medianMs + b.sendMedianMs);
    std::printf("goal, the list's part of a reply that changes nothing under 10 ms: %s by wall time (%.2f ms), %s by "
                "least CPU time (%.2f ms)\n",
                a.medianMs < 10 ? "met" : "NOT met", a.medianMs, a.cpuMinMs < 10 ? "met" : "NOT met", a.cpuMinMs);
    return 0;
}
