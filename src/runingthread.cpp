/*
 * Runs the node watchdog loop on its own thread with plain msleep waits. While the node runs and
 * SetFinish has not been called, each pass emits the three status requests spaced by the
 * configured waits; when the process check fails it emits startKorvane instead. Every pass then
 * sleeps passEndMs. Quit is read only after that last sleep, so with default timing a stop can
 * wait 5000 + 1000 + 5000 + 5000 = 16000 ms.
 */
#include "runingthread.h"

#include "functionui/basefuntion.h"

#include <QMutexLocker>

// An empty check is replaced by GetProcessidFromName.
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

void RuningThread::run()
{
    // A pass is never cut short: whoever stops the watchdog waits for the pass to end.
    for (;;) {
        if (m_isNodeRunning()) {
            if (!finishFlag()) {
                emit PostMsgGetWalletstatus();
                msleep(m_timing.afterStatusMs);
                emit PostMsgGetCoinSymbol();
                msleep(m_timing.afterSymbolMs);
                emit PostMsgGetProperFee();
                msleep(m_timing.afterFeeMs);
            }
        } else {
            emit startKorvane();
        }
        msleep(m_timing.passEndMs);
        if (quitFlag())
            break;
    }
}
