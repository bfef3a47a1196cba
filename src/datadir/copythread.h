#pragma once

#include "datadirrules.h"
#include "node/runingthread.h"

#include <QMutex>
#include <QString>
#include <QThread>

// Moves the data directory: stops the node through the node manager, then copies and verifies
// the wallet's data in the new place (MigrateDataDir) and reports back. Touches no widget.
class CopyThread : public QThread
{
    Q_OBJECT

public:
    // An empty check means the shared process check, GetProcessidFromName.
    explicit CopyThread(int nodeStopRetryMs = 10000, RuningThread::ProcessCheck isNodeRunning = {});

    void SetDataDir(const QString& dir);
    // What the last run copied; read it once FinishCopy has arrived.
    MigrationResult Result() const;

signals:
    void FinishCopy();

protected:
    void run() override;

private:
    const int m_nNodeStopRetryMs;
    const RuningThread::ProcessCheck m_isNodeRunning;
    mutable QMutex m_mutex;
    QString m_strDataDir;
    MigrationResult m_result;
};
