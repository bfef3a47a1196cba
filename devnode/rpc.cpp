/*
 * Turns an HTTP POST body into a JSON-RPC reply. handleHttp parses the envelope, lets applyFaults
 * answer or change the reply first, and then call() looks up the registered handler and serialises
 * its Result. Errors go into the reply's "error", or for Flag-style methods into an {"isOK":false}
 * result. Fault counters in m_faults persist across requests and count down as faults fire.
 */
#include "rpc.h"

#include "jsonshapes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devnode {

namespace {

QByteArray serialise(const QJsonValue& v)
{
    // QJsonDocument holds only objects and arrays; wrap anything else in an array and unwrap.
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    if (v.isUndefined() || v.isNull())
        return QByteArrayLiteral("null");
    // Example: the number 5 becomes "[5]", and cutting the brackets leaves "5"; a string keeps its
    // quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

QByteArray replyBody(const QJsonValue& id, const QByteArray& resultText, const QString& error)
{
    // An empty error is written as null, an undefined id as null, and an empty result text as
    // null.
    return QByteArrayLiteral("{\"error\":") + serialise(error.isEmpty() ? QJsonValue() : QJsonValue(error)) +
           QByteArrayLiteral(",\"id\":") + serialise(id.isUndefined() ? QJsonValue() : id) +
           QByteArrayLiteral(",\"result\":") + (resultText.isEmpty() ? QByteArrayLiteral("null") : resultText) + '}';
}

void RpcServer::add(const QString& method, Style style, Handler handler)
{
    m_methods.insert(method, Entry{style, std::move(handler)});
}

bool RpcServer::applyFaults(const QString& method, HttpServer::Reply* reply)
{
    // Faults apply to every method but the development node's own.
    if (method.startsWith(QLatin1String("Dev.")) || (!m_faults.method.isEmpty() && m_faults.method != method))
        return false;
    // The delay applies to every matching request, whether or not a fault fires.
    reply->delayMs = m_faults.delayMs;
    // A count of 0 means no faults are left, a positive count is used up one per request, and a
    // negative count such as -1 never runs out.
    auto take = [](int& left) {
        if (left == 0)
            return false;
        if (left > 0)
            --left;
        return true;
    };
    // At most one of drop, 500 and non-JSON fires per request, checked in that order, and each one
    // ends the request without running the method.
    if (take(m_faults.drop)) {
        reply->drop = true;
        return true;
    }
    if (take(m_faults.http500)) {
        reply->status = 500;
        reply->body = "internal error";
        return true;
    }
    if (take(m_faults.notJson)) {
        reply->body = "<html>this is not JSON</html>";
        return true;
    }
    // The method runs; only its answer is cut short.
    reply->cut = take(m_faults.cut);
    return false;
}

HttpServer::Reply RpcServer::handleHttp(const QByteArray& body)
{
    HttpServer::Reply reply;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) {
        // A body that is not a JSON object gets a Decode error with a null id, before any fault is
        // considered.
        reply.body = replyBody(QJsonValue(), QByteArray(), errorKey(NodeError::Decode));
        return reply;
    }
    const QJsonObject request = doc.object();
    const QString method = request.value(QStringLiteral("method")).toString();
    if (applyFaults(method, &reply))
        return reply;
    const QJsonValue params = request.value(QStringLiteral("params"));
    // Only the first element of a "params" array is used; a missing or non-array params gives an
    // undefined param.
    const QJsonValue param = params.isArray() ? params.toArray().at(0) : QJsonValue();
    QByteArray resultText;
    QString error;
    call(method, param, &resultText, &error);
    // A request without an id is still answered, with a null id.
    reply.body = replyBody(request.value(QStringLiteral("id")), resultText, error);
    // The exit is requested only after the reply body is built, so the caller still gets its
    // answer.
    if (method == QLatin1String("Dev.SetFault") && error.isEmpty() &&
        param.toObject().value(QStringLiteral("exit")).toBool())
        reply.exitAfter = true;
    return reply;
}

void RpcServer::call(const QString& method, const QJsonValue& param, QByteArray* resultText, QString* error) const
{
    resultText->clear();
    error->clear();
    const auto it = m_methods.constFind(method);
    if (it == m_methods.constEnd()) {
        *error = errorKey(NodeError::NotFound);
        return;
    }
    const bool flag = it.value().style == Style::Flag;
    // A null or missing param passes and the handler gets an empty object; any other non-object is
    // an input error.
    if (!param.isUndefined() && !param.isNull() && !param.isObject()) {
        if (flag)
            *resultText = serialise(failFlag(errorKey(NodeError::InputPara)));
        else
            *error = errorKey(NodeError::InputPara);
        return;
    }
    const Result r = it.value().handler(param.toObject());
    if (r.error != NodeError::None) {
        if (flag)
            *resultText = serialise(failFlag(errorKey(r.error)));
        else
            *error = errorKey(r.error);
        return;
    }
    *resultText = r.serialised.isEmpty() ? serialise(r.value) : r.serialised;
}

} // namespace devnode
