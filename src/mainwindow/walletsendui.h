#pragma once

#include "connector/jsonconnector.h"

#include <QStringList>
#include <QVariantList>

class GetTicketBalanceThread;
class PendingRequest;
class PlatformStyle;
class QPoint;
class Ui_WalletSendUI;

// The send page: the wallet's total, spendable and frozen figures, the out-of-sync and clock
// marks, and the form that sends coins with a note. The frozen figure comes from the accounts'
// balances in the ticket executor, asked for through a relay thread so that at most one such
// request is in flight.
class WalletSendUI : public JsonConnectorWidget
{
    Q_OBJECT

public:
    explicit WalletSendUI(QWidget* parent, const PlatformStyle* platformStyle = nullptr);
    ~WalletSendUI() override;

    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;

    void showOutOfSyncWarning(bool bOutOfSync);
    // The node's clock difference in seconds; 0 hides the warning.
    void SetTimeStatus(int n);
    // Re-labels the captions and the fee hint once coin symbol and proper fee are known.
    void UpDataUnitNameMinFee();
    // The whole "wallets" array of an account-list reply, hidden accounts included.
    void UpdateWalletInfo(const QVariantList& walletsList);

    void StopWalletSendUpdateThread();
    void ResumeWalletSendUpdateThread();
    // The relay's waits (idle poll, reply time-out); the defaults pace the real node.
    void setTicketBalanceIntervals(int idlePollMs, int replyTimeoutMs);
    // How long a transfer waits for the node's reply before the user is told it may have gone out;
    // set while no transfer is out.
    void setSendReplyTimeout(int ms);

    bool isClear() const;
    bool validate();

signals:
    void SendAddrSucceedUpData();
    void SendGetTicketBalanceCmd(QString cmd);
    // Reaches the address page's friends' list: the label of an address (left empty when the
    // address has none).
    void friendLabelRequested(const QString& address, QString* label);

public slots:
    void SetUpProperty(double dBalance, double dFrozen);
    void SetMaxPropertyAddr(QString strAddr, double dBalance);
    void clear();
    void DealPostMsgGetTicketBalance(QString cmd);

private slots:
    void on_addressFromButton_clicked();
    void on_addressBookButton_clicked();
    void on_clearButton_clicked();
    void on_sendButton_clicked();
    void contextualMenu(const QPoint& point);

private:
    void initUI();
    void showNote(const QString& text);
    void watchTransfers(int giveUpMs);
    void transferOutChanged(bool out);
    void transferOverdue();
    void requestLost(int id);

    Ui_WalletSendUI* ui;
    bool m_bFirstUpdate = true;
    // The last ticket-balance command and what it was written for.
    QStringList m_ticketAddresses;
    int m_nTicketCoinsType = -1;
    QString m_strTicketCommand;
    double m_dSpendable = 0; // base units
    double m_dFrozen = 0;    // base units
    GetTicketBalanceThread* m_lpThread = nullptr;
    // The transfer on its way: one at a time, from its post until its reply or its loss.
    PendingRequest* m_lpTransfer = nullptr;
    QString m_strSendText;
    const PlatformStyle* m_platformStyle;
};
