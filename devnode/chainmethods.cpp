/*
 * Registers the chain and network status methods, the mining switch and ticket count under both
 * the ticket and mirex names, and a set of method names that answer NotSupport. The status
 * handlers read the Chain, Ledger and settings at call time, so their answers follow catch-up and
 * new blocks; most other values are fixed. fixTime is copied into the lambdas at registration,
 * while settings and the rest are captured by reference and must outlive the handlers.
 */
#include "jsonshapes.h"
#include "methods.h"
#include "params.h"

#include <QDateTime>

namespace devnode {

void registerChainMethods(NodeContext& n)
{
    using Style = RpcServer::Style;
    Vault& vault = n.vault;
    Ledger& ledger = n.ledger;
    Chain& chain = n.chain;
    const ProgramConfig& config = n.config;
    const NodeSettings& settings = n.settings;
    const bool fixTime = n.fixTime;
    auto now = [] { return QDateTime::currentSecsSinceEpoch(); };

    n.rpc.add(QStringLiteral("Korvane.IsSync"), Style::Error,
              [&chain](const QJsonObject&) -> Result { return QJsonValue(chain.synced()); });

    // Lists settings.peers peers numbered from 1, all at the chain's peer height, then the node
    // itself as number 0 at the ledger's height, the only entry passed true; while catching up the
    // peers stand ahead of the node.
    n.rpc.add(QStringLiteral("Korvane.GetPeerInfo"), Style::Error, [&, now](const QJsonObject&) -> Result {
        QJsonArray peers;
        for (int i = 0; i < settings.peers; ++i)
            peers.append(peerJson(i + 1, chain.peerHeight(), false, now()));
        peers.append(peerJson(0, ledger.height(), true, now()));
        return QJsonObject{{QStringLiteral("peers"), peers}};
    });

    n.rpc.add(QStringLiteral("Korvane.GetNetInfo"), Style::Error, [&settings](const QJsonObject&) -> Result {
        return QJsonObject{{QStringLiteral("externalAddr"), QStringLiteral("127.0.0.1:13802")},
                           {QStringLiteral("localAddr"), QStringLiteral("127.0.0.1:13802")},
                           {QStringLiteral("service"), settings.netService},
                           {QStringLiteral("outbounds"), settings.peers},
                           {QStringLiteral("inbounds"), 0}};
    });

    n.rpc.add(QStringLiteral("Korvane.GetLastHeader"), Style::Error,
              [&ledger, now](const QJsonObject&) -> Result { return headerJson(ledger.height(), now()); });

    n.rpc.add(QStringLiteral("Korvane.Version"), Style::Error, [&config](const QJsonObject&) -> Result {
        return QJsonObject{{QStringLiteral("title"), config.nodeName},
                           {QStringLiteral("app"), QStringLiteral("1.0.0")},
                           {QStringLiteral("korvane"), QStringLiteral("1.0.0-dev")},
                           {QStringLiteral("localDb"), QStringLiteral("1.0.0")}};
    });

    n.rpc.add(QStringLiteral("Korvane.GetTimeStatus"), Style::Error,
              [&settings, fixTime](const QJsonObject&) -> Result {
                  // With timeDiff 30 and no fixTime, ntpTime is local time plus 30 s and diff is
                  // 30; IsNtpClockSync below answers true exactly when this diff would be 0.
                  const int diff = fixTime ? 0 : settings.timeDiff;
                  const QDateTime local = QDateTime::currentDateTime();
                  const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
                  return QJsonObject{{QStringLiteral("ntpTime"), local.addSecs(diff).toString(format)},
                                     {QStringLiteral("localTime"), local.toString(format)},
                                     {QStringLiteral("diff"), diff}};
              });

    n.rpc.add(
        QStringLiteral("Korvane.IsNtpClockSync"), Style::Error,
        [&settings, fixTime](const QJsonObject&) -> Result { return QJsonValue(fixTime || settings.timeDiff == 0); });

    n.rpc.add(QStringLiteral("Korvane.GetFatalFailure"), Style::Error,
              [](const QJsonObject&) -> Result { return QJsonValue(0); });

    n.rpc.add(QStringLiteral("Korvane.GetCoinSymbol"), Style::Error, [&settings](const QJsonObject&) -> Result {
        return QJsonObject{{QStringLiteral("data"), settings.coinSymbol}};
    });

    n.rpc.add(QStringLiteral("Korvane.GetProperFee"), Style::Error, [&settings](const QJsonObject&) -> Result {
        return QJsonObject{{QStringLiteral("properFee"), double(settings.properFee)}};
    });

    n.rpc.add(QStringLiteral("Korvane.GetMempool"), Style::Error, [](const QJsonObject&) -> Result {
        return QJsonObject{{QStringLiteral("txs"), QJsonArray()}};
    });

    // Both executors answer the mining methods; the wallet's coin type picks one.
    auto setAutoMining = [&vault, &chain](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 flag = in.integer("flag", Params::Required);
        // Only 0 and 1 pass; then a missing seed is reported before a lock, and the ticket lock
        // matters only for switching on, so mining can be switched off while locked.
        if (!in.ok() || (flag != 0 && flag != 1))
            return NodeError::InputPara;
        if (!vault.hasSeed())
            return NodeError::SaveSeedFirst;
        if (flag == 1 && vault.ticketLocked())
            return NodeError::UnLockFirst;
        // Chain::setAutoMining stores the switch before changing its own flag, so a refusal here
        // leaves both as they were.
        if (!chain.setAutoMining(flag == 1))
            return NodeError::Marshal;
        return okFlag();
    };
    // The same handler serves both names, registered with Style::Flag unlike every other method
    // here.
    n.rpc.add(QStringLiteral("ticket.SetAutoMining"), Style::Flag, setAutoMining);
    n.rpc.add(QStringLiteral("mirex.SetAutoMining"), Style::Flag, setAutoMining);
    // Both names return the ledger's single ticket count, whichever executor is asked.
    auto ticketCount = [&ledger](const QJsonObject&) -> Result { return QJsonValue(double(ledger.ticketCount())); };
    n.rpc.add(QStringLiteral("ticket.GetTicketCount"), Style::Error, ticketCount);
    n.rpc.add(QStringLiteral("mirex.GetMirexTicketCount"), Style::Error, ticketCount);

    // Each of these names gets a handler that ignores its parameters and returns NotSupport.
    const char* unsupported[] = {"Korvane.MergeBalance",        "Korvane.SetTxFee",
                                 "Korvane.ImportPrivkey",       "Korvane.SendTransaction",
                                 "Korvane.QueryTransaction",    "Korvane.GetTxByAddr",
                                 "Korvane.GetTxByHashes",       "Korvane.GetBlocks",
                                 "trade.CreateRawTradeSellTx",  "trade.CreateRawTradeBuyTx",
                                 "trade.CreateRawTradeRevokeTx"};
    for (const char* name : unsupported) {
        n.rpc.add(QString::fromLatin1(name), Style::Error,
                  [](const QJsonObject&) -> Result { return NodeError::NotSupport; });
    }
}

} // namespace devnode
