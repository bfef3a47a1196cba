/*
 * Registers the account RPC methods on the node: renaming and creating accounts in the ledger,
 * listing them, and reading coin, mining-executor and token balances. Each handler reads its
 * parameters through Params and answers with a NodeError as soon as a check fails, in the order
 * written. The two handlers that change the ledger fill one Change and report Marshal when
 * ledger.apply refuses it. The handlers capture the node's vault and ledger by reference, so both
 * must outlive the registered handlers.
 */
#include "devcrypto.h"
#include "jsonshapes.h"
#include "methods.h"
#include "params.h"

namespace devnode {

void registerAccountMethods(NodeContext& n)
{
    using Style = RpcServer::Style;
    Vault& vault = n.vault;
    Ledger& ledger = n.ledger;

    n.rpc.add(QStringLiteral("Korvane.SetLabl"), Style::Error, [&vault, &ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString addr = in.string("addr", Params::Required);
        const QString label = in.string("label", Params::Required);
        if (!in.ok() || label.isEmpty())
            return NodeError::InputPara;
        if (!vault.hasSeed())
            return NodeError::SaveSeedFirst;
        const int pos = ledger.find(addr);
        if (pos < 0)
            return NodeError::AccountNotExist;
        const int used = ledger.findLabel(label);
        // Giving an account the label it already has passes, since the match is at the same
        // position; a label held by any other account is refused.
        if (used >= 0 && used != pos)
            return NodeError::LabelHasUsed;
        Change change;
        ledger.touch(change, pos).label = label;
        if (!ledger.apply(change))
            return NodeError::Marshal;
        return accountJson(ledger.at(pos));
    });

    n.rpc.add(QStringLiteral("Korvane.NewAccount"), Style::Error, [&vault, &ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString label = in.string("label", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        // The spend status is checked before the label's content, so a wallet that cannot spend
        // reports that status even when the label is empty.
        const NodeError status = vault.spendError();
        if (status != NodeError::None)
            return status;
        if (label.isEmpty())
            return NodeError::InputPara;
        if (ledger.findLabel(label) >= 0)
            return NodeError::LabelHasUsed;
        // The counter defaults to 1, so the first account gets index 1; index + 1 goes into the
        // same Change as the new account, and the address is derived from the vault's seed with
        // that index.
        const int index = ledger.db().meta(QStringLiteral("next_account"), "1").toInt();
        Account a;
        a.index = index;
        a.addr = DevCrypto::deriveAddress(vault.seed(), index);
        a.label = label;
        Change change;
        change.accounts.insert(ledger.size(), a);
        change.meta.append({QStringLiteral("next_account"), QByteArray::number(index + 1)});
        if (!ledger.apply(change))
            return NodeError::Marshal;
        return accountJson(a);
    });

    n.rpc.add(QStringLiteral("Korvane.GetAccounts"), Style::Error,
              [&ledger](const QJsonObject&) { return Result::text(ledger.accountsText()); });

    n.rpc.add(QStringLiteral("Korvane.GetBalance"), Style::Error, [&ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QJsonArray list = in.array("addresses", Params::Required);
        const QString execer = in.string("execer", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        // ticket and mirex read the mining executor's balance and frozen amounts, while coins or
        // an empty execer read the plain ones; any other execer, and any valid address without an
        // account, reports zeros. One non-string or invalid address fails the whole call.
        const bool mining = execer == QLatin1String("ticket") || execer == QLatin1String("mirex");
        const bool coins = execer == QLatin1String("coins") || execer.isEmpty();
        QJsonArray out;
        for (const QJsonValue& v : list) {
            if (!v.isString())
                return NodeError::InputPara;
            const QString addr = v.toString();
            if (!DevCrypto::isValidAddress(addr))
                return NodeError::AddrNotExist;
            qint64 balance = 0;
            qint64 frozen = 0;
            const int pos = ledger.find(addr);
            if (pos >= 0) {
                const Account& a = ledger.at(pos);
                if (mining) {
                    balance = a.execBalance;
                    frozen = a.execFrozen;
                } else if (coins) {
                    balance = a.balance;
                    frozen = a.frozen;
                }
            }
            out.append(balanceJson(addr, balance, frozen));
        }
        return out;
    });

    n.rpc.add(QStringLiteral("Korvane.Query"), Style::Error, [&ledger](const QJsonObject& p) -> Result {
        Params in(p);
        const QString execer = in.string("execer", Params::Required);
        const QString funcName = in.string("funcName", Params::Required);
        const QJsonObject payload = in.object("payload", Params::Required);
        if (!in.ok())
            return NodeError::InputPara;
        if (execer != QLatin1String("token") || funcName != QLatin1String("GetAccountTokenAssets"))
            return NodeError::NotSupport;
        Params args(payload);
        const QString addr = args.string("address", Params::Required);
        const QString from = args.string("execer");
        if (!args.ok())
            return NodeError::InputPara;
        if (!DevCrypto::isValidAddress(addr))
            return NodeError::AddrNotExist;
        // Only an execer of "trade" in the payload returns the address's trade tokens; any other
        // or missing execer gets an empty map.
        return tokenAssetsJson(addr,
                               from == QLatin1String("trade") ? ledger.tradeTokens(addr) : QMap<QString, qint64>());
    });
}

} // namespace devnode
