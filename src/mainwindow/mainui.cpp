#include "mainui.h"

MainUI* g_lpMainUI = nullptr;

MainUI::MainUI(QWidget* parent)
    : QMainWindow(parent)
{
    g_lpMainUI = this;
}

MainUI::~MainUI()
{
    if (g_lpMainUI == this)
        g_lpMainUI = nullptr;
}
