#include "seedui.h"

SeedUi* g_lpSeedUi = nullptr;

SeedUi::SeedUi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SeedUi"));
    g_lpSeedUi = this;
}
