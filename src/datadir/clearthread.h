#pragma once

#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

// The log file one clean-up pass deletes from a folder listing sorted by name: the first name
// containing ".txt" (the oldest hour) when there are more than one; otherwise none (empty).
QString LogFileToPrune(const QStringList& sortedFileNames);

// Keeps <data directory>/logs small: deletes the oldest text log every interval, leaving one.
class ClearThread : public QThread
{
public:
    explicit ClearThread(QObject* parent, int intervalMs = 1000000);
    ~ClearThread() override;

    // Starts the thread when it is not running.
    void Resume();
    // Ends the thread and waits for it; returns as soon as the current pass is done.
    void Stop();

protected:
    void run() override;

private:
    const int m_nIntervalMs;
    QMutex m_mutex;
    QWaitCondition m_wait;
    bool m_bStop = false;
};
