#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace devnode {

// A small HTTP/1.1 server for JSON-RPC: POST bodies in, one answer per request, keep-alive,
// requests on one connection answered in order, any number of connections at once.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;        // answer later without holding up other connections
        bool drop = false;      // close the connection instead of answering
        bool cut = false;       // send the headers and half the body, then close the connection
        bool exitAfter = false; // end the process right after the answer is written
    };
    using Handler = std::function<Reply(const QByteArray& method, const QByteArray& body)>;

    explicit HttpServer(QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 serverPort() const;
    void close();
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    static constexpr int kMaxHeaderBytes = 64 * 1024;
    static constexpr int kMaxBodyBytes = 32 * 1024 * 1024;

private:
    struct Connection
    {
        QByteArray buffer;
        bool busy = false;
    };

    void onNewConnection();
    void processBuffer(QTcpSocket* socket);
    void sendReply(QTcpSocket* socket, const Reply& reply, bool keepAlive);
    static void writeSimple(QTcpSocket* socket, int status, const QByteArray& body, bool keepAlive);
    static QByteArray head(int status, int contentLength, bool keepAlive);

    QTcpServer* m_server;
    QHash<QTcpSocket*, Connection> m_connections;
    Handler m_handler;
};

} // namespace devnode
