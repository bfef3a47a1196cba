#pragma once

#include <QMutex>
#include <QThread>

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
// sleeps and emits; the slots run queued in the GUI thread.
class RuningThread : public QThread
{
    Q_OBJECT

public:
    using ProcessCheck = std::function<bool()>;

    // An empty check means the shared process check on the configured node name.
    explicit RuningThread(const WatchdogTiming& timing = {}, ProcessCheck isNodeRunning = {});

    // Stops the three status requests for good; called on every wallet-status reply.
    void SetFinish();
    // When set, the loop ends after the current pass.
    void SetQuit(bool quit);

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

    const WatchdogTiming m_timing;
    const ProcessCheck m_isNodeRunning;

    mutable QMutex m_finishMutex;
    bool m_bFinish = false;
    mutable QMutex m_quitMutex;
    bool m_bQuit = false;
};
