#pragma once

#include "runingthread.h"

#include <QDeadlineTimer>
#include <QList>
#include <QThread>

#include <atomic>
#include <functional>

// How long stopping the node may take. Whatever the node does, stopping ends within
// closeMs + terminateGraceMs + killWaitMs and the duration of one process check.
struct NodeStopTiming
{
    int retryMs = 10000;         // between close commands
    int closeMs = 30000;         // close commands for this long; then the wallet ends the node it started
    int terminateGraceMs = 5000; // from SIGTERM to SIGKILL
    int killWaitMs = 5000;       // a node still there this long after SIGKILL is given up on
};

// What stops the node, which decides how (see StopNode).
enum class NodeStopCause
{
    Quit,    // quitting: stops before it first looks for the node
    Restart, // a clock-repair restart: yields to a quit begun meanwhile
    Move,    // a move of the data directory: stops before it first looks for the node
    Exit,    // the process ends through exit(), without the event loop
};
// Its name in the log.
QString NodeStopCauseName(NodeStopCause cause);

// How stopping the node went.
enum class NodeStopOutcome
{
    Closed,      // gone before the close time was up
    Ended,       // it would not close, so the wallet ended the node it had started
    LeftRunning, // still running: a node the wallet found running, or one that outlived SIGKILL
};

// Stops the node through the node manager, in the calling thread (never the GUI thread, which
// must stay free to run the node manager's part): a close command every retry interval while the
// check finds the node, until closeDeadline; then the node process the wallet started gets
// SIGTERM and, after the grace, SIGKILL. For a quit or a move the first stop runs before the
// first check, so the watchdog and the pollers are stopped even when the node is already gone.
// A restart's stop that finds quitting begun leaves the node to the quit's own stop and ends at
// once (Closed), never signalling the node itself.
// stopRound replaces the node manager's temporary stop as one round, when given.
using StopRound = std::function<void(const QDeadlineTimer& closeDeadline)>;
NodeStopOutcome StopNode(const NodeStopTiming& timing, const QDeadlineTimer& closeDeadline,
                         const RuningThread::ProcessCheck& isNodeRunning, NodeStopCause cause,
                         const StopRound& stopRound = {});

// Waits up to ms for the stops still running in other threads (a restart's that the quit left
// behind, say); returns the causes of those still running, none when all have ended. The program
// must not end under them.
QList<NodeStopCause> WaitForNodeStops(int ms);

// Stops the node through the node manager and repeats that until the node is gone, for as long
// as the timing allows.
class CloseingThread : public QThread
{
    Q_OBJECT

public:
    // The close time, timing.closeMs, counts from the thread's start. An empty check means the
    // shared process check, GetProcessidFromName.
    CloseingThread(const NodeStopTiming& timing, NodeStopCause cause, RuningThread::ProcessCheck isNodeRunning = {});

    // How the stop went; read it once KorvaneClosed has come.
    NodeStopOutcome Outcome() const { return m_outcome; }

signals:
    // The node is gone, or the wallet gave up on it (Outcome() tells).
    void KorvaneClosed();

protected:
    void run() override;

private:
    const NodeStopTiming m_timing;
    const NodeStopCause m_cause;
    const RuningThread::ProcessCheck m_isNodeRunning;
    std::atomic<NodeStopOutcome> m_outcome{NodeStopOutcome::Closed};
};
