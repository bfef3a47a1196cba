#include "offlineminingdialog.h"
#include "ui_offlineminingdialog.h"

#include "addressbook/addresslistui.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "offlineminingrules.h"
#include "widgets/guiutil.h"

#include <QDoubleValidator>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcOfflineMining, "korvane.offlinemining", QtInfoMsg)

OfflineMiningDialog::OfflineMiningDialog(QWidget* parent, const PlatformStyle* platformStyle)
    : JsonConnectorDialog(parent), ui(new Ui_OfflineMiningDialog), m_platformStyle(platformStyle)
{
    ui->setupUi(this);
    setWindowTitle(tr("离线挖矿授权"));
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    QPushButton* okButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton* cancelButton = ui->buttonBox->button(QDialogButtonBox::Cancel);
    m_saveButton = ui->buttonBox->button(QDialogButtonBox::Save);
    okButton->setText(tr("生成"));
    cancelButton->setText(tr("关闭"));
    m_saveButton->setText(tr("保存"));

    auto* validator = new QDoubleValidator(0, kOfflineMiningMaxCoins, 4, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The amount is read with the C locale's decimal point, whatever the system locale.
    validator->setLocale(QLocale::c());
    ui->AmountEdit->setValidator(validator);

    connect(m_saveButton, &QPushButton::clicked, this, &OfflineMiningDialog::SaveTxhex);
    connect(okButton, &QPushButton::clicked, this, &OfflineMiningDialog::CreateTxhex);

    // The form keeps its place above the results: the dialog opens with room below it for the
    // result rows and two lines of error (a long error wraps rather than widening the dialog),
    // measured in a text of the wallet's language, whose font may be taller; and Save keeps its
    // slot among the buttons. Showing either takes room that is already there and moves nothing.
    ui->Errorlabel->setText(tr("输入项不能为空!") + QLatin1Char('\n') + tr("输入项不能为空!"));
    ensurePolished();
    const int roomy = minimumSizeHint().height();
    QSizePolicy savePolicy = m_saveButton->sizePolicy();
    savePolicy.setRetainSizeWhenHidden(true);
    m_saveButton->setSizePolicy(savePolicy);
    m_saveButton->hide();
    ui->ErrorVerticalWidget->hide();
    ui->ResultVerticalWidget->hide();
    resize(width(), qMax(height(), roomy));
}

OfflineMiningDialog::~OfflineMiningDialog()
{
    delete ui;
}

void OfflineMiningDialog::showError(const QString& text)
{
    ui->Errorlabel->setText(text);
    ui->ErrorVerticalWidget->show();
}

void OfflineMiningDialog::CreateTxhex()
{
    const QString origin = ui->originAddrEdit->text();
    const QString bind = ui->bindAddrEdit->text();
    const QString amount = ui->AmountEdit->text();
    const QString refusal = OfflineMiningInputError(origin, bind, amount, CStyleConfig::GetInstance()->m_strAppName);
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }

    // A new run: nothing of an earlier one may be shown, saved or mixed into this one.
    ++m_nRun;
    SetRequestContext(m_nRun);
    m_strOrigin = origin;
    m_strBind = bind;
    m_nAmount = *OfflineMiningAmount(amount); // OfflineMiningInputError refused a missing one
    m_strBindTx.clear();
    m_strTransTx.clear();
    m_bBindSigned = false;
    m_bTransSigned = false;
    ui->txhexBindEdit->clear();
    ui->txhexTransEdit->clear();
    ui->ResultVerticalWidget->hide();
    updateSaveButton();
    PostMsgCreateBindMiner();
}

void OfflineMiningDialog::PostMsgCreateBindMiner()
{
    PostJsonMessage(ID_CreateBindMiner, QJsonArray{CreateBindMinerParams(m_strBind, m_strOrigin)});
}

void OfflineMiningDialog::PostMsgCreateRawTransaction()
{
    PostJsonMessage(ID_CreateRawTransaction,
                    QJsonArray{OfflineTransferParams(m_nAmount, CStyleConfig::GetInstance()->m_strTicketExecAddr)});
}

void OfflineMiningDialog::PostMsgSignRawTx(IdType id, const QString& txhex)
{
    PostJsonMessage(id, QJsonArray{SignOfflineTxParams(m_strOrigin, txhex)});
}

void OfflineMiningDialog::PostMsgSignRawTx()
{
    if (m_strBindTx.isEmpty() || m_strTransTx.isEmpty())
        return;
    PostMsgSignRawTx(ID_SignBindMinerTx, m_strBindTx);
    PostMsgSignRawTx(ID_SignTransferTx, m_strTransTx);
}

void OfflineMiningDialog::requestFinished(const QVariant& result, const QString& error)
{
    // Also a reply that arrived during its own run but was parsed aside until after the next began.
    if (GetCurrentContext() != QVariant(m_nRun)) {
        qCDebug(lcOfflineMining) << "Dropped a reply of an earlier run";
        return;
    }
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    ui->ErrorVerticalWidget->hide();

    switch (GetCurrentId()) {
    case ID_CreateBindMiner:
        m_strBindTx = result.toMap().value(QStringLiteral("txHex")).toString();
        if (!m_strBindTx.isEmpty())
            PostMsgCreateRawTransaction();
        break;
    case ID_CreateRawTransaction:
        m_strTransTx = result.toString();
        if (!m_strTransTx.isEmpty())
            PostMsgSignRawTx();
        break;
    case ID_SignBindMinerTx:
        m_bBindSigned = !result.toString().isEmpty();
        if (m_bBindSigned)
            ui->ResultVerticalWidget->show();
        GUIUtil::setTextFromStart(ui->txhexBindEdit, result.toString());
        updateSaveButton();
        break;
    case ID_SignTransferTx:
        m_bTransSigned = !result.toString().isEmpty();
        if (m_bTransSigned)
            ui->ResultVerticalWidget->show();
        GUIUtil::setTextFromStart(ui->txhexTransEdit, result.toString());
        updateSaveButton();
        break;
    default:
        break;
    }
}

void OfflineMiningDialog::updateSaveButton()
{
    m_saveButton->setVisible(m_bBindSigned && m_bTransSigned);
}

void OfflineMiningDialog::on_BindCopyButton_clicked()
{
    GUIUtil::setClipboard(ui->txhexBindEdit->text());
}

void OfflineMiningDialog::on_TransCopyButton_clicked()
{
    GUIUtil::setClipboard(ui->txhexTransEdit->text());
}

void OfflineMiningDialog::on_toolButton_clicked()
{
    AddressListUI picker(AddrModeSelect, AddrTabMine, this, m_platformStyle);
    if (picker.exec() == QDialog::Accepted)
        GUIUtil::setTextFromStart(ui->originAddrEdit, picker.returnAddress);
}

void OfflineMiningDialog::SaveTxhex()
{
    const QString fileName = GUIUtil::getSaveFileName(this, tr("保存授权交易和转账交易信息"), QString(),
                                                      tr("Config Files (*.txt)"), nullptr);
    if (fileName.isEmpty())
        return;

    QSaveFile file(fileName);
    const QByteArray content = OfflineMiningFileContent(ui->txhexBindEdit->text(), ui->txhexTransEdit->text());
    // Flushed before the commit, which would not notice bytes that cannot be written out.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush() || !file.commit()) {
        qCWarning(lcOfflineMining).noquote() << "Cannot save" << fileName << ":" << file.errorString();
        QMessageBox box(QMessageBox::Warning, tr("提示"), tr("无法保存文件 %1：%2").arg(fileName, file.errorString()),
                        QMessageBox::Ok, this);
        box.button(QMessageBox::Ok)->setText(tr("确定"));
        box.setDefaultButton(QMessageBox::Ok);
        WalletMessageBox::exec(box);
    }
}
