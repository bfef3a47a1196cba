/*
 * Builds and runs the wallet's main window: actions, menus, toolbar, tray icon, the stacked home
 * and address pages and the status bar, all set up by init in a fixed order. User actions send
 * JSON requests to the node through PostJsonMessage. Replies come back in requestFinished, chosen
 * by GetCurrentId(), and lost requests come back in requestLost. Two PendingRequest objects let
 * only one lock and one ticket-buying switch be out at a time, disabling and relabelling their
 * actions meanwhile. Node dialogs run through runNodeDialog, which keeps a dialog alive while its
 * reply is still awaited.
 */
#include "mainui.h"

#include "aboutdialog.h"
#include "addressui.h"
#include "datadir/changedirdialog.h"
#include "cliconsole.h"
#include "connector/pendingrequest.h"
#include "node/closeingdialog.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "homepageui.h"
#include "node/manageui.h"
#include "offlineminingdialog.h"
#include "seed/askpassphrasedialog.h"
#include "seed/veifyseeddialog.h"
#include "statusbarui.h"
#include "walletsendui.h"
#include "widgets/notificator.h"
#include "widgets/platformstyle.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

// Set by the constructor before init runs, and cleared by the destructor only while it still
// points to that window.
MainUI* g_lpMainUI = nullptr;

Q_LOGGING_CATEGORY(lcMainUI, "korvane.mainui", QtInfoMsg)

namespace {

QString appIconPath()
{
    return CStyleConfig::GetInstance()->GetStyleType() == 1 ? QStringLiteral(":/icons/blue_icon")
                                                            : QStringLiteral(":/icons/yellow_icon");
}

QString trayIconPath()
{
    return CStyleConfig::GetInstance()->GetStyleType() == 1 ? QStringLiteral(":/icons/blue_small_icon")
                                                            : QStringLiteral(":/icons/yellow_small_icon");
}

} // namespace

// Locked shows only the unlock action and keeps the lock icon as it was. UnlockedForMining and
// Unlocked show only the lock action, with the miner-only or the open icon. Any other status
// returns a default-constructed view.
LockActionsView LockActionsFor(int status)
{
    LockActionsView view;
    switch (status) {
    case Locked:
        view = {true, true, false, LockActionsView::LockIcon::Unchanged};
        break;
    case UnlockedForMining:
        view = {true, false, true, LockActionsView::LockIcon::MinerOnly};
        break;
    case Unlocked:
        view = {true, false, true, LockActionsView::LockIcon::Open};
        break;
    default:
        break;
    }
    return view;
}

QByteArray SetAutoMiningParams(bool on)
{
    // Example: on gives {"flag":1} and off gives {"flag":0}, in compact form with no blanks.
    return QJsonDocument(QJsonObject{{QStringLiteral("flag"), on ? 1 : 0}}).toJson(QJsonDocument::Compact);
}

std::optional<QString> VersionTextFromResult(const QVariant& result)
{
    const QVariantMap map = result.toMap();
    const QString node = map.value(QStringLiteral("korvane")).toString();
    // Without a non-empty korvane field the result counts as no version, and the callers then ask
    // again. Empty app or localDb values are still joined. Example: korvane 1.2, app 3, localDb 4
    // give "korvane:1.2 app:3 localDb:4".
    if (node.isEmpty())
        return std::nullopt;
    return QStringLiteral("korvane:") + node + QStringLiteral(" app:") + map.value(QStringLiteral("app")).toString() +
           QStringLiteral(" localDb:") + map.value(QStringLiteral("localDb")).toString();
}

MainUI::MainUI(QWidget* parent) : JsonConnectorMainWindow(parent)
{
    // Set before init, so the global already points here while the pages and the status bar are
    // built.
    g_lpMainUI = this;
    init();
}

// The string argument is ignored; this constructor only delegates to the one taking the parent.
MainUI::MainUI(QString& /*unused*/, QWidget* parent) : MainUI(parent) {}

MainUI::~MainUI()
{
    // Nothing may reach the pages or the status bar through the global while they are torn down.
    if (g_lpMainUI == this)
        g_lpMainUI = nullptr;
    if (m_trayIcon)
        m_trayIcon->hide();
    // The destructor deletes the network manager and the platform style made in init, and sets
    // both pointers to null.
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;
    delete m_platformStyle;
    m_platformStyle = nullptr;
}

void MainUI::PostJsonData(const QByteArray& data)
{
    // A request that is lost is reported to requestLost with its id.
    PostJsonDataNoticingLoss(this, data, &MainUI::requestLost);
}

void MainUI::requestLost(int id)
{
    // A lost request must end its PendingRequest, or the lock or ticket-buying actions would stay
    // disabled. The switch and the status query sent after it share the mining guard.
    if (id == ID_Lock)
        m_lockRequest->end();
    else if (id == ID_SetAutoMining || id == ID_GetWalletStatus)
        m_miningRequest->end();
    // The version is asked for while the node may still be starting: a request that found no
    // node is asked again, or the titles would lack the version for the whole session.
    if (id == ID_Version && g_strVersion.isEmpty())
        QTimer::singleShot(m_nVersionRetryMsec, this, [this] { PostJsonMessage(ID_Version); });
}

void MainUI::init()
{
    resize(1000, 520);

    // The title is set at once from whatever g_strVersion holds now; the version reply sets it
    // again.
    PostJsonMessage(ID_Version);
    updateTitle();

    // Must come before createActions, which takes icons from the platform style.
    m_platformStyle = PlatformStyle::instantiate(QStringLiteral("other"));

    const QIcon appIcon(appIconPath());
    QApplication::setWindowIcon(appIcon);
    setWindowIcon(appIcon);

    // The actions are made first, because the menu bar, toolbar and tray menu only add existing
    // actions.
    createActions();
    createMenuBar();
    createToolBars();
    createTrayIcon();
    m_console = new CliConsole(this);

    statusBar()->setSizeGripEnabled(false);

    // The home page must exist before connectStatusBar, which connects the status bar's sync
    // notice to it.
    m_lpHomepageUI = new HomepageUI(this, m_platformStyle);
    m_lpAddressUI = new AddressUI(this, m_platformStyle);
    connect(m_lpAddressUI, &AddressUI::signalupdateWalletInfo, m_lpHomepageUI, &HomepageUI::slotupdateWalletInfo);

    m_centralWidget = new QStackedWidget(this);
    m_centralWidget->addWidget(m_lpHomepageUI);
    m_centralWidget->addWidget(m_lpAddressUI);
    setCentralWidget(m_centralWidget);
    // Checking the action marks the home tab in the exclusive group, matching the page shown.
    m_overviewAction->setChecked(true);
    m_centralWidget->setCurrentWidget(m_lpHomepageUI);

    m_lpStatusBarUI = new StatusBarUI(this, m_platformStyle);
    connectStatusBar();
    statusBar()->addPermanentWidget(m_lpStatusBarUI, 1);

    // The window starts as locked and not mining until the status bar reports otherwise. The
    // repair-time actions follow the saved setting.
    setEncryptionStatus(Locked);
    setMiningStatus(false);
    setRepairTimeStatus(GetRepairTimeConfig());
}

void MainUI::connectStatusBar()
{
    StatusBarUI* bar = m_lpStatusBarUI;
    connect(this, &MainUI::UpdateWalletStatus, bar, &StatusBarUI::UpdateWalletStatus);
    // What the status bar reports back: the mining state, the clock difference, the sync notice
    // for the home page, and a click on its lock icon while locked.
    connect(bar, &StatusBarUI::miningStatusChanged, this, &MainUI::setMiningStatus);
    connect(bar, &StatusBarUI::timeStatusChanged, this, &MainUI::SetTimeStatus);
    connect(bar, &StatusBarUI::outOfSyncWarning, m_lpHomepageUI, &HomepageUI::showOutOfSyncWarning);
    connect(bar, &StatusBarUI::unlockRequested, this, &MainUI::unlockWallet);
    connect(bar, &StatusBarUI::lockRequested, this, &MainUI::lockWallet);
}

void MainUI::createActions()
{
    const QIcon appIcon(appIconPath());

    // Exclusive: checking one tab action unchecks the other.
    m_tabGroup = new QActionGroup(this);
    m_tabGroup->setExclusive(true);

    m_overviewAction = new QAction(tr("我的主页"), this);
    m_overviewAction->setObjectName(QStringLiteral("overviewAction"));
    m_overviewAction->setToolTip(tr("显示钱包的概况"));
    m_overviewAction->setCheckable(true);
    m_tabGroup->addAction(m_overviewAction);

    m_addressBookAction = new QAction(tr("地址簿"), this);
    m_addressBookAction->setObjectName(QStringLiteral("addressBookAction"));
    m_addressBookAction->setToolTip(tr("编辑存储地址和标签的列表"));
    m_addressBookAction->setCheckable(true);
    m_tabGroup->addAction(m_addressBookAction);

    // Each tab action first brings back a hidden or minimised window, through the overload taking
    // no arguments, and then switches the page.
    connect(m_overviewAction, &QAction::triggered, this, qOverload<>(&MainUI::showNormalIfMinimized));
    connect(m_overviewAction, &QAction::triggered, this, &MainUI::gotoOverviewPage);
    connect(m_addressBookAction, &QAction::triggered, this, qOverload<>(&MainUI::showNormalIfMinimized));
    connect(m_addressBookAction, &QAction::triggered, this, &MainUI::gotoAddressBookPage);

    m_quitAction = new QAction(QIcon(QStringLiteral(":/icons/quit")), tr("E&xit"), this);
    m_quitAction->setObjectName(QStringLiteral("quitAction"));
    m_quitAction->setToolTip(tr("Quit application"));
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Q));
    m_quitAction->setMenuRole(QAction::QuitRole);
    // Only the tray menu lists it; held by the window too, so that Ctrl+Q works in the window.
    addAction(m_quitAction);

    m_changePassphraseAction =
        new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/key")), tr("更改密码(&C)"), this);
    m_changePassphraseAction->setObjectName(QStringLiteral("changePassphraseAction"));

    m_unlockWalletAction = new QAction(QIcon(QStringLiteral(":/icons/lock_closed")), tr("解锁钱包(&U)"), this);
    m_unlockWalletAction->setObjectName(QStringLiteral("unlockWalletAction"));

    m_lockWalletAction =
        new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/lock_open")), tr("锁定钱包(&L)"), this);
    m_lockWalletAction->setObjectName(QStringLiteral("lockWalletAction"));

    m_openMiningAction = new QAction(QIcon(QStringLiteral(":/icons/mining_closed")), tr("开启自动购票(&O)"), this);
    m_openMiningAction->setObjectName(QStringLiteral("openMiningAction"));

    m_closeMiningAction = new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/mining_open")),
                                      tr("关闭自动购票(&S)"), this);
    m_closeMiningAction->setObjectName(QStringLiteral("closeMiningAction"));

    m_openRepairTimeAction =
        new QAction(QIcon(QStringLiteral(":/icons/RepairTime_closed")), tr("开启自动修复时间(&R)"), this);
    m_openRepairTimeAction->setObjectName(QStringLiteral("openRepairTimeAction"));

    m_closeRepairTimeAction = new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/RepairTime_open")),
                                          tr("关闭自动修复时间(&T)"), this);
    m_closeRepairTimeAction->setObjectName(QStringLiteral("closeRepairTimeAction"));

    m_devolutionMiningAction = new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/offline_mining")),
                                           tr("离线挖矿授权(&A)"), this);
    m_devolutionMiningAction->setObjectName(QStringLiteral("devolutionMiningAction"));

    m_openWalletDirAction = new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/open_walletdir")),
                                        tr("打开数据目录(&D)"), this);
    m_openWalletDirAction->setObjectName(QStringLiteral("openWalletDirAction"));

    m_changeDirAction = new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/change_datadir")),
                                    tr("修改数据目录(&M)"), this);
    m_changeDirAction->setObjectName(QStringLiteral("changeDirAction"));

    m_veifySeedAction =
        new QAction(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/veify_seed")), tr("验证助记词(&V)"), this);
    m_veifySeedAction->setObjectName(QStringLiteral("veifySeedAction"));

    m_consoleAction = new QAction(QIcon(QStringLiteral(":/icons/debugwindow")), tr("调试窗口(&D)"), this);
    m_consoleAction->setObjectName(QStringLiteral("consoleAction"));

    m_aboutAction = new QAction(m_platformStyle->SingleColorIcon(appIconPath()),
                                tr("关于%1(&A)").arg(CStyleConfig::GetInstance()->m_strAppName), this);
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));

    m_toggleHideAction = new QAction(appIcon, tr("&Show / Hide"), this);
    m_toggleHideAction->setObjectName(QStringLiteral("toggleHideAction"));

    // Quit goes to g_lpManageUI when it exists; only without it does the application quit at once.
    connect(m_quitAction, &QAction::triggered, this, [] {
        if (g_lpManageUI)
            g_lpManageUI->Quit();
        else
            QCoreApplication::quit();
    });
    connect(m_changePassphraseAction, &QAction::triggered, this, &MainUI::changePassphrase);
    connect(m_unlockWalletAction, &QAction::triggered, this, &MainUI::unlockWallet);
    connect(m_lockWalletAction, &QAction::triggered, this, &MainUI::lockWallet);
    connect(m_openMiningAction, &QAction::triggered, this, &MainUI::openMining);
    connect(m_closeMiningAction, &QAction::triggered, this, &MainUI::closeMining);
    connect(m_openRepairTimeAction, &QAction::triggered, this, &MainUI::openRepairTime);
    connect(m_closeRepairTimeAction, &QAction::triggered, this, &MainUI::closeRepairTime);
    connect(m_devolutionMiningAction, &QAction::triggered, this, &MainUI::devolutionMining);
    connect(m_openWalletDirAction, &QAction::triggered, this, &MainUI::openWalletDir);
    connect(m_changeDirAction, &QAction::triggered, this, &MainUI::changeDir);
    connect(m_veifySeedAction, &QAction::triggered, this, &MainUI::veifySeed);
    connect(m_consoleAction, &QAction::triggered, this, &MainUI::showConsole);
    connect(m_aboutAction, &QAction::triggered, this, &MainUI::aboutClicked);
    connect(m_toggleHideAction, &QAction::triggered, this, &MainUI::toggleHidden);
    // The pending requests relabel and disable the lock and mining actions, so they are made after
    // those actions exist.
    createPendingRequests();
}

void MainUI::createPendingRequests()
{
    // While a lock or a switch of ticket buying is out, its action says so and cannot go again.
    m_lockRequest = new PendingRequest(this);
    connect(m_lockRequest, &PendingRequest::outChanged, this, [this](bool out) {
        m_lockWalletAction->setEnabled(!out);
        m_lockWalletAction->setText(out ? tr("正在锁定钱包...") : tr("锁定钱包(&L)"));
    });
    connect(m_lockRequest, &PendingRequest::overdue, this, &MainUI::tellOverdue);

    m_miningRequest = new PendingRequest(this);
    connect(m_miningRequest, &PendingRequest::outChanged, this, [this](bool out) {
        m_openMiningAction->setEnabled(!out);
        m_closeMiningAction->setEnabled(!out);
        m_openMiningAction->setText(out ? tr("正在切换自动购票...") : tr("开启自动购票(&O)"));
        m_closeMiningAction->setText(out ? tr("正在切换自动购票...") : tr("关闭自动购票(&S)"));
    });
    connect(m_miningRequest, &PendingRequest::overdue, this, &MainUI::tellOverdue);
}

void MainUI::tellOverdue()
{
    WalletMessageBox::information(this, tr("提示"), PendingRequest::overdueText());
}

void MainUI::createMenuBar()
{
    QMenuBar* appMenuBar = menuBar();

    m_settingsMenu = appMenuBar->addMenu(tr("&Settings"));
    m_settingsMenu->setObjectName(QStringLiteral("settingsMenu"));
    m_settingsMenu->addAction(m_changePassphraseAction);
    m_settingsMenu->addAction(m_unlockWalletAction);
    m_settingsMenu->addAction(m_lockWalletAction);
    m_settingsMenu->addAction(m_openMiningAction);
    m_settingsMenu->addAction(m_closeMiningAction);
    m_settingsMenu->addAction(m_openRepairTimeAction);
    m_settingsMenu->addAction(m_closeRepairTimeAction);
    m_settingsMenu->addAction(m_openWalletDirAction);
    // The offline-mining authorisation is left out of the menu when the coins type is 1.
    if (CStyleConfig::GetInstance()->GetCoinsType() != 1)
        m_settingsMenu->addAction(m_devolutionMiningAction);
    m_settingsMenu->addAction(m_veifySeedAction);

    m_helpMenu = appMenuBar->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_helpMenu->addAction(m_consoleAction);
    m_helpMenu->addAction(m_aboutAction);
}

void MainUI::createToolBars()
{
    QToolBar* toolbar = addToolBar(tr("Tabs toolbar"));
    toolbar->setObjectName(QStringLiteral("tabsToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    toolbar->resize(100, 50);
    toolbar->addAction(m_overviewAction);
    toolbar->addAction(m_addressBookAction);
    // The tabs are 100 px at least and as wide as their text, which grows with the screen's font DPI.
    if (CStyleConfig::GetInstance()->GetStyleType() == 1) {
        toolbar->setStyleSheet(QStringLiteral(
            "QWidget {background-color:#9A9FB6;border:none;} QToolButton { background-color: transparent; "
            "min-width: 100px; color: #DDDEE3;} QToolButton:hover { color: #EEEFF4; } QToolButton:checked, "
            "QToolButton:pressed { color: #ffffff; }"));
    } else {
        toolbar->setStyleSheet(QStringLiteral(
            "QToolButton { background-color: transparent; min-width: 100px; color: #ffffff;} QToolButton:hover { "
            "background-color: #2c2c2c; } QToolButton:checked, QToolButton:pressed { background-color: "
            "transparent; color: #ffba26; }"));
    }
}

void MainUI::createTrayIcon()
{
    // The tray icon is shown at once, with a menu for show/hide, the console and quit.
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setToolTip(tr("%1 客户端").arg(CStyleConfig::GetInstance()->m_strAppName));
    m_trayIcon->setIcon(QIcon(trayIconPath()));

    m_trayIconMenu = new QMenu(this);
    m_trayIconMenu->setObjectName(QStringLiteral("trayIconMenu"));
    m_trayIconMenu->addAction(m_toggleHideAction);
    m_trayIconMenu->addSeparator();
    m_trayIconMenu->addAction(m_consoleAction);
    m_trayIconMenu->addSeparator();
    m_trayIconMenu->addAction(m_quitAction);
    m_trayIcon->setContextMenu(m_trayIconMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainUI::iconIsActived);
    m_trayIcon->show();

    // The notificator is given the tray icon and no parent widget; the unique_ptr owns it.
    m_notificator = std::make_unique<Notificator>(QCoreApplication::applicationName(), m_trayIcon, nullptr);
}

QString MainUI::WindowTitle(const QString& appName, const QString& version, int coinsType)
{
    // Coins type 1 picks the test-version title and any other type the release title. The version
    // may be empty while the node has not answered.
    if (coinsType == 1)
        return tr("%1钱包-测试版 %2").arg(appName, version);
    return tr("%1钱包-正式版 %2").arg(appName, version);
}

void MainUI::updateTitle()
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    setWindowTitle(WindowTitle(config->m_strAppName, g_strVersion, config->GetCoinsType()));
}

StatusBarUI* MainUI::statusBarUI() const
{
    return m_lpStatusBarUI;
}

HomepageUI* MainUI::homepageUI() const
{
    return m_lpHomepageUI;
}

AddressUI* MainUI::addressUI() const
{
    return m_lpAddressUI;
}

bool MainUI::GetOutOfSync() const
{
    // True only when the status bar exists and its inSync() is true; false once the status bar is
    // gone.
    return m_lpStatusBarUI && m_lpStatusBarUI->inSync();
}

void MainUI::SetTimeStatus(int n)
{
    // The time status reaches the send page through the home page, and is dropped when either page
    // is gone.
    if (!m_lpHomepageUI)
        return;
    if (WalletSendUI* page = m_lpHomepageUI->walletSendUI())
        page->SetTimeStatus(n);
}

void MainUI::setEncryptionStatus(int status)
{
    // g_nStatus is set even for a status that LockActionsFor does not apply.
    g_nStatus = status;

    const LockActionsView view = LockActionsFor(status);
    if (view.applies) {
        m_unlockWalletAction->setVisible(view.unlockVisible);
        m_lockWalletAction->setVisible(view.lockVisible);
        // The icon is only reset when it differs from the one last set, kept in m_shownLockIcon.
        // Unchanged (Locked) keeps whatever was shown, while the lock action is hidden.
        if (view.lockIcon != LockActionsView::LockIcon::Unchanged && view.lockIcon != m_shownLockIcon) {
            m_shownLockIcon = view.lockIcon;
            if (view.lockIcon == LockActionsView::LockIcon::MinerOnly)
                m_lockWalletAction->setIcon(QIcon(QStringLiteral(":/icons/lock_open_mineronly")));
            else
                m_lockWalletAction->setIcon(m_platformStyle->SingleColorIcon(QStringLiteral(":/icons/lock_open")));
        }
    }

    if (StatusBarUI* bar = m_lpStatusBarUI)
        bar->setEncryptionStatus(status);
}

void MainUI::setMiningStatus(bool bMining)
{
    // Exactly one of the open and close actions is visible at a time.
    m_openMiningAction->setVisible(!bMining);
    m_closeMiningAction->setVisible(bMining);
}

void MainUI::setRepairTimeStatus(bool bStatus)
{
    m_openRepairTimeAction->setVisible(!bStatus);
    m_closeRepairTimeAction->setVisible(bStatus);
    // The value is also handed to SetRepairTimeConfig, so init's call with GetRepairTimeConfig()
    // passes it back as it was read.
    SetRepairTimeConfig(bStatus);
}

void MainUI::StopCommunicateKorvaneThread()
{
    // Stops the status bar, address list and send page pollers in that order; any of them that is
    // gone is skipped. ResumeCommunicateKorvaneThread resumes them in the same order.
    if (StatusBarUI* bar = m_lpStatusBarUI)
        bar->StopUpdateStatusBar();
    if (AddressUI* page = m_lpAddressUI)
        page->StopMyAddressListThread();
    if (HomepageUI* page = m_lpHomepageUI)
        page->StopWalletSendUpdateThread();
}

void MainUI::ResumeCommunicateKorvaneThread()
{
    if (StatusBarUI* bar = m_lpStatusBarUI)
        bar->ResumeUpdateStatusBar();
    if (AddressUI* page = m_lpAddressUI)
        page->ResumeMyAddressListThread();
    if (HomepageUI* page = m_lpHomepageUI)
        page->ResumeWalletSendUpdateThread();
}

void MainUI::gotoOverviewPage()
{
    m_overviewAction->setChecked(true);
    m_centralWidget->setCurrentWidget(m_lpHomepageUI);
}

void MainUI::gotoAddressBookPage()
{
    m_addressBookAction->setChecked(true);
    m_centralWidget->setCurrentWidget(m_lpAddressUI);
    // Opening the address book asks for the account list again.
    if (AddressListUI* list = m_lpAddressUI ? m_lpAddressUI->myAddressList() : nullptr)
        list->PostMsgGetAccounts();
}

void MainUI::showNormalIfMinimized(bool fToggleHidden)
{
    // A hidden window is shown and a minimised one restored. Only a visible, normal window is
    // hidden, and only when fToggleHidden is true, as the tray's show/hide passes.
    if (isHidden()) {
        show();
        activateWindow();
    } else if (isMinimized()) {
        showNormal();
        activateWindow();
    } else if (fToggleHidden) {
        hide();
    }
}

void MainUI::toggleHidden()
{
    showNormalIfMinimized(true);
}

void MainUI::iconIsActived(QSystemTrayIcon::ActivationReason reason)
{
    // Only a click or a double-click restores the window; any other reason is ignored here.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        showNormal();
}

template <typename Dialog, typename Make> void MainUI::runNodeDialog(QPointer<Dialog>& dialog, Make make)
{
    // One that was left after its give-up time still waits for its reply: shown again, it says
    // so, and no second request goes out beside it.
    if (!dialog) {
        // A new dialog is made only when none is left from before.
        Dialog* made = make();
        dialog = made;
        // When it settles after being left, nothing shows it any more, so it deletes itself. A
        // dialog that settles while still shown is deleted after exec returns.
        connect(made, &Dialog::settled, made, [made] {
            if (!made->isVisible())
                made->deleteLater();
        });
    }
    dialog->exec();
    // Left waiting, it goes once settled; the reply it waits for still has to be applied.
    if (dialog && !dialog->isWaiting())
        delete dialog.data();
}

void MainUI::changePassphrase()
{
    runNodeDialog(m_changePassphraseDialog,
                  [this] { return new AskPassphraseDialog(AskPassphraseDialog::ModeChangePassphrase, this); });
}

void MainUI::unlockWallet()
{
    runNodeDialog(m_unlockDialog, [this] {
        auto* dialog = new AskPassphraseDialog(AskPassphraseDialog::ModeUnlock, this);
        // Also for a reply that comes once the dialog was left.
        connect(dialog, &AskPassphraseDialog::unlocked, this, &MainUI::setEncryptionStatus);
        return dialog;
    });
}

void MainUI::lockWallet()
{
    // The status bar's lock icon comes here too, while the action waits disabled.
    if (!m_lockRequest->begin(ID_Lock)) {
        WalletMessageBox::information(this, tr("提示"), tr("正在锁定钱包..."));
        return;
    }
    // Notes the lock-change count at send time. requestFinished compares it with LastLockChange()
    // to tell whether a later lock or unlock overtook this lock.
    m_nLockChange = NoteLockChange();
    PostJsonMessage(ID_Lock);
}

void MainUI::openMining()
{
    switchAutoMining(true);
}

void MainUI::closeMining()
{
    switchAutoMining(false);
}

void MainUI::switchAutoMining(bool on)
{
    // A second switch while one is out is dropped without a message, unlike a second lock.
    if (!m_miningRequest->begin(ID_SetAutoMining))
        return;
    PostJsonMessage(ID_SetAutoMining, SetAutoMiningParams(on).constData());
}

void MainUI::openRepairTime()
{
    setRepairTimeStatus(true);
    // Toggling repair time saves the setting and then restarts the node with it.
    restartNodeWithRepairTime();
}

void MainUI::closeRepairTime()
{
    setRepairTimeStatus(false);
    restartNodeWithRepairTime();
}

void MainUI::restartNodeWithRepairTime()
{
    // When set, m_restartNode replaces the restart dialog.
    if (m_restartNode) {
        m_restartNode();
        return;
    }
    // Stops the node, starts it with the new setting, restores the lock and resumes the pollers.
    CloseingDialog dialog(this, CloseRestart);
    dialog.exec();
}

void MainUI::openWalletDir()
{
    // Opens the default data directory with the desktop's handler for local files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(GetDefaultDataDir()));
}

void MainUI::devolutionMining()
{
    OfflineMiningDialog dialog(this, m_platformStyle);
    dialog.exec();
}

void MainUI::changeDir()
{
    // The dialog has no parent. After it closes, the status bar restarts its node start-up,
    // whatever the result.
    ChangeDirDialog dialog(nullptr);
    const int result = dialog.exec();
    if (StatusBarUI* bar = m_lpStatusBarUI)
        bar->RestartKorvaneInit();
    // 2: the copy ran, so the node was stopped and the pollers with it.
    if (result == 2)
        ResumeCommunicateKorvaneThread();
}

void MainUI::veifySeed()
{
    runNodeDialog(m_seedCheckDialog, [this] { return new veifySeedDialog(this); });
}

void MainUI::showConsole()
{
    m_console->show();
}

void MainUI::aboutClicked()
{
    AboutDialog dialog(nullptr);
    dialog.exec();
}

void MainUI::showFailure(const QString& title, const QVariant& result)
{
    // The text is the error-code table's entry for the result's msg field.
    QMessageBox box(QMessageBox::Critical, title,
                    g_mapErrorCode.value(result.toMap().value(QStringLiteral("msg")).toString()), QMessageBox::NoButton,
                    this);
    box.setDefaultButton(box.addButton(tr("确定"), QMessageBox::AcceptRole));
    WalletMessageBox::exec(box);
}

void MainUI::requestFinished(const QVariant& result, const QString& /*error*/)
{
    // GetCurrentId() gives the id of the request this reply answers.
    switch (GetCurrentId()) {
    case ID_Lock:
        m_lockRequest->end();
        // An unlock started since went to the node after this lock: it holds, with its passphrase.
        if (m_nLockChange != LastLockChange()) {
            qCInfo(lcMainUI) << "Lock overtaken by a later lock or unlock; its reply changes nothing";
            break;
        }
        // On success the kept passphrase is forgotten and the window shows locked; on failure the
        // node's msg is shown.
        if (result.toMap().value(QStringLiteral("isOK")).toBool()) {
            ForgetPassphrase();
            setEncryptionStatus(Locked);
        } else
            showFailure(tr("Wallet lock failed"), result);
        break;
    case ID_SetAutoMining:
        // The switch waits on until the node's state after it is shown.
        if (result.toMap().value(QStringLiteral("isOK")).toBool()) {
            // On success the mining guard stays out and the wallet status is asked for. The guard
            // ends when that reply arrives, which also updates the status bar.
            PostJsonMessage(ID_GetWalletStatus);
        } else {
            m_miningRequest->end();
            showFailure(tr("AutoMining failed"), result);
        }
        break;
    case ID_GetWalletStatus:
        m_miningRequest->end();
        emit UpdateWalletStatus(result);
        break;
    case ID_Version:
        // Sets the version and the title only when the reply holds a non-empty node version.
        if (const auto version = VersionTextFromResult(result)) {
            g_strVersion = *version;
            updateTitle();
        } else {
            // A node that is still starting may answer without a version; ask again after a pause.
            QTimer::singleShot(m_nVersionRetryMsec, this, [this] { PostJsonMessage(ID_Version); });
        }
        break;
    case ID_ImportPrivkey:
        // Never sent by this window; the account in such a reply is not used.
        break;
    default:
        break;
    }
}
