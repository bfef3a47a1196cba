#pragma once

#include "closeingthread.h"
#include "connector/jsonconnector.h"

#include <QVariant>

class CloseingThread;
class QTimer;
class Ui_CloseingDialog;

enum CloseType
{
    CloseExit = 0,    // quitting: wait until the node is gone
    CloseRestart = 1, // clock repair switched: stop the node and start it again
};

// The lock state to restore after a restart, read by the status bar's rule. An error or a reply
// that tells no lock state is taken as locked, so nothing gets unlocked.
struct WalletLockState
{
    bool isWalletLock = true;
    bool isTicketLock = true;
    bool fromReply = false; // the reply carried both flags
};
WalletLockState LockStateFromStatusReply(const QVariant& result, const QString& error);

// Whether the user must be told after a restart that the wallet came back locked: it was unlocked
// as far as the window knew (knownStatus, an EncryptionStatus) but the restart could not read the
// lock state to restore.
bool RestartLeavesUnlockedWalletLocked(int knownStatus, const WalletLockState& restored);

struct CloseingTiming
{
    // Counted from the first close command, so in restart mode the wait for the wallet status
    // takes nothing from the close time.
    NodeStopTiming stop;
    int statusTimeoutMs = 30000; // restart: a wallet status that never comes counts as locked
};

// Modal while the wallet waits for the node to exit; in restart mode it then starts the node
// again and restores the lock state.
class CloseingDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    CloseingDialog(QWidget* parent, CloseType type, const CloseingTiming& timing = {});
    ~CloseingDialog() override;

    void requestFinished(const QVariant& result, const QString& error) override;

    // Closing early would leave the node half stopped, or stopped for good in restart mode: only
    // the node's exit ends the dialog.
    void reject() override;

public slots:
    void KorvaneClosed();

private:
    void startClosing();

    Ui_CloseingDialog* ui;
    CloseingThread* m_lpCloseingThread = nullptr;
    const CloseType m_closeType;
    WalletLockState m_lockState;
    const int m_nKnownStatus; // the window's lock state when the restart began
    bool m_bClosingStarted = false;
    QTimer* m_lpStatusTimeout = nullptr;
};
