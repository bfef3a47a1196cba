#include "copythread.h"

#include "functionui/basefuntion.h"
#include "node/manageui.h"

#include <QMutexLocker>

CopyThread::CopyThread(int nodeStopRetryMs, RuningThread::ProcessCheck isNodeRunning)
    : m_nNodeStopRetryMs(nodeStopRetryMs),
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

void CopyThread::run()
{
    while (m_isNodeRunning()) {
        if (g_lpManageUI)
            g_lpManageUI->CloseKorvaneTemp();
        msleep(m_nNodeStopRetryMs);
    }

    QString newDir;
    {
        QMutexLocker lock(&m_mutex);
        newDir = m_strDataDir;
    }
    const MigrationResult result = MigrateDataDir(GetDefaultDataDir(), newDir);
    {
        QMutexLocker lock(&m_mutex);
        m_result = result;
    }
    emit FinishCopy();
}
