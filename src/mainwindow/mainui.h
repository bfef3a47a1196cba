#pragma once

#include <QMainWindow>

// Placeholder for the main window, built out in its own change.
class MainUI : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainUI(QWidget* parent = nullptr);
    ~MainUI() override;
};

extern MainUI* g_lpMainUI;
