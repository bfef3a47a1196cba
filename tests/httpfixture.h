#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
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
        // Kept back as in holding mode, whatever the mode: never sent unless released.
        bool hold = false;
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

    // While holding, each answer is made when its request arrives but waits to be sent until the
    // test releases it, so a test chooses the order in which replies reach the wallet.
    void setHolding(bool hold) { m_holding = hold; }
    // While holding, only the answers to the requests this picks wait (all of them when unset).
    void setHoldOnly(std::function<bool(const QByteArray& requestBody)> pick) { m_holdOnly = std::move(pick); }
    int heldCount() const { return m_held.size(); }
    // Sends the answers held at these distinct places (0 is the first held), in the order given,
    // in one go.
    void release(const QList<int>& places);

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QByteArray out;
    };
    void onNewConnection();
    static void send(QTcpSocket* socket, const QByteArray& out);

    Responder m_responder;
    QList<QByteArray> m_bodies;
    bool m_holding = false;
    std::function<bool(const QByteArray&)> m_holdOnly;
    QList<Held> m_held;
};
