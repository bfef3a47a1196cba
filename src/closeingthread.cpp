/*
 * Polls on its own thread until the node is gone, asking the manage window to close it between
 * retry waits, then emits KorvaneClosed.
 */
#include "closeingthread.h"

#include "functionui/basefuntion.h"
#include "manageui.h"

CloseingThread::CloseingThread(int retryMs, RuningThread::ProcessCheck isNodeRunning)
    : m_nRetryMs(retryMs),
      m_isNodeRunning(isNodeRunning ? std::move(isNodeRunning) : RuningThread::ProcessCheck(&GetProcessidFromName))
{
}

void CloseingThread::run()
{
    while (m_isNodeRunning()) {
        if (g_lpManageUI)
            g_lpManageUI->CloseKorvaneTemp();
        msleep(m_nRetryMs);
    }
    emit KorvaneClosed();
}
