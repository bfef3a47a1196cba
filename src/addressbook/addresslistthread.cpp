/*
 * Runs a request loop on a thread of its own: it emits PostMsgGetAccounts, waits on the condition
 * until the reply is marked answered or the reply time-out passes, then waits out the pause and
 * starts over. Every flag is read and written under the one mutex, so Wakeup and ReplyLost, called
 * from other threads, and Stop reach the loop whether it is already waiting or not yet there. Stop
 * sets stopRequested, wakes whichever wait is running and joins the thread; Resume clears the flag
 * and starts the thread again, and does nothing while it still runs.
 */
#include "addresslistthread.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcAddressList, "korvane.addresslist", QtInfoMsg)

AddressListThread::AddressListThread(int replyTimeoutMs, int pauseMs)
    : QThread(nullptr), m_nReplyTimeoutMs(replyTimeoutMs), m_nPauseMs(pauseMs)
{
}

AddressListThread::~AddressListThread()
{
    // Joins the thread before the mutex and condition it waits on are destroyed.
    Stop();
}

void AddressListThread::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        if (stopRequested)
            return;
        m_bRequestInFlight = true;
        // Reset for each request, so an answer to an earlier request cannot end this request's
        // wait.
        m_bAnswered = false;
        // Not held across the emit: whoever the signal reaches may wake the loop at once.
        locker.unlock();
        qCDebug(lcAddressList) << "requesting the accounts";
        emit PostMsgGetAccounts();
        locker.relock();

        const QDeadlineTimer replyDeadline(m_nReplyTimeoutMs);
        // wait returns false once the deadline passes, which ends the loop; a wake-up returns true
        // and the flags are checked again, so only a stop or a real answer cuts the reply wait
        // short.
        while (!stopRequested && !m_bAnswered && m_condition.wait(&m_mutex, replyDeadline)) {
        }
        // Cleared before the pause, so answered() ignores a late reply and the pause always lasts
        // its full time unless Stop comes.
        m_bRequestInFlight = false;
        if (stopRequested)
            return;

        const QDeadlineTimer pauseEnd(m_nPauseMs);
        while (!stopRequested && m_condition.wait(&m_mutex, pauseEnd)) {
        }
    }
}

void AddressListThread::answered()
{
    // Outside a request's reply wait there is nothing to answer, so nothing is marked.
    if (!m_bRequestInFlight)
        return;
    m_bAnswered = true;
    m_condition.wakeAll();
}

void AddressListThread::Wakeup()
{
    // A thread that is not running has no wait to end, so the mutex is not taken at all.
    if (!isRunning())
        return;
    QMutexLocker locker(&m_mutex);
    answered();
}

void AddressListThread::ReplyLost()
{
    QMutexLocker locker(&m_mutex);
    answered();
}

void AddressListThread::Stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        stopRequested = true;
        m_condition.wakeAll();
    }
    // Called outside the lock, since run needs the mutex to see the flag and return.
    wait();
}

void AddressListThread::Resume()
{
    if (isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        stopRequested = false;
    }
    start(QThread::InheritPriority);
}
