/*
 * Serves HTTP/1.1 POST requests on top of QTcpServer. Each accepted socket gets a Connection entry
 * that holds its unparsed bytes and a busy flag; processBuffer takes complete requests off that
 * buffer in order, passes each POST body to the handler and writes the reply. A delayed reply
 * marks the connection busy, so pipelined requests behind it wait and answers keep their order.
 * Removing the entry ends a connection's processing, and the socket is deleted when it
 * disconnects.
 */
#include "httpserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

namespace devnode {

namespace {

// Any status not listed gets the phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

HttpServer::HttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    // Connections that arrive before the event loop runs wait in the listen backlog.
    m_server->setMaxPendingConnections(1024);
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    if (m_server->listen(address, port))
        return true;
    *error = m_server->errorString();
    return false;
}

quint16 HttpServer::serverPort() const
{
    return m_server->serverPort();
}

// Stops accepting and asks each open socket to disconnect; their entries are removed by the
// disconnected handler.
void HttpServer::close()
{
    m_server->close();
    const auto sockets = m_connections.keys();
    for (QTcpSocket* socket : sockets)
        socket->disconnectFromHost();
}

void HttpServer::onNewConnection()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { processBuffer(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would otherwise wait for more data.
        if (socket->bytesAvailable() > 0)
            processBuffer(socket);
    }
}

void HttpServer::processBuffer(QTcpSocket* socket)
{
    // A connection already ended by an error or a close has no entry, so later bytes on it are
    // ignored.
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    // Loops so several pipelined requests in one read are all answered, stopping while a delayed
    // reply is outstanding.
    while (!it->busy) {
        QByteArray& buffer = it->buffer;
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            // Over 64 KiB with no blank line ending the headers means no request can follow.
            if (buffer.size() > kMaxHeaderBytes) {
                writeSimple(socket, 413, "header too large", false);
                m_connections.erase(it);
            }
            return;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        // The request line must have exactly three space-separated parts and an HTTP/1.x version.
        if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
            writeSimple(socket, 400, "bad request line", false);
            m_connections.erase(it);
            return;
        }
        const QByteArray method = requestLine.at(0);
        // HTTP/1.1 keeps the connection open by default, HTTP/1.0 does not; a Connection header
        // below overrides either.
        bool keepAlive = requestLine.at(2) == "HTTP/1.1";
        qint64 contentLength = -1;
        bool chunked = false;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            if (name == "content-length") {
                bool ok = false;
                contentLength = value.toLongLong(&ok);
                // -2 marks a present but invalid length, rejected below.
                if (!ok || contentLength < 0)
                    contentLength = -2;
            } else if (name == "connection") {
                if (value.contains("close"))
                    keepAlive = false;
                else if (value.contains("keep-alive"))
                    keepAlive = true;
            } else if (name == "transfer-encoding" && value != "identity") {
                chunked = true;
            }
        }
        // Any transfer coding other than identity is refused, as is a POST without a length; other
        // methods may omit it and then have an empty body.
        if (chunked || contentLength == -2 || (contentLength < 0 && method == "POST")) {
            writeSimple(socket, 411, "a Content-Length is required", false);
            m_connections.erase(it);
            return;
        }
        if (contentLength > kMaxBodyBytes) {
            writeSimple(socket, 413, "body too large", false);
            m_connections.erase(it);
            return;
        }
        // For headers ending at index 100 and a Content-Length of 20, the request takes 100 + 4 +
        // 20 = 124 bytes.
        const qint64 total = headerEnd + 4 + qMax<qint64>(contentLength, 0);
        if (buffer.size() < total)
            return;
        const QByteArray body = buffer.mid(headerEnd + 4, int(qMax<qint64>(contentLength, 0)));
        buffer.remove(0, int(total));

        // A non-POST request is still removed from the buffer first, so the connection can go on
        // with the next request.
        if (method != "POST") {
            writeSimple(socket, 405, "only POST is served", keepAlive);
            continue;
        }
        const Reply reply = m_handler ? m_handler(method, body) : Reply{500, "no handler"};
        if (reply.delayMs > 0) {
            it->busy = true;
            // The socket can be gone before the timer fires; the guard turns that into a no-op.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(reply.delayMs, this, [this, guard, reply, keepAlive] {
                if (!guard)
                    return;
                auto again = m_connections.find(guard.data());
                if (again == m_connections.end())
                    return;
                again->busy = false;
                sendReply(guard.data(), reply, keepAlive);
                // sendReply may have ended the connection; otherwise requests queued while busy
                // are handled now.
                if (m_connections.contains(guard.data()))
                    processBuffer(guard.data());
            });
            return;
        }
        sendReply(socket, reply, keepAlive);
        // Looked up again because sendReply may have removed the entry, which also invalidates it
        // and the buffer reference.
        it = m_connections.find(socket);
        if (it == m_connections.end())
            return;
    }
}

void HttpServer::sendReply(QTcpSocket* socket, const Reply& reply, bool keepAlive)
{
    if (reply.drop) {
        m_connections.remove(socket);
        // No answer is written; abort closes the socket at once.
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (reply.cut) {
        // The full Content-Length, fewer bytes, then the end of the connection.
        m_connections.remove(socket);
        // For a 40-byte body the header promises 40 bytes and only 20 are sent.
        socket->write(head(reply.status, reply.body.size(), false) + reply.body.left(reply.body.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    writeSimple(socket, reply.status, reply.body, keepAlive);
    if (!keepAlive)
        m_connections.remove(socket);
    if (reply.exitAfter) {
        // Waits up to 2 s for the answer to leave, then _exit ends the process with status 3
        // without running destructors.
        socket->waitForBytesWritten(2000);
        ::_exit(3);
    }
}

// Every response says HTTP/1.1 and application/json, including the plain error texts from
// writeSimple.
QByteArray HttpServer::head(int status, int contentLength, bool keepAlive)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    text += "Content-Type: application/json\r\n";
    text += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    text += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return text;
}

void HttpServer::writeSimple(QTcpSocket* socket, int status, const QByteArray& body, bool keepAlive)
{
    socket->write(head(status, body.size(), keepAlive) + body);
    if (!keepAlive)
        socket->disconnectFromHost();
}

} // namespace devnode
