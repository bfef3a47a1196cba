#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The send page's decisions, free of widgets and of the node.
namespace WalletSendRules {

struct AccountSummary
{
    double total = 0;       // base units
    QString richestAddress; // empty when no shown account holds a positive balance
    double richestBalance = 0;
};

// Sums "acc"."balance" over a "wallets" list, hidden accounts included, and finds the richest
// account: the first of equal highest balances, and never one without a positive balance nor one
// the user hid (IsHiddenLabel).
AccountSummary summarizeAccounts(const QVariantList& wallets);

// What the send page takes from each account list, in one pass: the summary, every account's
// address in order, and the balance of the account `from` and whether it is hidden (the last one,
// should it repeat).
struct AccountReading
{
    AccountSummary summary;
    QStringList addresses;
    bool fromFound = false;
    bool fromHidden = false;
    double fromBalance = 0; // base units
};
AccountReading readAccounts(const QVariantList& wallets, const QString& from);

// The ticket-balance command for the accounts of a "wallets" list, as JSON text:
// {"addresses":[...],"execer":"ticket"} ("mirex" for coin type 1).
QString ticketBalanceCommand(const QVariantList& wallets, int coinsType);
QString ticketBalanceCommand(const QStringList& addresses, int coinsType);

// Sum of "balance" and "frozen" over the elements of a ticket-balance reply, in base units.
double frozenSum(const QVariant& ticketBalanceResult);

// The one-element parameter array of a coin transfer.
QJsonArray sendToAddressParams(qint64 amount, const QString& from, const QString& note, const QString& to);

} // namespace WalletSendRules
