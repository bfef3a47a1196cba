#include "homepageui.h"

#include "walletsendui.h"

HomepageUI::HomepageUI(QWidget* parent)
    : QWidget(parent)
{
    m_lpWalletSendUI = new WalletSendUI(this);
}

WalletSendUI* HomepageUI::walletSendUI() const
{
    return m_lpWalletSendUI;
}
