#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The JSON-RPC 2.0 envelope the wallet speaks, as pure functions of their inputs.

// Text form: {"id":<id>,"jsonrpc":"2.0","method":"<method>","params":[<params>]}, with the
// caller's serialised parameter text placed verbatim between the brackets.
QByteArray JsonRpcTextBody(int id, const QString& method, const QByteArray& params);

// Array form (and, with an empty array, the no-parameter form): compact, members of every
// object in key order.
QByteArray JsonRpcArrayBody(int id, const QString& method, const QJsonArray& params);

// The names of the JSON members that carry a passphrase, a mnemonic or a private key: "passwd",
// "oldPass", "newPass", "seed" and "privkey".
const QStringList& SecretJsonMembers();
bool IsSecretJsonMember(const QString& key);

// The body as it may be logged: the value of every secret member, at any depth, becomes "***". A body that is not JSON
// comes back as is, but for the values of those members as far as they can be found in it.
QByteArray MaskSecretsForLog(const QByteArray& body);

struct JsonRpcReply
{
    int id = -1; // the request's id when the reply echoes it, else -1
    bool idMatches = false;
    QVariant result; // invalid when missing or null
    QString error;   // the node's raw error text, empty when there is none
};

// Reads "id", "result" and "error" of a reply body to the request requestId. A reply whose
// "id" is missing, null, not a number or another number gets the id -1, which no window
// handles; a body that is not a JSON object gives the defaults.
JsonRpcReply ParseJsonRpcReply(const QByteArray& body, int requestId);

// The display text of a node error: the error table's text when it holds a non-empty one for
// the key, otherwise the node's own text.
QString ErrorDisplayText(const QString& error);

// Parameter objects of the ready-made requests. tradeAddr is the trade executor's address,
// coinSymbol the chain's own coin symbol (a different symbol makes the amount a token's).
QJsonObject SendToTradeParams(const QString& from, const QString& symbol, qint64 amount, const QString& coinSymbol,
                              const QString& tradeAddr);
QJsonObject CreateRawTransactionParams(const QString& symbol, qint64 amount, bool isWithdraw, const QString& coinSymbol,
                                       const QString& tradeAddr);
QJsonObject CreateRawTxGroupParams(const QString& txs);
QJsonObject SignRawTxParams(const QString& addr, const QString& txhex);
QJsonObject SendTransactionParams(const QString& data);
