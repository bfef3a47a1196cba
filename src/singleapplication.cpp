/*
 * Decides at start-up whether another instance holds the key. A one-byte shared-memory segment is
 * the claim, and a local socket server under the same key is the proof that the holder is alive.
 * The constructor attaches to or creates the segment; when the socket answers, this instance is a
 * second one and may pass a string on with sendMessage(). The first instance listens instead and
 * turns the bytes of each incoming connection into messageAvailable.
 */
#include "singleapplication.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
// Each blocking connect, read or write below gives up after one second.
constexpr int kWaitMs = 1000;
}

SingleApplication::SingleApplication(int& argc, char** argv, QString key)
    : QApplication(argc, argv)
    , m_strKey(std::move(key))
{
    m_sharedMemory.setKey(m_strKey);

    // Two rounds: a segment left by a killed instance can also turn up only when create()
    // makes the key file again and meets it.
    for (int round = 0; round < 2; ++round) {
        if (m_sharedMemory.attach()) {
            // A segment that can be attached does not prove a live instance; only a server that
            // accepts within kWaitMs does.
            if (instanceAnswers()) {
                m_bRunning = true;
                return;
            }
            // The segment outlived its owner. Detaching the last attachment removes it.
            qDebug() << "Taking over a stale single-instance key.";
            m_sharedMemory.detach();
        }
        if (m_sharedMemory.create(1)) {
            startServer();
            return;
        }
        // Any error other than AlreadyExists ends the loop, and so does AlreadyExists in the
        // second round; m_bRunning then stays false and no server is started.
        if (m_sharedMemory.error() != QSharedMemory::AlreadyExists)
            break;
    }
    qDebug() << "Unable to create single instance.";
}

SingleApplication::~SingleApplication()
{
    if (m_sharedMemory.isAttached())
        m_sharedMemory.detach();
}

bool SingleApplication::instanceAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(m_strKey, QIODevice::WriteOnly);
    const bool answered = socket.waitForConnected(kWaitMs);
    // Only the connect matters; nothing is sent.
    socket.abort();
    return answered;
}

void SingleApplication::startServer()
{
    m_lpLocalServer = new QLocalServer(this);
    connect(m_lpLocalServer, &QLocalServer::newConnection, this, &SingleApplication::receiveMessage);
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_strKey);
    m_lpLocalServer->listen(m_strKey);
}

void SingleApplication::receiveMessage()
{
    QLocalSocket* socket = m_lpLocalServer->nextPendingConnection();
    if (!socket)
        return;
    if (!socket->waitForReadyRead(kWaitMs)) {
        qDebug().noquote() << socket->errorString();
        return;
    }
    QByteArray bytes = socket->readAll();
    // Bytes after the first NUL are dropped before decoding.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    emit messageAvailable(QString::fromUtf8(bytes));
    socket->disconnectFromServer();
}

bool SingleApplication::sendMessage(const QString& message)
{
    // Only an instance that found another running sends; the first instance has no one to send to.
    if (!m_bRunning)
        return false;

    QLocalSocket socket;
    socket.connectToServer(m_strKey, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kWaitMs)) {
        qDebug().noquote() << socket.errorString();
        return false;
    }
    socket.write(message.toUtf8());
    if (!socket.waitForBytesWritten(kWaitMs)) {
        qDebug().noquote() << socket.errorString();
        return false;
    }
    socket.disconnectFromServer();
    return true;
}
