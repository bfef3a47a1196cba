#pragma once

#include <QMainWindow>
#include <QPointer>

class StatusBarUI;

// Placeholder for the main window, built out in its own change.
class MainUI : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainUI(QWidget* parent = nullptr);
    ~MainUI() override;

    // Null until the status bar exists and once it is gone.
    StatusBarUI* statusBarUI() const;

private:
    QPointer<StatusBarUI> m_lpStatusBarUI;
};

// The one main window; null before it is built and after it is destroyed.
extern MainUI* g_lpMainUI;
