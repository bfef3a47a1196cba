/*
 * Builds the address page from two AddressListUI instances in manage mode, one for the user's own
 * addresses and one for friends', each shown in its own stacked widget. Only the own list's
 * updateWalletInfo is forwarded outward, and only that list is paused and resumed. The label
 * lookups return copies of each list's map, and the free functions reach them through g_lpMainUI.
 */
#include "addressui.h"
#include "ui_addressui.h"

#include "addressbook/addresslistui.h"
#include "mainui.h"

AddressUI::AddressUI(QWidget* parent, const PlatformStyle* platformStyle)
    : QWidget(parent), ui(new Ui_AddressUI), m_platformStyle(platformStyle)
{
    ui->setupUi(this);
    m_lpMyAddressList = new AddressListUI(AddrModeManage, AddrTabMine, this, platformStyle);
    m_lpFriendAddressList = new AddressListUI(AddrModeManage, AddrTabFriends, this, platformStyle);
    ui->horizontalStackedWidget1->addWidget(m_lpMyAddressList);
    ui->horizontalStackedWidget1->setCurrentWidget(m_lpMyAddressList);
    ui->horizontalStackedWidget2->addWidget(m_lpFriendAddressList);
    ui->horizontalStackedWidget2->setCurrentWidget(m_lpFriendAddressList);
    connect(m_lpMyAddressList, &AddressListUI::updateWalletInfo, this, &AddressUI::slotupdateWalletInfo);
}

AddressUI::~AddressUI()
{
    // Its destructor joins the account poller.
    delete m_lpMyAddressList;
    m_lpMyAddressList = nullptr;
    // The friends' list is not deleted here; as a page of horizontalStackedWidget2 it is destroyed
    // along with that widget.
    delete ui;
}

void AddressUI::StopMyAddressListThread()
{
    // The guarded pointer becomes null once the list is destroyed, so calls made after that do
    // nothing.
    if (m_lpMyAddressList)
        m_lpMyAddressList->StopAddressListThread();
}

void AddressUI::ResumeMyAddressListThread()
{
    if (m_lpMyAddressList)
        m_lpMyAddressList->ResumeMyAddressListThread();
}

void AddressUI::slotupdateWalletInfo(QVariantList walletsList)
{
    emit signalupdateWalletInfo(walletsList);
}

QMap<QString, QString> AddressUI::myAddressLabels() const
{
    return m_lpMyAddressList ? m_lpMyAddressList->addressLabels : QMap<QString, QString>();
}

QMap<QString, QString> AddressUI::friendAddressLabels() const
{
    return m_lpFriendAddressList ? m_lpFriendAddressList->addressLabels : QMap<QString, QString>();
}

QMap<QString, QString> MyAddressLabels()
{
    const AddressUI* page = g_lpMainUI ? g_lpMainUI->addressUI() : nullptr;
    return page ? page->myAddressLabels() : QMap<QString, QString>();
}

QMap<QString, QString> FriendAddressLabels()
{
    const AddressUI* page = g_lpMainUI ? g_lpMainUI->addressUI() : nullptr;
    return page ? page->friendAddressLabels() : QMap<QString, QString>();
}
