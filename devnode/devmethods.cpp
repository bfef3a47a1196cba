/*
 * Registers the development-only JSON-RPC methods: a clean close, fault injection for later
 * requests, making blocks, falling behind the peers, and crediting an incoming transfer to a
 * wallet account. Each handler reads its members through Params and returns either a NodeError or
 * a JSON result; Flag-style methods answer with okFlag. The handlers capture references to the
 * ledger, chain, RPC server and settings, so those objects must outlive the RPC server's method
 * table.
 */
#include "jsonshapes.h"
#include "methods.h"
#include "params.h"

#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace devnode {

void registerDevMethods(NodeContext& n)
{
    using Style = RpcServer::Style;
    Ledger& ledger = n.ledger;
    Chain& chain = n.chain;
    RpcServer& rpc = n.rpc;
    const NodeSettings& settings = n.settings;
    // Copied out because the NodeContext is a local of the DevNode constructor; the close handler
    // captures this copy by value.
    auto requestClose = n.requestClose;

    n.rpc.add(QStringLiteral("Korvane.CloseQueue"), Style::Flag, [requestClose](const QJsonObject&) -> Result {
        // Logged, so a test can tell a node that was told to close from one that was killed.
        fprintf(stderr, "korvane: close requested\n");
        fflush(stderr);
        // Answer first, then stop.
        QTimer::singleShot(50, requestClose);
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Dev.SetFault"), Style::Flag, [&rpc](const QJsonObject& p) -> Result {
        // A count is a number of requests, or true for every request.
        bool ok = true;
        // Maps one fault member to a count: true gives -1, false or an absent or null member gives
        // 0, and a number from -1 to 1e9 is truncated, so 2.7 gives 2. Any other value clears ok,
        // and the request then fails with InputPara.
        auto count = [&p, &ok](const char* key) {
            const QJsonValue v = p.value(QLatin1String(key));
            if (v.isBool())
                return v.toBool() ? -1 : 0;
            if (v.isDouble() && v.toDouble() >= -1 && v.toDouble() <= 1e9)
                return int(v.toDouble());
            if (!v.isUndefined() && !v.isNull())
                ok = false;
            return 0;
        };
        Params in(p);
        const qint64 delay = in.integer("delayMs");
        RpcServer::Faults f;
        f.method = in.string("method");
        in.boolean("exit");
        f.drop = count("drop");
        f.http500 = count("http500");
        f.notJson = count("notJson");
        f.cut = count("cut");
        // delayMs must lie between 0 and 600000 ms; the counts were checked inside the lambda.
        if (!in.ok() || !ok || delay < 0 || delay > 600000)
            return NodeError::InputPara;
        f.delayMs = int(delay);
        rpc.setFaults(f);
        return okFlag();
    });

    n.rpc.add(QStringLiteral("Dev.MakeBlocks"), Style::Error, [&ledger, &chain](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 count = in.integer("count", Params::Optional, 1);
        if (!in.ok() || count < 0 || count > 10000)
            return NodeError::InputPara;
        // Blocks are made only once the chain is in sync; a count of 0 just reports the height.
        if (!chain.synced())
            return NodeError::NotSync;
        for (qint64 i = 0; i < count; ++i)
            chain.makeBlock();
        return QJsonObject{{QStringLiteral("height"), ledger.height()}};
    });

    n.rpc.add(QStringLiteral("Dev.FallBehind"), Style::Error, [&ledger, &chain](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 blocks = in.integer("blocks", Params::Required);
        const qint64 seconds = in.integer("seconds", Params::Optional, 0);
        // A lag of blocks needs a non-zero time; blocks=0 is accepted with any seconds up to
        // 86400.
        if (!in.ok() || blocks < 0 || blocks > 1000000 || seconds < 0 || seconds > 86400 ||
            (blocks > 0 && seconds == 0))
            return NodeError::InputPara;
        chain.fallBehind(int(blocks), int(seconds));
        return QJsonObject{{QStringLiteral("height"), ledger.height()},
                           {QStringLiteral("peerHeight"), chain.peerHeight()}};
    });

    n.rpc.add(QStringLiteral("Dev.Receive"), Style::Error, [&ledger, &settings](const QJsonObject& p) -> Result {
        Params in(p);
        const QString addr = in.string("addr", Params::Required);
        const qint64 amount = in.integer("amount", Params::Required);
        const QString note = in.string("note");
        if (!in.ok())
            return NodeError::InputPara;
        if (amount <= 0)
            return NodeError::Amount;
        const int pos = ledger.find(addr);
        if (pos < 0)
            return NodeError::AccountNotExist;
        // Edits are gathered in a Change and written together by apply; until then the ledger's
        // stored state is unchanged.
        Change change;
        ledger.touch(change, pos).balance += amount;
        ledger.addPendingTx(change, externalAddress(0), addr, QStringLiteral("coins"), QStringLiteral("transfer"),
                            amount, settings.properFee, QDateTime::currentSecsSinceEpoch(), note);
        // The hash comes from the transaction just recorded in the change; if apply fails the
        // caller gets Marshal and no hash.
        const QString hash = change.txs.last().hash;
        if (!ledger.apply(change))
            return NodeError::Marshal;
        return QJsonObject{{QStringLiteral("hash"), hash}};
    });
}

} // namespace devnode
