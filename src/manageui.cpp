/*
 * Shows a loading window and registers it in g_lpManageUI for as long as it lives.
 */
#include "manageui.h"

#include <QLabel>

ManageUI* g_lpManageUI = nullptr;

ManageUI::ManageUI(QWidget* parent, const char* styleSheet)
    : QMainWindow(parent)
{
    g_lpManageUI = this;
    setStyleSheet(QString::fromUtf8(styleSheet));
    setCentralWidget(new QLabel(tr("正在加载，请稍等..."), this));
    resize(731, 308);
}

ManageUI::~ManageUI()
{
    // A later instance may have replaced the global pointer, so it is cleared only while it still
    // points here.
    if (g_lpManageUI == this)
        g_lpManageUI = nullptr;
}

void ManageUI::CloseKorvane()
{
}
