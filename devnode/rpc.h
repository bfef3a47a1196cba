#pragma once

#include "errors.h"
#include "httpserver.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <functional>

namespace devnode {

// What a method answers: a value, or an error, or a result already serialised (served from a
// cache).
struct Result
{
    Result() = default;
    Result(const QJsonValue& v) : value(v) {}
    Result(const QJsonObject& v) : value(v) {}
    Result(const QJsonArray& v) : value(v) {}
    Result(NodeError e) : error(e) {}
    static Result text(const QByteArray& serialised)
    {
        Result r;
        r.serialised = serialised;
        return r;
    }

    QJsonValue value;
    NodeError error = NodeError::None;
    QByteArray serialised;
};

// The body of a JSON-RPC reply: {"error":E,"id":I,"result":R} with R given as serialised JSON.
QByteArray replyBody(const QJsonValue& id, const QByteArray& resultText, const QString& error);

// The JSON-RPC 2.0 envelope, the method registry and the simulated faults.
class RpcServer
{
public:
    // How a method reports failures: as the reply's "error", or as a result
    // {"isOK":false,"msg":key} (the methods whose results are such flags).
    enum class Style
    {
        Error,
        Flag
    };
    using Handler = std::function<Result(const QJsonObject& param)>;

    struct Faults
    {
        int delayMs = 0;
        int drop = 0; // requests left to fault; -1 every request
        int http500 = 0;
        int notJson = 0;
        int cut = 0;    // the answer is cut off halfway through its body
        QString method; // only requests of this method, when set
    };

    void add(const QString& method, Style style, Handler handler);
    bool has(const QString& method) const { return m_methods.contains(method); }
    QStringList methods() const { return m_methods.keys(); }
    void setFaults(const Faults& faults) { m_faults = faults; }

    // One HTTP POST body in, the answer out (faults applied).
    HttpServer::Reply handleHttp(const QByteArray& body);
    // One call without the envelope: the result as serialised JSON and the error key.
    void call(const QString& method, const QJsonValue& param, QByteArray* resultText, QString* error) const;

private:
    struct Entry
    {
        Style style = Style::Error;
        Handler handler;
    };
    // A fault for this request, if one is due.
    bool applyFaults(const QString& method, HttpServer::Reply* reply);

    QHash<QString, Entry> m_methods;
    Faults m_faults;
};

} // namespace devnode
