/*
 * A dialog that creates or edits one row of an address list, in four modes: a new or edited own
 * account, where only the label is shown, or friend, with label and address. Friends' rows are
 * written straight into the AddressTableModel, while own accounts go to the node as a JSON request
 * (ID_NewAccount or ID_SetLabl) tracked by a PendingRequest, and their row changes only when
 * requestFinished handles the reply. setModel must come before loadRow and accept, and it maps the
 * label and address widgets to the model through a manually submitted QDataWidgetMapper. While a
 * request is out the OK button and label are locked, closing waits for the reply until the request
 * is overdue, and dismiss puts off deleting the dialog until the request ends.
 */
#include "editaddressdialog.h"
#include "ui_editaddressdialog.h"

#include "addresstablemodel.h"
#include "connector/pendingrequest.h"
#include "functionui/base58.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "friendsaddrlistxml.h"
#include "widgets/guiutil.h"

#include <QDataWidgetMapper>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcAddressEditor, "korvane.addresseditor", QtInfoMsg)

bool IsAcceptableOwnLabel(const QString& label)
{
    return !IsHiddenLabel(label);
}

EditAddressDialog::EditAddressDialog(EditAddressDialogMode mode, QWidget* parent)
    : JsonConnectorDialog(parent), ui(new Ui_EditAddressDialog), mapper(nullptr), mode(mode),
      m_request(new PendingRequest(this))
{
    ui->setupUi(this);
    ui->statusLabel->hide();
    GUIUtil::setupAddressWidget(ui->addressEdit, this);

    switch (mode) {
    case NewReceiving:
        setWindowTitle(tr("New receiving address"));
        // The node chooses an own account's address, so no address field is shown.
        ui->addressEdit->hide();
        ui->addrLabel->hide();
        break;
    case NewSending:
        setWindowTitle(tr("New sending address"));
        break;
    case EditReceiving:
        setWindowTitle(tr("Edit receiving address"));
        ui->addressEdit->hide();
        ui->addrLabel->hide();
        break;
    case EditSending:
        setWindowTitle(tr("Edit sending address"));
        break;
    }

    mapper = new QDataWidgetMapper(this);
    // Widgets write to the model only when saveCurrentRow calls submit, never on each keystroke.
    mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    connect(m_request, &PendingRequest::outChanged, this, &EditAddressDialog::requestOutChanged);
    connect(m_request, &PendingRequest::overdue, this, [this] { showStatus(PendingRequest::overdueText()); });
}

EditAddressDialog::~EditAddressDialog()
{
    delete ui;
}

void EditAddressDialog::setModel(AddressTableModel* model)
{
    this->model = model;
    if (!model)
        return;
    mapper->setModel(model);
    // Resets the model's field counter so the next submit starts with the label.
    model->nextEditField = 0;
    // The role numbers serve as mapper sections, which the model's index accepts as columns; the
    // model answers no edit-role reads, so loadRow fills the widgets itself.
    mapper->addMapping(ui->labelEdit, AddressTableModel::LabelRole);
    mapper->addMapping(ui->addressEdit, AddressTableModel::AddressRole);
}

void EditAddressDialog::loadRow(int row, QString label, QString address)
{
    // Setting the index refills the mapped widgets from the model, which leaves them blank, so the
    // texts must be set after it.
    mapper->setCurrentIndex(row);
    ui->labelEdit->setText(label);
    GUIUtil::setTextFromStart(ui->addressEdit, address);
}

bool EditAddressDialog::requestPending() const
{
    return m_request->isOut();
}

void EditAddressDialog::dismiss()
{
    // With no request out the dialog goes now; otherwise once the request's state next changes, so
    // its reply still reaches requestFinished.
    if (!m_request->isOut()) {
        delete this;
        return;
    }
    connect(m_request, &PendingRequest::outChanged, this, &QObject::deleteLater);
}

void EditAddressDialog::showStatus(const QString& text)
{
    ui->statusLabel->setText(text);
    ui->statusLabel->setVisible(!text.isEmpty());
}

void EditAddressDialog::requestOutChanged(bool out)
{
    // What was sent stays on view, and cannot be sent again, until the node has answered.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!out);
    ui->labelEdit->setReadOnly(out);
    showStatus(out ? tr("正在等待节点回复...") : QString());
}

QWidget* EditAddressDialog::teller()
{
    // Messages go on the dialog while it shows, and otherwise on its parent, so a reply that comes
    // after the dialog was left still has a window to show on.
    return isVisible() || !parentWidget() ? this : parentWidget();
}

void EditAddressDialog::showInvalidAddress(const QString& address)
{
    WalletMessageBox::warning(
        this, windowTitle(),
        tr("输入的地址\"%1\"不是有效的%2地址。").arg(address, CStyleConfig::GetInstance()->m_strAppName));
}

bool EditAddressDialog::saveCurrentRow()
{
    if (!model)
        return false;

    switch (mode) {
    case NewReceiving: {
        const QString label = ui->labelEdit->text();
        if (!IsAcceptableOwnLabel(label)) {
            WalletMessageBox::warning(this, windowTitle(), tr("标签不能包含\"Deleted\"：这样的账户会被隐藏。"));
            return false;
        }
        if (m_request->begin(ID_NewAccount))
            PostJsonMessage(
                ID_NewAccount,
                QJsonDocument(QJsonObject{{QStringLiteral("label"), label}}).toJson(QJsonDocument::Compact));
        // The address stays empty until a reply sets it, so the dialog normally stays open here
        // and requestFinished accepts it.
        return !m_strAddress.isEmpty();
    }
    case NewSending: {
        const QString address = ui->addressEdit->text();
        const QString label = NormalizedFriendLabel(ui->labelEdit->text());
        if (!IsAddrValid(address.toUtf8().constData())) {
            showInvalidAddress(address);
            return false;
        }
        // The model holds one row per address, so an address already listed is refused.
        if (model->rowOfAddress(address) >= 0) {
            WalletMessageBox::warning(this, windowTitle(), tr("地址 %1 已在地址簿中。").arg(address));
            return false;
        }
        m_strAddress = address;
        m_strLabel = label;
        // A friend's row is inserted at once; no node is involved.
        model->updateEntry(AddressTableEntry(1, label, address), ChangeNew);
        m_bSaved = true;
        return true;
    }
    case EditReceiving:
    case EditSending: {
        // An edit already out is not sent again.
        if (mode == EditReceiving && m_request->isOut())
            return false;
        if (mode == EditReceiving && !IsAcceptableOwnLabel(ui->labelEdit->text())) {
            WalletMessageBox::warning(this, windowTitle(), tr("标签不能包含\"Deleted\"：这样的账户会被隐藏。"));
            return false;
        }
        if (mode == EditSending) {
            ui->labelEdit->setText(NormalizedFriendLabel(ui->labelEdit->text()));
            // Another friend's address: refused before anything in the row changes.
            const int holder = model->rowOfAddress(ui->addressEdit->text());
            if (holder >= 0 && holder != mapper->currentIndex()) {
                WalletMessageBox::warning(this, windowTitle(),
                                          tr("地址 %1 已在地址簿中。").arg(ui->addressEdit->text()));
                return false;
            }
        }
        // Submitting runs the model's setData for the label, then the address; a friend's row
        // changes there, an own account's row does not.
        if (mapper->submit()) {
            m_strLabel = ui->labelEdit->text();
            // An address the model found invalid is cleared, so the save fails and accept shows
            // the warning.
            m_strAddress = model->editStatus == EditInvalidAddress ? QString() : ui->addressEdit->text();
            if (mode == EditReceiving) {
                m_request->begin(ID_SetLabl);
                PostJsonMessage(ID_SetLabl, QJsonDocument(QJsonObject{{QStringLiteral("addr"), m_strAddress},
                                                                      {QStringLiteral("label"), m_strLabel}})
                                                .toJson(QJsonDocument::Compact));
                // Cleared so the save counts as not done and the dialog waits for the node's
                // reply.
                m_strAddress.clear();
            }
        }
        model->nextEditField = 0;
        m_bSaved = !m_strAddress.isEmpty();
        return m_bSaved;
    }
    }
    return !m_strAddress.isEmpty();
}

void EditAddressDialog::accept()
{
    // Once saved, further OK presses do nothing.
    if (!model || m_bSaved)
        return;
    if (saveCurrentRow()) {
        QDialog::accept();
        return;
    }
    if (model->editStatus == EditInvalidAddress)
        showInvalidAddress(ui->addressEdit->text());
}

void EditAddressDialog::PostJsonData(const QByteArray& data)
{
    PostJsonDataNoticingLoss(this, data, &EditAddressDialog::requestLost);
}

void EditAddressDialog::done(int result)
{
    // The node may do what was asked however the dialog closes: until the give-up time has passed
    // the dialog closes only with the reply.
    if (m_request->isOut() && !m_request->isOverdue()) {
        // The close is only noted: a refused reply, an unmatched reply or a lost request then
        // rejects the dialog, and a successful reply accepts it.
        m_bCloseWhenAnswered = true;
        showStatus(tr("正在等待节点回复，回复到达后窗口会关闭..."));
        return;
    }
    JsonConnectorDialog::done(result);
}

void EditAddressDialog::requestLost(int id)
{
    qCInfo(lcAddressEditor) << "No answer from the node to request" << id;
    m_request->end();
    showStatus(tr("节点没有应答。"));
    if (m_bCloseWhenAnswered)
        reject();
}

void EditAddressDialog::requestFinished(const QVariant& result, const QString& error)
{
    // The dialog sends one request at a time: whatever comes back ends the wait for it, also a
    // reply that cannot be told apart as an answer.
    m_request->end();
    const int id = GetCurrentId();
    if (id != ID_NewAccount && id != ID_SetLabl) {
        qCInfo(lcAddressEditor) << "The node's reply answers no request of this dialog";
        if (m_bCloseWhenAnswered)
            reject();
        return;
    }
    const QVariantMap map = result.toMap();
    const QVariantMap acc = map.value(QStringLiteral("acc")).toMap();
    // Success needs both the address inside the reply's "acc" object and the top-level label;
    // anything else is shown as the node's error.
    m_strAddress = acc.value(QStringLiteral("addr")).toString();
    const QString label = map.value(QStringLiteral("label")).toString();
    if (!m_strAddress.isEmpty() && !label.isEmpty()) {
        m_strLabel = label;
        if (model) {
            if (id == ID_NewAccount)
                model->updateEntry(AddressTableEntry(0, label, m_strAddress), ChangeNew);
            else
                model->updateEntry(AddressTableEntry(0, label, m_strAddress, 0,
                                                     Getbalance(acc.value(QStringLiteral("balance"))),
                                                     Getbalance(acc.value(QStringLiteral("frozen")))),
                                   ChangeUpdated);
        }
        m_bSaved = true;
        // Lets the list follow the account just saved.
        emit ownAccountSaved(m_strAddress, label);
        // The base class's accept is called because this class's accept would try to save again.
        QDialog::accept();
        return;
    }
    qCInfo(lcAddressEditor) << "The node refused the address request:" << error;
    m_strAddress.clear();
    WalletMessageBox::critical(teller(), windowTitle(), error);
    if (m_bCloseWhenAnswered)
        reject();
}

void EditAddressDialog::setAddress(const QString& address)
{
    WalletMessageBox::warning(this, windowTitle(), address);
    m_strAddress = address;
    GUIUtil::setTextFromStart(ui->addressEdit, address);
}
