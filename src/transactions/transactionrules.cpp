/*
 * Helpers for the transaction history. They classify a transaction from its executor, action and
 * address labels, format amounts, fees and label suffixes as text, build the node's list request
 * and parse each entry into a TxDetail. TxPager holds the paging state: every send() increases a
 * sequence number, and replyArrived() accepts only the latest one before it moves the shown page
 * and its boundary keys. prevPage and nextPage refuse while a page change is still out.
 */
#include "transactionrules.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QVariantList>

TxExecutors CurrentTxExecutors()
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    // Read from the config on every call, so a changed config applies from the next classification
    // on.
    return {config->m_strTicketExecAddr, config->m_strMirexExecAddr, config->GetCoinsType()};
}

TransactionsType ClassifyTransaction(const TxFacts& f, const TxExecutors& x)
{
    // "none" and "user." transactions carry no receipt of their own worth judging.
    if (f.receiptTy != 2 && f.execer != QLatin1String("none") && !f.execer.startsWith(QLatin1String("user.")))
        return TxFailed;

    // Ticket actions are checked before any address or label rule, so a ticket withdraw is a
    // mining withdraw whatever its labels are.
    const QString& action = f.actionName;
    if (f.execer == QLatin1String("ticket")) {
        if (action == QLatin1String("withdraw"))
            return TxMiningWithdraw;
        if (action == QLatin1String("miner"))
            return TxMined;
        if (action == QLatin1String("open"))
            return TxTicketBought;
        if (action == QLatin1String("close"))
            return TxTicketClosed;
    }
    const bool coins = f.execer == QLatin1String("coins");
    // A coins transfer to the ticket executor address counts as freezing funds for mining, e.g.
    // execer coins, action transfer, to equal to ticketAddr.
    if (coins && action == QLatin1String("transfer") && f.toAddress == x.ticketAddr)
        return TxFreezeMining;

    // The mirex rules apply only when the coin type is 1; in every other case mirex transactions
    // fall through to the label rules.
    if (x.coinsType == 1) {
        if (f.execer == QLatin1String("mirex")) {
            if (action == QLatin1String("withdraw"))
                return TxMiningWithdraw;
            if (action == QLatin1String("miner"))
                return TxMined;
            if (action == QLatin1String("topen"))
                return TxTicketBought;
            if (action == QLatin1String("tclose"))
                return TxTicketClosed;
        }
        if (coins && action == QLatin1String("transfer") && f.toAddress == x.mirexAddr)
            return TxFreezeMining;
        if (coins && action == QLatin1String("withdraw") && f.fromAddress == x.mirexAddr)
            return TxMiningWithdraw;
    }

    // A non-empty label marks an address as the wallet's own; when both addresses are own, the
    // result is TxToSelf.
    const bool fromOwn = !f.fromLabel.isEmpty();
    const bool toOwn = !f.toLabel.isEmpty();
    if (fromOwn && toOwn)
        return TxToSelf;
    if (fromOwn)
        return TxSent;
    if (toOwn)
        return TxReceived;
    return TxOther;
}

bool IsIncomeType(TransactionsType type)
{
    return type == TxMined || type == TxReceived || type == TxMiningWithdraw;
}

QString TxCoinsText(double baseUnits)
{
    // Converts base units with GetbalanceD and prints the result with four decimals.
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

QString TxAmountText(TransactionsType type, double amount, const QString& symbol)
{
    // The sign follows IsIncomeType: mined, received and mining withdraw get +, and every other
    // type gets -.
    return (IsIncomeType(type) ? QStringLiteral("+ ") : QStringLiteral("- ")) + TxCoinsText(amount) + QLatin1Char(' ') +
           symbol;
}

QString TxAmountTextForGivenType(TransactionsType type, double amount, const QString& symbol)
{
    // Unlike TxAmountText, only sent, freeze and failed get -; every other type, TxOther included,
    // gets +.
    const bool out = type == TxSent || type == TxFreezeMining || type == TxFailed;
    return (out ? QStringLiteral("- ") : QStringLiteral("+ ")) + TxCoinsText(amount) + QLatin1Char(' ') + symbol;
}

QString TxFeeText(double fee, const QString& symbol)
{
    return QStringLiteral("- ") + TxCoinsText(fee) + QLatin1Char(' ') + symbol;
}

QString TxNetAmountText(const QString& amountText, const QString& feeText, const QString& symbol)
{
    // Expects texts shaped like "- 1.5000 SYM": three parts separated by spaces, with the number
    // in the middle.
    const QStringList amount = amountText.split(QLatin1Char(' '));
    const QStringList fee = feeText.split(QLatin1Char(' '));
    if (amount.size() != 3 || fee.size() != 3)
        return amountText;
    // The sum always gets a minus sign, whatever signs the inputs carried.
    return QStringLiteral("- ") + QString::number(amount.at(1).toDouble() + fee.at(1).toDouble(), 'f', 4) +
           QLatin1Char(' ') + symbol;
}

QString TxLabelSuffix(const QString& address, const QMap<QString, QString>& myLabels,
                      const QMap<QString, QString>& friendLabels)
{
    const QString own = myLabels.value(address);
    if (!own.isEmpty())
        return QStringLiteral(" (") + QCoreApplication::translate("TransactionDescDialog", "自己的地址") +
               QStringLiteral(", ") + QCoreApplication::translate("TransactionDescDialog", "标签") +
               QStringLiteral(": ") + own + QLatin1Char(')');
    const QString friendLabel = friendLabels.value(address);
    if (!friendLabel.isEmpty())
        return QStringLiteral(" (") + QCoreApplication::translate("TransactionDescDialog", "好友的地址") +
               QStringLiteral(", ") + QCoreApplication::translate("TransactionDescDialog", "标签") +
               QStringLiteral(": ") + friendLabel + QLatin1Char(')');
    return QString();
}

QByteArray WalletTxListParams(const QString& fromTx, int count, int direction)
{
    // Serialised by hand to keep the node's member order; the key goes through the JSON writer.
    const QByteArray array = QJsonDocument(QJsonArray{fromTx}).toJson(QJsonDocument::Compact);
    // Strips the brackets of the one-element array and keeps the quoted, escaped string; ["ab"]
    // gives "ab", quotes included.
    const QByteArray key = array.mid(1, array.size() - 2);
    return "{\"fromTx\":" + key + ",\"count\":" + QByteArray::number(count) +
           ",\"direction\":" + QByteArray::number(direction) + "}";
}

QString TxPageKey(qint64 height, qint64 index)
{
    // The height is padded to 13 digits and the index to 5, so that keys of non-negative values
    // sort as strings in numeric order; height 42 and index 3 give 000000000004200003.
    return QStringLiteral("%1%2").arg(height, 13, 10, QLatin1Char('0')).arg(index, 5, 10, QLatin1Char('0'));
}

QString TxErrorLog(const QVariantMap& receipt)
{
    // Only a receipt of type 1 yields a log: its first log entry of type 1; in any other case the
    // result is empty.
    if (receipt.value(QStringLiteral("ty")).toInt() != 1)
        return QString();
    for (const QVariant& log : receipt.value(QStringLiteral("logs")).toList()) {
        const QVariantMap entry = log.toMap();
        if (entry.value(QStringLiteral("ty")).toInt() == 1)
            return entry.value(QStringLiteral("log")).toString();
    }
    return QString();
}

TxDetail ParseTxDetail(const QVariantMap& e)
{
    const QVariantMap tx = e.value(QStringLiteral("tx")).toMap();
    const QVariantMap receipt = e.value(QStringLiteral("receipt")).toMap();
    TxDetail d;
    d.blockTime = e.value(QStringLiteral("blockTime")).toUInt();
    d.toAddress = tx.value(QStringLiteral("to")).toString();
    d.fromAddress = e.value(QStringLiteral("fromAddr")).toString();
    d.txHash = e.value(QStringLiteral("txHash")).toString();
    d.amount = e.value(QStringLiteral("amount")).toDouble();
    d.fee = tx.value(QStringLiteral("fee")).toLongLong();
    d.execer = tx.value(QStringLiteral("execer")).toString();
    d.actionName = e.value(QStringLiteral("actionName")).toString();
    d.receiptTy = receipt.value(QStringLiteral("ty")).toInt();
    // Missing levels convert to empty maps, so a transaction without a transfer note gets an empty
    // note.
    d.note = tx.value(QStringLiteral("payload"))
                 .toMap()
                 .value(QStringLiteral("Value"))
                 .toMap()
                 .value(QStringLiteral("Transfer"))
                 .toMap()
                 .value(QStringLiteral("note"))
                 .toString();
    d.errorLog = TxErrorLog(receipt);
    d.height = e.value(QStringLiteral("height")).toLongLong();
    d.index = e.value(QStringLiteral("index")).toLongLong();
    return d;
}

TxPager::Request TxPager::send(const Target& target, bool navigation)
{
    m_navigating = navigation;
    m_pending = target;
    // Every request, whether a page change or a refresh, gets a new sequence number, so replies
    // carrying older numbers are ignored.
    m_latestSeq += 1;
    return {target.fromTx, target.direction, m_latestSeq};
}

TxPager::Request TxPager::firstPage()
{
    // Page 0, direction 0 and no key ask for the start of the list.
    return send(Target{0, 0, QString()}, true);
}

std::optional<TxPager::Request> TxPager::prevPage()
{
    if (navigating())
        return std::nullopt;
    // Going back to page 1 or below requests the first page again instead of fetching by key.
    if (m_shown.pageIndex - 1 <= 0)
        return firstPage();
    // A backward fetch (direction 1) that starts from the previous key of the shown page.
    return send(Target{m_shown.pageIndex - 1, 1, m_prevKey}, true);
}

std::optional<TxPager::Request> TxPager::nextPage()
{
    if (navigating())
        return std::nullopt;
    return send(Target{m_shown.pageIndex + 1, 0, m_nextKey}, true);
}

TxPager::Request TxPager::refresh()
{
    // A page still on its way is asked for again; it stays a page change.
    return send(target(), navigating());
}

TxPager::Outcome TxPager::replyArrived(quint64 seq, bool error, int count, const QString& firstKey,
                                       const QString& lastKey)
{
    // A stale sequence number, or a pager that is not busy, leaves the state untouched.
    if (seq != m_latestSeq || !busy())
        return Outcome::Ignored;
    m_answeredSeq = seq;
    if (error)
        return Outcome::KeptError;
    if (count == 0 && m_pending.pageIndex > 0) {
        // Nothing older (or newer) than the page on show: stay, with its keys.
        if (m_pending.direction == 0)
            m_nextEnabled = false;
        return Outcome::KeptEmpty;
    }
    m_shown = m_pending;
    // An empty first page clears both keys, so prev and next have nothing to fetch from.
    if (count == 0) {
        m_prevKey.clear();
        m_nextKey.clear();
    } else if (m_shown.direction == 0) {
        m_prevKey = firstKey;
        m_nextKey = lastKey;
    } else {
        m_nextKey = firstKey;
        m_prevKey = lastKey;
    }
    // Next stays possible after a forward page of more than 14 entries, or after any backward
    // page; 15 forward entries enable it, 10 do not.
    m_nextEnabled = count > 14 || m_shown.direction == 1;
    // The navigation flag stored by send() tells a page change from a refresh.
    return m_navigating ? Outcome::Shown : Outcome::Refreshed;
}

void TxPager::requestLost(quint64 seq)
{
    // Marks the latest request as answered, as a reply would, but leaves the shown page and keys
    // unchanged.
    if (seq == m_latestSeq && busy())
        m_answeredSeq = seq;
}
