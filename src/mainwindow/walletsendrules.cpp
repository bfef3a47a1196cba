#include "walletsendrules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace WalletSendRules {

AccountSummary summarizeAccounts(const QVariantList& wallets)
{
    AccountSummary summary;
    for (const QVariant& wallet : wallets) {
        const QVariantMap acc = wallet.toMap().value(QStringLiteral("acc")).toMap();
        const double balance = acc.value(QStringLiteral("balance")).toDouble();
        summary.total += balance;
        if (balance > summary.richestBalance) {
            summary.richestBalance = balance;
            summary.richestAddress = acc.value(QStringLiteral("addr")).toString();
        }
    }
    return summary;
}

QString ticketBalanceCommand(const QVariantList& wallets, int coinsType)
{
    QJsonArray addresses;
    for (const QVariant& wallet : wallets)
        addresses.append(wallet.toMap().value(QStringLiteral("acc")).toMap().value(QStringLiteral("addr")).toString());
    const QJsonObject command{
        {QStringLiteral("addresses"), addresses},
        {QStringLiteral("execer"), coinsType == 1 ? QStringLiteral("mirex") : QStringLiteral("ticket")}};
    return QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact));
}

double frozenSum(const QVariant& ticketBalanceResult)
{
    double sum = 0;
    for (const QVariant& element : ticketBalanceResult.toList()) {
        const QVariantMap map = element.toMap();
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
