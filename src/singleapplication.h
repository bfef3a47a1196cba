#pragma once

#include <QApplication>
#include <QSharedMemory>

class QLocalServer;

// A QApplication that knows whether another wallet already runs under the same key. The key
// names a one-byte shared-memory segment and a local socket server; a segment left behind by
// an instance that was killed is taken over when nobody answers on the socket.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int& argc, char** argv, QString key);
    ~SingleApplication() override;

    bool IsRunning() const { return m_bRunning; }
    bool sendMessage(const QString& message);

signals:
    void messageAvailable(QString message);

public slots:
    void receiveMessage();

private:
    bool instanceAnswers() const;
    void startServer();

    bool m_bRunning = false;
    QString m_strKey;
    QSharedMemory m_sharedMemory;
    QLocalServer* m_lpLocalServer = nullptr;
};
