/*
 * Registers the node's transaction RPC methods on n.rpc, each a lambda that reads its parameters
 * through Params and returns a NodeError on bad input or JSON on success. SendToAddress changes
 * state: it checks the vault lock, chain sync and balances, then edits accounts and trade-token
 * balances in a Change, records a pending transaction and applies the change. WalletTxList reads
 * history from the database. The rest only build transactions as hex-encoded compact JSON, with
 * SignRawTx adding an HMAC signature. The lambdas capture the context members by reference, so
 * NodeContext must outlive the server's calls to them.
 */
#include "devcrypto.h"
#include "jsonshapes.h"
#include "methods.h"
#include "params.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace devnode {

namespace {

// Accepts an optional lowercase "0x" prefix followed by a non-empty, even-length run of hex
// digits: "0x" alone and "abc" both fail.
bool isHex(const QString& text)
{
    QString t = text;
    if (t.startsWith(QLatin1String("0x")))
        t = t.mid(2);
    if (t.isEmpty() || t.size() % 2 != 0)
        return false;
    for (QChar c : t) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    }
    return true;
}

QString rawTxHex(const QJsonObject& tx)
{
    // A raw transaction here is the compact JSON text hex-encoded; SignRawTx reverses it with
    // fromHex and fromJson.
    return QString::fromLatin1(QJsonDocument(tx).toJson(QJsonDocument::Compact).toHex());
}

double nonce()
{
    // A random value in [0, 2^30), returned as double because JSON numbers are doubles; it makes
    // otherwise identical transactions differ.
    return double(QRandomGenerator::global()->bounded(1 << 30));
}

// WalletTxList's "fromTx": empty, or the height in 13 digits and the index in 5.
bool parseTxKey(const QString& key, qint64* out)
{
    *out = -1;
    // An empty key leaves -1, which WalletDb::transactions takes as starting from the newest or
    // oldest end.
    if (key.isEmpty())
        return true;
    if (key.size() != 18)
        return false;
    // Only ASCII digits pass, so "000000001234500007" gives 12345 * 100000 + 7 = 1234500007, the
    // same txkey the database stores.
    for (QChar c : key) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    *out = key.left(13).toLongLong() * 100000 + key.mid(13).toLongLong();
    return true;
}

} // namespace

void registerTxMethods(NodeContext& n)
{
    using Style = RpcServer::Style;
    Vault& vault = n.vault;
    Ledger& ledger = n.ledger;
    Chain& chain = n.chain;
    const ProgramConfig& config = n.config;
    const NodeSettings& settings = n.settings;

    n.rpc.add(QStringLiteral("Korvane.SendToAddress"), Style::Error, [&](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 amount = in.integer("amount", Params::Required);
        const QString from = in.string("from", Params::Required);
        const QString to = in.string("to", Params::Required);
        const QString note = in.string("note");
        const bool isToken = in.boolean("isToken");
        const QString symbol = in.string("tokenSymbol");
        if (!in.ok())
            return NodeError::InputPara;
        // The lock check runs before the sync check, so a locked wallet reports its lock error
        // even when the chain is not synced.
        const NodeError status = vault.spendError();
        if (status != NodeError::None)
            return status;
        if (!chain.synced())
            return NodeError::NotSync;
        if (!DevCrypto::isValidAddress(from))
            return NodeError::FromAddr;
        const int pos = ledger.find(from);
        if (pos < 0)
            return NodeError::AccountNotExist;
        if (!DevCrypto::isValidAddress(to))
            return NodeError::AddrNotExist;
        if (isToken && symbol.isEmpty())
            return NodeError::InputPara;
        // The fee is always the configured properFee; the request cannot set one.
        const qint64 fee = settings.properFee;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        Change change;
        // touch registers the sender in change and returns it for editing; the edited values reach
        // storage only through ledger.apply at the end.
        Account& sender = ledger.touch(change, pos);
        // The fee is checked first, so even a withdrawal needs the fee in the coin balance.
        if (sender.balance < fee)
            return NodeError::NoBalance;

        if (amount < 0) {
            // A negative amount to the trade executor takes that much back from it.
            if (to != config.tradeExecAddr)
                return NodeError::Amount;
            // A coin withdrawal keys the trade holding by the upper-cased coin symbol, the same
            // key a coin deposit uses below.
            const QString asset = isToken ? symbol : settings.coinSymbol.toUpper();
            const qint64 held = ledger.tradeToken(from, asset);
            // amount -500 needs a holding of at least 500.
            if (held < -amount)
                return NodeError::NoBalance;
            sender.balance -= fee;
            // Only coins return to the balance; a token withdrawal just lowers the holding, e.g.
            // holding 800, amount -500 leaves 300.
            if (!isToken)
                sender.balance += -amount;
            // amount is negative here, so held + amount is the reduced holding.
            change.tokens.append({from, asset, held + amount});
            ledger.addPendingTx(change, from, to, isToken ? QStringLiteral("token") : QStringLiteral("coins"),
                                QStringLiteral("withdraw"), -amount, fee, now, note);
        } else {
            if (amount == 0)
                return NodeError::Amount;
            if (isToken)
                return NodeError::NoBalance; // tokens are only held in the trade executor
            if (sender.balance < amount + fee)
                return NodeError::NoBalance;
            sender.balance -= amount + fee;
            // The credit goes to a wallet account when the ledger has it, else to the sender's
            // executor balance for the mining executor or the sender's coin holding for the trade
            // executor; for any other address only the sender's debit is recorded.
            const int toPos = ledger.find(to);
            if (toPos >= 0) {
                ledger.touch(change, toPos).balance += amount;
            } else if (to == chain.miningExecAddr()) {
                sender.execBalance += amount;
            } else if (to == config.tradeExecAddr) {
                const QString asset = settings.coinSymbol.toUpper();
                change.tokens.append({from, asset, ledger.tradeToken(from, asset) + amount});
            }
            ledger.addPendingTx(change, from, to, QStringLiteral("coins"), QStringLiteral("transfer"), amount, fee, now,
                                note);
        }
        // Read before apply: addPendingTx appended this transaction last in change.txs.
        const QString hash = change.txs.last().hash;
        if (!ledger.apply(change))
            return NodeError::Marshal;
        return QJsonObject{{QStringLiteral("hash"), hash}};
    });

    // count must be 1 to 1000; direction 0 walks to older keys, newest first, and 1 to newer keys,
    // oldest first, with the fromTx key itself excluded.
    n.rpc.add(QStringLiteral("Korvane.WalletTxList"), Style::Error, [&ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString key = in.string("fromTx");
        const qint64 count = in.integer("count", Params::Required);
        const qint64 direction = in.integer("direction", Params::Required);
        qint64 fromKey = -1;
        if (!in.ok() || !parseTxKey(key, &fromKey) || count <= 0 || count > 1000 || (direction != 0 && direction != 1))
            return NodeError::InputPara;
        QJsonArray details;
        for (const Transaction& tx : ledger.db().transactions(fromKey, int(count), int(direction)))
            details.append(transactionJson(tx));
        return QJsonObject{{QStringLiteral("txDetails"), details}};
    });

    // The per-account key is HMAC-SHA256 of the mnemonic over "key/" plus the account index, and
    // it signs the raw bytes; spendError requires a full unlock, the only state in which
    // vault.seed() holds the mnemonic.
    n.rpc.add(QStringLiteral("Korvane.SignRawTx"), Style::Error, [&vault, &ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString addr = in.string("addr", Params::Required);
        const QString txhex = in.string("txhex", Params::Required);
        const QString expire = in.string("expire");
        if (!in.ok())
            return NodeError::InputPara;
        const NodeError status = vault.spendError();
        if (status != NodeError::None)
            return status;
        const int pos = ledger.find(addr);
        if (pos < 0)
            return NodeError::AccountNotExist;
        if (!isHex(txhex))
            return NodeError::FromHex;
        const QByteArray hex = txhex.toLatin1();
        // isHex allowed a "0x" prefix, which fromHex would not skip.
        const QByteArray raw = QByteArray::fromHex(hex.startsWith("0x") ? hex.mid(2) : hex);
        QByteArray key = DevCrypto::hmacSha256(vault.seed(), "key/" + QByteArray::number(ledger.at(pos).index));
        const QByteArray signature = DevCrypto::hmacSha256(key, raw);
        DevCrypto::wipe(key);
        QJsonObject tx = QJsonDocument::fromJson(raw).object();
        // Input that is not a JSON object comes back as its own hex with the signature hex
        // appended.
        if (tx.isEmpty())
            return QJsonValue(QString::fromLatin1(raw.toHex() + signature.toHex()));
        tx.insert(QStringLiteral("signature"),
                  QJsonObject{{QStringLiteral("ty"), 1},
                              {QStringLiteral("addr"), addr},
                              {QStringLiteral("signature"), QString::fromLatin1(signature.toHex())}});
        // expire is set even when the request left it empty.
        tx.insert(QStringLiteral("expire"), expire);
        return QJsonValue(rawTxHex(tx));
    });

    // Builds an unsigned bind transaction for the mining executor. The amount is checked against
    // the origin account's balance only when checkBalance is set, and then the origin must be a
    // wallet account.
    n.rpc.add(QStringLiteral("ticket.CreateBindMiner"), Style::Error, [&](const QJsonObject& p) -> Result {
        Params in(p);
        const qint64 amount = in.integer("amount");
        const QString bindAddr = in.string("bindAddr", Params::Required);
        const QString originAddr = in.string("originAddr", Params::Required);
        const bool checkBalance = in.boolean("checkBalance");
        if (!in.ok())
            return NodeError::InputPara;
        if (!DevCrypto::isValidAddress(originAddr))
            return NodeError::FromAddr;
        if (!DevCrypto::isValidAddress(bindAddr))
            return NodeError::AddrNotExist;
        if (amount < 0)
            return NodeError::Amount;
        if (checkBalance) {
            const int pos = ledger.find(originAddr);
            if (pos < 0 || ledger.at(pos).balance < amount)
                return NodeError::NoBalance;
        }
        const QJsonObject tx{{QStringLiteral("execer"), chain.miningExecer()},
                             {QStringLiteral("action"), QStringLiteral("tbind")},
                             {QStringLiteral("bindAddr"), bindAddr},
                             {QStringLiteral("originAddr"), originAddr},
                             {QStringLiteral("to"), chain.miningExecAddr()},
                             {QStringLiteral("fee"), double(settings.properFee)},
                             {QStringLiteral("nonce"), nonce()}};
        return QJsonObject{{QStringLiteral("txHex"), rawTxHex(tx)}};
    });

    // Builds an unsigned transfer or withdrawal without touching the ledger.
    n.rpc.add(QStringLiteral("Korvane.CreateRawTransaction"), Style::Error,
              [&settings](const QJsonObject& p) -> Result {
                  Params in(p);
                  const qint64 amount = in.integer("amount", Params::Required);
                  const QString to = in.string("to", Params::Required);
                  const qint64 fee = in.integer("fee");
                  const bool isToken = in.boolean("isToken");
                  const bool isWithdraw = in.boolean("isWithdraw");
                  const QString execName = in.string("execName");
                  const QString note = in.string("note");
                  const QString symbol = in.string("tokenSymbol");
                  if (!in.ok())
                      return NodeError::InputPara;
                  if (amount <= 0)
                      return NodeError::Amount;
                  if (!DevCrypto::isValidAddress(to))
                      return NodeError::AddrNotExist;
                  if (fee < 0)
                      return NodeError::FeeTooLow;
                  const QJsonObject tx{
                      {QStringLiteral("execer"), isToken ? QStringLiteral("token") : QStringLiteral("coins")},
                      {QStringLiteral("execName"), execName},
                      {QStringLiteral("action"), isWithdraw ? QStringLiteral("withdraw") : QStringLiteral("transfer")},
                      {QStringLiteral("amount"), double(amount)},
                      {QStringLiteral("to"), to},
                      {QStringLiteral("note"), note},
                      {QStringLiteral("tokenSymbol"), symbol},
                      {QStringLiteral("fee"), double(qMax(fee, settings.properFee))},
                      {QStringLiteral("nonce"), nonce()}};
                  return QJsonValue(rawTxHex(tx));
              });

    // At least two transactions are needed; each hex string is kept as given, including any "0x"
    // prefix.
    n.rpc.add(QStringLiteral("Korvane.CreateRawTxGroup"), Style::Error, [](const QJsonObject& p) -> Result {
        Params in(p);
        const QJsonArray txs = in.array("txs", Params::Required);
        if (!in.ok() || txs.size() < 2)
            return NodeError::InputPara;
        QJsonArray parts;
        for (const QJsonValue& v : txs) {
            if (!v.isString())
                return NodeError::InputPara;
            if (!isHex(v.toString()))
                return NodeError::FromHex;
            parts.append(v.toString());
        }
        return QJsonValue(rawTxHex(QJsonObject{{QStringLiteral("group"), parts}}));
    });
}

} // namespace devnode
