#include "closeingthread.h"

#include "functionui/basefuntion.h"
#include "manageui.h"

#include <QDebug>
#include <QMutex>
#include <QWaitCondition>

namespace {

// How often the node is looked for while the wallet waits for it to go.
constexpr qint64 kCheckMs = 500;

qint64 RemainingMs(const QDeadlineTimer& deadline, qint64 longest)
{
    return deadline.isForever() ? longest : qMin(deadline.remainingTime(), longest);
}

// True once the node is gone; false when the deadline passes first.
bool WaitUntilGone(const RuningThread::ProcessCheck& isNodeRunning, const QDeadlineTimer& deadline)
{
    while (isNodeRunning()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(qMax<qint64>(1, RemainingMs(deadline, kCheckMs))));
    }
    return true;
}

// Signals the node process the wallet started, in the GUI thread, which owns it; false when the
// wallet has no such process running.
bool EndStartedNode(bool kill)
{
    ManageUI* manager = g_lpManageUI;
    if (!manager)
        return false;
    bool sent = false;
    const auto end = [manager, kill, &sent] { sent = manager->EndStartedNode(kill); };
    if (QThread::currentThread() == manager->thread())
        end();
    else
        QMetaObject::invokeMethod(manager, end, Qt::BlockingQueuedConnection);
    return sent;
}

NodeStopOutcome EndNode(const NodeStopTiming& timing, const RuningThread::ProcessCheck& isNodeRunning)
{
    if (!EndStartedNode(false)) {
        qWarning() << "节点未按时关闭；它不是本钱包启动的，让它继续运行";
        return NodeStopOutcome::LeftRunning;
    }
    qWarning() << "节点未按时关闭，钱包发送 SIGTERM 结束它";
    if (WaitUntilGone(isNodeRunning, QDeadlineTimer(timing.terminateGraceMs)))
        return NodeStopOutcome::Ended;
    EndStartedNode(true);
    qWarning() << "节点收到 SIGTERM 后仍在运行，钱包发送 SIGKILL";
    if (WaitUntilGone(isNodeRunning, QDeadlineTimer(timing.killWaitMs)))
        return NodeStopOutcome::Ended;
    qWarning() << "节点收到 SIGKILL 后仍在运行，钱包不再等待";
    return NodeStopOutcome::LeftRunning;
}

QMutex g_stopsMutex;
QWaitCondition g_stopsDone;
QList<NodeStopCause> g_stopsRunning;

// Holds a stop's cause among those running while it runs.
class RunningStop
{
public:
    explicit RunningStop(NodeStopCause cause) : m_cause(cause)
    {
        QMutexLocker lock(&g_stopsMutex);
        g_stopsRunning << m_cause;
    }
    ~RunningStop()
    {
        QMutexLocker lock(&g_stopsMutex);
        g_stopsRunning.removeOne(m_cause);
        if (g_stopsRunning.isEmpty())
            g_stopsDone.wakeAll();
    }

private:
    const NodeStopCause m_cause;
};

} // namespace

QString NodeStopCauseName(NodeStopCause cause)
{
    switch (cause) {
    case NodeStopCause::Quit:
        return QStringLiteral("退出");
    case NodeStopCause::Restart:
        return QStringLiteral("重启");
    case NodeStopCause::Move:
        return QStringLiteral("迁移数据目录");
    case NodeStopCause::Exit:
        return QStringLiteral("进程结束");
    }
    return QString();
}

QList<NodeStopCause> WaitForNodeStops(int ms)
{
    QMutexLocker lock(&g_stopsMutex);
    const QDeadlineTimer deadline(ms);
    while (!g_stopsRunning.isEmpty()) {
        if (!g_stopsDone.wait(&g_stopsMutex, deadline))
            break;
    }
    return g_stopsRunning;
}

NodeStopOutcome StopNode(const NodeStopTiming& timing, const QDeadlineTimer& closeDeadline,
                         const RuningThread::ProcessCheck& isNodeRunning, NodeStopCause cause,
                         const StopRound& stopRound)
{
    const RunningStop running(cause);
    const bool stopFirst = cause == NodeStopCause::Quit || cause == NodeStopCause::Move;
    const auto quitting = [cause] {
        return cause == NodeStopCause::Restart && g_lpManageUI && g_lpManageUI->IsClosing();
    };
    const auto stop = [&closeDeadline, &stopRound] {
        if (stopRound)
            stopRound(closeDeadline);
        else if (g_lpManageUI)
            g_lpManageUI->CloseKorvaneTemp(closeDeadline);
    };
    int rounds = 0;
    if (stopFirst) {
        stop();
        ++rounds;
    }
    while (isNodeRunning() && !closeDeadline.hasExpired()) {
        if (quitting())
            return NodeStopOutcome::Closed;
        stop();
        ++rounds;
        // The close command goes again every retry interval; the node is looked for more often, so
        // the wait ends soon after the node has gone.
        WaitUntilGone(isNodeRunning, QDeadlineTimer(RemainingMs(closeDeadline, timing.retryMs)));
    }
    if (!isNodeRunning() || quitting())
        return NodeStopOutcome::Closed;
    // The watchdog must not start the node again, nor the pollers reach it, while it is ended.
    if (rounds == 0)
        stop();
    return EndNode(timing, isNodeRunning);
}

CloseingThread::CloseingThread(const NodeStopTiming& timing, NodeStopCause cause,
                               RuningThread::ProcessCheck isNodeRunning)
    : m_timing(timing), m_cause(cause),
      m_isNodeRunning(isNodeRunning ? std::move(isNodeRunning) : RuningThread::ProcessCheck(&GetProcessidFromName))
{
}

void CloseingThread::run()
{
    m_outcome = StopNode(m_timing, QDeadlineTimer(m_timing.closeMs), m_isNodeRunning, m_cause);
    emit KorvaneClosed();
}
