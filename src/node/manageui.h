#pragma once

#include "closeingthread.h"
#include "connector/jsonconnector.h"
#include "functionui/basefuntion.h"
#include "nodeprocess.h"
#include "runingthread.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <optional>

class QProcess;
class QTcpSocket;
class QTimer;
class Ui_ManageUI;

// The node's arguments, in order: clock repair, data directory, and the wait flag while no
// wallet database exists yet.
QStringList NodeArguments(bool repairTime, const QString& dataDir, bool walletDbExists);

// An airdrop account ("airdropaddr…" or "node award…", case-sensitive) holding 1000 coins or more.
bool IsAirdropAccountToWarn(const QString& label, const QVariant& balance);
// Labels of the accounts of a GetAccounts result to warn about, in array order.
QStringList AirdropWarningLabels(const QVariant& accountsResult);

// "walletorticket" of the unlock that restores a lock state after a node restart; nothing for
// a locked wallet. True unlocks for ticket mining only.
std::optional<bool> ReUnlockWalletOrTicket(bool isWalletLock, bool isTicketLock);
// Parameter text of that unlock: {"passwd":…,"walletorticket":…,"timeout":0}, in this order.
QByteArray UnlockParams(const QString& passwd, bool walletOrTicket);

// Whether a node that is not this wallet's holds the node address: another user's process, or one
// of this user's whose command names another data directory than dataDir. The wallet's own node
// then cannot have the address, and a close command would reach that other node.
bool AddressHeldByOtherNode(const PortListener& listener, const QString& dataDir);

bool HasSeedFromStatus(const QVariant& statusResult);
// The coin symbol of a GetCoinSymbol result, upper-cased.
QString CoinSymbolFromReply(const QVariant& result);
// The proper fee of a GetProperFee result, in coins.
double ProperFeeFromReply(const QVariant& result);

struct ManageUITiming
{
    WatchdogTiming watchdog;
    // The re-unlock after a restart waits this long for the new node, trying every retry interval.
    int unlockRetryMs = 1000;
    int unlockDeadlineMs = 60000;
    // How long quitting tries to close the node, and how it ends one that would not close.
    NodeStopTiming stop;
};

// The loading window and owner of the node process: starts and watches the node, decides
// between the main window and the mnemonic wizard, and stops and restarts the node.
class ManageUI : public JsonConnectorMainWindow
{
    Q_OBJECT

public:
    ManageUI(QWidget* parent, const char* styleSheet, const ManageUITiming& timing = {});
    ~ManageUI() override;

    void StartThread();
    void QuitThread();
    void ShowHide();
    void UnlockWallet(bool isWalletLock, bool isTicketLock);
    // Each of its waits is cut short by the deadline.
    void CloseQueueKorvane(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Ends the node process this wallet started while it runs: SIGTERM (and SIGCONT, so that a
    // stopped node acts on it), or SIGKILL with kill. False when no such process runs.
    bool EndStartedNode(bool kill);

    // True once quitting has begun: from then on nothing starts a node, neither the watchdog, nor a
    // restart, nor the end of a data-directory move. Any thread.
    bool IsClosing() const { return m_bClosing; }

    // Run when the process ends through exit() while this window still stands, as when Qt ends the
    // program because its X connection broke: the node this wallet started and that still runs is
    // stopped as quitting stops it (close commands, then SIGTERM, then SIGKILL), without the event
    // loop. Once per process; a node the wallet found running is left alone.
    void StopNodeAtExit();

    // The node process, for those who need its state (null never).
    QProcess* korvaneProcess() const;

    void requestFinished(const QVariant& result, const QString& error) override;

public slots:
    void PostMsgGetWalletstatus();
    void PostMsgGetCoinSymbol();
    void PostMsgGetProperFee();
    void startKorvane();
    // With the deadline passed no close command goes out; the rest is done all the same.
    void CloseKorvaneTemp(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    void CloseKorvane();
    // The user's quit, from the quit action, the tray menu, the last window closed or a termination
    // signal: CloseKorvane(), then the event loop ends. One that comes while quitting changes
    // nothing; the quit under way ends the loop itself once the node is gone.
    void Quit();
    // Tells the user that a wallet unlocked before a node restart is locked now.
    void ReportWalletStayedLocked();
    // Tells the user that the node would not close and the wallet ended it (parent: null for this
    // window).
    void ReportNodeEnded(QWidget* parent = nullptr);
    // Tells the user that the node would not close and still runs, so a restart changed nothing.
    void ReportNodeLeftRunning();

private:
    void reportStartFailure();
    // The loading window must not hide a box, nor other windows while the node is missing.
    void liftLoadingWindow();
    void nodeFinished(int exitCode);
    // The close command, when this wallet's own node runs at the node address.
    void closeOwnNode(const QDeadlineTimer& deadline);
    void probeNodeAddress();
    void reportAddressTaken();
    // Who listens at the node address, when it is on this machine.
    PortListener nodeAddressListener() const;
    void refreshSendPage();
    void showAirdropWarnings(const QVariant& result);
    void probeForReUnlock();
    void reUnlockTimedOut();

    Ui_ManageUI* ui;
    QString m_strMainStyle;
    RuningThread* m_lpRuningThread = nullptr;
    QProcess* m_lpKorvaneProcess = nullptr;
    bool m_bFirstStatus = true;
    bool m_bStartFailureReported = false;
    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bExitStopDone{false};
    // Set when this wallet told its node to close, cleared by the next start: such an exit is
    // the wallet's own doing. Written by the closing and migration threads too.
    std::atomic<bool> m_bStopRequested{false};
    // Another node at this wallet's node address is told once per run; the watchdog keeps trying.
    bool m_bAddressTakenReported = false;
    QPointer<QTcpSocket> m_lpAddressProbe;

    // Re-unlock after a restart, sent once the new node accepts connections.
    const ManageUITiming m_timing;
    bool m_bReUnlockPending = false;
    bool m_bReUnlockSent = false;
    bool m_bReUnlockWalletOrTicket = false;
    QPointer<QTcpSocket> m_lpProbe;
    QTimer* m_lpReUnlockDeadline = nullptr;
};

extern ManageUI* g_lpManageUI;
