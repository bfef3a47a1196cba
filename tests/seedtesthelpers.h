#pragma once

// Shared by the set-up and security tests: a proxy in front of the development node that
// records every request and can refuse or drop one method, the wallet's log captured in memory,
// a search of a folder for secrets, and a look at what a secret field still holds.

#include "devnodefixture.h"
#include "httpfixture.h"
#include "logcapture.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>

// Forwards every request to the node and keeps the bodies; a method can be answered here instead.
class NodeProxy
{
public:
    explicit NodeProxy(DevNodeFixture& fx) : m_fx(fx) { m_server.setResponder(makeResponder()); }

    bool start() { return m_server.start(); }
    QUrl url() const { return m_server.url(); }
    // For holding answers back (see FixtureHttpServer::setHolding).
    FixtureHttpServer& server() { return m_server; }

    // The method's answer from now on: a refusal {"isOK":false,"msg":key} with the request's id.
    void refuse(const QString& method, const QString& key) { m_refusals.insert(method, key); }
    // HTTP 500 for the method: lost on the way, as far as the wallet can tell.
    void drop(const QString& method) { m_overrides.insert(method, {500, QByteArray()}); }
    void forward(const QString& method)
    {
        m_overrides.remove(method);
        m_refusals.remove(method);
    }

    QList<QJsonObject> requests(const QString& method) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& r : m_requests)
            if (r.value(QStringLiteral("method")).toString() == method)
                out << r;
        return out;
    }
    int count(const QString& method) const { return requests(method).size(); }
    QStringList methods(const QStringList& of) const
    {
        QStringList out;
        for (const QJsonObject& r : m_requests) {
            const QString m = r.value(QStringLiteral("method")).toString();
            if (of.contains(m))
                out << m;
        }
        return out;
    }
    void clear() { m_requests.clear(); }

private:
    FixtureHttpServer::Responder makeResponder()
    {
        return [this](const QByteArray& body) {
            const QJsonObject request = QJsonDocument::fromJson(body).object();
            m_requests << request;
            const QString method = request.value(QStringLiteral("method")).toString();
            if (m_overrides.contains(method))
                return m_overrides.value(method);
            if (m_refusals.contains(method)) {
                const QJsonObject reply{
                    {QStringLiteral("id"), request.value(QStringLiteral("id"))},
                    {QStringLiteral("result"),
                     QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), m_refusals.value(method)}}},
                    {QStringLiteral("error"), QJsonValue::Null}};
                return FixtureHttpServer::Response{200, QJsonDocument(reply).toJson(QJsonDocument::Compact)};
            }
            const DevNodeFixture::Reply reply = m_fx.post(body);
            return FixtureHttpServer::Response{reply.transportOk ? reply.httpStatus : 502, reply.body};
        };
    }

    DevNodeFixture& m_fx;
    FixtureHttpServer m_server;
    QList<QJsonObject> m_requests;
    QMap<QString, FixtureHttpServer::Response> m_overrides;
    QMap<QString, QString> m_refusals;
};

// Files under `dir` whose bytes hold any of the secrets (as UTF-8); the node settings the test
// itself wrote (devnode.ini) are not looked at.
inline QStringList FilesHoldingSecrets(const QString& dir, const QStringList& secrets)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == QLatin1String("devnode.ini"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QString& secret : secrets)
            if (!secret.isEmpty() && bytes.contains(secret.toUtf8()))
                found << path;
    }
    return found;
}

// True when a secret field is empty and neither undo nor redo brings anything back.
inline bool FieldKeepsNothing(QLineEdit* edit)
{
    if (!edit->text().isEmpty() || edit->isUndoAvailable() || edit->isRedoAvailable())
        return false;
    edit->undo();
    edit->redo();
    return edit->text().isEmpty();
}

inline bool FieldKeepsNothing(QTextEdit* edit)
{
    if (!edit->toPlainText().isEmpty() || edit->document()->isUndoAvailable() || edit->document()->isRedoAvailable())
        return false;
    edit->undo();
    edit->redo();
    return edit->toPlainText().isEmpty();
}
