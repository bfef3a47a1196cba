/*
 * Runs the node watchdog loop on its own thread. Each pass either emits the three status requests,
 * each followed by a wait, or emits startKorvane when the process check fails, and then waits
 * passEndMs. Every wait goes through pause, which sleeps on m_quitCondition under m_quitMutex, so
 * SetQuit(true) wakes it at once. A false return from pause ends run with nothing more emitted.
 */
#include "runingthread.h"

#include "functionui/basefuntion.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

// An empty check is replaced by GetProcessidFromName, so m_isNodeRunning can always be called.
RuningThread::RuningThread(const WatchdogTiming& timing, ProcessCheck isNodeRunning)
    : m_timing(timing), m_isNodeRunning(isNodeRunning ? std::move(isNodeRunning) : ProcessCheck(&GetProcessidFromName))
{
}

void RuningThread::SetFinish()
{
    QMutexLocker lock(&m_finishMutex);
    m_bFinish = true;
}

void RuningThread::SetQuit(bool quit)
{
    QMutexLocker lock(&m_quitMutex);
    m_bQuit = quit;
    // Only a true value wakes waiters; clearing the flag leaves a wait in progress running.
    if (quit)
        m_quitCondition.wakeAll();
}

bool RuningThread::finishFlag() const
{
    QMutexLocker lock(&m_finishMutex);
    return m_bFinish;
}

bool RuningThread::quitFlag() const
{
    QMutexLocker lock(&m_quitMutex);
    return m_bQuit;
}

bool RuningThread::pause(int ms)
{
    QMutexLocker lock(&m_quitMutex);
    // The deadline is fixed before the loop, so a spurious wakeup waits only for the time left:
    // with ms 5000 and a wake at 2000, the next wait lasts about 3000.
    QDeadlineTimer deadline(ms);
    while (!m_bQuit && !deadline.hasExpired())
        m_quitCondition.wait(&m_quitMutex, deadline);
    return !m_bQuit;
}

void RuningThread::run()
{
    while (!quitFlag()) {
        if (m_isNodeRunning()) {
            if (!finishFlag()) {
                emit PostMsgGetWalletstatus();
                if (!pause(m_timing.afterStatusMs))
                    break;
                emit PostMsgGetCoinSymbol();
                if (!pause(m_timing.afterSymbolMs))
                    break;
                emit PostMsgGetProperFee();
                if (!pause(m_timing.afterFeeMs))
                    break;
            }
        } else if (!quitFlag()) {
            // The second quitFlag check keeps a restart from being asked for when quit was set
            // while the process check ran.
            emit startKorvane();
        }
        if (!pause(m_timing.passEndMs))
            break;
    }
}
