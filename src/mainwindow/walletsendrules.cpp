/*
 * Turns parsed node replies (QVariant lists and maps) into the send page's figures and builds the
 * JSON of its ticket-balance and transfer requests. The functions keep no state; the send page
 * calls readAccounts on each account list, summarizeAccounts after a transfer, and frozenSum on
 * each ticket-balance reply.
 */
#include "walletsendrules.h"

#include "addressbook/addresstablemodel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace WalletSendRules {

AccountSummary summarizeAccounts(const QVariantList& wallets)
{
    AccountSummary summary;
    for (const QVariant& wallet : wallets) {
        const QVariantMap entry = wallet.toMap();
        const QVariantMap acc = entry.value(QStringLiteral("acc")).toMap();
        const double balance = acc.value(QStringLiteral("balance")).toDouble();
        summary.total += balance;
        // The strict comparison against a start of 0 keeps the first of equal balances and skips
        // accounts at or below zero. With balances 5, 5, 3 the first account at 5 wins.
        if (balance > summary.richestBalance && !IsHiddenLabel(entry.value(QStringLiteral("label")).toString())) {
            summary.richestBalance = balance;
            summary.richestAddress = acc.value(QStringLiteral("addr")).toString();
        }
    }
    return summary;
}

AccountReading readAccounts(const QVariantList& wallets, const QString& from)
{
    // Built once: the send page reads every account list it is given, so the keys are not rebuilt
    // on each call.
    static const QString kAcc = QStringLiteral("acc");
    static const QString kAddr = QStringLiteral("addr");
    static const QString kBalance = QStringLiteral("balance");
    static const QString kLabel = QStringLiteral("label");
    AccountReading reading;
    reading.addresses.reserve(wallets.size());
    for (const QVariant& wallet : wallets) {
        const QVariantMap entry = wallet.toMap();
        const QVariantMap acc = entry.value(kAcc).toMap();
        const QString address = acc.value(kAddr).toString();
        const double balance = acc.value(kBalance).toDouble();
        const bool hidden = IsHiddenLabel(entry.value(kLabel).toString());
        // Every address is appended, empty ones included, so the list's order matches the wallet
        // list for the caller's change check.
        reading.addresses.append(address);
        reading.summary.total += balance;
        if (balance > reading.summary.richestBalance && !hidden) {
            reading.summary.richestBalance = balance;
            reading.summary.richestAddress = address;
        }
        // A later entry with the same address overwrites these fields, so the last match decides.
        if (address == from) {
            reading.fromFound = true;
            reading.fromHidden = hidden;
            reading.fromBalance = balance;
        }
    }
    return reading;
}

QString ticketBalanceCommand(const QVariantList& wallets, int coinsType)
{
    QStringList addresses;
    addresses.reserve(wallets.size());
    for (const QVariant& wallet : wallets)
        addresses.append(wallet.toMap().value(QStringLiteral("acc")).toMap().value(QStringLiteral("addr")).toString());
    return ticketBalanceCommand(addresses, coinsType);
}

QString ticketBalanceCommand(const QStringList& addresses, int coinsType)
{
    const QJsonObject command{
        {QStringLiteral("addresses"), QJsonArray::fromStringList(addresses)},
        {QStringLiteral("execer"), coinsType == 1 ? QStringLiteral("mirex") : QStringLiteral("ticket")}};
    return QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact));
}

double frozenSum(const QVariant& ticketBalanceResult)
{
    double sum = 0;
    for (const QVariant& element : ticketBalanceResult.toList()) {
        const QVariantMap map = element.toMap();
        // Missing keys read as 0, and a reply that is not a list sums to 0.
        sum += map.value(QStringLiteral("balance")).toDouble() + map.value(QStringLiteral("frozen")).toDouble();
    }
    return sum;
}

QJsonArray sendToAddressParams(qint64 amount, const QString& from, const QString& note, const QString& to)
{
    const QJsonObject transfer{{QStringLiteral("amount"), amount},
                               {QStringLiteral("from"), from},
                               {QStringLiteral("note"), note},
                               {QStringLiteral("to"), to}};
    return QJsonArray{transfer};
}

} // namespace WalletSendRules
