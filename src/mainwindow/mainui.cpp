#include "mainui.h"

#include "statusbarui.h"

MainUI* g_lpMainUI = nullptr;

MainUI::MainUI(QWidget* parent)
    : QMainWindow(parent)
{
    g_lpMainUI = this;
    m_lpStatusBarUI = new StatusBarUI(this);
}

MainUI::~MainUI()
{
    if (g_lpMainUI == this)
        g_lpMainUI = nullptr;
}

StatusBarUI* MainUI::statusBarUI() const
{
    return m_lpStatusBarUI;
}
