#pragma once

#include "datadirrules.h"
#include "node/closeingthread.h"
#include "node/runingthread.h"

#include <QMutex>
#include <QString>
#include <QThread>

// Moves the data directory: stops the node through the node manager, then copies and verifies
// the wallet's data in the new place (MigrateDataDir) and reports back. A node that cannot be
// stopped leaves everything in place. Touches no widget.
class CopyThread : public QThread
{
    Q_OBJECT

public:
    // An empty check means the shared process check, GetProcessidFromName.
    explicit CopyThread(const NodeStopTiming& nodeStop = {}, RuningThread::ProcessCheck isNodeRunning = {});

    void SetDataDir(const QString& dir);
    // What the last run copied; read it once FinishCopy has arrived.
    MigrationResult Result() const;
    // How the node was stopped; read it once FinishCopy has arrived.
    NodeStopOutcome StopOutcome() const;

signals:
    void FinishCopy();

protected:
    void run() override;

private:
    const NodeStopTiming m_nodeStop;
    const RuningThread::ProcessCheck m_isNodeRunning;
    mutable QMutex m_mutex;
    QString m_strDataDir;
    MigrationResult m_result;
    NodeStopOutcome m_stopOutcome = NodeStopOutcome::Closed;
};
