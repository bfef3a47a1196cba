/*
 * Shows one page of the wallet's transaction history and turns pages on the user's clicks. TxPager
 * decides what is asked for and whether an answer counts: send posts a WalletTxList request
 * carrying the pager's sequence number as its context, and requestFinished hands each answer back
 * to the pager, filling the model only for the Shown and Refreshed outcomes. TransactionsThread
 * ticks PostMsgWalletTxList to refresh the first page, and showPageState runs after every send and
 * counted answer to keep the buttons and the thread's switch in step with the pager. A transport
 * failure reaches the pager through requestLost, so a lost request never holds the page turn.
 */
#include "transactionslistui.h"
#include "ui_transactionslistui.h"

#include "csvmodelwriter.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "transactiondescdialog.h"
#include "transactionfilterproxy.h"
#include "transactionslistmodel.h"
#include "transactionsthread.h"
#include "txviewitemdelegate.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMenu>
#include <QNetworkReply>
#include <QSortFilterProxyModel>

// Messages below info are off by default, so the qCDebug traces of requests and replies need the
// category switched on.
Q_LOGGING_CATEGORY(lcTxList, "korvane.transactions", QtInfoMsg)

TransactionsListUI::TransactionsListUI(QWidget* parent) : JsonConnectorWidget(parent), ui(new Ui_TransactionsListUI)
{
    ui->setupUi(this);
    // Created with no parent, hence the explicit delete in the destructor.
    m_delegate = new TxViewItemDelegate(ListTransactions, nullptr);

    const CStyleConfig* config = CStyleConfig::GetInstance();
    // Style type 1 gets a white background before the configured sheet; every other style uses the
    // dialog sheet.
    if (config->GetStyleType() == 1)
        setStyleSheet(QStringLiteral("QWidget {background-color:#FFFFFF;border:none;}") + config->m_strStyleSheet);
    else
        setStyleSheet(config->m_strDialogStyleSheet);
    ui->horizontalWidget0->setStyleSheet(QStringLiteral("border-top-left-radius:4px;border-top-right-radius:4px;"));
    ui->horizontalWidget3->setStyleSheet(
        QStringLiteral("border-bottom-left-radius:4px;border-bottom-right-radius:4px;"));

    // The window starts out of sync; showOutOfSyncWarning(true) only shows the label and leaves
    // firstSyncPending as it is.
    ui->labelTransactionsStatus->setText(QStringLiteral("(") + tr("out of sync") + QStringLiteral(")"));
    showOutOfSyncWarning(true);
    ui->searchWidget->hide();
    ui->dataFilteringWidget->hide();
    ui->dateRangeWidget->hide();

    QTableView* view = ui->listTransactions;
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setItemDelegate(m_delegate);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->horizontalHeader()->setStretchLastSection(true);
    // Rows as high as the painter needs for the fonts of this screen: 51 px where the default
    // fonts fit.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setEditTriggers(QAbstractItemView::SelectedClicked);

    // The proxy sorts column 0 by its display value, the block time, descending, so the newest
    // rows come first; the dynamic sort keeps that order as rows are inserted.
    m_model = new TransactionsListModel(this);
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(m_model);
    proxy->setDynamicSortFilter(true);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    view->setModel(proxy);
    view->sortByColumn(0, Qt::DescendingOrder);

    // Disabled until showPageState asks the pager.
    ui->prevPageBtn->setEnabled(false);

    // The thread must exist before the first send, because showPageState, called from send,
    // switches the thread's posting; the connection is made before start so no tick is missed.
    m_thread = new TransactionsThread;
    connect(m_thread, &TransactionsThread::PostMsgWalletTxList, this, &TransactionsListUI::PostMsgWalletTxList);
    send(m_pager.firstPage());
    m_thread->start(QThread::InheritPriority);
}

TransactionsListUI::~TransactionsListUI()
{
    // The thread is stopped before it is deleted so no tick arrives during teardown.
    m_thread->Stop();
    delete m_thread;
    delete ui;
    delete m_delegate;
}

void TransactionsListUI::send(const TxPager::Request& request)
{
    // Every list request is answered under the same id: each carries its sequence number to its
    // own reply, so that an older answer can be told from the latest one.
    qCDebug(lcTxList) << "request" << request.seq << request.fromTx << request.direction;
    // Set before the message is posted so the request goes out with its own number.
    SetRequestContext(request.seq);
    // PageSize rows from fromTx in the pager's direction.
    PostJsonMessage(ID_WalletTxList, WalletTxListParams(request.fromTx, PageSize, request.direction).constData());
    // While the request is on its way the pager reports its pending target, so the buttons already
    // reflect the page asked for.
    showPageState();
}

void TransactionsListUI::PostJsonData(const QByteArray& data)
{
    // A request that gets no reply at all must not hold the page turn.
    const quint64 seq = GetRequestContext().toULongLong();
    // The number is read when the request is posted and captured by value, so later requests
    // setting a new context do not change it.
    QNetworkReply* reply = GetNetworkReplyPost(data);
    if (!reply) {
        m_pager.requestLost(seq);
        return;
    }
    // Qt calls slots in connection order: this handler runs before finishedSlot, and deleteLater,
    // connected last, keeps the reply alive through both.
    connect(reply, &QNetworkReply::finished, this, [this, reply, seq] {
        if (reply->error() != QNetworkReply::NoError) {
            qCDebug(lcTxList) << "request" << seq << "got no answer";
            m_pager.requestLost(seq);
            showPageState();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &JsonConnectorWidget::finishedSlot);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void TransactionsListUI::deliverReplyForTest(int id, const QVariant& result, const QString& error,
                                             const QVariant& context)
{
    // A reply with no context is counted as the answer to the latest request.
    JsonConnectorWidget::deliverReplyForTest(id, result, error,
                                             context.isValid() ? context : QVariant(m_pager.latestSeq()));
}

void TransactionsListUI::showPageState()
{
    ui->prevPageBtn->setEnabled(m_pager.prevEnabled());
    ui->nextPageBtn->setEnabled(m_pager.nextEnabled());
    // The thread posts refresh ticks only while the first page is on show or on its way.
    m_thread->SetRunPostMsg(m_pager.refreshOn());
}

void TransactionsListUI::requestFinished(const QVariant& result, const QString& error)
{
    // The number of the request this reply answers; 0 (no request) for a reply without one.
    const quint64 seq = GetCurrentContext().toULongLong();
    if (GetCurrentId() != ID_WalletTxList) {
        // Every request of this window is a list request: a reply that does not say so (not JSON,
        // or without its id) is no answer, and the page turn must not wait for one.
        if (seq != 0) {
            m_pager.requestLost(seq);
            showPageState();
        }
        return;
    }

    // A result without "txDetails" reads as an empty list, leaving both keys empty.
    const QVariantList details = result.toMap().value(QStringLiteral("txDetails")).toList();
    QString firstKey;
    QString lastKey;
    if (!details.isEmpty()) {
        const TxDetail first = ParseTxDetail(details.first().toMap());
        const TxDetail last = ParseTxDetail(details.last().toMap());
        // The keys of the first and last rows are handed to the pager for the next page turn.
        firstKey = TxPageKey(first.height, first.index);
        lastKey = TxPageKey(last.height, last.index);
    }
    // Any non-empty error text counts as a refusal, even when details came with it.
    const bool failed = !error.isEmpty();
    switch (m_pager.replyArrived(seq, failed, details.size(), firstKey, lastKey)) {
    case TxPager::Outcome::Ignored:
        qCDebug(lcTxList) << "reply" << seq << "is older than the latest request; ignored";
        // No showPageState: the buttons were set for the latest request when it was sent.
        return;
    case TxPager::Outcome::KeptError:
        qCInfo(lcTxList).noquote() << "transaction list refused:" << error;
        // Stays visible until a later counted answer hides it.
        ui->labelTxListError->setText(tr("交易记录加载失败: %1").arg(error));
        ui->labelTxListError->show();
        break;
    case TxPager::Outcome::KeptEmpty:
        ui->labelTxListError->hide();
        break;
    case TxPager::Outcome::Shown:
        ui->labelTxListError->hide();
        FillTransactionsModel(*m_model, details);
        ui->listTransactions->scrollToTop(); // else the newest rows of the page hide above the view
        break;
    case TxPager::Outcome::Refreshed:
        ui->labelTxListError->hide();
        // No scroll here, so a refresh of the first page does not move the reader.
        FillTransactionsModel(*m_model, details);
        break;
    }
    showPageState();
}

void TransactionsListUI::showOutOfSyncWarning(bool b)
{
    ui->labelTransactionsStatus->setVisible(b);
    // Only the first hide of the warning asks for the first page; firstSyncPending then stays
    // false.
    if (!b && firstSyncPending) {
        firstSyncPending = false;
        on_firstPageBtn_clicked();
    }
}

void TransactionsListUI::PostMsgWalletTxList()
{
    // The tick may have been queued just before the refresh was switched off; and a slow node
    // is not asked again while the last request is still on its way.
    if (!m_pager.refreshDue())
        return;
    // The latest target again under a new number.
    send(m_pager.refresh());
}

void TransactionsListUI::on_firstPageBtn_clicked()
{
    send(m_pager.firstPage());
}

void TransactionsListUI::on_prevPageBtn_clicked()
{
    // Nothing is sent when the pager ignores the click.
    if (const auto request = m_pager.prevPage())
        send(*request);
}

void TransactionsListUI::on_nextPageBtn_clicked()
{
    if (const auto request = m_pager.nextPage())
        send(*request);
}

void TransactionsListUI::SendAddrSucceedUpData()
{
    // Only the first page reloads, so a user reading a later page is not moved.
    if (m_pager.pageIndex() == 0)
        on_firstPageBtn_clicked();
}

void TransactionsListUI::on_listTransactions_doubleClicked(const QModelIndex& index)
{
    // The index comes from the view and so belongs to the proxy; the dialog is modal.
    TransactionDescDialog dialog(index, this);
    dialog.exec();
}

// The widgets below stay hidden: nothing calls initUI, and the filters need a proxy that nothing
// sets.

void TransactionsListUI::initUI()
{
    ui->searchWidget->setStyleSheet(QStringLiteral("QWidget {background-color:#2c2c2c; border-radius: 9px;}"));
    // These data values are the cases chooseDate switches on.
    ui->dateWidget->addItem(tr("All"), 0);
    ui->dateWidget->addItem(tr("Today"), 1);
    ui->dateWidget->addItem(tr("This week"), 2);
    ui->dateWidget->addItem(tr("This month"), 3);
    ui->dateWidget->addItem(tr("Last month"), 4);
    ui->dateWidget->addItem(tr("This year"), 5);
    ui->dateWidget->addItem(tr("Range..."), 6);
    // Each value is a mask of TransactionsType bits: 48 is bits 4 and 5 (received, mining
    // withdraw), 12 bits 2 and 3 (sent, freeze mining), 64 bit 6, 2 bit 1, 1 bit 0 and 128 bit 7;
    // "All" sets every bit.
    ui->typeWidget->addItem(tr("All"), 0xFFFFFFFFu);
    ui->typeWidget->addItem(tr("Received with"), 48);
    ui->typeWidget->addItem(tr("Sent to"), 12);
    ui->typeWidget->addItem(tr("To yourself"), 64);
    ui->typeWidget->addItem(tr("Mined"), 2);
    ui->typeWidget->addItem(tr("Other"), 1);
    ui->typeWidget->addItem(tr("Back Notify"), 128);
    ui->searchEdit->setPlaceholderText(tr("Enter address or label to search"));
    ui->minAmountEdit->setPlaceholderText(tr("Min amount"));
    createDateRangeWidget();

    auto* copyAddressAction = new QAction(tr("Copy address"), this);
    auto* copyLabelAction = new QAction(tr("Copy label"), this);
    auto* copyAmountAction = new QAction(tr("Copy amount"), this);
    auto* copyTxIDAction = new QAction(tr("Copy transaction ID"), this);
    auto* editLabelAction = new QAction(tr("Edit label"), this);
    contextMenu = new QMenu(this);
    contextMenu->addAction(copyAddressAction);
    contextMenu->addAction(copyLabelAction);
    contextMenu->addAction(copyAmountAction);
    contextMenu->addAction(copyTxIDAction);
    contextMenu->addAction(editLabelAction);

    connect(ui->dateWidget, QOverload<int>::of(&QComboBox::activated), this, &TransactionsListUI::chooseDate);
    connect(ui->typeWidget, QOverload<int>::of(&QComboBox::activated), this, &TransactionsListUI::chooseType);
    connect(ui->searchEdit, &QLineEdit::textChanged, this, &TransactionsListUI::changedPrefix);
    connect(ui->minAmountEdit, &QLineEdit::textChanged, this, &TransactionsListUI::changedAmount);
    connect(ui->listTransactions, &QWidget::customContextMenuRequested, this, &TransactionsListUI::contextualMenu);
    connect(copyAddressAction, &QAction::triggered, this, &TransactionsListUI::copyAddress);
    connect(copyLabelAction, &QAction::triggered, this, &TransactionsListUI::copyLabel);
    connect(copyAmountAction, &QAction::triggered, this, &TransactionsListUI::copyAmount);
    connect(copyTxIDAction, &QAction::triggered, this, &TransactionsListUI::copyTxID);
}

void TransactionsListUI::createDateRangeWidget()
{
    for (QDateTimeEdit* edit : {ui->dateFrom, ui->dateTo}) {
        edit->setDisplayFormat(QStringLiteral("dd/MM/yy"));
        edit->setCalendarPopup(true);
        edit->setMinimumWidth(100);
    }
    // The range opens on the last seven days.
    ui->dateFrom->setDate(QDate::currentDate().addDays(-7));
    ui->dateTo->setDate(QDate::currentDate());
    ui->dateRangeWidget->hide();
    connect(ui->dateFrom, &QDateTimeEdit::dateChanged, this, &TransactionsListUI::dateRangeChanged);
    connect(ui->dateTo, &QDateTimeEdit::dateChanged, this, &TransactionsListUI::dateRangeChanged);
}

void TransactionsListUI::chooseDate(int idx)
{
    if (!transactionProxyModel)
        return;
    const QDate current = QDate::currentDate();
    ui->dateRangeWidget->hide();
    // Each day starts at local midnight.
    const auto at = [](const QDate& day) { return day.startOfDay(); };
    switch (ui->dateWidget->itemData(idx).toInt()) {
    case 0:
        transactionProxyModel->setDateRange(TransactionFilterProxy::MIN_DATE, TransactionFilterProxy::MAX_DATE);
        break;
    case 1:
        transactionProxyModel->setDateRange(at(current), TransactionFilterProxy::MAX_DATE);
        break;
    case 2:
        // Monday is day 1, so stepping back dayOfWeek - 1 days lands on Monday: a Wednesday (3)
        // goes back 2 days.
        transactionProxyModel->setDateRange(at(current.addDays(-(current.dayOfWeek() - 1))),
                                            TransactionFilterProxy::MAX_DATE);
        break;
    case 3:
        transactionProxyModel->setDateRange(at(QDate(current.year(), current.month(), 1)),
                                            TransactionFilterProxy::MAX_DATE);
        break;
    case 4:
        // From the first of last month up to the first of this month.
        transactionProxyModel->setDateRange(at(QDate(current.year(), current.month(), 1).addMonths(-1)),
                                            at(QDate(current.year(), current.month(), 1)));
        break;
    case 5:
        transactionProxyModel->setDateRange(at(QDate(current.year(), 1, 1)), TransactionFilterProxy::MAX_DATE);
        break;
    case 6:
        ui->dateRangeWidget->setVisible(true);
        dateRangeChanged();
        break;
    }
}

void TransactionsListUI::dateRangeChanged()
{
    if (!transactionProxyModel)
        return;
    // The end moves one day on so the whole last day is included: a To date of the 10th ends at
    // the start of the 11th.
    transactionProxyModel->setDateRange(ui->dateFrom->date().startOfDay(), ui->dateTo->date().addDays(1).startOfDay());
}

void TransactionsListUI::chooseType(int idx)
{
    if (!transactionProxyModel)
        return;
    transactionProxyModel->setTypeFilter(ui->typeWidget->itemData(idx).toUInt());
}

void TransactionsListUI::changedPrefix(const QString& prefix)
{
    if (!transactionProxyModel)
        return;
    transactionProxyModel->setAddressPrefix(prefix);
}

void TransactionsListUI::changedAmount(const QString&) {}

void TransactionsListUI::focusTransaction(const QModelIndex& idx)
{
    if (!transactionProxyModel)
        return;
    // The index belongs to the source model, so it is mapped into the proxy before the view uses
    // it.
    const QModelIndex targetIdx = transactionProxyModel->mapFromSource(idx);
    ui->listTransactions->scrollTo(targetIdx);
    ui->listTransactions->setCurrentIndex(targetIdx);
    ui->listTransactions->setFocus();
}

void TransactionsListUI::contextualMenu(const QPoint& point)
{
    const QModelIndex index = ui->listTransactions->indexAt(point);
    // The menu opens only over a row.
    if (index.isValid() && contextMenu)
        contextMenu->exec(QCursor::pos());
}

void TransactionsListUI::copyAddress()
{
    GUIUtil::copyEntryData(ui->listTransactions, 0, TransactionsListModel::FromAddressRole);
}

void TransactionsListUI::copyLabel()
{
    // The label copied is the sender's, as with the address.
    GUIUtil::copyEntryData(ui->listTransactions, 0, TransactionsListModel::FromLabelRole);
}

void TransactionsListUI::copyAmount()
{
    GUIUtil::copyEntryData(ui->listTransactions, 0, TransactionsListModel::AmountRole);
}

void TransactionsListUI::copyTxID()
{
    GUIUtil::copyEntryData(ui->listTransactions, 0, TransactionsListModel::TxHashRole);
}

void TransactionsListUI::on_pushButton_clicked()
{
    const QString filename = GUIUtil::getSaveFileName(this, tr("Export Transaction Data"), QString(),
                                                      tr("Comma separated file (*.csv)"), nullptr);
    // An empty name means the dialog was cancelled.
    if (filename.isEmpty())
        return;
    // The model, not the proxy: rows go out in hash order.
    CSVModelWriter writer(filename);
    writer.setModel(m_model);
    // Every column reads the same model column under a different role; the two Label/Address pairs
    // are the sender and then the receiver.
    writer.addColumn(tr("Date"), 1, TransactionsListModel::DateRole);
    writer.addColumn(tr("Type"), 1, TransactionsListModel::TypeNameRole);
    writer.addColumn(tr("Label"), 1, TransactionsListModel::FromLabelRole);
    writer.addColumn(tr("Address"), 1, TransactionsListModel::FromAddressRole);
    writer.addColumn(tr("Label"), 1, TransactionsListModel::ToLabelRole);
    writer.addColumn(tr("Address"), 1, TransactionsListModel::ToAddressRole);
    writer.addColumn(tr("Amount"), 1, TransactionsListModel::AmountRole);
    writer.addColumn(tr("ID"), 1, TransactionsListModel::TxHashRole);
    // A failed write only shows an error box; nothing is retried.
    if (!writer.write())
        WalletMessageBox::critical(this, tr("Error exporting"), tr("Could not write to file %1.").arg(filename),
                                   QMessageBox::Abort);
}
