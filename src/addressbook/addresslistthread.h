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

    // The reply to the request in flight has been handled.
    void Wakeup();
    // A request to the node failed before any reply: the loop goes on to the pause at once
    // instead of sitting out the reply time-out.
    void ReplyLost();
    // Ends the loop and waits for the thread; returns promptly from any of its waits.
    void Stop();
    void Resume();

signals:
    void PostMsgGetAccounts();

protected:
    void run() override;

private:
    // Marks the request in flight as done with; called with the mutex held.
    void answered();

    QMutex m_mutex;
    QWaitCondition m_condition;
    bool stopRequested = false;
    // Kept under the mutex, so a reply handled, or a loss noticed, before the loop reaches its
    // wait still ends that wait.
    bool m_bRequestInFlight = false;
    bool m_bAnswered = false;
    const int m_nReplyTimeoutMs;
    const int m_nPauseMs;
};
