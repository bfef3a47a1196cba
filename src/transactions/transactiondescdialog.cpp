/*
 * Shows one transaction row as an HTML summary in a read-only text pane. The constructor builds
 * the form in code and fills the pane once from getHtmlText. getHtmlText reads each needed role
 * from the index, marks contract addresses, appends own or friend labels and chooses the amount
 * lines by transaction type. The pane has no context menu, and the close button only closes the
 * dialog.
 */
#include "transactiondescdialog.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "mainwindow/addressui.h"
#include "transactionrules.h"
#include "transactionslistmodel.h"
#include "widgets/guiutil.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

// The dialog's form, built in code.
struct Ui_TransactionDescDialog
{
    QVBoxLayout* verticalLayout = nullptr;
    QTextEdit* detailText = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* CloseBtn = nullptr;

    void setupUi(QDialog* dialog);
};

// The text pane sits above a row in which an expanding spacer pushes the close button to the
// right.
void Ui_TransactionDescDialog::setupUi(QDialog* dialog)
{
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    detailText = new QTextEdit(dialog);
    detailText->setObjectName(QStringLiteral("detailText"));
    verticalLayout->addWidget(detailText);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    CloseBtn = new QPushButton(dialog);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    horizontalLayout->addWidget(CloseBtn);
    verticalLayout->addLayout(horizontalLayout);
}

TransactionDescDialog::TransactionDescDialog(const QModelIndex& index, QWidget* parent)
    : JsonConnectorDialog(parent), ui(new Ui_TransactionDescDialog)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TransactionDescDialog"));
    resize(691, 298);
    setMinimumSize(620, 280);
    ui->setupUi(this);
    ui->detailText->setReadOnly(true);
    setWindowTitle(tr("Transaction details"));
    ui->detailText->setToolTip(tr("This pane shows a detailed description of the transaction"));
    ui->CloseBtn->setText(tr("关闭"));
    // Connects on_CloseBtn_clicked to CloseBtn through its object name, so that name must stay
    // "CloseBtn".
    QMetaObject::connectSlotsByName(this);
    // The HTML is built once, so later changes to the model do not reach a dialog that is already
    // open.
    ui->detailText->setHtml(getHtmlText(index));
    ui->detailText->setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
}

TransactionDescDialog::~TransactionDescDialog()
{
    delete ui;
}

void TransactionDescDialog::contractAddr(QString& address)
{
    // Checks for an exact match in the configured contract list; any other address is left
    // unchanged.
    if (CStyleConfig::GetInstance()->ContractAddresses().contains(address))
        address = tr("(contract)") + address;
}

QString TransactionDescDialog::getLabelName(const QString& address)
{
    // An own label takes precedence over a friend label; an address with neither gives an empty
    // suffix.
    return TxLabelSuffix(address, MyAddressLabels(), FriendAddressLabels());
}

namespace {

QString line(const QString& label, const QString& value)
{
    // Only the value is escaped; the label is one of the dialog's own translated texts.
    return QStringLiteral("<b>") + label + QStringLiteral(":</b> ") + GUIUtil::HtmlEscape(value) +
           QStringLiteral("<br>");
}

} // namespace

QString TransactionDescDialog::getHtmlText(const QModelIndex& index)
{
    QString from = index.data(TransactionsListModel::FromAddressRole).toString();
    contractAddr(from);
    QString to = index.data(TransactionsListModel::ToAddressRole).toString();
    contractAddr(to);
    const QString hash = index.data(TransactionsListModel::TxHashRole).toString();
    const QString date = index.data(TransactionsListModel::DateRole).toString();
    const QString amount = index.data(TransactionsListModel::AmountRole).toString();
    const int type = index.data(TransactionsListModel::TypeRole).toInt();
    const QString fee = index.data(TransactionsListModel::FeeRole).toString();
    const QString execer = index.data(TransactionsListModel::ExecerRole).toString();
    const QString action = index.data(TransactionsListModel::ActionNameRole).toString();
    const QString note = index.data(TransactionsListModel::NoteRole).toString();
    const QString errorLog = index.data(TransactionsListModel::ErrorLogRole).toString();

    QString html;
    html.reserve(4000);
    html += QStringLiteral("<html><font face='verdana, arial, helvetica, sans-serif'>");
    html += line(tr("日期"), date);
    // A mined transaction has no sender, so its source line names mining instead of an address.
    if (type == TxMined)
        html += line(tr("来源"), tr("挖矿生成"));
    else
        html += line(tr("来自"), from + getLabelName(from));
    html += line(tr("发送"), to + getLabelName(to));

    switch (type) {
    // Income types show the amount both as income and as net; only a received withdraw also lists
    // its fee.
    case TxMined:
    case TxReceived:
    case TxMiningWithdraw:
        html += line(tr("收入"), amount);
        if (type == TxReceived && action == QLatin1String("withdraw"))
            html += line(tr("交易费"), fee);
        html += line(tr("净额"), amount);
        break;
    // A failed or self transfer moves no funds out, so only the fee counts toward the net.
    case TxFailed:
    case TxToSelf:
        html += line(tr("交易费"), fee);
        html += line(tr("净额"), fee);
        break;
    default:
        html += line(tr("支出"), amount);
        html += line(tr("交易费"), fee);
        // The net is amount plus fee: "- 1.5000 X" and "- 0.0010 X" give "- 1.5010 X"; if either
        // text does not split into three space-separated parts, the amount text is shown as it is.
        html += line(tr("净额"), TxNetAmountText(amount, fee, CStyleConfig::GetInstance()->m_strCoinSymbol));
        break;
    }

    if (!note.isEmpty())
        html += line(tr("备注"), note);
    html += line(tr("执行器"), execer);
    html += line(tr("调用函数"), action);
    // The error line appears only for failed transactions, and shows the raw log when
    // ErrorCodeText has no text for it.
    if (!errorLog.isEmpty() && type == TxFailed) {
        const QString text = ErrorCodeText(errorLog);
        html += line(tr("错误信息"), text.isEmpty() ? errorLog : text);
    }
    html += line(tr("交易哈希"), hash);
    html += QStringLiteral("</font></html>");
    return html;
}

// The dialog sends nothing, so any reply is ignored.
void TransactionDescDialog::requestFinished(const QVariant&, const QString&) {}

void TransactionDescDialog::on_CloseBtn_clicked()
{
    close();
}
