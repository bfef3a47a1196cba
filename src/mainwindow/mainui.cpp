#include "mainui.h"

#include "functionui/walletstate.h"
#include "homepageui.h"
#include "statusbarui.h"

MainUI* g_lpMainUI = nullptr;

MainUI::MainUI(QWidget* parent)
    : QMainWindow(parent)
{
    g_lpMainUI = this;
    m_lpStatusBarUI = new StatusBarUI(this);
    m_lpHomepageUI = new HomepageUI(this);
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

HomepageUI* MainUI::homepageUI() const
{
    return m_lpHomepageUI;
}

void MainUI::setEncryptionStatus(int status)
{
    g_nStatus = status;
}

void MainUI::StopCommunicateKorvaneThread()
{
}

void MainUI::ResumeCommunicateKorvaneThread()
{
}
