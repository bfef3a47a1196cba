#pragma once

#include <QVariantList>
#include <QWidget>

class PlatformStyle;
class Ui_AddressUI;

// The address page: the own addresses on the left and the friends' addresses on the right. It
// relays the own list's accounts to the home page and pauses and resumes the own list's poller.
class AddressUI : public QWidget
{
    Q_OBJECT

public:
    AddressUI(QWidget* parent, const PlatformStyle* platformStyle);
    ~AddressUI() override;

    void StopMyAddressListThread();
    void ResumeMyAddressListThread();

signals:
    void signalupdateWalletInfo(QVariantList walletsList);

public slots:
    void slotupdateWalletInfo(QVariantList walletsList);

private:
    Ui_AddressUI* ui;
    const PlatformStyle* m_platformStyle;
};
