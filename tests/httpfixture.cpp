/*
 * Answers each loopback HTTP request with whatever the responder returns, then closes the
 * connection. Every accepted socket gets its own buffer, which gathers bytes until the headers and
 * Content-Length bytes of body are in. The body is then recorded and given to the responder. The
 * reply goes out at once or waits in m_held until release() sends it.
 */
#include "httpfixture.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>
#include <functional>
#include <memory>

FixtureHttpServer::FixtureHttpServer(QObject* parent) : QTcpServer(parent)
{
    // Until a test sets one, every request gets 200 and an empty body.
    setResponse(200, QByteArray());
    connect(this, &QTcpServer::newConnection, this, &FixtureHttpServer::onNewConnection);
}

bool FixtureHttpServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QUrl FixtureHttpServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()));
}

void FixtureHttpServer::setResponse(int status, const QByteArray& body)
{
    m_responder = [status, body](const QByteArray&) { return Response{status, body}; };
}

void FixtureHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        // Bytes for this socket collect here across readyRead calls, shared by the copies of the
        // lambda.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer]() {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            int length = 0;
            for (const QByteArray& line : buffer->left(headerEnd).split('\n')) {
                const QByteArray trimmed = line.trimmed();
                if (trimmed.toLower().startsWith("content-length:"))
                    length = trimmed.mid(15).trimmed().toInt();
            }
            // Waits for the whole body; the 4 skips "\r\n\r\n".
            if (buffer->size() < headerEnd + 4 + length)
                return;
            const QByteArray body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            m_bodies.append(body);

            const Response response = m_responder(body);
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Fixture\r\n";
            out += "Content-Type: application/json\r\n";
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            // The header still states the full size, so sending 3 of 10 bytes leaves the client
            // short.
            out += response.bodyBytesSent < 0 ? response.body : response.body.left(response.bodyBytesSent);
            if (response.hold || (m_holding && (!m_holdOnly || m_holdOnly(body))))
                m_held.append({socket, out});
            else
                send(socket, out);
        });
    }
}

void FixtureHttpServer::send(QTcpSocket* socket, const QByteArray& out)
{
    socket->write(out);
    socket->disconnectFromHost();
}

void FixtureHttpServer::release(const QList<int>& places)
{
    QList<Held> chosen;
    for (const int place : places)
        chosen.append(m_held.at(place));
    QList<int> sorted = places;
    // Removing from the highest place down keeps lower places valid: removing 0 first would shift
    // 2 to 1.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    for (const int place : sorted)
        m_held.removeAt(place);
    for (const Held& held : chosen)
        if (held.socket)
            send(held.socket, held.out);
}
