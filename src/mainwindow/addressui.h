#pragma once

#include "addressbook/addresslistui.h"

#include <QMap>
#include <QPointer>
#include <QString>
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

    // Copies of the two lists' address-to-label maps; empty while a list does not exist.
    QMap<QString, QString> myAddressLabels() const;
    QMap<QString, QString> friendAddressLabels() const;

    // The two lists; null once gone.
    AddressListUI* myAddressList() const { return m_lpMyAddressList; }
    AddressListUI* friendAddressList() const { return m_lpFriendAddressList; }

signals:
    void signalupdateWalletInfo(QVariantList walletsList);

public slots:
    void slotupdateWalletInfo(QVariantList walletsList);

private:
    Ui_AddressUI* ui;
    const PlatformStyle* m_platformStyle;
    QPointer<AddressListUI> m_lpMyAddressList;
    QPointer<AddressListUI> m_lpFriendAddressList;
};

// The same maps reached through the main window, for the parts that have no page at hand; empty
// when the main window or its address page is gone.
QMap<QString, QString> MyAddressLabels();
QMap<QString, QString> FriendAddressLabels();
