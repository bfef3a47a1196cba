#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Refreshes the history's first page: every interval (12 s) it emits PostMsgWalletTxList(),
// delivered queued to the list page, while the page has the refresh switched on. It never talks
// to the node itself. The wait is cut short by Stop().
class TransactionsThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 12000;

    explicit TransactionsThread(QObject* parent = nullptr, int intervalMs = DefaultIntervalMs);
    ~TransactionsThread() override;

    void SetRunPostMsg(bool run);
    bool runPostMsg();

    // Also for the wait under way.
    void setInterval(int intervalMs);
    int interval();

    // Ends the thread and waits for it.
    void Stop();

signals:
    void PostMsgWalletTxList();

protected:
    void run() override;

private:
    bool runPostMsg_ = true;
    QMutex m_mutex;
    QWaitCondition m_condition;
    bool m_bStop = false;
    int m_nIntervalMs;
};
