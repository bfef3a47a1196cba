#pragma once

#include "connector/jsonconnector.h"
#include "functionui/walletstate.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class AddressUI;
class AskPassphraseDialog;
class CliConsole;
class HomepageUI;
class Notificator;
class PendingRequest;
class PlatformStyle;
class QAction;
class QActionGroup;
class QMenu;
class QStackedWidget;
class StatusBarUI;
class veifySeedDialog;

// How the Settings menu's unlock and lock actions show a lock state.
struct LockActionsView
{
    enum class LockIcon
    {
        Unchanged,
        MinerOnly, // ":/icons/lock_open_mineronly", plain
        Open       // ":/icons/lock_open", in the theme colour
    };

    bool applies = false; // false for a value outside EncryptionStatus: nothing visible changes
    bool unlockVisible = false;
    bool lockVisible = false;
    LockIcon lockIcon = LockIcon::Unchanged;
};
LockActionsView LockActionsFor(int status);

// The parameter text of the automatic-ticket-buying switch: {"flag":1} or {"flag":0}.
QByteArray SetAutoMiningParams(bool on);

// "korvane:<node> app:<app> localDb:<db>" from a Version result; none when it names no node version.
std::optional<QString> VersionTextFromResult(const QVariant& result);

// The main window: the home and address pages, the status bar, menus, tab toolbar and tray icon,
// and the actions that lock, unlock and switch automatic ticket buying and clock repair.
class MainUI : public JsonConnectorMainWindow
{
    Q_OBJECT

public:
    explicit MainUI(QWidget* parent = nullptr);
    // The string is not read; the form the program's entry point may use.
    MainUI(QString& unused, QWidget* parent);
    ~MainUI() override;

    // Null before the part is built and once it is gone.
    StatusBarUI* statusBarUI() const;
    HomepageUI* homepageUI() const;
    AddressUI* addressUI() const;
    CliConsole* cliConsole() const { return m_console; }

    // The window title for the localised application name, the version text and the coin type.
    static QString WindowTitle(const QString& appName, const QString& version, int coinsType);

    // True when the node is in sync (the status bar's last IsSync result), whatever the name says.
    bool GetOutOfSync() const;
    // The node's clock difference in seconds, for the send page's warning.
    void SetTimeStatus(int n);

    // Pause and resume the status-bar poller, the own-address poller and the ticket-balance relay,
    // in this order. Stop joins each thread and may run outside the GUI thread; it touches no widget.
    void StopCommunicateKorvaneThread();
    void ResumeCommunicateKorvaneThread();

    // The pause before a Version request follows a reply without a version, or a request that
    // got no reply (the node not listening yet).
    void setVersionRetryInterval(int msec) { m_nVersionRetryMsec = msec; }
    // Replaces the node restart that follows a switch of clock repair (the restarting dialog).
    void setNodeRestart(std::function<void()> restart) { m_restartNode = std::move(restart); }

signals:
    void UpdateWalletStatus(QVariant result);

public slots:
    void setEncryptionStatus(int status);
    void setMiningStatus(bool bMining);

private slots:
    void gotoOverviewPage();
    void gotoAddressBookPage();
    void showNormalIfMinimized(bool fToggleHidden);
    void showNormalIfMinimized() { showNormalIfMinimized(false); }
    void changePassphrase();
    void unlockWallet();
    void lockWallet();
    void openMining();
    void closeMining();
    void aboutClicked();
    void toggleHidden();
    void openWalletDir();
    void devolutionMining();
    void changeDir();
    void openRepairTime();
    void closeRepairTime();
    void veifySeed();
    void showConsole();
    void setRepairTimeStatus(bool bStatus);
    void iconIsActived(QSystemTrayIcon::ActivationReason reason);
    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;

private:
    void init();
    void requestLost(int id);
    void connectStatusBar();
    void createActions();
    void createMenuBar();
    void createToolBars();
    void createTrayIcon();
    void updateTitle();
    void restartNodeWithRepairTime();
    void showFailure(const QString& title, const QVariant& result);
    void createPendingRequests();
    void switchAutoMining(bool on);
    void tellOverdue();
    // Runs one of the window's dialogs that talk to the node, made by make() unless one is still
    // waiting for its reply.
    template <typename Dialog, typename Make> void runNodeDialog(QPointer<Dialog>& dialog, Make make);

    PlatformStyle* m_platformStyle = nullptr;
    QPointer<HomepageUI> m_lpHomepageUI;
    QPointer<AddressUI> m_lpAddressUI;
    QPointer<StatusBarUI> m_lpStatusBarUI;
    QStackedWidget* m_centralWidget = nullptr;
    CliConsole* m_console = nullptr;

    QAction* m_overviewAction = nullptr;
    QAction* m_addressBookAction = nullptr;
    QActionGroup* m_tabGroup = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_changePassphraseAction = nullptr;
    QAction* m_unlockWalletAction = nullptr;
    QAction* m_lockWalletAction = nullptr;
    // The lock action's icon as it stands: wallet-status replies repeat it every few seconds.
    LockActionsView::LockIcon m_shownLockIcon = LockActionsView::LockIcon::Open;
    QAction* m_openMiningAction = nullptr;
    QAction* m_closeMiningAction = nullptr;
    QAction* m_openRepairTimeAction = nullptr;
    QAction* m_closeRepairTimeAction = nullptr;
    QAction* m_openWalletDirAction = nullptr;
    QAction* m_devolutionMiningAction = nullptr;
    QAction* m_changeDirAction = nullptr;
    QAction* m_veifySeedAction = nullptr;
    QAction* m_consoleAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_toggleHideAction = nullptr;

    QMenu* m_settingsMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayIconMenu = nullptr;
    std::unique_ptr<Notificator> m_notificator;

    // The lock and the switch of automatic ticket buying, from post to reply; each goes once at a time.
    PendingRequest* m_lockRequest = nullptr;
    quint64 m_nLockChange = 0; // the lock change the lock on its way took
    PendingRequest* m_miningRequest = nullptr;
    // Dialogs closed while their request was out, waiting hidden for its reply.
    QPointer<AskPassphraseDialog> m_unlockDialog;
    QPointer<AskPassphraseDialog> m_changePassphraseDialog;
    QPointer<veifySeedDialog> m_seedCheckDialog;

    int m_nVersionRetryMsec = 3000;
    std::function<void()> m_restartNode;
};

// The one main window; null before it is built and after it is destroyed.
extern MainUI* g_lpMainUI;
