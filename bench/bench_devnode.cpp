// Loopback throughput and latency of the development node, and the cost of big wallets.
// Built with -DKORVANE_BENCH=ON; run build/bin/bench_devnode [requests-per-client].
#include "devnodefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One keep-alive connection sending requests one after the other; latencies in microseconds.
std::vector<qint64> runClient(quint16 port, const QByteArray& body, int requests, bool* ok)
{
    // Each entry is one request's round trip in microseconds, in the order sent; the vector is
    // reserved for the full count even when a failure ends it early.
    std::vector<qint64> latencies;
    latencies.reserve(size_t(requests));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A connection not made within 5 s counts as failure, and the client contributes no latencies.
    if (!socket.waitForConnected(5000)) {
        *ok = false;
        return latencies;
    }
    // The request is built once and sent unchanged on every turn; with no Connection header, every
    // request goes over this one kept-alive socket.
    const QByteArray request =
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QElapsedTimer clock;
    // The buffer lives across requests so that bytes arriving past one reply's end stay for the
    // next; each finished reply removes only its own bytes.
    QByteArray buffer;
    for (int i = 0; i < requests; ++i) {
        // The clock restarts for each request, so a latency runs from the write until the last
        // byte of that reply.
        clock.start();
        socket.write(request);
        int headerEnd = -1;
        int length = 0;
        for (;;) {
            // The header is parsed once per reply: when the blank line appears, the length is read
            // from the text after the 16 characters of "Content-Length: " up to the next CRLF, so
            // "Content-Length: 57\r\n" gives 57.
            if (headerEnd < 0) {
                headerEnd = buffer.indexOf("\r\n\r\n");
                if (headerEnd >= 0) {
                    const int at = buffer.indexOf("Content-Length: ");
                    length = buffer.mid(at + 16, buffer.indexOf("\r\n", at) - at - 16).toInt();
                }
            }
            // The reply is complete once the buffer holds the header, the 4-byte separator and the
            // whole body.
            if (headerEnd >= 0 && buffer.size() >= headerEnd + 4 + length) {
                buffer.remove(0, headerEnd + 4 + length);
                break;
            }
            // Ten seconds without data fail the client; the latencies gathered so far are still
            // returned.
            if (!socket.waitForReadyRead(10000)) {
                *ok = false;
                return latencies;
            }
            buffer += socket.readAll();
        }
        latencies.push_back(clock.nsecsElapsed() / 1000);
    }
    *ok = true;
    return latencies;
}

// Each client gets its own thread and connection, and all send the same method with empty params.
// The throughput is the total replies divided by the wall time from the first thread's creation
// until the last one is joined.
void loadTest(const DevNodeFixture& fx, const char* method, int clients, int requests)
{
    const QByteArray body = QByteArray(R"({"id":23,"jsonrpc":"2.0","method":")") + method + R"(","params":[]})";
    // Both vectors are sized before any thread starts, so each thread writes only its own slot,
    // index c, without a lock.
    std::vector<std::vector<qint64>> results(static_cast<size_t>(clients));
    std::vector<int> oks(static_cast<size_t>(clients), 0);
    std::vector<QThread*> threads;
    QElapsedTimer wall;
    wall.start();
    for (int c = 0; c < clients; ++c) {
        // c is captured by value and the rest by reference, which holds because every thread is
        // joined before loadTest returns.
        threads.push_back(QThread::create([&, c] {
            bool ok = false;
            results[size_t(c)] = runClient(fx.port(), body, requests, &ok);
            oks[size_t(c)] = ok ? 1 : 0;
        }));
        threads.back()->start();
    }
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    const double seconds = wall.nsecsElapsed() / 1e9;
    std::vector<qint64> all;
    for (const auto& r : results)
        all.insert(all.end(), r.begin(), r.end());
    std::sort(all.begin(), all.end());
    const bool ok = std::all_of(oks.begin(), oks.end(), [](int b) { return b != 0; });
    // A percentile is the sorted sample at index p times (n minus 1), truncated: with 2000
    // samples, p 0.99 picks index 1979 and p 1.0 the maximum. It is converted to ms, or is 0 when
    // no sample came back.
    auto pct = [&](double p) { return all.empty() ? 0.0 : all[size_t(p * double(all.size() - 1))] / 1000.0; };
    printf("%-24s clients %2d  requests %6zu  %8.0f req/s  latency ms p50 %.3f  p90 %.3f  p99 %.3f  max %.3f%s\n",
           method, clients, all.size(), all.size() / seconds, pct(0.5), pct(0.9), pct(0.99), pct(1.0),
           ok ? "" : "  (FAILED requests)");
}

// The middle of the sorted run times, in ms; runs must be at least 1. With 21 runs it is the 11th
// fastest.
double medianMs(const std::function<void()>& fn, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        fn();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The requests for one client; a non-numeric argument gives 0.
    const int requests = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    {
        DevNodeFixture fx;
        QElapsedTimer clock;
        clock.start();
        // A small node, no sync, and a ten-minute block interval, so no block arrives while the
        // test runs.
        if (!fx.startNode({{"SyncSeconds", 0},
                           {"BlockIntervalMs", 600000},
                           {"HasSeed", true},
                           {"Passphrase", "password1"},
                           {"Accounts", 3}})) {
            fprintf(stderr, "%s\n", qPrintable(fx.errorString()));
            return 1;
        }
        printf("start-up, 3 accounts: %.0f ms\n", clock.nsecsElapsed() / 1e6);
        for (int clients : {1, 16}) {
            // One client sends all the requests, while each of 16 clients sends four times its
            // equal share: 2000 gives 125 times 4, so 500 each and 8000 in all.
            loadTest(fx, "Korvane.GetWalletStatus", clients, requests / clients * (clients == 1 ? 1 : 4));
            loadTest(fx, "Korvane.GetPeerInfo", clients, requests / clients * (clients == 1 ? 1 : 4));
        }
    }
    {
        DevNodeFixture fx;
        QElapsedTimer clock;
        clock.start();
        // The large node has a 120 s start time-out, because its first start has to create all the
        // accounts and transactions.
        if (!fx.startNode({{"SyncSeconds", 0},
                           {"BlockIntervalMs", 600000},
                           {"HasSeed", true},
                           {"Passphrase", "password1"},
                           {"Accounts", 10000},
                           {"History", 100000},
                           {"Balance", 100000000}},
                          {}, 120000)) {
            fprintf(stderr, "%s\n", qPrintable(fx.errorString()));
            return 1;
        }
        printf("start-up, 10000 accounts and 100000 transactions (first start): %.0f ms\n", clock.nsecsElapsed() / 1e6);
        int count = 0;
        // count keeps the value from the last of the 21 runs.
        const double accounts = medianMs(
            [&] { count = fx.call("Korvane.GetAccounts").result.toObject().value("wallets").toArray().size(); }, 21);
        printf("GetAccounts with %d accounts: median %.1f ms (blocking call including the client's JSON parse)\n",
               count, accounts);
        QString key;
        const double firstPage = medianMs(
            [&] {
                // An empty fromTx asks for the newest page.
                fx.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}});
            },
            51);
        printf("WalletTxList first page of 100000: median %.2f ms\n", firstPage);
        const double deepPage = medianMs(
            [&] {
                // The page starts from the fixed key string and uses direction 1.
                fx.call("Korvane.WalletTxList",
                        QJsonObject{{"fromTx", "000000000100000000"}, {"count", 15}, {"direction", 1}});
            },
            51);
        printf("WalletTxList page from an old key: median %.2f ms\n", deepPage);
        // Here the raw socket client reads the reply bytes without parsing the JSON, unlike
        // fx.call above.
        loadTest(fx, "Korvane.GetAccounts", 1, 20);
        // The clock restarts before stopNode, so the printed restart time includes the stop.
        clock.restart();
        fx.stopNode();
        // Started with no settings, as a restart on what the first start left behind.
        if (!fx.startNode({}, {}, 120000))
            return 1;
        printf("restart with 10000 accounts and 100000 transactions: %.0f ms\n", clock.nsecsElapsed() / 1e6);
    }
    return 0;
}
