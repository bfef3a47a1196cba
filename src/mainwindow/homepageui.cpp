#include "homepageui.h"
#include "ui_homepageui.h"

#include "addressui.h"
#include "transactions/transactionslistui.h"
#include "walletsendui.h"

HomepageUI::HomepageUI(QWidget* parent, const PlatformStyle* platformStyle) : QWidget(parent), ui(new Ui_HomepageUI)
{
    ui->setupUi(this);

    m_lpWalletSendUI = new WalletSendUI(this, platformStyle);
    ui->horizontalStackedWidget1->addWidget(m_lpWalletSendUI);
    ui->horizontalStackedWidget1->setCurrentWidget(m_lpWalletSendUI);
    connect(m_lpWalletSendUI, &WalletSendUI::friendLabelRequested, this,
            [](const QString& address, QString* label) { *label = FriendAddressLabels().value(address); });

    m_lpTransactionsListUI = new TransactionsListUI(this);
    ui->horizontalStackedWidget2->addWidget(m_lpTransactionsListUI);
    ui->horizontalStackedWidget2->setCurrentWidget(m_lpTransactionsListUI);

    connect(m_lpWalletSendUI, &WalletSendUI::SendAddrSucceedUpData, m_lpTransactionsListUI,
            &TransactionsListUI::SendAddrSucceedUpData);
}

HomepageUI::~HomepageUI()
{
    delete ui;
}

WalletSendUI* HomepageUI::walletSendUI() const
{
    return m_lpWalletSendUI;
}

TransactionsListUI* HomepageUI::transactionsListUI() const
{
    return m_lpTransactionsListUI;
}

void HomepageUI::showOutOfSyncWarning(bool b)
{
    if (m_lpWalletSendUI)
        m_lpWalletSendUI->showOutOfSyncWarning(b);
    if (m_lpTransactionsListUI)
        m_lpTransactionsListUI->showOutOfSyncWarning(b);
}

void HomepageUI::StopWalletSendUpdateThread()
{
    if (m_lpWalletSendUI)
        m_lpWalletSendUI->StopWalletSendUpdateThread();
}

void HomepageUI::ResumeWalletSendUpdateThread()
{
    if (m_lpWalletSendUI)
        m_lpWalletSendUI->ResumeWalletSendUpdateThread();
}

void HomepageUI::slotupdateWalletInfo(QVariantList walletsList)
{
    if (m_lpWalletSendUI)
        m_lpWalletSendUI->UpdateWalletInfo(walletsList);
    // The own list has applied these accounts to its labels. A page built before (after a start
    // the history often comes first) shows own transfers as others' until it is built again.
    // Kept shared with the list's map, so that an unchanged map compares at once.
    const QMap<QString, QString> labels = MyAddressLabels();
    const bool changed = labels != m_ownLabels;
    m_ownLabels = labels;
    if (changed && m_lpTransactionsListUI)
        m_lpTransactionsListUI->SendAddrSucceedUpData();
}
