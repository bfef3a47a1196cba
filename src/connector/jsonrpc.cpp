/*
 * Builds JSON-RPC request bodies, masks secret members in bodies before they are logged, and reads
 * replies. Parsed JSON is masked by the mutually recursive Masked, MaskedObject and MaskedArray,
 * which replace the value of every name in SecretJsonMembers with "***". A body that does not
 * parse goes to a regular expression built from the same list. ParseJsonRpcReply checks the echoed
 * id against the request's and turns the error member into text, which ErrorDisplayText maps
 * through g_mapErrorCode. The parameter helpers add token fields only when the symbol differs from
 * coinSymbol.
 */
#include "jsonrpc.h"

#include "functionui/basefuntion.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>

const QStringList& SecretJsonMembers()
{
    // Built once on first call, so the returned reference stays valid for the rest of the program;
    // contains() compares case-sensitively, so "Passwd" is not secret.
    static const QStringList members{QStringLiteral("passwd"), QStringLiteral("oldPass"), QStringLiteral("newPass"),
                                     QStringLiteral("seed"), QStringLiteral("privkey")};
    return members;
}

bool IsSecretJsonMember(const QString& key)
{
    return SecretJsonMembers().contains(key);
}

namespace {

// Declared ahead because Masked and the two container helpers call each other to reach any depth.
QJsonValue Masked(const QJsonValue& value);

QJsonArray MaskedArray(const QJsonArray& array)
{
    QJsonArray out;
    for (const QJsonValue& v : array)
        out.append(Masked(v));
    return out;
}

QJsonObject MaskedObject(const QJsonObject& object)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), IsSecretJsonMember(it.key()) ? QJsonValue(QStringLiteral("***")) : Masked(it.value()));
    return out;
}

QJsonValue Masked(const QJsonValue& value)
{
    if (value.isObject())
        return MaskedObject(value.toObject());
    if (value.isArray())
        return MaskedArray(value.toArray());
    return value;
}

// A body that does not parse (a request built by hand, a reply cut short) may still carry a
// secret: mask the value after each secret member name as far as it can be told (a text up to
// the quote that a delimiter follows, or the end; an array; an object; a bare word). Anything
// else stays as is.
QByteArray MaskedBrokenJson(const QByteArray& body)
{
    // Group 1 keeps the quoted name, the colon and the spaces around it. A string value counts an
    // inner quote as content unless a comma, a closing bracket or brace, a colon or the end
    // follows it; an array or object runs to its first closing bracket, and a bare word runs to a
    // delimiter or a space.
    static const QRegularExpression secret(
        QStringLiteral(
            R"re(("(?:%1)"\s*:\s*)(?:"(?:[^"\\]|\\.|"(?!\s*(?:[,}\]:]|$)))*"?|\[[^\]]*\]?|\{[^}]*\}?|[^,}\]\s]*))re")
            .arg(SecretJsonMembers().join(QLatin1Char('|'))));
    QString text = QString::fromUtf8(body);
    // Returning the original bytes when nothing matches keeps invalid UTF-8 from being rewritten
    // by the round trip through QString.
    if (!text.contains(secret))
        return body;
    // Example: the cut-short body {"passwd":"abc becomes {"passwd":"***", since the closing quote
    // is optional and the value runs to the end.
    text.replace(secret, QStringLiteral("\\1\"***\""));
    return text.toUtf8();
}

QString ErrorText(const QJsonValue& error)
{
    // Numbers come out in their shortest exact form, -32601 as "-32601" and 1.5 as "1.5"; an
    // object, array, null or missing error gives empty text, which callers read as no error.
    switch (error.type()) {
    case QJsonValue::String:
        return error.toString();
    case QJsonValue::Double:
        return QString::number(error.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return error.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

} // namespace

QByteArray JsonRpcTextBody(int id, const QString& method, const QByteArray& params)
{
    // method and params go in as raw bytes without escaping, so params must already be JSON text.
    // Example: id 5, "Korvane.GetAccounts" and {} give
    // {"id":5,"jsonrpc":"2.0","method":"Korvane.GetAccounts","params":[{}]}.
    return QByteArrayLiteral("{\"id\":") + QByteArray::number(id) +
           QByteArrayLiteral(",\"jsonrpc\":\"2.0\",\"method\":\"") + method.toUtf8() +
           QByteArrayLiteral("\",\"params\":[") + params + QByteArrayLiteral("]}");
}

QByteArray JsonRpcArrayBody(int id, const QString& method, const QJsonArray& params)
{
    // QJsonObject keeps its members sorted by key, which gives the order the node expects.
    QJsonObject request;
    request.insert(QStringLiteral("jsonrpc"), QStringLiteral("2.0"));
    request.insert(QStringLiteral("id"), id);
    request.insert(QStringLiteral("method"), method);
    request.insert(QStringLiteral("params"), params);
    // Compact output has no whitespace, and the sorted keys come out as id, jsonrpc, method,
    // params, the same order as the text form.
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

QByteArray MaskSecretsForLog(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // A parse error, such as a cut-short reply, sends the body to the pattern-based masking.
    if (parseError.error != QJsonParseError::NoError)
        return MaskedBrokenJson(body);
    if (doc.isObject())
        return QJsonDocument(MaskedObject(doc.object())).toJson(QJsonDocument::Compact);
    if (doc.isArray())
        return QJsonDocument(MaskedArray(doc.array())).toJson(QJsonDocument::Compact);
    // A document that parsed but is neither an object nor an array is returned unchanged.
    return body;
}

JsonRpcReply ParseJsonRpcReply(const QByteArray& body, int requestId)
{
    JsonRpcReply reply;
    // Parse errors are not inspected: any non-object body leaves every field at its default.
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return reply;
    const QJsonObject object = doc.object();

    const QJsonValue id = object.value(QStringLiteral("id"));
    // Compared as a number, so an id of 5.0 matches request 5 while the string "5" does not.
    if (id.isDouble() && id.toDouble() == double(requestId)) {
        reply.id = requestId;
        reply.idMatches = true;
    }
    const QJsonValue result = object.value(QStringLiteral("result"));
    // Missing and null both leave result invalid; false, 0 or an empty string are still kept as
    // valid results.
    if (!result.isUndefined() && !result.isNull())
        reply.result = result.toVariant();
    reply.error = ErrorText(object.value(QStringLiteral("error")));
    return reply;
}

QString ErrorDisplayText(const QString& error)
{
    // Empty stays empty, so "no error" is never looked up in the table.
    if (error.isEmpty())
        return error;
    // value() gives an empty string for an unknown key, and an empty entry in the table also falls
    // back to the node's own text.
    const QString text = g_mapErrorCode.value(error);
    return text.isEmpty() ? error : text;
}

QJsonObject SendToTradeParams(const QString& from, const QString& symbol, qint64 amount, const QString& coinSymbol,
                              const QString& tradeAddr)
{
    QJsonObject params;
    params.insert(QStringLiteral("amount"), amount);
    params.insert(QStringLiteral("from"), from);
    // Exact, case-sensitive comparison; the chain's own coin sends no token fields at all.
    if (symbol != coinSymbol) {
        params.insert(QStringLiteral("isToken"), true);
        params.insert(QStringLiteral("tokenSymbol"), symbol);
    }
    params.insert(QStringLiteral("note"), QStringLiteral("test"));
    params.insert(QStringLiteral("to"), tradeAddr);
    return params;
}

QJsonObject CreateRawTransactionParams(const QString& symbol, qint64 amount, bool isWithdraw, const QString& coinSymbol,
                                       const QString& tradeAddr)
{
    const bool isToken = symbol != coinSymbol;
    QJsonObject params;
    params.insert(QStringLiteral("amount"), amount);
    // A token amount goes through the "coins" executor, the chain's own coin through "trade"; the
    // fee is fixed at 100000 whatever the amount.
    params.insert(QStringLiteral("execName"), isToken ? QStringLiteral("coins") : QStringLiteral("trade"));
    params.insert(QStringLiteral("fee"), 100000);
    if (isToken) {
        params.insert(QStringLiteral("isToken"), true);
        params.insert(QStringLiteral("tokenSymbol"), symbol);
    }
    params.insert(QStringLiteral("isWithdraw"), isWithdraw);
    params.insert(QStringLiteral("note"), QStringLiteral("test"));
    params.insert(QStringLiteral("to"), tradeAddr);
    return params;
}

QJsonObject CreateRawTxGroupParams(const QString& txs)
{
    QJsonArray pieces;
    // Empty pieces are kept: "a,,b" gives ["a","","b"], and an empty txs gives one empty string.
    for (const QString& piece : txs.split(QLatin1Char(','), Qt::KeepEmptyParts))
        pieces.append(piece);
    QJsonObject params;
    params.insert(QStringLiteral("txs"), pieces);
    return params;
}

QJsonObject SignRawTxParams(const QString& addr, const QString& txhex)
{
    QJsonObject params;
    params.insert(QStringLiteral("addr"), addr);
    params.insert(QStringLiteral("expire"), QStringLiteral("0s"));
    params.insert(QStringLiteral("txhex"), txhex);
    return params;
}

QJsonObject SendTransactionParams(const QString& data)
{
    QJsonObject params;
    params.insert(QStringLiteral("data"), data);
    return params;
}
