#include "addressui.h"
#include "ui_addressui.h"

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
