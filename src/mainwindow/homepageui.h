#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

class PlatformStyle;
class TransactionsListUI;
class Ui_HomepageUI;
class WalletSendUI;

// The home page: the send page on the left, the transaction list on the right.
// It relays the own account list and the sync notice to its halves and the pause and resume of
// the send page's ticket-balance relay. The transaction list takes its kinds from the own
// labels when it builds a page, so the first page is built again when those labels change.
class HomepageUI : public QWidget
{
    Q_OBJECT

public:
    HomepageUI(QWidget* parent, const PlatformStyle* platformStyle);
    ~HomepageUI() override;

    // Null once the send page is gone.
    WalletSendUI* walletSendUI() const;
    TransactionsListUI* transactionsListUI() const;

    // True while the node is not in sync; reaches the send page before the transaction list.
    void showOutOfSyncWarning(bool b);

    void StopWalletSendUpdateThread();
    void ResumeWalletSendUpdateThread();

signals:
    void signalupdateWalletInfo(QVariantList walletsList);

public slots:
    void slotupdateWalletInfo(QVariantList walletsList);

private:
    Ui_HomepageUI* ui;
    QPointer<WalletSendUI> m_lpWalletSendUI;
    QPointer<TransactionsListUI> m_lpTransactionsListUI;
    QMap<QString, QString> m_ownLabels; // as the transaction list last saw them
};
