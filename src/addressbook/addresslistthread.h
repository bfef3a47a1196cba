#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Paces an own address list's account requests: one request, then a wait for the reply (woken by
// the list, at most replyTimeoutMs), then a pause of pauseMs before the next request.
class AddressListThread : public QThread
{
    Q_OBJECT

public:
    explicit AddressListThread(int replyTimeoutMs = 60000, int pauseMs = 2000);
    ~AddressListThread() override;

    void Wakeup();
    // A request to the node failed before any reply: when the loop waits for its reply, it goes
    // on to the pause at once instead of sitting out the reply time-out.
    void ReplyLost();
    // Ends the loop and waits for the thread; returns promptly from any of its waits.
    void Stop();
    void Resume();

signals:
    void PostMsgGetAccounts();

protected:
    void run() override;

private:
    // Waits up to ms unless a stop is requested; true when the loop should end.
    bool waitOrStop(int ms, bool forReply);

    QMutex m_mutex;
    QWaitCondition m_condition;
    bool stopRequested = false;
    bool m_bWaitingForReply = false;
    const int m_nReplyTimeoutMs;
    const int m_nPauseMs;
};
