#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>

// How long the watchdog waits at each step of a pass.
struct WatchdogTiming
{
    int afterStatusMs = 5000; // after asking for the wallet status
    int afterSymbolMs = 1000; // after asking for the coin symbol
    int afterFeeMs = 5000;    // after asking for the proper fee
    int passEndMs = 5000;     // at the end of every pass
};

// Watches the node: starts it again whenever the process check misses it, and asks for the
// wallet status, coin symbol and fee until the first wallet-status reply arrives. It only
// waits and emits; the slots run queued in the GUI thread. Its waits end when it is told to
// quit, so stopping it never holds up quitting.
class RuningThread : public QThread
{
    Q_OBJECT

public:
    using ProcessCheck = std::function<bool()>;

    // An empty check means the shared process check, GetProcessidFromName.
    explicit RuningThread(const WatchdogTiming& timing = {}, ProcessCheck isNodeRunning = {});

    // Stops the three status requests for good; called on every wallet-status reply.
    void SetFinish();
    // When set, the loop ends at once: a wait in progress is cut short, nothing more is emitted.
    void SetQuit(bool quit);
    bool IsQuitRequested() const { return quitFlag(); }

signals:
    void PostMsgGetWalletstatus();
    void PostMsgGetCoinSymbol();
    void PostMsgGetProperFee();
    void startKorvane();

protected:
    void run() override;

private:
    bool finishFlag() const;
    bool quitFlag() const;
    // Waits ms unless told to quit; false when told to quit.
    bool pause(int ms);

    const WatchdogTiming m_timing;
    const ProcessCheck m_isNodeRunning;

    mutable QMutex m_finishMutex;
    bool m_bFinish = false;
    mutable QMutex m_quitMutex;
    bool m_bQuit = false;
    QWaitCondition m_quitCondition;
};
