/*
 * Runs a timer loop on its own thread: run() waits m_nIntervalMs on m_condition and, once a full
 * interval has passed with runPostMsg_ set, emits PostMsgWalletTxList(). Every field is guarded by
 * m_mutex. setInterval() and Stop() wake the wait early, and Stop() joins the thread, then clears
 * m_bStop so start() can run it again.
 */
#include "transactionsthread.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTxThread, "korvane.transactions.thread", QtInfoMsg)

TransactionsThread::TransactionsThread(QObject* parent, int intervalMs) : QThread(parent), m_nIntervalMs(intervalMs) {}

TransactionsThread::~TransactionsThread()
{
    Stop();
}

void TransactionsThread::SetRunPostMsg(bool run)
{
    QMutexLocker lock(&m_mutex);
    runPostMsg_ = run;
}

bool TransactionsThread::runPostMsg()
{
    QMutexLocker lock(&m_mutex);
    return runPostMsg_;
}

void TransactionsThread::setInterval(int intervalMs)
{
    QMutexLocker lock(&m_mutex);
    m_nIntervalMs = intervalMs;
    m_condition.wakeAll(); // the wait under way measures itself against the new interval
}

int TransactionsThread::interval()
{
    QMutexLocker lock(&m_mutex);
    return m_nIntervalMs;
}

void TransactionsThread::Stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = true;
        m_condition.wakeAll();
    }
    // Joins outside the lock, since run() needs m_mutex to see m_bStop and return.
    wait();
    QMutexLocker lock(&m_mutex);
    m_bStop = false; // a later start() runs again
}

void TransactionsThread::run()
{
    QMutexLocker lock(&m_mutex);
    while (!m_bStop) {
        // Wake-ups (spurious, or a new interval) wait on for the rest of the interval.
        QElapsedTimer waited;
        waited.start();
        while (!m_bStop && waited.elapsed() < m_nIntervalMs)
            m_condition.wait(&m_mutex, qMax<qint64>(1, m_nIntervalMs - waited.elapsed()));
        if (m_bStop)
            break;
        if (runPostMsg_) {
            qCDebug(lcTxThread) << "refresh";
            // Unlocked around the emit so a directly connected receiver can call SetRunPostMsg()
            // or interval() without deadlocking.
            lock.unlock();
            emit PostMsgWalletTxList();
            lock.relock();
        }
    }
}
