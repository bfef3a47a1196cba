#pragma once

#include <QMainWindow>
#include <QPointer>

class StatusBarUI;
class HomepageUI;

// Placeholder for the main window, built out in its own change. The accessors and operations
// here are the ones other windows use; they keep their names.
class MainUI : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainUI(QWidget* parent = nullptr);
    ~MainUI() override;

    // Null until the part exists and once it is gone.
    StatusBarUI* statusBarUI() const;
    HomepageUI* homepageUI() const;

    void setEncryptionStatus(int status);

    // Pause and resume the status-bar poller, the own-address poller and the ticket-balance relay.
    void StopCommunicateKorvaneThread();
    void ResumeCommunicateKorvaneThread();

private:
    QPointer<StatusBarUI> m_lpStatusBarUI;
    QPointer<HomepageUI> m_lpHomepageUI;
};

// The one main window; null before it is built and after it is destroyed.
extern MainUI* g_lpMainUI;
