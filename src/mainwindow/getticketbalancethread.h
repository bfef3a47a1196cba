#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Relays the send page's ticket-balance commands so that at most one such request is in flight:
// it idles until a command is pending, emits the newest one (queued to the page, which sends
// it) and waits for the reply's Wakeup(), or for the reply time-out after a lost reply.
class GetTicketBalanceThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int DefaultIdlePollMs = 100;
    static constexpr int DefaultReplyTimeoutMs = 60000;

    explicit GetTicketBalanceThread(QObject* parent = nullptr, int idlePollMs = DefaultIdlePollMs,
                                    int replyTimeoutMs = DefaultReplyTimeoutMs);
    ~GetTicketBalanceThread() override;

    void setIntervals(int idlePollMs, int replyTimeoutMs);

    void Stop();
    void Resume();

public slots:
    // Replaces any pending command; dropped while the thread does not run.
    void SetTicketBalanceCmd(QString cmd);
    // The reply to the command in flight arrived.
    void Wakeup();

signals:
    void PostMsgGetTicketBalance(QString cmd);

protected:
    void run() override;

private:
    QString m_strCmd; // null: none pending
    QMutex m_mutex;
    QWaitCondition m_condition;
    bool m_bStop = false;
    std::atomic<int> m_nIdlePollMs;
    std::atomic<int> m_nReplyTimeoutMs;
};
