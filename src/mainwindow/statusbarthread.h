#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Paces the status bar's polling. It never talks to the node: each cycle it emits the request
// signals (delivered queued to the status bar in the GUI thread) and waits on a semaphore that
// the reply handlers release, one permit per poll reply or per poll that got no reply at all. A
// cycle therefore ends as soon as all its requests are answered or lost, or after the reply
// time-out when some are neither; the next one follows after a short pause.
// The status poller's trace of its semaphore; debug off unless switched on with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcStatusPoll)

class StatusBarThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int DefaultReplyTimeoutMs = 60000;
    static constexpr int DefaultPauseMs = 1000;

    explicit StatusBarThread(QObject* parent = nullptr, int replyTimeoutMs = DefaultReplyTimeoutMs,
                             int pauseMs = DefaultPauseMs);
    ~StatusBarThread() override;

    // Takes effect from the next wait on.
    void setIntervals(int replyTimeoutMs, int pauseMs);

    // Ticket counts are asked for only while the node is in sync.
    void setTicketPolling(bool on) { m_bTicketPolling.store(on); }
    bool ticketPolling() const { return m_bTicketPolling.load(); }

    // One permit per handled poll reply or lost poll; called in the GUI thread.
    void releaseReply() { m_semaphore.release(); }
    int availablePermits() const { return m_semaphore.available(); }

    // Ends the thread and waits for it; prompt, since it releases the semaphore and wakes the pause.
    void Stop();
    // Starts the thread again when it is not running; both cycle counters start from 0.
    void Resume();

signals:
    void PostMsgGetPeerInfo();
    void PostMsgIsSync();
    void PostMsgGetLastHeader();
    void PostMsgGetTicketCount();
    void PostMsgIsNtpClockSync();
    void PostMsgGetNetInfo();
    void PostMsgGetFatalFailure();
    void PostMsgGetWalletStatus();
    void PostMsgGetTimeStatus();
    void JudgefreeBytesAvailable();

protected:
    void run() override;

private:
    bool isStopping();

    std::atomic<bool> m_bTicketPolling{true};
    QSemaphore m_semaphore{0};
    QMutex m_mutex;
    QWaitCondition m_condition;
    bool m_bStop = false;
    std::atomic<int> m_nReplyTimeoutMs;
    std::atomic<int> m_nPauseMs;
};
