#pragma once

#include "connector/jsonconnector.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

class PlatformStyle;
class QLabel;
class StatusBarThread;
class Ui_StatusBarUI;

// The strip along the bottom of the main window: synchronisation progress, block heights and the
// lock, staking, connection, synchronisation and service icons. Its poller paces the status
// requests; the replies arrive here. Wallet-status results are applied to the whole program
// from here, and the first full unlock of a run moves token balances held in the trade executor
// back to their accounts.
class StatusBarUI : public JsonConnectorDialog
{
    Q_OBJECT

public:
    explicit StatusBarUI(QWidget* parent, const PlatformStyle* platformStyle = nullptr);
    ~StatusBarUI() override;

    void requestFinished(const QVariant& result, const QString& error) override;
    // Posts as every window does, and hears of requests that got no answer.
    void PostJsonData(const QByteArray& data) override;
    // A request that got no answer at all (the connector's loss notice).
    void requestLost(int id);

    // Token-asset queries of the sweep on their way at once: one per account at once would queue
    // thousands of requests ahead of everything else the wallet asks.
    static constexpr int SweepQueriesInFlight = 4;

    void StopUpdateStatusBar();
    void ResumeUpdateStatusBar();
    // Back to the not-connected look.
    void RestartKorvaneInit();

    // The poller's waits (reply time-out, pause between cycles); the defaults pace the real node.
    void setPollIntervals(int replyTimeoutMs, int pauseMs);

    bool inSync() const { return m_bInSync; }
    int numConnections() const { return m_nNumConnections; }
    int encryptionStatus() const { return m_nEncryptionStatus; }
    bool autoMining() const { return m_bAutoMining; }
    int ticketCount() const { return m_nTicketCount; }
    int currentHeight() const { return m_nCurrentHeight; }
    int latestHeight() const { return m_nLatestHeight; }

signals:
    // Calls out to the main window and the home page.
    void miningStatusChanged(bool bMining);   // MainUI::setMiningStatus
    void timeStatusChanged(int nDiffSeconds); // MainUI::SetTimeStatus
    void outOfSyncWarning(bool bOutOfSync);   // HomepageUI::showOutOfSyncWarning
    // The lock icon was clicked while locked: ask for the passphrase and apply the dialog's state.
    void unlockRequested();
    // Clicked while unlocked: the main window's lock, which owns every lock the user starts.
    void lockRequested();

public slots:
    void PostMsgGetPeerInfo();
    void PostMsgIsSync();
    void PostMsgGetLastHeader();
    void PostMsgGetTicketCount();
    void PostMsgIsNtpClockSync();
    void PostMsgGetNetInfo();
    void PostMsgGetFatalFailure();
    void PostMsgGetWalletStatus();
    void PostMsgGetTimeStatus();

    void setEncryptionStatus(int status);
    void setNumConnections(int count);
    void setNumBlocks();
    void setAutoMiningStatus();
    void JudgefreeBytesAvailable();
    void UpdateWalletStatus(QVariant result);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void releasePoll(const char* what);
    void applyEncryptionStatus(int status);
    // Each icon is decoded once per colour and kept: replies come every few seconds for as long
    // as the wallet runs, and most repeat what the labels already show.
    QPixmap plainIcon(const QString& resource);
    QPixmap colouredIcon(const QString& resource);
    static void showIcon(QLabel* label, const QPixmap& icon);
    void showNoteBox(int* openFlag, const QString& text);
    void postSweepQueries();

    Ui_StatusBarUI* ui;
    StatusBarThread* m_lpThread = nullptr;
    const PlatformStyle* m_platformStyle;
    QHash<QString, QPixmap> m_plainIcons;
    QHash<QString, QPixmap> m_colouredIcons;

    bool m_bInSync = false;
    int m_nLatestHeight = 0;
    int m_nCurrentHeight = 0;
    int m_nEncryptionStatus = 0;
    bool m_bAutoMining = false;
    int m_nSpinnerFrame = 0;
    int m_nNumConnections = 0;
    int m_nPeerCount = 0;
    int m_nTicketCount = 0;
    int m_nClockWarning = 0;
    int m_nDatabaseWarning = 0;
    bool m_bTokenSweepPending = true;
    QStringList m_sweepQueue; // accounts whose token assets are still to be asked for
    int m_nSweepInFlight = 0;
};
