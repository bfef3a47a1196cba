#include "walletsendui.h"

WalletSendUI::WalletSendUI(QWidget* parent)
    : QWidget(parent)
{
}

void WalletSendUI::UpDataUnitNameMinFee()
{
}
