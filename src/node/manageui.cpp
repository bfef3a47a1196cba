#include "manageui.h"

#include "ui_manageui.h"

#include "closeingdialog.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/walletsendui.h"
#include "seed/seedui.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <csignal>
#include <unistd.h>

ManageUI* g_lpManageUI = nullptr;

namespace {

constexpr double kBaseUnitsPerCoin = 100000000.0;

QUrl NodeUrl()
{
    return QUrl(CStyleConfig::GetInstance()->m_strNetworkUrl, QUrl::TolerantMode);
}

// Opens a connection to the node's address, owned by owner. connected(selfConnected) comes once it
// is made (a loopback port nobody listens on can connect the socket to itself), failed() when it
// cannot be; the socket is gone after either.
QTcpSocket* ProbeNodeAddress(QObject* owner, std::function<void(bool)> connected, std::function<void()> failed)
{
    const QUrl url = NodeUrl();
    auto* probe = new QTcpSocket(owner);
    QObject::connect(probe, &QTcpSocket::connected, owner, [probe, connected] {
        const bool selfConnected =
            probe->localPort() == probe->peerPort() && probe->localAddress() == probe->peerAddress();
        probe->abort();
        probe->deleteLater();
        connected(selfConnected);
    });
    QObject::connect(probe, &QTcpSocket::errorOccurred, owner, [probe, failed] {
        probe->deleteLater();
        failed();
    });
    probe->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    return probe;
}

// The process whose exit stops the node: a child that calls exit() before it runs its program
// shares the node manager's memory, but not its node.
std::atomic<qint64> g_exitStopOwner{0};

void StopNodeOnExit()
{
    if (g_exitStopOwner != qint64(::getpid()))
        return;
    if (ManageUI* manager = g_lpManageUI)
        manager->StopNodeAtExit();
}

} // namespace

QStringList NodeArguments(bool repairTime, const QString& dataDir, bool walletDbExists)
{
    QStringList args;
    if (repairTime)
        args << QStringLiteral("-fixtime");
    args << QStringLiteral("-datadir") << dataDir;
    // One argument, leading blank included: the node expects it so.
    if (!walletDbExists)
        args << QStringLiteral(" -waitpid=true");
    return args;
}

bool IsAirdropAccountToWarn(const QString& label, const QVariant& balance)
{
    if (!label.startsWith(QLatin1String("node award")) && !label.startsWith(QLatin1String("airdropaddr")))
        return false;
    return Getbalance(balance) >= 1000.0;
}

QStringList AirdropWarningLabels(const QVariant& accountsResult)
{
    QStringList labels;
    const QVariantList wallets = accountsResult.toMap().value(QStringLiteral("wallets")).toList();
    for (const QVariant& wallet : wallets) {
        const QVariantMap entry = wallet.toMap();
        const QString label = entry.value(QStringLiteral("label")).toString();
        const QVariant balance = entry.value(QStringLiteral("acc")).toMap().value(QStringLiteral("balance"));
        if (IsAirdropAccountToWarn(label, balance))
            labels << label;
    }
    return labels;
}

std::optional<bool> ReUnlockWalletOrTicket(bool isWalletLock, bool isTicketLock)
{
    if (isWalletLock && isTicketLock)
        return std::nullopt;
    return isWalletLock;
}

QByteArray UnlockParams(const QString& passwd, bool walletOrTicket)
{
    // The member order is fixed, so the object is put together by hand from escaped JSON values.
    const QByteArray quoted = QJsonDocument(QJsonArray{passwd}).toJson(QJsonDocument::Compact);
    return QByteArrayLiteral("{\"passwd\":") + quoted.mid(1, quoted.size() - 2) +
           QByteArrayLiteral(",\"walletorticket\":") + (walletOrTicket ? "true" : "false") +
           QByteArrayLiteral(",\"timeout\":0}");
}

bool AddressHeldByOtherNode(const PortListener& listener, const QString& dataDir)
{
    if (!listener.listening)
        return false;
    if (!listener.process)
        return true;
    const QString listenerDataDir = NodeDataDir(*listener.process);
    return !listenerDataDir.isEmpty() && !IsSameDirectory(listenerDataDir, dataDir);
}

bool HasSeedFromStatus(const QVariant& statusResult)
{
    return statusResult.toMap().value(QStringLiteral("isHasSeed")).toBool();
}

QString CoinSymbolFromReply(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("data")).toString().toUpper();
}

double ProperFeeFromReply(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("properFee")).toDouble() / kBaseUnitsPerCoin;
}

ManageUI::ManageUI(QWidget* parent, const char* styleSheet, const ManageUITiming& timing)
    : JsonConnectorMainWindow(parent), ui(new Ui_ManageUI), m_timing(timing)
{
    g_lpManageUI = this;
    // exit() unwinds no stack: the wallet's objects stay as they are, so without this a node the
    // wallet started would outlive it.
    static const bool exitStopRegistered = std::atexit(&StopNodeOnExit) == 0;
    if (!exitStopRegistered)
        qWarning() << "无法在钱包退出时关闭节点";
    g_exitStopOwner = qint64(::getpid());

    m_lpKorvaneProcess = new QProcess(this);
    // Queued, so a program that cannot be started is reported from the event loop, never from
    // inside the constructor or a nested start.
    connect(
        m_lpKorvaneProcess, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                reportStartFailure();
        },
        Qt::QueuedConnection);
    // Direct, so an exit collected inside startKorvane is judged before the next start.
    connect(m_lpKorvaneProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int exitCode) { nodeFinished(exitCode); });
    startKorvane();

    m_lpRuningThread = new RuningThread(timing.watchdog);
    connect(m_lpRuningThread, &RuningThread::PostMsgGetWalletstatus, this, &ManageUI::PostMsgGetWalletstatus,
            Qt::QueuedConnection);
    connect(m_lpRuningThread, &RuningThread::PostMsgGetCoinSymbol, this, &ManageUI::PostMsgGetCoinSymbol,
            Qt::QueuedConnection);
    connect(m_lpRuningThread, &RuningThread::PostMsgGetProperFee, this, &ManageUI::PostMsgGetProperFee,
            Qt::QueuedConnection);
    // A start the watchdog asked for just before it was stopped must not bring back a node that
    // quitting or a restart has just closed.
    connect(
        m_lpRuningThread, &RuningThread::startKorvane, this,
        [this] {
            if (!m_lpRuningThread->IsQuitRequested())
                startKorvane();
        },
        Qt::QueuedConnection);
    StartThread();

    ui->setupUi(this);

    setWindowTitle(tr("%1钱包-正式版 %2").arg(CStyleConfig::GetInstance()->m_strAppName, g_strVersion));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromUtf8(styleSheet));

    m_strMainStyle = CStyleConfig::GetInstance()->m_strMainStyleSheet;

    m_lpReUnlockDeadline = new QTimer(this);
    m_lpReUnlockDeadline->setSingleShot(true);
    connect(m_lpReUnlockDeadline, &QTimer::timeout, this, &ManageUI::reUnlockTimedOut);

    PostMsgGetWalletstatus();
    PostMsgGetCoinSymbol();
    PostMsgGetProperFee();
}

ManageUI::~ManageUI()
{
    // The node is this destructor's business from here on.
    m_bExitStopDone = true;
    // The node process goes with the widget's children, after this window's members: an exit it
    // reports then must not reach this window.
    m_lpKorvaneProcess->disconnect(this);
    // Normally stopped already by quitting; a watchdog left running would start nodes for nobody.
    QuitThread();
    // A stop still under way (a restart's that the quit left behind, say) must not outlive this
    // window, nor run on into the program's end.
    const QList<NodeStopCause> stillRunning = WaitForNodeStops(m_timing.stop.killWaitMs);
    if (!stillRunning.isEmpty()) {
        QStringList names;
        for (NodeStopCause cause : stillRunning)
            names << NodeStopCauseName(cause);
        qWarning().noquote() << "关闭节点的线程仍在运行，钱包不再等待:" << names.join(QStringLiteral(", "));
    }
    delete m_lpRuningThread;
    delete ui;
    if (g_lpManageUI == this) {
        g_lpManageUI = nullptr;
        SetStartedNodeProcess(0);
    }
    // The node process goes with its parent; QProcess ends a node that still runs. One that
    // outlives SIGKILL (stuck in the kernel) is let go: QProcess would wait another 30 s for it.
    if (m_lpKorvaneProcess->state() != QProcess::NotRunning) {
        m_lpKorvaneProcess->kill();
        if (!m_lpKorvaneProcess->waitForFinished(m_timing.stop.killWaitMs)) {
            qWarning() << "节点收到 SIGKILL 后仍在运行，钱包不再等待";
            m_lpKorvaneProcess->setParent(nullptr);
        }
    }
}

QProcess* ManageUI::korvaneProcess() const
{
    return m_lpKorvaneProcess;
}

void ManageUI::StartThread()
{
    if (m_bClosing) {
        qInfo() << "钱包正在退出，不再启动看护线程";
        return;
    }
    m_lpRuningThread->SetQuit(false);
    m_lpRuningThread->start();
}

void ManageUI::QuitThread()
{
    if (!m_lpRuningThread->isRunning())
        return;
    m_lpRuningThread->SetQuit(true);
    m_lpRuningThread->wait();
}

void ManageUI::ShowHide()
{
    hide();
    ui->manage_label->setText(QString());
}

void ManageUI::startKorvane()
{
    if (m_bClosing) {
        qInfo() << "钱包正在退出，不再启动节点";
        return;
    }
    // A node that exited may not have been noticed yet; collect it without blocking.
    if (m_lpKorvaneProcess->state() != QProcess::NotRunning)
        m_lpKorvaneProcess->waitForFinished(0);
    if (m_lpKorvaneProcess->state() != QProcess::NotRunning)
        return;
    // A node of this wallet that runs already, left by an earlier run for instance, is used as it
    // is: the process check follows it, and once it has gone the wallet starts its own.
    if (FindWalletNodeProcess()) {
        SetStartedNodeProcess(0);
        qInfo().noquote() << "Korvane 已在运行:" << CStyleConfig::GetInstance()->m_strKorvanePath << "-datadir"
                          << GetDefaultDataDir();
        return;
    }

    const QString dataDir = GetDefaultDataDir();
    const QString logDir = dataDir + QStringLiteral("/logs");
    if (!QDir(logDir).exists()) {
        const bool created = QDir().mkpath(logDir);
        qWarning() << "新建目录是否成功" << logDir << created;
    }
    m_lpKorvaneProcess->setStandardErrorFile(logDir + QStringLiteral("/korvane_error.log"), QIODevice::Append);
    // Nobody reads the node's output; it must not pile up in a pipe.
    m_lpKorvaneProcess->setStandardOutputFile(QProcess::nullDevice());

    const QString program = CStyleConfig::GetInstance()->m_strKorvanePath;
    const QStringList args =
        NodeArguments(GetRepairTimeConfig(), dataDir, QFileInfo::exists(dataDir + QStringLiteral("/wallet/wallet.db")));
    qDebug().noquote() << "启动 Korvane:" << program << args.join(QLatin1Char(' '));
    m_bStopRequested = false;
    m_lpKorvaneProcess->start(program, args, QIODevice::ReadWrite);
    // From now on this process alone tells whether the node runs.
    SetStartedNodeProcess(m_lpKorvaneProcess->processId());
}

void ManageUI::reportStartFailure()
{
    // Told once; the watchdog keeps trying every pass.
    if (m_bStartFailureReported) {
        qDebug().noquote() << "Korvane 启动失败:" << m_lpKorvaneProcess->errorString();
        return;
    }
    m_bStartFailureReported = true;
    qWarning().noquote() << "Korvane 启动失败:" << CStyleConfig::GetInstance()->m_strKorvanePath
                         << m_lpKorvaneProcess->errorString();
    liftLoadingWindow();
    WalletMessageBox::critical(
        this, tr("提示"),
        tr("无法启动节点程序 %1：%2")
            .arg(CStyleConfig::GetInstance()->m_strKorvanePath, m_lpKorvaneProcess->errorString()));
}

void ManageUI::liftLoadingWindow()
{
    // A reply may have hidden the window already; it must not come back on top of everything.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible)
        show();
    setStyleSheet(m_strMainStyle);
}

void ManageUI::nodeFinished(int exitCode)
{
    if (m_bClosing || m_bStopRequested)
        return;
    qDebug().noquote() << "Korvane 已退出:" << exitCode;
    // A node that cannot have the address exits at once; whoever holds it answers instead.
    if (!m_bAddressTakenReported)
        probeNodeAddress();
}

void ManageUI::probeNodeAddress()
{
    if (m_lpAddressProbe)
        return;
    m_lpAddressProbe = ProbeNodeAddress(
        this,
        [this](bool selfConnected) {
            // By now the watchdog may have started this wallet's node again: then that one answered.
            if (selfConnected || m_bAddressTakenReported || m_bClosing || GetProcessidFromName())
                return;
            reportAddressTaken();
        },
        [] {});
}

void ManageUI::reportAddressTaken()
{
    m_bAddressTakenReported = true;
    const QString address = CStyleConfig::GetInstance()->m_strNetworkUrl;
    const PortListener listener = nodeAddressListener();
    const QString otherDataDir = listener.process ? NodeDataDir(*listener.process) : QString();
    qWarning().noquote() << "另一个节点正在使用节点地址" << address << otherDataDir;
    liftLoadingWindow();
    const QString text =
        otherDataDir.isEmpty()
            ? tr("另一个节点正在使用节点地址 "
                 "%1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。")
                  .arg(address)
            : tr("另一个节点（数据目录 %2）正在使用节点地址 "
                 "%1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。")
                  .arg(address, otherDataDir);
    WalletMessageBox::warning(this, tr("提示"), text);
}

PortListener ManageUI::nodeAddressListener() const
{
    const QUrl url = NodeUrl();
    const QList<QHostAddress> addresses = NodeHostAddresses(url.host());
    const bool onThisMachine =
        !addresses.isEmpty() &&
        std::all_of(addresses.cbegin(), addresses.cend(), [](const QHostAddress& a) { return a.isLoopback(); });
    if (!onThisMachine)
        return {};
    // Only a listener that takes connections to this address: another node may well listen at the
    // same port on another loopback address.
    return ListeningProcess(addresses, static_cast<quint16>(url.port(80)), ::getuid());
}

void ManageUI::PostMsgGetWalletstatus()
{
    PostJsonMessage(ID_GetWalletStatus);
}

void ManageUI::PostMsgGetCoinSymbol()
{
    if (CStyleConfig::GetInstance()->m_strCoinSymbol.isEmpty())
        PostJsonMessage(ID_GetCoinSymbol);
}

void ManageUI::PostMsgGetProperFee()
{
    if (CStyleConfig::GetInstance()->m_dProperFee <= 0)
        PostJsonMessage(ID_GetProperFee);
}

void ManageUI::requestFinished(const QVariant& result, const QString& error)
{
    Q_UNUSED(error);
    ShowHide();

    switch (GetCurrentId()) {
    case ID_GetWalletStatus:
        m_lpRuningThread->SetFinish();
        if (!m_bFirstStatus)
            break;
        m_bFirstStatus = false;
        if (HasSeedFromStatus(result)) {
            if (g_lpMainUI)
                g_lpMainUI->show();
            PostJsonMessage(ID_GetAccounts);
        } else {
            auto* seedUi = new SeedUi(nullptr);
            seedUi->setStyleSheet(m_strMainStyle);
            seedUi->show();
        }
        break;
    case ID_GetCoinSymbol: {
        qInfo().noquote() << "GetCoinSymbol: " << result.toMap().value(QStringLiteral("data")).toString();
        CStyleConfig::GetInstance()->m_strCoinSymbol = CoinSymbolFromReply(result);
        refreshSendPage();
        break;
    }
    case ID_GetProperFee: {
        qInfo() << "properFee: " << result.toMap().value(QStringLiteral("properFee")).toDouble();
        const double fee = ProperFeeFromReply(result);
        qInfo() << "properFee: " << fee;
        CStyleConfig::GetInstance()->m_dProperFee = fee;
        refreshSendPage();
        break;
    }
    case ID_GetAccounts:
        showAirdropWarnings(result);
        break;
    case ID_UnLock: {
        m_bReUnlockPending = false;
        m_lpReUnlockDeadline->stop();
        if (result.toMap().value(QStringLiteral("isOK")).toBool())
            break;
        const QString text = ErrorCodeText(result.toMap().value(QStringLiteral("msg")).toString());
        qDebug().noquote() << "设置过开启或关闭自动修复时间解锁，解锁失败 " << text;
        setStyleSheet(m_strMainStyle);
        QMessageBox box(QMessageBox::Critical, tr("提示"), tr("请重新解锁钱包！"), QMessageBox::NoButton, this);
        box.addButton(tr("确定"), QMessageBox::AcceptRole);
        WalletMessageBox::exec(box);
        break;
    }
    default:
        break;
    }

    ShowHide();
}

void ManageUI::refreshSendPage()
{
    if (!g_lpMainUI)
        return;
    HomepageUI* homepage = g_lpMainUI->homepageUI();
    if (!homepage)
        return;
    if (WalletSendUI* sendPage = homepage->walletSendUI())
        sendPage->UpDataUnitNameMinFee();
}

void ManageUI::showAirdropWarnings(const QVariant& result)
{
    const QStringList labels = AirdropWarningLabels(result);
    for (const QString& label : labels) {
        setStyleSheet(m_strMainStyle);
        WalletMessageBox::warning(this, tr("提示"), tr("%1 地址金额大于1000，请及时转出!").arg(label), QMessageBox::Ok);
    }
}

void ManageUI::UnlockWallet(bool isWalletLock, bool isTicketLock)
{
    const std::optional<bool> walletOrTicket = ReUnlockWalletOrTicket(isWalletLock, isTicketLock);
    if (!walletOrTicket)
        return;
    // A freshly started node does not listen yet: wait until it accepts a connection, then send.
    m_bReUnlockPending = true;
    m_bReUnlockSent = false;
    m_bReUnlockWalletOrTicket = *walletOrTicket;
    m_lpReUnlockDeadline->start(m_timing.unlockDeadlineMs);
    probeForReUnlock();
}

void ManageUI::probeForReUnlock()
{
    if (!m_bReUnlockPending || m_bReUnlockSent)
        return;
    if (m_lpProbe)
        m_lpProbe->abort();

    m_lpProbe = ProbeNodeAddress(
        this,
        [this](bool selfConnected) {
            if (!m_bReUnlockPending || m_bReUnlockSent)
                return;
            if (selfConnected) {
                QTimer::singleShot(m_timing.unlockRetryMs, this, &ManageUI::probeForReUnlock);
                return;
            }
            m_bReUnlockSent = true;
            PostJsonMessage(ID_UnLock, UnlockParams(g_strPsd, m_bReUnlockWalletOrTicket).constData());
        },
        [this] {
            if (m_bReUnlockPending && !m_bReUnlockSent)
                QTimer::singleShot(m_timing.unlockRetryMs, this, &ManageUI::probeForReUnlock);
        });
}

void ManageUI::reUnlockTimedOut()
{
    if (!m_bReUnlockPending)
        return;
    m_bReUnlockPending = false;
    if (m_lpProbe) {
        m_lpProbe->abort();
        m_lpProbe->deleteLater();
    }
    qWarning() << "节点重启后解锁钱包超时";
    ReportWalletStayedLocked();
}

void ManageUI::ReportWalletStayedLocked()
{
    setStyleSheet(m_strMainStyle);
    WalletMessageBox::critical(this, tr("提示"), tr("节点重启后未能解锁钱包，钱包仍处于锁定状态，请重新解锁钱包！"));
}

void ManageUI::CloseQueueKorvane(const QDeadlineTimer& deadline)
{
    qDebug() << "发送 close 命令";
    // Up to 30 s to start and 30 s to finish, but never past the deadline.
    const auto waitMs = [&deadline] {
        return deadline.isForever() ? 30000 : int(qMin<qint64>(deadline.remainingTime(), 30000));
    };
    QProcess cli;
    cli.start(CStyleConfig::GetInstance()->m_strKorvanecliPath, {QStringLiteral("close")});
    cli.waitForStarted(waitMs());
    if (!cli.waitForFinished(waitMs()) && cli.state() != QProcess::NotRunning) {
        qWarning() << "close 命令未按时结束，已终止它";
        cli.kill();
        cli.waitForFinished(1000);
    }
    const QString output = QString::fromLocal8Bit(cli.readAllStandardOutput());
    if (!output.isEmpty()) {
        qDebug().noquote() << "close output 结果 " << output;
    } else {
        QString errorOutput = QString::fromLocal8Bit(cli.readAllStandardError());
        if (errorOutput.size() > 1)
            errorOutput.chop(1);
        qDebug().noquote() << "close error 结果 " << errorOutput;
    }
    cli.close();
}

void ManageUI::CloseKorvaneTemp(const QDeadlineTimer& deadline)
{
    qDebug() << "退出 Korvane";
    QuitThread();
    closeOwnNode(deadline);
    if (g_lpMainUI)
        g_lpMainUI->StopCommunicateKorvaneThread();
}

void ManageUI::closeOwnNode(const QDeadlineTimer& deadline)
{
    // The client reaches whatever answers at the node's address, which is another wallet's node
    // when this wallet's own could not start: only this wallet's own node is told to close. A node
    // of its own that runs is not enough, as one just started may be about to find the address taken.
    if (GetProcessidFromName() && !AddressHeldByOtherNode(nodeAddressListener(), GetDefaultDataDir())) {
        m_bStopRequested = true;
        if (deadline.hasExpired())
            qDebug() << "关闭时限已过，不再发送 close 命令";
        else
            CloseQueueKorvane(deadline);
    } else {
        qDebug() << "本钱包的节点未在节点地址上运行，不发送 close 命令";
    }
}

void ManageUI::StopNodeAtExit()
{
    if (m_bExitStopDone.exchange(true))
        return;
    // Whatever was still to come, nothing starts a node any more.
    m_bClosing = true;
    const qint64 node = StartedNodeRunning();
    if (!node)
        return;
    qWarning() << "钱包退出时节点仍在运行，关闭节点";
    // The event loop runs no more: the watchdog's and the pollers' work waits for it in vain, so
    // only the close command goes, from this thread, and then the signals.
    const NodeStopOutcome outcome = StopNode(
        m_timing.stop, QDeadlineTimer(m_timing.stop.closeMs), [node] { return StartedNodeRunning() == node; },
        NodeStopCause::Exit, [this](const QDeadlineTimer& deadline) { closeOwnNode(deadline); });
    if (outcome == NodeStopOutcome::Closed)
        qWarning() << "钱包退出前节点已关闭";
}

void ManageUI::Quit()
{
    if (m_bClosing) {
        qInfo() << "钱包已在退出";
        return;
    }
    CloseKorvane();
    QCoreApplication::quit();
}

void ManageUI::CloseKorvane()
{
    // Quit, the tray menu and a termination signal may all ask; one close is enough.
    if (m_bClosing.exchange(true))
        return;
    // The dialog's thread stops the watchdog, sends the close command and pauses the pollers, so
    // the dialog is on screen, and the window alive, while that runs and the node goes.
    CloseingTiming timing;
    timing.stop = m_timing.stop;
    CloseingDialog dialog(nullptr, CloseExit, timing);
    dialog.exec();
}

bool ManageUI::EndStartedNode(bool kill)
{
    if (m_lpKorvaneProcess->state() == QProcess::NotRunning)
        return false;
    // Its exit is the wallet's own doing.
    m_bStopRequested = true;
    if (kill) {
        m_lpKorvaneProcess->kill();
    } else {
        m_lpKorvaneProcess->terminate();
        // Not yet reaped, so the pid is still this node's.
        ::kill(pid_t(m_lpKorvaneProcess->processId()), SIGCONT);
    }
    return true;
}

void ManageUI::ReportNodeEnded(QWidget* parent)
{
    if (!parent) {
        setStyleSheet(m_strMainStyle);
        parent = this;
    }
    WalletMessageBox::warning(parent, tr("提示"), tr("节点没有按时关闭，钱包已强制结束节点。"));
}

void ManageUI::ReportNodeLeftRunning()
{
    setStyleSheet(m_strMainStyle);
    WalletMessageBox::warning(this, tr("提示"), tr("节点没有关闭，仍在运行；新的设置要等节点下次启动后才生效。"));
}
