#include "statusbarui.h"

StatusBarUI::StatusBarUI(QWidget* parent)
    : QWidget(parent)
{
}

void StatusBarUI::setNumConnections(int count)
{
    m_nNumConnections = count;
}
