#include "homepageui.h"
#include "ui_homepageui.h"

#include "optionalcall.h"
#include "walletsendui.h"

HomepageUI::HomepageUI(QWidget* parent, const PlatformStyle* platformStyle) : QWidget(parent), ui(new Ui_HomepageUI)
{
    ui->setupUi(this);

    m_lpWalletSendUI = MakeChild<WalletSendUI>(this, platformStyle);
    ui->horizontalStackedWidget1->addWidget(m_lpWalletSendUI);
    ui->horizontalStackedWidget1->setCurrentWidget(m_lpWalletSendUI);

    // The transaction list takes the right half once it exists; until then its designer page stays.
}

HomepageUI::~HomepageUI()
{
    delete ui;
}

WalletSendUI* HomepageUI::walletSendUI() const
{
    return m_lpWalletSendUI;
}

void HomepageUI::showOutOfSyncWarning(bool b)
{
    CallIfOffered(m_lpWalletSendUI.data(),
                  [b](auto* page) -> decltype(page->showOutOfSyncWarning(b)) { page->showOutOfSyncWarning(b); });
}

void HomepageUI::StopWalletSendUpdateThread()
{
    CallIfOffered(m_lpWalletSendUI.data(), [](auto* page) -> decltype(page->StopWalletSendUpdateThread()) {
        page->StopWalletSendUpdateThread();
    });
}

void HomepageUI::ResumeWalletSendUpdateThread()
{
    CallIfOffered(m_lpWalletSendUI.data(), [](auto* page) -> decltype(page->ResumeWalletSendUpdateThread()) {
        page->ResumeWalletSendUpdateThread();
    });
}

void HomepageUI::slotupdateWalletInfo(QVariantList walletsList)
{
    CallIfOffered(m_lpWalletSendUI.data(), [&walletsList](auto* page) -> decltype(page->UpdateWalletInfo(walletsList)) {
        page->UpdateWalletInfo(walletsList);
    });
}
