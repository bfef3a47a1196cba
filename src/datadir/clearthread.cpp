/*
 * A background thread prunes the logs folder under the data directory. Each round it deletes the
 * first ".txt" file in name order when there are at least two, then sleeps for the interval. Stop
 * and Resume coordinate with the loop through a flag and a wait condition guarded by one mutex,
 * and the destructor stops the thread.
 */
#include "clearthread.h"

#include "functionui/basefuntion.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>

namespace {
Q_LOGGING_CATEGORY(lcClear, "korvane.logclean", QtInfoMsg)
}

// A name qualifies if ".txt" appears anywhere in it. Example: ["b.txt","a.log","c.txt"] gives
// "b.txt", while ["a.txt"] alone gives an empty string, so one log always stays.
QString LogFileToPrune(const QStringList& sortedFileNames)
{
    QStringList logs;
    for (const QString& name : sortedFileNames) {
        if (name.contains(QLatin1String(".txt")))
            logs << name;
    }
    return logs.size() > 1 ? logs.first() : QString();
}

ClearThread::ClearThread(QObject* parent, int intervalMs) : QThread(parent), m_nIntervalMs(intervalMs) {}

ClearThread::~ClearThread()
{
    Stop();
}

void ClearThread::Resume()
{
    // Calling it while the thread runs does nothing; the flag is cleared under the lock before the
    // start.
    if (isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = false;
    }
    start();
}

void ClearThread::Stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = true;
        // Waking while holding the lock means the loop sees the flag whether it is sleeping or
        // about to sleep; wait() then blocks until run() returns.
        m_wait.wakeAll();
    }
    wait();
}

void ClearThread::run()
{
    const QString folder = GetDefaultDataDir() + QStringLiteral("/logs");
    for (;;) {
        // QDir::Name sorts case-sensitively; hidden files are not listed.
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        const QString oldest = LogFileToPrune(names);
        if (!oldest.isEmpty()) {
            const bool removed = QFile::remove(folder + QLatin1Char('/') + oldest);
            qCDebug(lcClear).noquote() << QStringLiteral("删除日志 ") + oldest << removed;
        }

        // The flag is checked under the lock before sleeping, so a Stop that came during the
        // deletion is not lost. The sleep releases the mutex, and the second check tells a wake
        // from Stop apart from a timeout.
        QMutexLocker lock(&m_mutex);
        if (m_bStop)
            break;
        m_wait.wait(&m_mutex, static_cast<unsigned long>(m_nIntervalMs));
        if (m_bStop)
            break;
    }
}
