/*
 * Builds the JSON objects the node returns, each a pure function of its arguments with no shared
 * state. Amounts and times enter as integers and mostly leave as JSON numbers; a few fields are
 * written as strings instead. The builders nest: accountJson and tokenAssetsJson embed
 * balanceJson, peerJson embeds headerJson, and hashHex produces every derived hash.
 */
#include "jsonshapes.h"

#include "devcrypto.h"

namespace devnode {

namespace {
// Units in one coin; feefmt divides by it, so a fee of 100000 prints as "0.0010" with four
// decimals.
constexpr qint64 kCoin = 100000000;
}

QJsonObject okFlag()
{
    // Success form of a flag result; "msg" is present but holds an empty string.
    return QJsonObject{{QStringLiteral("isOK"), true}, {QStringLiteral("msg"), QString()}};
}

QJsonObject failFlag(const QString& key)
{
    // The error key goes into "msg" with "isOK" false; rpc.cpp returns this as the result of
    // Flag-style methods instead of filling the reply's error.
    return QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), key}};
}

QString hashHex(const QByteArray& data)
{
    return QStringLiteral("0x") + QString::fromLatin1(DevCrypto::sha256(data).toHex());
}

QJsonObject balanceJson(const QString& addr, qint64 balance, qint64 frozen)
{
    return QJsonObject{{QStringLiteral("currency"), 0},
                       {QStringLiteral("balance"), double(balance)},
                       {QStringLiteral("frozen"), double(frozen)},
                       {QStringLiteral("addr"), addr}};
}

QJsonObject accountJson(const Account& a)
{
    return QJsonObject{{QStringLiteral("label"), a.label},
                       {QStringLiteral("acc"), balanceJson(a.addr, a.balance, a.frozen)}};
}

QJsonObject transactionJson(const Transaction& tx)
{
    QJsonObject value;
    // Only coins and token transactions get a Value; for any other executor "Value" stays an empty
    // object.
    if (tx.execer == QLatin1String("coins") || tx.execer == QLatin1String("token")) {
        // Any action other than withdraw, including an empty one, is reported as Transfer.
        const QString kind =
            tx.action == QLatin1String("withdraw") ? QStringLiteral("Withdraw") : QStringLiteral("Transfer");
        // Inside the payload the amount is a decimal string, while the top-level "amount" further
        // down is a JSON number.
        value.insert(kind, QJsonObject{{QStringLiteral("amount"), QString::number(tx.amount)},
                                       {QStringLiteral("note"), tx.note},
                                       {QStringLiteral("to"), tx.toAddr}});
    }
    // Only receipt 2 counts as executed and sets payload ty 1; receipt 1 and every other value
    // give ty 4 and an error log.
    const bool executed = tx.receipt == 2;
    const QJsonObject payload{{QStringLiteral("Value"), value}, {QStringLiteral("ty"), executed ? 1 : 4}};
    QJsonArray logs;
    // Exactly one log entry is written: the fee as "fee N" on success, otherwise the transaction's
    // stored error text.
    if (executed) {
        logs.append(QJsonObject{{QStringLiteral("ty"), 2},
                                {QStringLiteral("tyName"), QStringLiteral("LogFee")},
                                {QStringLiteral("log"), QStringLiteral("fee %1").arg(tx.fee)}});
    } else {
        logs.append(QJsonObject{{QStringLiteral("ty"), 1},
                                {QStringLiteral("tyName"), QStringLiteral("LogErr")},
                                {QStringLiteral("log"), tx.errorLog}});
    }
    // Receipt 2 is named ExecOk, 1 ExecPack and every other value ExecErr, while "ty" keeps the
    // raw number.
    const QString receiptName = executed          ? QStringLiteral("ExecOk")
                                : tx.receipt == 1 ? QStringLiteral("ExecPack")
                                                  : QStringLiteral("ExecErr");
    return QJsonObject{
        {QStringLiteral("tx"), QJsonObject{{QStringLiteral("execer"), tx.execer},
                                           {QStringLiteral("payload"), payload},
                                           {QStringLiteral("fee"), double(tx.fee)},
                                           {QStringLiteral("feefmt"), QString::number(double(tx.fee) / kCoin, 'f', 4)},
                                           {QStringLiteral("expire"), 0},
                                           {QStringLiteral("nonce"), double(tx.key())},
                                           {QStringLiteral("to"), tx.toAddr},
                                           {QStringLiteral("from"), tx.fromAddr},
                                           {QStringLiteral("hash"), tx.hash}}},
        {QStringLiteral("receipt"), QJsonObject{{QStringLiteral("ty"), tx.receipt},
                                                {QStringLiteral("tyName"), receiptName},
                                                {QStringLiteral("logs"), logs}}},
        {QStringLiteral("height"), tx.height},
        {QStringLiteral("index"), tx.index},
        {QStringLiteral("blockTime"), double(tx.blockTime)},
        {QStringLiteral("amount"), double(tx.amount)},
        {QStringLiteral("fromAddr"), tx.fromAddr},
        {QStringLiteral("txHash"), tx.hash},
        {QStringLiteral("actionName"), tx.action},
    };
}

QJsonObject headerJson(int height, qint64 blockTime)
{
    // Hashes come from fixed prefixes and the height, so a height always yields the same header,
    // and parentHash at height h equals "hash" at h-1, which links consecutive headers.
    return QJsonObject{
        {QStringLiteral("version"), 0},
        {QStringLiteral("parentHash"), hashHex("block" + QByteArray::number(height - 1))},
        {QStringLiteral("txHash"), hashHex("txs" + QByteArray::number(height))},
        {QStringLiteral("stateHash"), hashHex("state" + QByteArray::number(height))},
        {QStringLiteral("height"), height},
        {QStringLiteral("blockTime"), double(blockTime)},
        {QStringLiteral("txCount"), 1},
        {QStringLiteral("hash"), hashHex("block" + QByteArray::number(height))},
        {QStringLiteral("difficulty"), 0},
    };
}

QJsonObject peerJson(int n, int height, bool self, qint64 blockTime)
{
    return QJsonObject{{QStringLiteral("addr"), QStringLiteral("127.0.0.%1").arg(n + 1)},
                       {QStringLiteral("port"), 13802},
                       {QStringLiteral("name"), QStringLiteral("peer%1").arg(n)},
                       {QStringLiteral("mempoolSize"), 0},
                       {QStringLiteral("self"), self},
                       {QStringLiteral("header"), headerJson(height, blockTime)}};
}

QJsonObject walletStatusJson(bool walletLocked, bool ticketLocked, bool autoMining, bool hasSeed)
{
    return QJsonObject{{QStringLiteral("isWalletLock"), walletLocked},
                       {QStringLiteral("isAutoMining"), autoMining},
                       {QStringLiteral("isHasSeed"), hasSeed},
                       {QStringLiteral("isTicketLock"), ticketLocked}};
}

QJsonObject tokenAssetsJson(const QString& addr, const QMap<QString, qint64>& held)
{
    QJsonArray assets;
    // QMap iterates in key order, so assets come out sorted by symbol; an empty map gives an empty
    // array.
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        assets.append(QJsonObject{{QStringLiteral("symbol"), it.key()},
                                  {QStringLiteral("account"), balanceJson(addr, it.value(), 0)}});
    }
    return QJsonObject{{QStringLiteral("tokenAssets"), assets}};
}

} // namespace devnode
