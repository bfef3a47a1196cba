/*
 * Runs the poll cycle on its own thread. m_bStop, read and written under m_mutex, is the only stop
 * signal; the semaphore permits and the condition wake merely cut the current wait short.
 */
#include "statusbarthread.h"

#include <QDebug>
#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcStatusPoll, "korvane.statuspoll", QtInfoMsg)

namespace {
// Stop() tops the semaphore up to this many permits: more than any cycle waits for.
constexpr int kStopPermits = 6;
} // namespace

StatusBarThread::StatusBarThread(QObject* parent, int replyTimeoutMs, int pauseMs)
    : QThread(parent), m_nReplyTimeoutMs(replyTimeoutMs), m_nPauseMs(pauseMs)
{
}

StatusBarThread::~StatusBarThread()
{
    // Stopping here keeps the QThread from being destroyed while run() is still going.
    Stop();
}

void StatusBarThread::setIntervals(int replyTimeoutMs, int pauseMs)
{
    m_nReplyTimeoutMs.store(replyTimeoutMs);
    m_nPauseMs.store(pauseMs);
}

bool StatusBarThread::isStopping()
{
    QMutexLocker locker(&m_mutex);
    return m_bStop;
}

void StatusBarThread::run()
{
    // Local counters, so every start of run() begins both from 0.
    int ticketCounter = 0;
    int slowCounter = 0;
    while (!isStopping()) {
        // Permits of late replies must not shorten this cycle's wait.
        while (m_semaphore.tryAcquire()) {
        }
        // Stop() may have released its permits before the drain took them; it set the flag first.
        if (isStopping())
            break;

        emit PostMsgGetPeerInfo();
        emit PostMsgIsSync();
        int awaited = 2;
        // The && skips the increment while ticket polling is off; with it on, every third cycle
        // asks.
        if (m_bTicketPolling.load() && ++ticketCounter > 2) {
            emit PostMsgGetTicketCount();
            ticketCounter = 0;
            awaited = 3;
        }
        // Every sixth cycle adds the three slow polls, so a cycle awaits 2, 3, 5 or 6 replies.
        if (++slowCounter > 5) {
            emit PostMsgGetNetInfo();
            emit PostMsgGetWalletStatus();
            emit PostMsgGetTimeStatus();
            awaited += 3;
            slowCounter = 0;
        }

        qCDebug(lcStatusPoll) << "thread acquire " << awaited << " semaphore";
        // Takes all the awaited permits or none. On time-out none are taken, and the partial ones
        // are drained at the next cycle's start.
        m_semaphore.tryAcquire(awaited, m_nReplyTimeoutMs.load());
        qCDebug(lcStatusPoll) << "thread acquire semaphore suc:" << m_semaphore.available();

        // Checked under the mutex the wait releases, so Stop()'s wake cannot fall between this
        // test and the wait.
        QMutexLocker locker(&m_mutex);
        if (m_bStop)
            break;
        m_condition.wait(&m_mutex, static_cast<unsigned long>(qMax(0, m_nPauseMs.load())));
    }
}

void StatusBarThread::Stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = true;
    }
    // Topping up rather than adding keeps the count at 6, enough for the largest cycle.
    const int available = m_semaphore.available();
    qCDebug(lcStatusPoll) << "Stop semaphore available " << available;
    if (available < kStopPermits)
        m_semaphore.release(kStopPermits - available);
    qCDebug(lcStatusPoll) << "Stop release 2 semaphore";
    {
        QMutexLocker locker(&m_mutex);
        m_condition.wakeOne();
    }
    // Blocks the caller until run() returns.
    wait();
}

void StatusBarThread::Resume()
{
    // Permits left over from Stop() are drained at the first cycle of the new run.
    if (isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = false;
    }
    start(QThread::InheritPriority);
}
