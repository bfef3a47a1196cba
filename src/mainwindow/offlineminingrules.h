#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The offline-mining authorisation's rules, apart from its dialog.

// The largest amount the field takes, in coins.
constexpr double kOfflineMiningMaxCoins = 500000000.0;

// The typed number of coins in base units (times 100000000, rounded to the nearest integer);
// none unless it is a number above 0 and at most kOfflineMiningMaxCoins.
std::optional<qint64> OfflineMiningAmount(const QString& text);

// Why the inputs cannot go to the node, or an empty text when they can: an empty field, then the
// bind address, then the origin address (each by the address rule), then the amount. appName
// names the chain in the address message.
QString OfflineMiningInputError(const QString& originAddr, const QString& bindAddr, const QString& amount,
                                const QString& appName);

// {"amount":0,"bindAddr","checkBalance":false,"originAddr"}
QJsonObject CreateBindMinerParams(const QString& bindAddr, const QString& originAddr);
// {"amount","execName":"ticket","note":"coins->ticket","to"}
QJsonObject OfflineTransferParams(qint64 amount, const QString& ticketExecAddr);
// {"addr","expire":"1h","txhex"}
QJsonObject SignOfflineTxParams(const QString& addr, const QString& txhex);

// The saved file: the bind transaction, CR LF, the transfer transaction, UTF-8, no final line end.
QByteArray OfflineMiningFileContent(const QString& bindTx, const QString& transferTx);
