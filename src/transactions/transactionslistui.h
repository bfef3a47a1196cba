#pragma once

#include "connector/jsonconnector.h"
#include "transactionrules.h"

#include <QModelIndex>
#include <QString>

class QMenu;
class QPoint;
class TransactionFilterProxy;
class TransactionsListModel;
class TransactionsThread;
class TxViewItemDelegate;
class Ui_TransactionsListUI;

// The history panel of the home page: fifteen transactions a page, newest first, paged with
// "首页", "<" and ">", the first page refreshed by TransactionsThread, a red notice while the node
// is not in sync, and the detail dialog on a double-click.
class TransactionsListUI : public JsonConnectorWidget
{
    Q_OBJECT

public:
    static constexpr int PageSize = 15;

    explicit TransactionsListUI(QWidget* parent);
    ~TransactionsListUI() override;

    // True while the node is out of sync; the first false reloads the first page.
    void showOutOfSyncWarning(bool b);

    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;
    // Without a context, delivered as the answer to the latest list request.
    void deliverReplyForTest(int id, const QVariant& result, const QString& error,
                             const QVariant& context = QVariant()) override;

    TransactionsListModel* model() const { return m_model; }
    TransactionsThread* refreshThread() const { return m_thread; }
    const TxPager& pager() const { return m_pager; }

signals:
    void transactionClicked(const QModelIndex& index);

public slots:
    void PostMsgWalletTxList();
    void chooseDate(int idx);
    void chooseType(int idx);
    void changedPrefix(const QString& prefix);
    void changedAmount(const QString& amount);
    void focusTransaction(const QModelIndex&);
    // Reloads the first page when it is on show (the send page's success signal).
    void SendAddrSucceedUpData();

private slots:
    void on_firstPageBtn_clicked();
    void on_prevPageBtn_clicked();
    void on_nextPageBtn_clicked();
    void contextualMenu(const QPoint&);
    void dateRangeChanged();
    void copyAddress();
    void copyLabel();
    void copyAmount();
    void copyTxID();
    void on_listTransactions_doubleClicked(const QModelIndex& index);
    void on_pushButton_clicked();

private:
    void initUI();
    void createDateRangeWidget();
    void send(const TxPager::Request& request);
    void showPageState();

    Ui_TransactionsListUI* ui;
    TxViewItemDelegate* m_delegate = nullptr;
    TransactionFilterProxy* transactionProxyModel = nullptr; // nothing sets it
    QMenu* contextMenu = nullptr;
    TransactionsListModel* m_model = nullptr;
    TransactionsThread* m_thread = nullptr;
    TxPager m_pager;
    bool firstSyncPending = true;
};
