#pragma once

#include "walletdb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

// The JSON forms of the node's answers, as pure functions of the state they show.
namespace devnode {

QJsonObject okFlag();
QJsonObject failFlag(const QString& key);

// One element of GetAccounts' "wallets", also the answer of NewAccount and SetLabl.
QJsonObject accountJson(const Account& account);
// {"currency","balance","frozen","addr"}: an account of one executor.
QJsonObject balanceJson(const QString& addr, qint64 balance, qint64 frozen);
// One element of WalletTxList's "txDetails".
QJsonObject transactionJson(const Transaction& tx);
QJsonObject headerJson(int height, qint64 blockTime);
QJsonObject peerJson(int n, int height, bool self, qint64 blockTime);
QJsonObject walletStatusJson(bool walletLocked, bool ticketLocked, bool autoMining, bool hasSeed);
// Query GetAccountTokenAssets: {"tokenAssets":[{"symbol","account"}]}.
QJsonObject tokenAssetsJson(const QString& addr, const QMap<QString, qint64>& held);

// "0x" and the hex SHA-256 of the data.
QString hashHex(const QByteArray& data);

} // namespace devnode
