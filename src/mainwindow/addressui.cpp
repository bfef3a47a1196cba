#include "addressui.h"
#include "ui_addressui.h"

#include "mainui.h"

AddressUI::AddressUI(QWidget* parent, const PlatformStyle* platformStyle)
    : QWidget(parent), ui(new Ui_AddressUI), m_platformStyle(platformStyle)
{
    ui->setupUi(this);
    // The own and the friends' address lists take the two halves once they exist; until then the
    // designer pages stay and nothing feeds the account relay.
}

AddressUI::~AddressUI()
{
    delete ui;
}

void AddressUI::StopMyAddressListThread()
{
    // Nothing to pause before the own list exists.
}

void AddressUI::ResumeMyAddressListThread()
{
    // Nothing to resume before the own list exists.
}

void AddressUI::slotupdateWalletInfo(QVariantList walletsList)
{
    emit signalupdateWalletInfo(walletsList);
}

QMap<QString, QString> AddressUI::myAddressLabels() const
{
    return {};
}

QMap<QString, QString> AddressUI::friendAddressLabels() const
{
    return {};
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
