#include "closeingdialog.h"

#include "ui_closeingdialog.h"

#include "closeingthread.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "manageui.h"

#include <QDebug>
#include <QTimer>

WalletLockState LockStateFromStatusReply(const QVariant& result, const QString& error)
{
    if (!error.isEmpty())
        return {};
    // The status bar's rule, so the restart restores what the window shows.
    const StatusBarRules::WalletStatus status = StatusBarRules::readWalletStatus(result);
    if (!status.hasLockState)
        return {};
    return {status.lockState != Unlocked, status.lockState == Locked, true};
}

bool RestartLeavesUnlockedWalletLocked(int knownStatus, const WalletLockState& restored)
{
    return !restored.fromReply && knownStatus != Locked;
}

CloseingDialog::CloseingDialog(QWidget* parent, CloseType type, const CloseingTiming& timing)
    : JsonConnectorDialog(parent), ui(new Ui_CloseingDialog), m_closeType(type), m_nKnownStatus(g_nStatus)
{
    ui->setupUi(this);
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint);
    // Quitting already runs from the last window's close; this one closing must not start it again.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Quitting stops everything in the thread, so this dialog is on screen and alive while the
    // close command runs.
    m_lpCloseingThread =
        new CloseingThread(timing.stop, m_closeType == CloseExit ? NodeStopCause::Quit : NodeStopCause::Restart);
    // The thread outlives the dialog when the dialog goes first; it cleans up after itself.
    connect(m_lpCloseingThread, &QThread::finished, m_lpCloseingThread, &QObject::deleteLater);
    connect(m_lpCloseingThread, &CloseingThread::KorvaneClosed, this, &CloseingDialog::KorvaneClosed,
            Qt::QueuedConnection);

    if (m_closeType == CloseExit) {
        setWindowTitle(tr("关闭"));
        startClosing();
    } else {
        setWindowTitle(tr("操作"));
        ui->labelText->setText(tr("正在处理，请稍等..."));
        // It holds up the main window and what belongs to it, not the tray icon: the tray menu's
        // Exit quits meanwhile, as a signal does, and the restart yields to it.
        setWindowModality(Qt::WindowModal);
        m_lpStatusTimeout = new QTimer(this);
        m_lpStatusTimeout->setSingleShot(true);
        connect(m_lpStatusTimeout, &QTimer::timeout, this, [this] {
            qWarning() << "重启前未收到钱包状态，按锁定处理";
            startClosing();
        });
        m_lpStatusTimeout->start(timing.statusTimeoutMs);
        PostJsonMessage(ID_GetWalletStatus);
    }
}

CloseingDialog::~CloseingDialog()
{
    delete ui;
}

void CloseingDialog::requestFinished(const QVariant& result, const QString& error)
{
    if (GetCurrentId() != ID_GetWalletStatus || m_closeType != CloseRestart || m_bClosingStarted)
        return;
    m_lockState = LockStateFromStatusReply(result, error);
    startClosing();
}

void CloseingDialog::startClosing()
{
    if (m_bClosingStarted)
        return;
    m_bClosingStarted = true;
    if (m_lpStatusTimeout)
        m_lpStatusTimeout->stop();
    m_lpCloseingThread->start();
}

void CloseingDialog::reject() {}

void CloseingDialog::KorvaneClosed()
{
    qDebug() << "关闭 退出 KorvaneClosed 界面";
    // Once quitting has begun the node stays stopped: the rest of the restart is skipped.
    if (m_closeType == CloseRestart && g_lpManageUI && g_lpManageUI->IsClosing()) {
        qInfo() << "钱包正在退出，重启不再启动节点";
    } else if (m_closeType == CloseRestart) {
        if (g_lpManageUI) {
            g_lpManageUI->StartThread();
            g_lpManageUI->startKorvane();
            g_lpManageUI->UnlockWallet(m_lockState.isWalletLock, m_lockState.isTicketLock);
            // Told once this dialog is gone, as a failed re-unlock is.
            const NodeStopOutcome outcome = m_lpCloseingThread->Outcome();
            if (outcome == NodeStopOutcome::Ended)
                QTimer::singleShot(0, g_lpManageUI, [] {
                    if (g_lpManageUI)
                        g_lpManageUI->ReportNodeEnded();
                });
            else if (outcome == NodeStopOutcome::LeftRunning)
                QTimer::singleShot(0, g_lpManageUI, &ManageUI::ReportNodeLeftRunning);
            if (RestartLeavesUnlockedWalletLocked(m_nKnownStatus, m_lockState))
                QTimer::singleShot(0, g_lpManageUI, &ManageUI::ReportWalletStayedLocked);
        }
        if (g_lpMainUI)
            g_lpMainUI->ResumeCommunicateKorvaneThread();
    }
    accept();
}
