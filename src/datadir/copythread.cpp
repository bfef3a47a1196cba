#include "copythread.h"

#include "functionui/basefuntion.h"
#include "node/manageui.h"

#include <QMutexLocker>

CopyThread::CopyThread(const NodeStopTiming& nodeStop, RuningThread::ProcessCheck isNodeRunning)
    : m_nodeStop(nodeStop),
      m_isNodeRunning(isNodeRunning ? std::move(isNodeRunning) : RuningThread::ProcessCheck(&GetProcessidFromName))
{
}

void CopyThread::SetDataDir(const QString& dir)
{
    QMutexLocker lock(&m_mutex);
    m_strDataDir = dir;
}

MigrationResult CopyThread::Result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

NodeStopOutcome CopyThread::StopOutcome() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopOutcome;
}

void CopyThread::run()
{
    // The watchdog stops even when the node is down already, so it cannot start one on the data
    // while it is copied.
    const NodeStopOutcome stopped =
        StopNode(m_nodeStop, QDeadlineTimer(m_nodeStop.closeMs), m_isNodeRunning, NodeStopCause::Move);

    QString newDir;
    {
        QMutexLocker lock(&m_mutex);
        newDir = m_strDataDir;
    }
    MigrationResult result;
    // A running node still writes to its data: nothing of it is copied, or given up.
    if (stopped == NodeStopOutcome::LeftRunning)
        result.nodeRunning = true;
    else
        result = MigrateDataDir(GetDefaultDataDir(), newDir);
    {
        QMutexLocker lock(&m_mutex);
        m_result = result;
        m_stopOutcome = stopped;
    }
    emit FinishCopy();
}
