#include "singleapplication.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int kWaitMs = 1000;
}

QString SingleApplication::lockFilePath(const QString& key)
{
    return QDir::temp().filePath(key + QStringLiteral(".lock"));
}

QString SingleApplication::dataDirLockFilePath(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral(".wallet.lock"));
}

bool SingleApplication::LockDataDir(const QString& dataDir)
{
    QDir().mkpath(dataDir);
    auto lock = std::make_unique<QLockFile>(dataDirLockFilePath(dataDir));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_dataDirLock = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    qDebug() << "Unable to lock the data directory" << dataDir;
    return true;
}

SingleApplication::SingleApplication(int& argc, char** argv, QString key)
    : QApplication(argc, argv), m_strKey(std::move(key)), m_lockFile(lockFilePath(m_strKey))
{
    // The lock is never stale by age, only when the process that holds it is gone.
    m_lockFile.setStaleLockTime(0);
    if (m_lockFile.tryLock(0)) {
        takeKey();
        return;
    }
    if (m_lockFile.error() == QLockFile::LockFailedError) {
        m_bRunning = true;
        return;
    }
    // The temporary directory is not writable: run alone, as without a segment.
    qDebug() << "Unable to create single instance.";
}

void SingleApplication::takeKey()
{
    m_sharedMemory.setKey(m_strKey);
    // Holding the lock, nobody else runs: a segment still there outlived its owner. Detaching the
    // last attachment removes it; two rounds, since create() may meet it only once it has made
    // the key file again.
    for (int round = 0; round < 2; ++round) {
        if (m_sharedMemory.attach()) {
            qDebug() << "Taking over a stale single-instance key.";
            m_sharedMemory.detach();
        }
        if (m_sharedMemory.create(1))
            break;
        if (m_sharedMemory.error() != QSharedMemory::AlreadyExists) {
            qDebug() << "Unable to create single instance.";
            break;
        }
    }
    // The lock alone keeps a second wallet out, so the wallet serves its key even when the segment
    // could not be had (a segment of another program may sit under the same System V key).
    startServer();
}

SingleApplication::~SingleApplication()
{
    if (m_sharedMemory.isAttached())
        m_sharedMemory.detach();
    if (m_dataDirLock)
        m_dataDirLock->unlock();
    m_lockFile.unlock();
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
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    emit messageAvailable(QString::fromUtf8(bytes));
    socket->disconnectFromServer();
}

bool SingleApplication::sendMessage(const QString& message)
{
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
