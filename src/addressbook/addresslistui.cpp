/*
 * Backs the address book window, either for the wallet's own accounts or for a friends' list read
 * from a file. For own accounts, an AddressListThread paces ID_GetAccounts requests.
 * requestFinished applies each reply through ApplyAccountList to the table model and to the
 * address-to-label map, but only when no change (a hide or an edit) is out and the reply's context
 * still equals the count of changes answered. A hide is sent as a SetLabl with a hidden label,
 * with one PendingRequest keeping it to one at a time. Friends' entries are changed in the file
 * first and in the model after. A notice about an unreadable book is shown once for each state,
 * and only once the window can be seen.
 */
#include "addresslistui.h"
#include "ui_addresslistui.h"

#include "addresslistthread.h"
#include "addresstablemodel.h"
#include "connector/pendingrequest.h"
#include "editaddressdialog.h"
#include "friendsaddrlistxml.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "transactions/csvmodelwriter.h"
#include "transactions/txviewitemdelegate.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcAddressList)

namespace {

// Read when an own list is built, so setPollIntervals only affects lists created after the call.
int g_nReplyTimeoutMs = 60000;
int g_nPauseMs = 2000;

// Matched against the model's TypeRole by the proxy filter, so each tab shows only its own kind of
// row.
const QString kOwnType = QStringLiteral("Receiveing");
const QString kFriendType = QStringLiteral("Sending");

// Carried by a hide's SetLabl, so that its reply ends the hide whatever id the reply echoes;
// account lists carry a count instead (never negative).
const int kHideContext = -1;

// Of each friends' book that could not be read, the state the user was last told of. Every
// friends' list reads the book (the page's list, each picker, each reload after a pick): one
// state is told once in a run, and again only after the book has read well or changed.
QHash<QString, QByteArray>& toldUnreadableBooks()
{
    // One map is shared by every list in the process. It is keyed by the book's path and holds the
    // unreadable state the user was last told of.
    static QHash<QString, QByteArray> told;
    return told;
}

// The set-mining request goes through a connector of its own, so its reply is never taken for
// the reply to a hide (both are SetLabl).
class MiningAddressRequest : public JsonConnectorDialog
{
public:
    // The list is the parent, so the helper can show its message boxes over the list and goes away
    // when the list does.
    explicit MiningAddressRequest(QWidget* list) : JsonConnectorDialog(list) {}

    void send(const QString& address)
    {
        PostJsonMessage(ID_SetLabl, QJsonArray{QJsonObject{{QStringLiteral("addr"), address},
                                                           {QStringLiteral("label"), QStringLiteral("mining")}}});
    }

protected:
    void requestFinished(const QVariant&, const QString& error) override
    {
        // Replies to anything other than SetLabl do not end the helper; it waits for its own
        // reply.
        if (GetCurrentId() != ID_SetLabl)
            return;
        // One request, one reply: the helper goes once it has told the user.
        deleteLater();
        QWidget* list = parentWidget();
        if (!error.isEmpty())
            WalletMessageBox::critical(list, AddressListUI::tr("错误"),
                                       AddressListUI::tr("设置挖矿地址失败,%1").arg(error));
        else
            WalletMessageBox::information(list, AddressListUI::tr("提示"), AddressListUI::tr("设置挖矿地址成功"));
    }
};

} // namespace

QString HiddenAccountLabel(const QString& label, const QDateTime& when)
{
    // For the label "a", this gives "Deleted", then "a", then the time in Qt's text date form.
    return QStringLiteral("Deleted") + label + when.toString(Qt::TextDate);
}

bool CanBeMiningAddress(const QString& label)
{
    return label != QLatin1String("airdropaddr");
}

bool IsNodeAwardLabel(const QString& label)
{
    return label.startsWith(QLatin1String("node award"));
}

void ApplyAccountList(AddressTableModel* model, QMap<QString, QString>& addressLabels, const QVariantList& wallets,
                      AccountListMemo* memo)
{
    static const QString kAcc = QStringLiteral("acc");
    static const QString kAddr = QStringLiteral("addr");
    static const QString kLabel = QStringLiteral("label");
    static const QString kBalance = QStringLiteral("balance");
    static const QString kFrozen = QStringLiteral("frozen");
    // A change of the label map since the memo (a hide, an edit) means every account is looked at.
    const bool untouched = memo && memo->labels.isSharedWith(addressLabels);
    QVector<int> modelRows;
    if (memo)
        modelRows.reserve(wallets.size());
    for (const QVariant& w : wallets) {
        const QVariantMap wallet = w.toMap();
        const QVariantMap acc = wallet.value(kAcc).toMap();
        const QString address = acc.value(kAddr).toString();
        if (address.isEmpty())
            continue;
        const QString label = wallet.value(kLabel).toString();
        const double balance = Getbalance(acc.value(kBalance));
        const double frozen = Getbalance(acc.value(kFrozen));
        // The i-th wallet is compared only with the row noted for the i-th wallet last time. If
        // the same three accounts come back in the same order with the same values, all three are
        // skipped.
        if (untouched && modelRows.size() < memo->modelRows.size()) {
            // The row noted at this place shows this reply already (a row noted before rows came
            // or went may hold another address now: then it is looked up).
            const int noted = memo->modelRows.at(modelRows.size());
            const AddressTableEntry* entry = model->entryAt(noted);
            if (entry && entry->type == 0 && entry->status == 0 && entry->address == address && entry->label == label &&
                entry->balance == balance && entry->frozen == frozen) {
                modelRows.append(noted);
                continue;
            }
        }
        // Looked up before the update, so that ChangeNew or ChangeUpdated reflects whether the
        // address was already known.
        auto known = addressLabels.find(address);
        model->updateEntry(AddressTableEntry(0, label, address, 0, balance, frozen),
                           known != addressLabels.end() ? ChangeUpdated : ChangeNew);
        // A hidden label still reaches the model, but it is never kept in the label map.
        if (IsHiddenLabel(label)) {
            if (known != addressLabels.end())
                addressLabels.erase(known);
        } else if (known == addressLabels.end()) {
            addressLabels.insert(address, label);
        } else if (known.value() != label) {
            known.value() = label;
        }
        if (memo)
            modelRows.append(model->rowOfAddress(address));
    }
    if (!memo)
        return;
    memo->modelRows = std::move(modelRows);
    // Kept as a shared copy; this is what the next call's isSharedWith test checks against.
    memo->labels = addressLabels;
}

bool caseInsensitiveLessThan(const QVariant& a, const QVariant& b)
{
    const QString la =
        a.toMap().value(QStringLiteral("acc")).toMap().value(QStringLiteral("label")).toString().toLower();
    const QString lb =
        b.toMap().value(QStringLiteral("acc")).toMap().value(QStringLiteral("label")).toString().toLower();
    return lb < la;
}

void AddressListUI::setPollIntervals(int replyTimeoutMs, int pauseMs)
{
    // Both values are process-wide and apply to every own list built after the call.
    g_nReplyTimeoutMs = replyTimeoutMs;
    g_nPauseMs = pauseMs;
}

AddressListUI::AddressListUI(AddrModeType mode, AddrTypeTabs tabs, QWidget* parent, const PlatformStyle* platformStyle)
    : JsonConnectorDialog(parent), ui(new Ui_AddressListUI), m_mode(mode), m_tabs(tabs),
      m_delegate(new TxViewItemDelegate(ListAddresses, platformStyle)), m_platformStyle(platformStyle)
{
    ui->setupUi(this);
    resize(600, 400);
    const CStyleConfig* config = CStyleConfig::GetInstance();
    if (config->GetStyleType() == 1)
        setStyleSheet(QStringLiteral("QWidget {background-color:#FFFFFF;border:none;}") + config->m_strStyleSheet);
    else
        setStyleSheet(config->m_strDialogStyleSheet);

    ui->deleteButton->show();
    if (tabs == AddrTabMine) {
        setWindowTitle(tr("My address"));
        ui->addressTitleLabel->setText(tr("My address"));
    } else if (tabs == AddrTabFriends) {
        setWindowTitle(tr("Friends address"));
        ui->addressTitleLabel->setText(tr("Friends address"));
    }

    if (mode == AddrModeSelect) {
        // In select mode a double click accepts the dialog, and done() then takes the selected
        // row.
        connect(ui->tableView, &QTableView::doubleClicked, this, &QDialog::accept);
        ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setItemDelegate(m_delegate);
    ui->tableView->horizontalHeader()->hide();
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setShowGrid(false);
    ui->tableView->setFrameShape(QFrame::NoFrame);
    ui->tableView->horizontalHeader()->setStretchLastSection(true);
    // Rows as high as the painter needs for the fonts of this screen: 51 px where the default
    // fonts fit.
    ui->tableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* copyLabelAction = new QAction(tr("Copy &Label"), this);
    auto* copyAddressAction = new QAction(tr("&Copy Address"), this);
    auto* editAction = new QAction(tr("&Edit"), this);
    if (tabs == AddrTabMine)
        ui->deleteButton->setText(tr("隐藏"));
    m_deleteAction = new QAction(ui->deleteButton->text(), this);

    m_contextMenu = new QMenu(this);
    m_contextMenu->addAction(copyAddressAction);
    m_contextMenu->addAction(copyLabelAction);
    m_contextMenu->addAction(editAction);
    QAction* setMiningAction = nullptr;
    // The mining action is offered only on the own tab, and only when the coin type is 1.
    if (tabs == AddrTabMine && config->GetCoinsType() == 1) {
        setMiningAction = new QAction(tr("&Set Minging"), this);
        m_contextMenu->addAction(setMiningAction);
        connect(setMiningAction, &QAction::triggered, this, &AddressListUI::onSetMiningAction);
    }
    m_contextMenu->addAction(m_deleteAction);
    if (config->GetStyleType() == 1)
        m_contextMenu->setStyleSheet(QStringLiteral("QMenu {background-color:#ffffff;color: #37383C;} "
                                                    "QMenu::item:selected {background-color:#2241C7;color: #ffffff;}"));
    else
        m_contextMenu->setStyleSheet(
            QStringLiteral("QMenu {background-color:#2c2c2c;} QMenu::item:selected { background-color:#454545; }"));

    connect(copyAddressAction, &QAction::triggered, this, &AddressListUI::on_copyToClipboard_clicked);
    connect(copyLabelAction, &QAction::triggered, this, &AddressListUI::onCopyLabelAction);
    connect(editAction, &QAction::triggered, this, &AddressListUI::onEditAction);
    connect(m_deleteAction, &QAction::triggered, this, &AddressListUI::on_deleteButton_clicked);
    ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &AddressListUI::contextualMenu);

    m_model = new AddressTableModel(this);
    m_proxyModel = new QSortFilterProxyModel(this);
    m_proxyModel->setSourceModel(m_model);
    m_proxyModel->setDynamicSortFilter(true);
    m_proxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxyModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Connected before the view is: the view would otherwise select the row that takes the
    // removed one's place, and a second press of Hide or Delete would take that one.
    connect(m_proxyModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                QItemSelectionModel* selection = ui->tableView->selectionModel();
                // Only the table's top-level rows matter.
                if (!selection || parent.isValid())
                    return;
                const auto taken = [first, last](const QModelIndex& index) {
                    return index.isValid() && index.row() >= first && index.row() <= last;
                };
                bool selectedGoes = taken(selection->currentIndex());
                for (const QModelIndex& row : selection->selectedRows())
                    selectedGoes = selectedGoes || taken(row);
                if (selectedGoes)
                    selection->clear();
            });
    ui->tableView->setModel(m_proxyModel);
    ui->tableView->sortByColumn(0, Qt::AscendingOrder);

    m_hideRequest = new PendingRequest(this);
    connect(m_hideRequest, &PendingRequest::outChanged, this, &AddressListUI::hideOutChanged);
    connect(m_hideRequest, &PendingRequest::overdue, this,
            [this] { WalletMessageBox::information(this, tr("提示"), PendingRequest::overdueText()); });
    // The hide counts as a change, so account lists asked for while it is out are not applied.
    noteChange(m_hideRequest);

    m_proxyModel->setFilterRole(AddressTableModel::TypeRole);
    if (tabs == AddrTabMine) {
        m_proxyModel->setFilterFixedString(kOwnType);
        m_lpThread = new AddressListThread(g_nReplyTimeoutMs, g_nPauseMs);
        // Queued, so PostMsgGetAccounts is emitted on the worker thread but runs on this object's
        // thread.
        connect(m_lpThread, &AddressListThread::PostMsgGetAccounts, this, &AddressListUI::PostMsgGetAccounts,
                Qt::QueuedConnection);
        m_lpThread->start(QThread::InheritPriority);
        // A request sent before the node listens gets no reply at all; without this the first
        // accounts would wait for the reply time-out (a minute) after every start of the node.
        if (g_lpaccessManager)
            connect(g_lpaccessManager, &QNetworkAccessManager::finished, this, [this](QNetworkReply* reply) {
                // Any reply of the shared manager that ends in an error counts as lost. ReplyLost
                // only acts while a request is waiting for its reply.
                if (reply->error() != QNetworkReply::NoError && m_lpThread)
                    m_lpThread->ReplyLost();
            });
    } else {
        if (tabs == AddrTabFriends)
            m_proxyModel->setFilterFixedString(kFriendType);
        // Every tab other than own reads the book; only the friends tab filters by type.
        m_friendsFile = new FriendsAddrListXml;
        UpdateAddrList();
    }
}

AddressListUI::~AddressListUI()
{
    // The thread's destructor stops and joins it, so the loop cannot emit again after this point.
    delete m_lpThread;
    m_lpThread = nullptr;
    delete m_friendsFile;
    delete m_delegate;
    delete ui;
}

void AddressListUI::StopAddressListThread()
{
    if (m_lpThread)
        m_lpThread->Stop();
}

void AddressListUI::ResumeMyAddressListThread()
{
    if (m_lpThread)
        m_lpThread->Resume();
}

void AddressListUI::UpdateAddrList()
{
    if (!m_friendsFile)
        return;
    // Rebuilt from the file each time, so model and map match what the book holds now.
    m_model->RemoveALLEntry();
    addressLabels.clear();
    QList<FriendsAddrData> list;
    noteFriendsBookRead(m_friendsFile->ReadXml(list));
    for (const FriendsAddrData& data : qAsConst(list)) {
        m_model->updateEntry(AddressTableEntry(1, data.strLabel, data.strAddr), ChangeNew);
        // The model keeps the first of two entries of one address: so does the map.
        if (!addressLabels.contains(data.strAddr))
            addressLabels[data.strAddr] = data.strLabel;
    }
}

void AddressListUI::noteFriendsBookRead(bool read)
{
    QHash<QString, QByteArray>& told = toldUnreadableBooks();
    const QString& path = m_friendsFile->path();
    if (read) {
        told.remove(path);
        m_strBookNotice.clear();
        return;
    }
    // For example, if state X was told and the next read finds X again, nothing is shown. A good
    // read in between removes the entry, so X would be told again.
    const auto known = told.constFind(path);
    if (known != told.constEnd() && known.value() == m_friendsFile->unreadableState())
        return;
    told.insert(path, m_friendsFile->unreadableState());
    m_strBookNotice = tr("无法读取好友地址文件 %1。该文件保持原样，未作修改。").arg(path);
    // Not from within a constructor, and not before the user can see it.
    QTimer::singleShot(0, this, &AddressListUI::tellUnreadableBook);
}

void AddressListUI::tellUnreadableBook()
{
    // While m_noticeWindow is set, this call is already waiting for the window to be shown.
    if (m_strBookNotice.isEmpty() || m_noticeWindow)
        return;
    // The page's list reads the book while the main window is still hidden.
    QWidget* shown = window();
    if (!shown->isVisible()) {
        m_noticeWindow = shown;
        shown->installEventFilter(this);
        return;
    }
    // Emptied before the box opens, so a second queued call shows nothing.
    const QString text = std::exchange(m_strBookNotice, QString());
    WalletMessageBox::warning(this, tr("提示"), text);
}

bool AddressListUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_noticeWindow && event->type() == QEvent::Show) {
        // The filter is one-shot: the first Show of the watched window queues the notice and
        // removes the filter.
        m_noticeWindow->removeEventFilter(this);
        m_noticeWindow.clear();
        QTimer::singleShot(0, this, &AddressListUI::tellUnreadableBook);
    }
    return JsonConnectorDialog::eventFilter(watched, event);
}

void AddressListUI::PostMsgGetAccounts()
{
    // The context records how many changes had been answered when the request was sent. For
    // example, if 3 had been answered and an edit is answered before the reply arrives, the count
    // becomes 4, and that reply is not applied.
    SetRequestContext(m_nChangesAnswered);
    PostJsonMessage(ID_GetAccounts);
}

void AddressListUI::PostJsonData(const QByteArray& data)
{
    // Every send here carries requestLost as the callback for a lost request.
    PostJsonDataNoticingLoss(this, data, &AddressListUI::requestLost);
}

void AddressListUI::requestLost(int id)
{
    // The node may or may not have taken the label: the account lists tell, once they apply again.
    if (id == ID_SetLabl)
        m_hideRequest->end();
}

void AddressListUI::noteChange(PendingRequest* request)
{
    // m_nChangesOut counts changes that are waiting for a reply, and m_nChangesAnswered counts
    // every change that has ended.
    connect(request, &PendingRequest::outChanged, this, [this](bool out) {
        if (out) {
            ++m_nChangesOut;
        } else {
            --m_nChangesOut;
            ++m_nChangesAnswered;
        }
    });
}

void AddressListUI::hideOutChanged(bool out)
{
    // One hide at a time, and the button says that it waits.
    ui->deleteButton->setEnabled(!out);
    m_deleteAction->setEnabled(!out);
    ui->deleteButton->setText(out ? tr("正在隐藏...") : tr("隐藏"));
}

void AddressListUI::done(int retval)
{
    // In manage mode the window is never closed through done, whatever retval says.
    if (m_mode == AddrModeManage)
        return;
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    if (selection && ui->tableView->model()) {
        const QModelIndexList rows = selection->selectedRows();
        if (!rows.isEmpty()) {
            const QModelIndex index = rows.first();
            returnLabel = index.data(AddressTableModel::LabelRole).toString();
            returnAddress = index.data(AddressTableModel::AddressRole).toString();
            returnBalance = index.data(AddressTableModel::BalanceRole).toDouble();
        }
    }
    // With nothing selected the dialog is rejected, even when it was accepted.
    QDialog::done(returnAddress.isEmpty() ? QDialog::Rejected : retval);
}

void AddressListUI::applyAccountList(const QVariantList& wallets)
{
    ApplyAccountList(m_model, addressLabels, wallets, &m_accountMemo);
}

void AddressListUI::requestFinished(const QVariant& result, const QString& error)
{
    // Checked before the request id, because account lists carry a count that is never negative,
    // so -1 can only mean a hide.
    if (GetCurrentContext() == QVariant(kHideContext)) {
        m_hideRequest->end();
        // A refused hide needs no word: the account returns with the next account list.
        if (!error.isEmpty())
            qCInfo(lcAddressList) << "hiding refused:" << error;
        return;
    }
    switch (GetCurrentId()) {
    case ID_GetAccounts: {
        // A list asked for before the user's last change was answered, or while one is out,
        // may show the accounts as they were before it: the next one is asked for soon.
        const bool current = m_nChangesOut == 0 && GetCurrentContext().toInt() == m_nChangesAnswered;
        if (!current) {
            qCDebug(lcAddressList) << "account list older than a change, not applied";
        } else if (error.isEmpty() && result.type() == QVariant::Map) {
            // A failed request says nothing about the accounts: keep what is shown.
            const QVariantList wallets = result.toMap().value(QStringLiteral("wallets")).toList();
            applyAccountList(wallets);
            emit updateWalletInfo(wallets);
        } else {
            qCInfo(lcAddressList) << "account list refused:" << error;
        }
        // Woken even when the list is not applied, so the next request comes after the pause and
        // not after the reply time-out.
        if (m_lpThread)
            m_lpThread->Wakeup();
        break;
    }
    case ID_NewAccount:
        if (!error.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, tr("新建地址失败"), error, QMessageBox::NoButton, this);
            box.addButton(tr("ok"), QMessageBox::AcceptRole);
            WalletMessageBox::exec(box);
        }
        break;
    default:
        break;
    }
}

bool AddressListUI::selectedRow(QString* label, QString* address, int* sourceRow) const
{
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    if (!selection)
        return false;
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return false;
    // Selection is single, so the first selected row is the one chosen; sourceRow is mapped
    // through the proxy to the model's own row.
    const QModelIndex index = rows.first();
    if (label)
        *label = index.data(AddressTableModel::LabelRole).toString();
    if (address)
        *address = index.data(AddressTableModel::AddressRole).toString();
    if (sourceRow)
        *sourceRow = m_proxyModel->mapToSource(index).row();
    return true;
}

void AddressListUI::fileFailed(const QString& text)
{
    WalletMessageBox::critical(this, tr("错误"), text);
}

void AddressListUI::on_deleteButton_clicked()
{
    QString label;
    QString address;
    if (!selectedRow(&label, &address))
        return;
    if (m_tabs != AddrTabMine) {
        // On the friends tab the file is changed first, and the model only after the file write
        // succeeds.
        if (!m_friendsFile->RemoveData(label, address)) {
            // The row stays, as it stays in the file.
            fileFailed(m_friendsFile->lastError());
            return;
        }
        m_model->updateEntry(AddressTableEntry(1, label, address), ChangeDeleted);
        addressLabels.remove(address);
        return;
    }
    // Returns false while a hide is already out, so a second press does nothing.
    if (!m_hideRequest->begin(ID_SetLabl))
        return;
    const QString hidden = HiddenAccountLabel(label, QDateTime::currentDateTime());
    // The context is set only for this send and cleared after it, so no other request carries the
    // hide context.
    SetRequestContext(kHideContext);
    PostJsonMessage(ID_SetLabl,
                    QJsonDocument(QJsonObject{{QStringLiteral("addr"), address}, {QStringLiteral("label"), hidden}})
                        .toJson(QJsonDocument::Compact)
                        .constData());
    SetRequestContext(QVariant());
    // The row is removed at once, without waiting for the reply. If the node refuses the hide, the
    // account comes back with the next list.
    m_model->updateEntry(AddressTableEntry(0, label, address), ChangeDeleted);
    addressLabels.remove(address);
}

void AddressListUI::onSetMiningAction()
{
    QString label;
    QString address;
    if (!selectedRow(&label, &address))
        return;
    // Accounts labelled airdropaddr are refused here, before anything is sent.
    if (!CanBeMiningAddress(label)) {
        WalletMessageBox::warning(this, tr("提示"), tr("airdropaddr 地址不能设置为挖矿地址!"));
        return;
    }
    // The helper is parented to the list and deletes itself after it reports the SetLabl reply.
    auto* request = new MiningAddressRequest(this);
    request->send(address);
}

void AddressListUI::on_copyToClipboard_clicked()
{
    QString label;
    if (!selectedRow(&label, nullptr))
        return;
    // On the own tab, addresses whose label starts with "node award" are not copied.
    if (m_tabs == AddrTabMine && IsNodeAwardLabel(label)) {
        WalletMessageBox::warning(this, tr("提示"), tr("空投地址不可用于转账、挖矿等操作!"));
        return;
    }
    GUIUtil::copyEntryData(ui->tableView, 0, AddressTableModel::AddressRole);
}

void AddressListUI::onCopyLabelAction()
{
    GUIUtil::copyEntryData(ui->tableView, 0, AddressTableModel::LabelRole);
}

EditAddressDialog* AddressListUI::newEditor(bool edit)
{
    const bool friends = m_tabs == AddrTabFriends;
    auto* dlg =
        new EditAddressDialog(friends ? (edit ? EditAddressDialog::EditSending : EditAddressDialog::NewSending)
                                      : (edit ? EditAddressDialog::EditReceiving : EditAddressDialog::NewReceiving),
                              this);
    dlg->setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
    dlg->setModel(m_model);
    if (!friends) {
        // An own editor's request counts as a change, so account lists sent before it is answered
        // are not applied.
        noteChange(dlg->request());
        if (edit)
            connect(dlg, &EditAddressDialog::ownAccountSaved, this,
                    [this](const QString& address, const QString& label) { addressLabels[address] = label; });
    }
    return dlg;
}

void AddressListUI::on_addButton_clicked()
{
    EditAddressDialog* dlg = newEditor(false);
    // The guard dismisses the editor on every way out of this method; QPointer keeps it from
    // touching an editor that was deleted during exec.
    const auto release = qScopeGuard([dlg = QPointer<EditAddressDialog>(dlg)] {
        if (dlg)
            dlg->dismiss();
    });
    // On the own tab nothing more is done here after the dialog closes.
    if (dlg->exec() != QDialog::Accepted || m_tabs != AddrTabFriends)
        return;
    const QString label = dlg->getlabel();
    const QString address = dlg->getAddress();
    if (!m_friendsFile->AddNewData(label, address)) {
        // Keep the list as the file is.
        m_model->updateEntry(AddressTableEntry(1, label, address), ChangeDeleted);
        fileFailed(m_friendsFile->lastError());
        return;
    }
    addressLabels[address] = label;
}

void AddressListUI::onEditAction()
{
    QString oldLabel;
    QString oldAddress;
    int sourceRow = -1;
    if (!selectedRow(&oldLabel, &oldAddress, &sourceRow))
        return;
    EditAddressDialog* dlg = newEditor(true);
    const auto release = qScopeGuard([dlg = QPointer<EditAddressDialog>(dlg)] {
        if (dlg)
            dlg->dismiss();
    });
    dlg->loadRow(sourceRow, oldLabel, oldAddress);
    // An own account's label comes with the node's reply (ownAccountSaved).
    if (dlg->exec() != QDialog::Accepted || m_tabs != AddrTabFriends)
        return;
    const QString newLabel = dlg->getlabel();
    const QString newAddress = dlg->getAddress();
    if (!m_friendsFile->UpDataXml(oldLabel, oldAddress, newLabel, newAddress)) {
        // The error text is read before the list is rebuilt from the file, and the rebuild undoes
        // whatever the dialog did to the model.
        const QString why = m_friendsFile->lastError();
        UpdateAddrList();
        fileFailed(why);
        return;
    }
    // When the address changes, the old key is dropped so the map does not keep both.
    if (newAddress != oldAddress)
        addressLabels.remove(oldAddress);
    addressLabels[newAddress] = newLabel;
}

void AddressListUI::on_outputButton_clicked()
{
    const QString filename = GUIUtil::getSaveFileName(this, tr("Export Address Book Data"), QString(),
                                                      tr("Comma separated file (*.csv)"), nullptr);
    if (filename.isNull() || filename.isEmpty())
        return;
    CSVModelWriter writer(filename);
    writer.setModel(m_model);
    writer.addColumn(tr("标签"), 1, AddressTableModel::LabelRole);
    writer.addColumn(tr("地址"), 1, AddressTableModel::AddressRole);
    // Balance columns are exported only for own accounts; friends' rows carry no amounts.
    if (m_tabs == AddrTabMine) {
        const QString symbol = CStyleConfig::GetInstance()->m_strCoinSymbol;
        writer.addColumn(tr("可用金额 (单位：%1)").arg(symbol), 1, AddressTableModel::BalanceRole);
        writer.addColumn(tr("冻结金额 (单位：%1)").arg(symbol), 1, AddressTableModel::FrozenRole);
    }
    if (!writer.write())
        WalletMessageBox::critical(this, tr("Error exporting"), tr("Could not write to file %1.").arg(filename),
                                   QMessageBox::Abort, QMessageBox::Abort);
}

void AddressListUI::contextualMenu(const QPoint& point)
{
    const QModelIndex index = ui->tableView->indexAt(point);
    // The menu opens only over a row, and it acts on the selection the click made.
    if (index.isValid())
        m_contextMenu->exec(QCursor::pos());
}
