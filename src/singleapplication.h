#pragma once

#include <QApplication>
#include <QLockFile>
#include <QSharedMemory>

class QLocalServer;

// A QApplication that knows whether another wallet already runs under the same key. The key
// names a lock file, a one-byte shared-memory segment and a local socket server. The lock file
// decides: a wallet runs exactly while a live process holds it, whatever became of its socket
// file; a segment left behind by an instance that was killed is then taken over.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int& argc, char** argv, QString key);
    // The lock file that tells whether a wallet runs under key, in the temporary directory.
    static QString lockFilePath(const QString& key);
    ~SingleApplication() override;

    bool IsRunning() const { return m_bRunning; }
    bool sendMessage(const QString& message);

signals:
    void messageAvailable(QString message);

public slots:
    void receiveMessage();

private:
    void takeKey();
    void startServer();

    bool m_bRunning = false;
    QString m_strKey;
    QLockFile m_lockFile;
    QSharedMemory m_sharedMemory;
    QLocalServer* m_lpLocalServer = nullptr;
};
