#pragma once

#include <QApplication>
#include <QLockFile>
#include <QSharedMemory>

#include <memory>

class QLocalServer;

// A QApplication that knows whether another wallet already runs under the same key. The key
// names a lock file, a one-byte shared-memory segment and a local socket server. The lock file
// decides: a wallet runs exactly while a live process holds it, whatever became of its socket
// file; a segment left behind by an instance that was killed is then taken over.
// The key lives in the temporary directory, which another TMPDIR changes; the wallet also locks
// its data directory, so two wallets never share one data directory and its node.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int& argc, char** argv, QString key);
    // The lock file that tells whether a wallet runs under key, in the temporary directory.
    static QString lockFilePath(const QString& key);
    ~SingleApplication() override;

    bool IsRunning() const { return m_bRunning; }

    // Locks dataDir (created when missing) for this wallet. False only when a live process holds
    // it already; a directory that cannot be locked at all does not keep the wallet from running.
    bool LockDataDir(const QString& dataDir);
    // The lock file that tells whether a wallet runs on dataDir.
    static QString dataDirLockFilePath(const QString& dataDir);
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
    std::unique_ptr<QLockFile> m_dataDirLock;
    QSharedMemory m_sharedMemory;
    QLocalServer* m_lpLocalServer = nullptr;
};
