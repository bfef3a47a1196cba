/*
 * Shows the node's connections, sync progress, lock, staking and service state, paced by a
 * StatusBarThread it owns. The thread's signals reach the PostMsg slots queued in this object's
 * thread, and each slot posts one request. Replies come back through requestFinished, selected by
 * GetCurrentId(); every polled reply, or its loss reported through requestLost, releases one
 * permit so the thread's cycle can end. Cached heights, counts and flags feed the redraws in
 * setNumBlocks and setAutoMiningStatus. A token sweep also runs here: listed accounts are queued
 * and queried a few at a time, and each positive trade balance is passed to SendToTrade.
 */
#include "statusbarui.h"
#include "ui_statusbarui.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainui.h"
#include "statusbarrules.h"
#include "statusbarthread.h"
#include "widgets/platformstyle.h"

#include <QDebug>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int kIconSize = 16;

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            const QString& buttonText)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(buttonText);
    box.setDefaultButton(QMessageBox::Ok);
    // The box's result is returned, though callers here ignore it.
    return WalletMessageBox::exec(box);
}

} // namespace

StatusBarUI::StatusBarUI(QWidget* parent, const PlatformStyle* platformStyle)
    : JsonConnectorDialog(parent), ui(new Ui_StatusBarUI), m_platformStyle(platformStyle)
{
    ui->setupUi(this);

    const CStyleConfig* config = CStyleConfig::GetInstance();
    // Style type 1 gets a fixed grey background followed by the shared style sheet; other types
    // use the dialog sheet.
    if (config->GetStyleType() == 1)
        setStyleSheet(QStringLiteral("QWidget {background-color:#DADBDE;border:none;}") + config->m_strStyleSheet);
    else
        setStyleSheet(config->m_strDialogStyleSheet);

    ui->labelfreeBytes->hide();
    // Defaults and idle icons are set before the thread starts, so the first replies update a
    // known state.
    RestartKorvaneInit();

    // No parent: the destructor stops and deletes it itself, in that order.
    m_lpThread = new StatusBarThread;
    connect(m_lpThread, &StatusBarThread::PostMsgGetPeerInfo, this, &StatusBarUI::PostMsgGetPeerInfo);
    connect(m_lpThread, &StatusBarThread::PostMsgIsSync, this, &StatusBarUI::PostMsgIsSync);
    connect(m_lpThread, &StatusBarThread::PostMsgGetLastHeader, this, &StatusBarUI::PostMsgGetLastHeader);
    connect(m_lpThread, &StatusBarThread::PostMsgGetTicketCount, this, &StatusBarUI::PostMsgGetTicketCount);
    connect(m_lpThread, &StatusBarThread::PostMsgIsNtpClockSync, this, &StatusBarUI::PostMsgIsNtpClockSync);
    connect(m_lpThread, &StatusBarThread::PostMsgGetNetInfo, this, &StatusBarUI::PostMsgGetNetInfo);
    connect(m_lpThread, &StatusBarThread::PostMsgGetFatalFailure, this, &StatusBarUI::PostMsgGetFatalFailure);
    connect(m_lpThread, &StatusBarThread::PostMsgGetWalletStatus, this, &StatusBarUI::PostMsgGetWalletStatus);
    connect(m_lpThread, &StatusBarThread::PostMsgGetTimeStatus, this, &StatusBarUI::PostMsgGetTimeStatus);
    connect(m_lpThread, &StatusBarThread::JudgefreeBytesAvailable, this, &StatusBarUI::JudgefreeBytesAvailable);
    // Connected before the start, so the first batch is not lost.
    m_lpThread->start(QThread::InheritPriority);

    // Both icons are filtered, but eventFilter acts only on presses on the encryption icon.
    ui->labelEncryptionIcon->installEventFilter(this);
    ui->labelStakingIcon->installEventFilter(this);
}

StatusBarUI::~StatusBarUI()
{
    if (m_lpThread) {
        // Stop() returns only after run() has ended, so the delete never frees a running thread.
        m_lpThread->Stop();
        delete m_lpThread;
        m_lpThread = nullptr;
    }
    delete ui;
}

void StatusBarUI::setPollIntervals(int replyTimeoutMs, int pauseMs)
{
    // m_lpThread is set from the constructor until the destructor, so these calls need no null
    // check.
    m_lpThread->setIntervals(replyTimeoutMs, pauseMs);
}

void StatusBarUI::StopUpdateStatusBar()
{
    m_lpThread->Stop();
}

void StatusBarUI::ResumeUpdateStatusBar()
{
    m_lpThread->Resume();
}

void StatusBarUI::PostMsgGetPeerInfo()
{
    PostJsonMessage(ID_GetPeerInfo);
}

void StatusBarUI::PostMsgIsSync()
{
    PostJsonMessage(ID_IsSync);
}

void StatusBarUI::PostMsgGetLastHeader()
{
    PostJsonMessage(ID_GetLastHeader);
}

void StatusBarUI::PostMsgGetTicketCount()
{
    PostJsonMessage(ID_GetTicketCount);
}

void StatusBarUI::PostMsgIsNtpClockSync()
{
    PostJsonMessage(ID_IsNtpClockSync);
}

void StatusBarUI::PostMsgGetNetInfo()
{
    PostJsonMessage(ID_GetNetInfo);
}

void StatusBarUI::PostMsgGetFatalFailure()
{
    PostJsonMessage(ID_GetFatalFailure);
}

void StatusBarUI::PostMsgGetWalletStatus()
{
    PostJsonMessage(ID_GetWalletStatus);
}

void StatusBarUI::PostMsgGetTimeStatus()
{
    PostJsonMessage(ID_GetTimeStatus);
}

void StatusBarUI::releasePoll(const char* what)
{
    if (m_lpThread)
        m_lpThread->releaseReply();
    qCDebug(lcStatusPoll).noquote() << QLatin1String(what) + QLatin1String(" released semaphore");
}

void StatusBarUI::requestFinished(const QVariant& result, const QString& error)
{
    // A non-map result gives an empty map, so the lookups below read false, 0 or empty.
    const QVariantMap map = result.toMap();
    switch (GetCurrentId()) {
    case ID_GetPeerInfo: {
        const StatusBarRules::PeerList peers = StatusBarRules::readPeerList(result);
        // The list counts the node's own entry; an empty list gives -1, shown as no connections.
        setNumConnections(peers.peerCount - 1);
        m_nLatestHeight = peers.latestHeight;
        m_nPeerCount = peers.peerCount;
        // Without a self entry, the current height keeps its last value.
        if (peers.hasSelf)
            m_nCurrentHeight = peers.selfHeight;
        ui->height_label->setText(tr("当前/最新高度: ") + QString::number(m_nCurrentHeight) + QLatin1Char('/') +
                                  QString::number(m_nLatestHeight));
        // Redraws the sync state and the staking reason with the new heights.
        setNumBlocks();
        releasePoll("GetPeerInfo");
        break;
    }
    case ID_IsSync:
        m_bInSync = result.toBool();
        // Out of sync, the thread stops asking for ticket counts, and the last count stays in
        // m_nTicketCount.
        if (m_lpThread)
            m_lpThread->setTicketPolling(m_bInSync);
        releasePoll("Sync");
        break;
    case ID_GetTicketCount:
        m_nTicketCount = result.toInt();
        releasePoll("TicketCount");
        break;
    case ID_GetNetInfo:
        if (map.value(QStringLiteral("service")).toBool()) {
            showIcon(ui->labelNetInfoIcon, colouredIcon(QStringLiteral(":/icons/netinfo_ok")));
            ui->labelNetInfoIcon->setToolTip(tr("可以对其他节点提供服务"));
        } else {
            showIcon(ui->labelNetInfoIcon, plainIcon(QStringLiteral(":/icons/netinfo_not")));
            ui->labelNetInfoIcon->setToolTip(tr("不可以对其他节点提供服务"));
        }
        releasePoll("NetInfo");
        break;
    case ID_GetWalletStatus:
        // An error reply knows nothing about the wallet; it must not read as "unlocked".
        UpdateWalletStatus(error.isEmpty() ? result : QVariant());
        releasePoll("WalletStatus");
        break;
    case ID_GetTimeStatus:
        // A missing diff is passed on as 0.
        emit timeStatusChanged(map.value(QStringLiteral("diff")).toInt());
        releasePoll("TimeStatus");
        break;
    case ID_SetAutoMining:
        // A successful switch re-reads the wallet status so the mining flag and staking icon
        // follow. On failure the box text is looked up in g_mapErrorCode by the reply's msg.
        if (map.value(QStringLiteral("isOK")).toBool())
            PostJsonMessage(ID_GetWalletStatus);
        else
            showBox(this, QMessageBox::Critical, tr("AutoMining failed"),
                    g_mapErrorCode.value(map.value(QStringLiteral("msg")).toString()), tr("确定"));
        break;
    case ID_IsNtpClockSync:
        // Neither warning reply releases a poll permit.
        if (!result.toBool())
            showNoteBox(&m_nClockWarning, tr("请设置当前时间与网络时间同步!"));
        break;
    case ID_GetFatalFailure:
        if (result.toInt() == 1)
            showNoteBox(&m_nDatabaseWarning, tr("数据库损坏，请删除数据库重新同步数据!"));
        break;
    case ID_GetAccounts:
        // Accounts are added to whatever is still queued; postSweepQueries then fills the free
        // query slots.
        m_sweepQueue << StatusBarRules::sweepAddresses(result);
        postSweepQueries();
        break;
    case ID_QueryTokenAssets:
        // The guard keeps the in-flight count from going below 0 for a reply it never counted.
        if (m_nSweepInFlight > 0)
            --m_nSweepInFlight;
        // Each positive balance is sent with its amount negated, one call per address and symbol.
        for (const StatusBarRules::TokenWithdrawal& w : StatusBarRules::tokenWithdrawals(result))
            SendToTrade(w.address, w.symbol, -w.amount);
        postSweepQueries();
        break;
    case ID_SendToAddress:
        if (map.value(QStringLiteral("hash")).toString().isEmpty())
            qWarning().noquote() << QStringLiteral("ID_SendToAddress Post error: ") + error;
        break;
    default:
        break;
    }
}

void StatusBarUI::PostJsonData(const QByteArray& data)
{
    // Sends the data with requestLost passed as the handler for a request that gets no reply.
    PostJsonDataNoticingLoss(this, data, &StatusBarUI::requestLost);
}

void StatusBarUI::requestLost(int id)
{
    switch (id) {
    // A poll that got no answer (the node gone, or not yet listening) frees the poller as its reply
    // would: the next round then reaches a node started meanwhile within a pause, not after the
    // reply time-out, and its lock state, mining and heights show at once.
    case ID_GetPeerInfo:
    case ID_IsSync:
    case ID_GetTicketCount:
    case ID_GetNetInfo:
    case ID_GetWalletStatus:
    case ID_GetTimeStatus:
        releasePoll("Lost poll");
        break;
    // A query that got no answer moves nothing; the sweep goes on with the next account.
    case ID_QueryTokenAssets:
        // Only a counted query frees a slot and lets the next queued account go out.
        if (m_nSweepInFlight > 0) {
            --m_nSweepInFlight;
            postSweepQueries();
        }
        break;
    default:
        break;
    }
}

void StatusBarUI::postSweepQueries()
{
    // Fills up to SweepQueriesInFlight slots, taking accounts in the order they were queued.
    while (m_nSweepInFlight < SweepQueriesInFlight && !m_sweepQueue.isEmpty()) {
        ++m_nSweepInFlight;
        PostJsonMessage(ID_QueryTokenAssets, StatusBarRules::queryTokenAssetsParams(m_sweepQueue.takeFirst()));
    }
}

void StatusBarUI::showNoteBox(int* openFlag, const QString& text)
{
    // Replies go on being handled while the box is open; one box of a kind is enough.
    if (*openFlag)
        return;
    *openFlag = 1;
    // The flag stays set while the box is open and is cleared when it closes, so a later reply of
    // the same kind can show it again.
    showBox(this, QMessageBox::Warning, tr("提示"), text, tr("确定"));
    *openFlag = 0;
}

QPixmap StatusBarUI::plainIcon(const QString& resource)
{
    // Each resource is rendered once and kept, so repeat calls return the same pixmap and cache
    // key; showIcon relies on this to skip unchanged labels.
    auto it = m_plainIcons.find(resource);
    if (it == m_plainIcons.end())
        it = m_plainIcons.insert(resource, QIcon(resource).pixmap(kIconSize, kIconSize));
    return *it;
}

QPixmap StatusBarUI::colouredIcon(const QString& resource)
{
    // Without a platform style, the coloured request falls back to the plain cache.
    if (!m_platformStyle)
        return plainIcon(resource);
    auto it = m_colouredIcons.find(resource);
    if (it == m_colouredIcons.end())
        it = m_colouredIcons.insert(resource, m_platformStyle->SingleColorIcon(resource).pixmap(kIconSize, kIconSize));
    return *it;
}

// The same kept pixmap again leaves the label alone (no new layout, no repaint).
void StatusBarUI::showIcon(QLabel* label, const QPixmap& icon)
{
    // Comparing cache keys is cheap, and it matches only the very pixmap kept in the caches above.
    if (label->pixmap(Qt::ReturnByValue).cacheKey() != icon.cacheKey())
        label->setPixmap(icon);
}

void StatusBarUI::setNumBlocks()
{
    QString tip;
    if (m_bInSync) {
        ui->progressBarLabel->hide();
        ui->progressBar->hide();
        tip = tr("Up to date") + QLatin1String(".<br>") +
              tr("Downloaded %1 blocks of transaction history.").arg(m_nLatestHeight);
        showIcon(ui->labelBlocksIcon, plainIcon(QStringLiteral(":/icons/synced")));
        emit outOfSyncWarning(false);
    } else {
        const StatusBarRules::SyncProgress progress =
            StatusBarRules::syncProgress(m_nCurrentHeight, m_nLatestHeight, m_nPeerCount);
        ui->progressBarLabel->setText(tr("Synchronizing with network..."));
        ui->progressBarLabel->show();
        // barMaximum is the higher height, and barValue the lower one, or 1 with fewer than 2 peer
        // entries.
        ui->progressBar->setMaximum(progress.barMaximum);
        ui->progressBar->setValue(progress.barValue);
        ui->progressBar->show();
        tip = tr("Catching up...") + QLatin1String("<br>") +
              tr("Downloaded %1 of %2 blocks of transaction history (%3% done).")
                  .arg(QString::number(progress.lo), QString::number(progress.hi),
                       StatusBarRules::percentageText(progress.percentage));
        showIcon(ui->labelBlocksIcon, colouredIcon(StatusBarRules::spinnerFrame(m_nSpinnerFrame)));
        // The spinner moves one frame per call while out of sync, wrapping from 35 back to 0.
        m_nSpinnerFrame = (m_nSpinnerFrame + 1) % StatusBarRules::SpinnerFrames;
        emit outOfSyncWarning(true);
    }
    // nobr keeps the rich-text tooltip on one line.
    tip = QLatin1String("<nobr>") + tip + QLatin1String("</nobr>");
    ui->labelBlocksIcon->setToolTip(tip);
    ui->progressBarLabel->setToolTip(tip);
    ui->progressBar->setToolTip(tip);
    // Sync and connection changes alter the staking reason, so it is recomputed here.
    setAutoMiningStatus();
}

void StatusBarUI::setNumConnections(int count)
{
    // No peers or an error reply give -1: offline.
    m_nNumConnections = StatusBarRules::connectionCount(count);
    showIcon(ui->labelConnectionsIcon, plainIcon(StatusBarRules::connectionIcon(m_nNumConnections)));
    // %n picks the plural form from the count; %1 is filled with the configured app name.
    ui->labelConnectionsIcon->setToolTip(
        tr("与%1网络建立了 %n 个连接", nullptr, m_nNumConnections).arg(CStyleConfig::GetInstance()->m_strAppName));
}

void StatusBarUI::setEncryptionStatus(int status)
{
    // The status is kept even when it is none of the three cases; the icon then keeps what it
    // showed.
    m_nEncryptionStatus = status;
    switch (status) {
    // Locked and mining-only states use plain icons, fully unlocked the coloured one.
    case Locked:
        ui->labelEncryptionIcon->show();
        showIcon(ui->labelEncryptionIcon, plainIcon(QStringLiteral(":/icons/lock_closed")));
        ui->labelEncryptionIcon->setToolTip(tr("Wallet is <b>encrypted</b> and currently <b>locked</b>"));
        break;
    case UnlockedForMining:
        ui->labelEncryptionIcon->show();
        showIcon(ui->labelEncryptionIcon, plainIcon(QStringLiteral(":/icons/lock_open_mineronly")));
        ui->labelEncryptionIcon->setToolTip(tr("Wallet is <b>encrypted</b> and currently <b>unlocked</b>"));
        break;
    case Unlocked:
        ui->labelEncryptionIcon->show();
        showIcon(ui->labelEncryptionIcon, colouredIcon(QStringLiteral(":/icons/lock_open")));
        ui->labelEncryptionIcon->setToolTip(tr("Wallet is <b>encrypted</b> and currently <b>unlocked</b>"));
        break;
    default:
        break;
    }
}

// Every change of the lock state goes through the main window, which calls back here.
void StatusBarUI::applyEncryptionStatus(int status)
{
    // Without the main window, the status is applied here directly.
    if (g_lpMainUI)
        g_lpMainUI->setEncryptionStatus(static_cast<EncryptionStatus>(status));
    else
        setEncryptionStatus(status);
}

void StatusBarUI::setAutoMiningStatus()
{
    QString icon = QStringLiteral(":/icons/staking_off");
    QString tip;
    // Fed entirely from cached state, so it can run after any reply.
    switch (StatusBarRules::stakingState(m_bAutoMining, m_nTicketCount, m_nEncryptionStatus, m_nNumConnections,
                                         m_bInSync)) {
    case StatusBarRules::Staking::NoAutoMining:
        tip = tr("Not staking, because there is no automatic mining, click Settings to open automatic mining");
        break;
    case StatusBarRules::Staking::Locked:
        tip = tr("Not staking, because wallet is locked");
        break;
    case StatusBarRules::Staking::Offline:
        tip = tr("Not staking, because wallet is offline");
        break;
    case StatusBarRules::Staking::Syncing:
        tip = tr("Not staking, because wallet is syncing");
        break;
    case StatusBarRules::Staking::NoTickets:
        tip = tr("Not staking, because you don't have enough tickets");
        break;
    case StatusBarRules::Staking::Staking:
        icon = QStringLiteral(":/icons/staking_on");
        tip = tr("Staking, %1 mining tickets").arg(m_nTicketCount);
        break;
    }
    // The staking icon always uses the plain cache.
    showIcon(ui->labelStakingIcon, plainIcon(icon));
    ui->labelStakingIcon->setToolTip(tip);
}

void StatusBarUI::JudgefreeBytesAvailable()
{
    ui->labelfreeBytes->hide();
}

void StatusBarUI::UpdateWalletStatus(QVariant result)
{
    // Fields the result lacks leave their state as it was.
    const StatusBarRules::WalletStatus status = StatusBarRules::readWalletStatus(result);
    if (status.hasAutoMining) {
        m_bAutoMining = status.autoMining;
        // Emitted only when the reply carried the flag.
        emit miningStatusChanged(m_bAutoMining);
    }
    if (status.hasLockState) {
        applyEncryptionStatus(status.lockState);
        // The pending sweep starts on the first reading of fully unlocked. Clearing the flag
        // before posting keeps later status replies from starting another.
        if (status.lockState == Unlocked && m_bTokenSweepPending) {
            m_bTokenSweepPending = false;
            PostJsonMessage(ID_GetAccounts);
        }
    }
    setAutoMiningStatus();
}

bool StatusBarUI::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == ui->labelEncryptionIcon && event->type() == QEvent::MouseButtonPress) {
        // Locked asks for unlocking, either unlocked state asks for locking, and any other value
        // does nothing. The event is not consumed and still reaches the base filter.
        if (m_nEncryptionStatus == Locked)
            emit unlockRequested();
        else if (m_nEncryptionStatus == UnlockedForMining || m_nEncryptionStatus == Unlocked)
            emit lockRequested();
    }
    return JsonConnectorDialog::eventFilter(obj, event);
}

void StatusBarUI::RestartKorvaneInit()
{
    // Resets the cached poll state. The encryption status, the sweep flag, the sweep queue and the
    // in-flight count are left as they are.
    m_bInSync = false;
    m_nLatestHeight = 0;
    m_nCurrentHeight = 0;
    m_bAutoMining = false;
    m_nSpinnerFrame = 0;
    m_nNumConnections = 0;
    m_nPeerCount = 0;
    m_nTicketCount = 0;
    m_nClockWarning = 0;
    m_nDatabaseWarning = 0;

    ui->progressBar->setTextVisible(true);
    // Value 1 matches the bar value used with fewer than 2 peer entries.
    ui->progressBar->setValue(1);
    showIcon(ui->labelStakingIcon, plainIcon(QStringLiteral(":/icons/staking_off")));
    ui->labelStakingIcon->setToolTip(tr("Not staking"));
    // Shows connect_0 and a zero-connection tooltip.
    setNumConnections(0);
    showIcon(ui->labelBlocksIcon, plainIcon(StatusBarRules::spinnerFrame(0)));
    showIcon(ui->labelNetInfoIcon, plainIcon(QStringLiteral(":/icons/netinfo_not")));
    ui->labelNetInfoIcon->setToolTip(tr("不可以对其他节点提供服务"));
    JudgefreeBytesAvailable();
}
