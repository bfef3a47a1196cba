#pragma once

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

// The lock state to restore after a restart. Only a wallet-status reply that carries both lock
// flags counts; an error or a reply without them is taken as locked, so nothing gets unlocked.
struct WalletLockState
{
    bool isWalletLock = true;
    bool isTicketLock = true;
};
WalletLockState LockStateFromStatusReply(const QVariant& result, const QString& error);

struct CloseingTiming
{
    int retryMs = 10000;         // between close attempts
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
    bool m_bClosingStarted = false;
    QTimer* m_lpStatusTimeout = nullptr;
};
