// The transaction history's cost against the length of the history: the node's time for one
// page at the start, middle and end, and the GUI thread's time to build and paint one page.
// Built with -DKORVANE_BENCH=ON; run build/bin/bench_history [repeats].
#include "devnodefixture.h"

#include "functionui/styleconfig.h"
#include "app/resources.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/txviewitemdelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fifteen rows make a page; each page fetched must return exactly this many rows, and the view is
// sized to show them.
const int kPage = 15;

// The samples are taken by value, so sorting leaves the caller's vector as it was. Nanoseconds
// become microseconds, and an empty set gives 0.
double medianUs(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : double(samples[samples.size() / 2]) / 1000.0;
}

// Every request here uses direction 0.
QJsonObject params(const QString& fromTx, int count = kPage)
{
    return QJsonObject{{"fromTx", fromTx}, {"count", count}, {"direction", 0}};
}

// The key of the transaction `position` places from the newest.
QString keyAt(const DevNodeFixture& fx, int position)
{
    // Walks from the newest in pages of up to 1000 (the node's largest page).
    QString from;
    // Each page has min(left, 1000) rows, and the last row's key becomes the next fromTx. Position
    // 99985 takes 99 pages of 1000 and then one of 985. For position 0 one row is still asked for,
    // so the newest row's key is returned.
    int left = position;
    while (true) {
        const int step = std::min(left, 1000);
        const QJsonArray page = fx.call("Korvane.WalletTxList", params(from, std::max(step, 1)))
                                    .result.toObject()
                                    .value("txDetails")
                                    .toArray();
        // If the history runs out, the key reached so far is returned, which is empty when the
        // very first page is empty.
        if (page.isEmpty())
            return from;
        // The last row of the page asked for; its height and index make the key for the next
        // request.
        const QJsonObject last = page.at(std::max(step, 1) - 1).toObject();
        from = TxPageKey(last.value("height").toInt(), last.value("index").toInt());
        left -= step;
        if (left <= 0)
            return from;
    }
}

// A node holding `history` transactions, with no incoming payments and no mining, and a 600 s
// start time-out for building the large history. It returns false on any failure, and main then
// ends with 1.
bool run(int history, int repeats)
{
    DevNodeFixture fx;
    QElapsedTimer setup;
    setup.start();
    if (!fx.isValid() || !fx.startNode({{"HasSeed", true},
                                        {"Passphrase", "password1"},
                                        {"SyncSeconds", 0},
                                        {"Accounts", 5},
                                        {"History", history},
                                        {"IncomingEvery", 0},
                                        {"MineEvery", 0},
                                        {"BlockIntervalMs", 600000}},
                                       {}, 600000)) {
        std::fprintf(stderr, "node: %s\n", qPrintable(fx.errorString()));
        return false;
    }
    std::printf("history %d: node ready in %.1f s\n", history, setup.elapsed() / 1000.0);

    struct Spot
    {
        const char* name;
        QString key;
    };
    // The start spot uses the empty key. The end spot sits kPage rows before the end, and the loop
    // below fails the run unless each spot's page has exactly kPage rows.
    const std::vector<Spot> spots{
        {"start", QString()}, {"middle", keyAt(fx, history / 2)}, {"end", keyAt(fx, history - kPage)}};
    for (const Spot& spot : spots) {
        std::vector<qint64> samples;
        for (int i = 0; i < repeats; ++i) {
            QElapsedTimer t;
            t.start();
            // A sample is the whole blocking call: request, loopback round trip and the client's
            // parse.
            const DevNodeFixture::Reply r = fx.call("Korvane.WalletTxList", params(spot.key));
            samples.push_back(t.nsecsElapsed());
            if (!r.ok() || r.result.toObject().value("txDetails").toArray().size() != kPage) {
                std::fprintf(stderr, "page at %s failed\n", spot.name);
                return false;
            }
        }
        std::printf("  node page at %-6s  median %8.1f us (round trip over loopback)\n", spot.name, medianUs(samples));
    }

    // The GUI thread's share: reply to rows, then one paint of the page by the row painter.
    const QVariantList details = fx.call("Korvane.WalletTxList", params(QString()))
                                     .result.toObject()
                                     .value("txDetails")
                                     .toArray()
                                     .toVariantList();
    // The model sits behind a dynamically sorting proxy and the row painter, in a table with
    // hidden headers sized to show the 15 rows of 51 px.
    TransactionsListModel model(nullptr);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setDynamicSortFilter(true);
    TxViewItemDelegate painter(ListTransactions, nullptr);
    QTableView view;
    view.setItemDelegate(&painter);
    view.setModel(&proxy);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(51);
    view.horizontalHeader()->setStretchLastSection(true);
    // A descending sort on column 0, so the proxy re-sorts on every refill.
    view.sortByColumn(0, Qt::DescendingOrder);
    view.resize(560, 15 * 51);
    view.show();
    std::vector<qint64> build;
    std::vector<qint64> paint;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        // Each repeat refills the model with the same page. processEvents adds the queued work the
        // fill leaves behind.
        FillTransactionsModel(model, details);
        QCoreApplication::processEvents();
        build.push_back(t.nsecsElapsed());
        t.restart();
        // repaint() paints at once, so this sample is the painter drawing the visible rows.
        view.viewport()->repaint();
        paint.push_back(t.nsecsElapsed());
    }
    std::printf("  GUI build one page     median %8.1f us\n", medianUs(build));
    std::printf("  GUI paint one page     median %8.1f us\n", medianUs(paint));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitWalletResources();
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    // The repeat count comes from the first argument, at least 1 and 50 by default.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    // The two lengths show how the cost grows with the history; the first failure ends the program
    // with 1.
    for (int history : {1000, 100000})
        if (!run(history, repeats))
            return 1;
    return 0;
}
