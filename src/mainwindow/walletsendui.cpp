#include "walletsendui.h"
#include "ui_walletsendui.h"

#include "functionui/base58.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "getticketbalancethread.h"
#include "addressbook/addresslistui.h"
#include "connector/pendingrequest.h"
#include "addressui.h"
#include "mainui.h"
#include "statusbarui.h"
#include "walletsendrules.h"
#include "widgets/coinunits.h"
#include "widgets/elidedlabel.h"
#include "widgets/guiutil.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

namespace {
// A node that has the transfer answers within a second; past this the user is told why Send waits.
constexpr int kSendReplyTimeoutMs = 30000;
} // namespace

WalletSendUI::WalletSendUI(QWidget* parent, const PlatformStyle* platformStyle)
    : JsonConnectorWidget(parent), ui(new Ui_WalletSendUI), m_platformStyle(platformStyle)
{
    ui->setupUi(this);
    m_strSendText = ui->sendButton->text();
    watchTransfers(kSendReplyTimeoutMs);
    initUI();
}

WalletSendUI::~WalletSendUI()
{
    delete m_lpThread;
    m_lpThread = nullptr;
    delete ui;
}

void WalletSendUI::initUI()
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    setStyleSheet(config->m_strDialogStyleSheet);
    if (config->GetStyleType() == 1) {
        setStyleSheet(QStringLiteral("QWidget {background-color:#FFFFFF;border:none;}") + config->m_strStyleSheet);
        ui->sendwidget1_3->setStyleSheet(QStringLiteral("QWidget {background-color:#F2F3F5;border-radius: 4px;}"));
    } else {
        ui->sendwidget1_3->setStyleSheet(QStringLiteral("QWidget {background-color:#2c2c2c;border-radius: 4px;}"));
    }
    // The row's style turns the amount spin box into a styled one whose step buttons shrink to an
    // arrowless glyph; they are left out of the picture (keys and wheel still step the amount).
    ui->payAmount->setStyleSheet(
        QStringLiteral("QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; border: none; }"));

    // The most that can be sent runs to 99999999.9999: on a line of its own under the amount row
    // it shows whole, caption and all, in both languages and without widening the window.
    ElidedLabel* available = ui->payAmount->takeAvailableLabel();
    available->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->layout_available->addWidget(available);

    const int base = GetBaseFontSize();
    ui->labelTotal->setStyleSheet(QStringLiteral("QLabel { font: %1pt;}").arg(base + 4));
    ui->labelBalance->setStyleSheet(QStringLiteral("QLabel { font: %1pt;}").arg(base + 2));
    ui->labelFrozen->setStyleSheet(QStringLiteral("QLabel { font: %1pt;}").arg(base + 2));
    const QString caption = QStringLiteral("QLabel { color: #808080; font: %1pt;}").arg(base);
    ui->labelTotalText->setStyleSheet(caption);
    ui->label_Balance_text->setStyleSheet(caption);
    ui->label_Frozen_text->setStyleSheet(caption);
    ui->verticalWidget0->setStyleSheet(QStringLiteral("border-radius:4px;"));
    // The total and its caption fill the 60 px row at 96 DPI; where the screen's font DPI makes
    // them taller, the row and the box around it grow by what they lack.
    {
        QFont figure;
        figure.setPointSize(base + 4);
        QFont small;
        small.setPointSize(base);
        // Measured with their texts: a Chinese caption's fallback font is taller than the default.
        ui->labelTotal->setFont(figure);
        ui->labelTotalText->setFont(small);
        const QMargins margins = ui->Widget0_1->layout()->contentsMargins();
        const int need = margins.top() + ui->labelTotal->sizeHint().height() + ui->Widget0_1->layout()->spacing() +
                         ui->labelTotalText->sizeHint().height() + margins.bottom();
        const int extra = qMax(0, need - ui->Widget0_1->minimumHeight());
        if (extra > 0) {
            ui->Widget0_1->setFixedHeight(ui->Widget0_1->minimumHeight() + extra);
            ui->verticalWidget0->setMinimumHeight(ui->verticalWidget0->minimumHeight() + extra);
            ui->verticalWidget0->setMaximumHeight(ui->verticalWidget0->maximumHeight() + extra);
        }
    }
    ui->verticalWidget1->setStyleSheet(QStringLiteral("border-radius:4px;"));
    // The available amount's line under the amount row takes more than the rows' 160 px leave,
    // and more where the font DPI makes texts taller: the rows and the box around them grow by
    // what they lack, or the rows would be laid over one another.
    {
        ui->verticalWidget1->ensurePolished();
        const int extra = qMax(0, ui->Widget1_1_0->layout()->sizeHint().height() - ui->Widget1_1_0->minimumHeight());
        ui->verticalWidget1->setFixedHeight(ui->verticalWidget1->minimumHeight() + extra);
    }

    const QString noteHint = tr("输入发送交易的备注信息");
    ui->addAsLabel->setPlaceholderText(noteHint);
    ui->addAsLabel->setToolTip(noteHint);
    const QString payToHint = tr("输入%1地址(例如：1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG)").arg(config->m_strAppName);
    ui->payTo->setElidedPlaceholderText(payToHint);
    ui->payTo->setToolTip(payToHint);

    GUIUtil::setupAddressWidget(ui->payTo, this);
    ui->fromAddr->setEnabled(false);
    ui->labelWalletStatus->setText(QLatin1String("(") + tr("out of sync") + QLatin1String(")"));
    ui->labelWalletStatus->show();
    ui->addAsLabel->setMaxLength(2000);
    ui->StakeWidget->hide();
    ui->UnconfirmedWidget->hide();
    UpDataUnitNameMinFee();
    ui->addAsLabel->setContextMenuPolicy(Qt::DefaultContextMenu);
    ui->payTo->setContextMenuPolicy(Qt::DefaultContextMenu);
    ui->labelErrorTime->hide();
    clear();

    m_lpThread = new GetTicketBalanceThread;
    connect(this, &WalletSendUI::SendGetTicketBalanceCmd, m_lpThread, &GetTicketBalanceThread::SetTicketBalanceCmd);
    connect(m_lpThread, &GetTicketBalanceThread::PostMsgGetTicketBalance, this,
            &WalletSendUI::DealPostMsgGetTicketBalance);
    m_lpThread->start(QThread::InheritPriority);
}

void WalletSendUI::UpDataUnitNameMinFee()
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    const QString& symbol = config->m_strCoinSymbol;
    ui->labelTotalText->setText(tr("总额 (%1)").arg(symbol));
    ui->label_Balance_text->setText(tr("可用余额 (%1)").arg(symbol));
    ui->label_Frozen_text->setText(tr("挖矿冻结金额 (%1)").arg(symbol));
    ui->label_Stake_text->setText(tr("挖矿确认 (%1)").arg(symbol));
    ui->label_fee_text->setText(tr("手续费仅 %1 ").arg(config->m_dProperFee, 0, 'g') + symbol);
}

void WalletSendUI::showOutOfSyncWarning(bool bOutOfSync)
{
    ui->labelWalletStatus->setVisible(bOutOfSync);
}

void WalletSendUI::SetTimeStatus(int n)
{
    ui->labelErrorTime->setText(tr("时间误差: %1 秒").arg(QString::number(n)));
    ui->labelErrorTime->setVisible(n != 0);
}

void WalletSendUI::SetUpProperty(double dBalance, double dFrozen)
{
    ui->labelBalance->setText(QString::number(dBalance, 'f', 4));
    ui->labelFrozen->setText(QString::number(dFrozen, 'f', 4));
    ui->labelTotal->setText(QString::number(dBalance + dFrozen, 'f', 4));
}

void WalletSendUI::SetMaxPropertyAddr(QString strAddr, double dBalance)
{
    GUIUtil::setTextFromStart(ui->fromAddr, strAddr);
    ui->payAmount->setAmountRange(dBalance);
}

void WalletSendUI::clear()
{
    ui->payTo->clear();
    ui->addAsLabel->clear();
    ui->payAmount->clear();
    ui->payTo->setFocus();
}

bool WalletSendUI::isClear() const
{
    return ui->payTo->text().isEmpty();
}

void WalletSendUI::on_clearButton_clicked()
{
    clear();
}

bool WalletSendUI::validate()
{
    bool ok = false;
    if (ui->payAmount->validate()) {
        ok = true;
        // Above what From can send (nothing while From is empty): the field keeps the amount.
        const qint64 amount = ui->payAmount->value();
        if (amount <= 0 || amount > ui->payAmount->maximum()) {
            ui->payAmount->setValid(false);
            ok = false;
        }
    }
    if (!ui->payTo->hasAcceptableInput() || !IsAddrValid(ui->payTo->text().toUtf8().constData())) {
        ui->payTo->setValid(false);
        ok = false;
    }
    if (ui->payTo->text().isEmpty()) {
        ui->payTo->setValid(false);
        ok = false;
    }
    return ok;
}

void WalletSendUI::showNote(const QString& text)
{
    QMessageBox box(QMessageBox::Information, tr("提示"), text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.setDefaultButton(QMessageBox::Ok);
    WalletMessageBox::exec(box);
}

void WalletSendUI::on_sendButton_clicked()
{
    // Send is disabled while a transfer is out; this keeps a second one from any other way in.
    if (m_lpTransfer->isOut())
        return;
    if (g_lpMainUI && g_lpMainUI->statusBarUI() && !g_lpMainUI->statusBarUI()->inSync()) {
        showNote(tr("钱包未同步成功，请稍等！"));
        return;
    }
    if (!validate())
        return;

    const QString address = ui->payTo->text();
    const qint64 amount = ui->payAmount->value();
    QString label;
    emit friendLabelRequested(address, &label);

    // The label is the user's own text: escaped, so it cannot hide or fake what is confirmed.
    const QStringList recipients{tr("<b>%1 %2</b> to %3 (%4)")
                                     .arg(CoinUnits::format(0, amount, false),
                                          CStyleConfig::GetInstance()->m_strCoinSymbol.toHtmlEscaped(),
                                          label.toHtmlEscaped(), address.toHtmlEscaped())};
    QMessageBox question(QMessageBox::Question, tr("Confirm send coins"),
                         tr("Are you sure you want to send %1?").arg(recipients.join(tr(" and "))),
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    question.setTextFormat(Qt::RichText);
    question.button(QMessageBox::Ok)->setText(tr("确定"));
    question.button(QMessageBox::Cancel)->setText(tr("取消"));
    question.setDefaultButton(QMessageBox::Ok);
    question.setEscapeButton(QMessageBox::Cancel);
    if (WalletMessageBox::exec(question) != QMessageBox::Ok)
        return;

    if (g_nStatus != Unlocked) {
        showNote(g_nStatus == UnlockedForMining ? tr("钱包只解锁买票挖矿功能，请先解锁！")
                                                : tr("钱包当前是加密状态，请先解锁！"));
        return;
    }

    m_lpTransfer->begin(ID_SendToAddress);
    PostJsonMessage(ID_SendToAddress, WalletSendRules::sendToAddressParams(amount, ui->fromAddr->text(),
                                                                           ui->addAsLabel->text(), address));
}

void WalletSendUI::setSendReplyTimeout(int ms)
{
    if (!m_lpTransfer->isOut())
        watchTransfers(ms);
}

void WalletSendUI::watchTransfers(int giveUpMs)
{
    delete m_lpTransfer;
    m_lpTransfer = new PendingRequest(this, giveUpMs);
    connect(m_lpTransfer, &PendingRequest::outChanged, this, &WalletSendUI::transferOutChanged);
    connect(m_lpTransfer, &PendingRequest::overdue, this, &WalletSendUI::transferOverdue);
}

void WalletSendUI::transferOutChanged(bool out)
{
    // The form shows what is on its way and takes no second transfer until the node has answered.
    ui->Widget1_1_0->setEnabled(!out);
    ui->clearButton->setEnabled(!out);
    ui->sendButton->setEnabled(!out);
    ui->sendButton->setText(out ? tr("正在发送...") : m_strSendText);
}

void WalletSendUI::transferOverdue()
{
    // The node may well have done it: its reply is still awaited and handled when it comes.
    showNote(tr(
        "节点还没有回复这笔转账，转账可能已经发出。回复到达后钱包会照常处理，在此之前不能再次发送，请查看交易记录。"));
}

void WalletSendUI::PostJsonData(const QByteArray& data)
{
    PostJsonDataNoticingLoss(this, data, &WalletSendUI::requestLost);
}

void WalletSendUI::requestLost(int id)
{
    // The connection ended without a reply: none will come, and the node may or may not have it.
    if (id != ID_SendToAddress || !m_lpTransfer->isOut())
        return;
    m_lpTransfer->end();
    showNote(tr("节点没有回复这笔转账，转账可能已经发出，也可能没有。请先查看交易记录，再决定是否重新发送。"));
}

void WalletSendUI::requestFinished(const QVariant& result, const QString& error)
{
    switch (GetCurrentId()) {
    case ID_SendToAddress:
        m_lpTransfer->end();
        if (!result.toMap().value(QStringLiteral("hash")).toString().isEmpty()) {
            showNote(tr("发送成功，等区块链确认后，等待列表中刷新!"));
            clear();
            PostJsonMessage(ID_GetAccounts);
        } else {
            showNote(error);
        }
        break;
    case ID_GetAccounts: {
        const WalletSendRules::AccountSummary summary =
            WalletSendRules::summarizeAccounts(result.toMap().value(QStringLiteral("wallets")).toList());
        SetMaxPropertyAddr(summary.richestAddress, GetbalanceD(summary.richestBalance));
        SetUpProperty(GetbalanceD(summary.total), GetbalanceD(m_dFrozen));
        break;
    }
    case ID_GetTicketBalance:
        m_dFrozen = WalletSendRules::frozenSum(result);
        SetUpProperty(GetbalanceD(m_dSpendable), GetbalanceD(m_dFrozen));
        m_lpThread->Wakeup();
        break;
    default:
        break;
    }
}

void WalletSendUI::UpdateWalletInfo(const QVariantList& walletsList)
{
    const WalletSendRules::AccountReading reading = WalletSendRules::readAccounts(walletsList, ui->fromAddr->text());
    m_dSpendable = reading.summary.total;
    // An account the user hid is sent from no more: From is left for the user to pick again.
    if (reading.fromHidden)
        SetMaxPropertyAddr(QString(), 0);
    else if (reading.fromFound)
        ui->payAmount->setAmountRange(GetbalanceD(reading.fromBalance));
    if (m_bFirstUpdate) {
        m_bFirstUpdate = false;
        SetMaxPropertyAddr(reading.summary.richestAddress, GetbalanceD(reading.summary.richestBalance));
    }
    // Account lists come every two seconds and rarely bring other accounts: the command is
    // written again only when they do.
    const int coinsType = CStyleConfig::GetInstance()->GetCoinsType();
    if (m_strTicketCommand.isEmpty() || reading.addresses != m_ticketAddresses || coinsType != m_nTicketCoinsType) {
        m_ticketAddresses = reading.addresses;
        m_nTicketCoinsType = coinsType;
        m_strTicketCommand = WalletSendRules::ticketBalanceCommand(m_ticketAddresses, coinsType);
    }
    emit SendGetTicketBalanceCmd(m_strTicketCommand);
}

void WalletSendUI::DealPostMsgGetTicketBalance(QString cmd)
{
    PostJsonMessage(ID_GetTicketBalance, cmd.toUtf8().constData());
}

void WalletSendUI::StopWalletSendUpdateThread()
{
    m_lpThread->Stop();
}

void WalletSendUI::ResumeWalletSendUpdateThread()
{
    m_lpThread->Resume();
}

void WalletSendUI::setTicketBalanceIntervals(int idlePollMs, int replyTimeoutMs)
{
    m_lpThread->setIntervals(idlePollMs, replyTimeoutMs);
}

void WalletSendUI::on_addressFromButton_clicked()
{
    AddressListUI picker(AddrModeSelect, AddrTabMine, this, m_platformStyle);
    if (picker.exec() != QDialog::Accepted)
        return;
    GUIUtil::setTextFromStart(ui->fromAddr, picker.returnAddress);
    ui->payAmount->setAmountRange(picker.returnBalance);
}

void WalletSendUI::on_addressBookButton_clicked()
{
    {
        AddressListUI picker(AddrModeSelect, AddrTabFriends, this, m_platformStyle);
        if (picker.exec() == QDialog::Accepted) {
            GUIUtil::setTextFromStart(ui->payTo, picker.returnAddress);
            ui->payAmount->setFocus();
        }
    }
    // The picker may have changed the friends' file.
    if (AddressUI* page = g_lpMainUI ? g_lpMainUI->addressUI() : nullptr)
        if (AddressListUI* friends = page->friendAddressList())
            friends->UpdateAddrList();
}

void WalletSendUI::contextualMenu(const QPoint& point)
{
    Q_UNUSED(point)
}
