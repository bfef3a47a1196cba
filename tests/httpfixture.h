#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

#include <functional>

// A tiny HTTP/1.1 server on a free loopback port. Every request is answered with what the
// responder returns for its body (by default 200 and an empty body), then the connection closes.
class FixtureHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        // Only this many bytes of the body are sent before the connection closes (the
        // Content-Length still gives the whole body); -1 sends it all.
        int bodyBytesSent = -1;
    };
    using Responder = std::function<Response(const QByteArray& requestBody)>;

    explicit FixtureHttpServer(QObject* parent = nullptr);

    // Listens on 127.0.0.1 at a port the system picks.
    bool start();
    QUrl url() const;

    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void setResponse(int status, const QByteArray& body);

    // Bodies of the requests received so far, in order.
    QList<QByteArray> bodies() const { return m_bodies; }
    void clear() { m_bodies.clear(); }

private:
    void onNewConnection();

    Responder m_responder;
    QList<QByteArray> m_bodies;
};
