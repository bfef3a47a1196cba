#pragma once

#include "runingthread.h"

#include <QThread>

// Stops the node through the node manager and repeats that until the node is gone.
class CloseingThread : public QThread
{
    Q_OBJECT

public:
    // An empty check means the shared process check, GetProcessidFromName. With stopFirst
    // the first stop runs before the first check, so the watchdog and the pollers are stopped
    // even when the node is already gone.
    explicit CloseingThread(int retryMs = 10000, RuningThread::ProcessCheck isNodeRunning = {}, bool stopFirst = false);

signals:
    void KorvaneClosed();

protected:
    void run() override;

private:
    const int m_nRetryMs;
    const RuningThread::ProcessCheck m_isNodeRunning;
    const bool m_bStopFirst;
};
