/*
 * Runs the wizard's final page, in confirm mode (the user rebuilds the shown mnemonic from
 * shuffled word buttons) or import mode (the user types one). It then sets up the wallet through a
 * chain of node requests: SaveSeed, UnLock, one or five NewAccount, and after a delay a Lock.
 * m_step tracks the chain and m_lpRequest the one request out; reply handlers check them before
 * acting, so stale replies are ignored. Lost or overdue SaveSeed and UnLock requests are settled
 * by asking for the wallet status, retried on a timer. isBusy, busyChanged and finishForClose let
 * the owner hold a close until the chain is through.
 */
#include "inputseedui.h"

#include "ui_inputseedui.h"

#include "connector/pendingrequest.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "node/manageui.h"
#include "seedrules.h"
#include "seedui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSeedWizard, "korvane.seedwizard", QtInfoMsg)

namespace {

// Accounts made in import mode; confirm mode makes one.
constexpr int kImportAccounts = 5;
// Default single-shot delay between the last account reply and the Lock; setLockDelay changes it.
constexpr int kDefaultLockDelayMs = 30000;
// A node that went away is started again within seconds by the watchdog.
constexpr int kAskAgainMs = 2000;

QString editStyle()
{
    const QString rest = CStyleConfig::GetInstance()->GetStyleType() == 1
                             ? QStringLiteral("pt; background-color: #ffffff; border-radius: 4px; border: none; "
                                              "padding: 10px; color: #2241C7;}")
                             : QStringLiteral("pt; background-color: #202020; border-radius: 4px; border: none; "
                                              "padding: 10px; color: #ffba26;}");
    // The base font size plus 4 is put between "font: " and the rest of the sheet.
    return QStringLiteral("QTextEdit{ font: ") + QString::number(GetBaseFontSize() + 4) + rest;
}

QString wordStyle(bool selected)
{
    // Four sheets in all: selected or not, times style type 1 or another.
    const bool blue = CStyleConfig::GetInstance()->GetStyleType() == 1;
    QString rest;
    if (selected)
        rest = blue ? QStringLiteral("pt; color: #ffffff; border-radius: 4px; padding-left: 13px; padding-right: "
                                     "13px;background: #2241C7; height: 30px; } QPushButton:hover{ "
                                     "background-color: #5574E9 }")
                    : QStringLiteral("pt; color: #333333; border-radius: 4px; padding-left: 13px; padding-right: "
                                     "13px;background: #ffba26; height: 30px; } QPushButton:hover{ "
                                     "background-color: #ffdc26 }");
    else
        rest = blue ? QStringLiteral("pt; color: #37383C; border-radius: 4px; padding-left: 13px; padding-right: "
                                     "13px;background: #DADBDE; height: 30px; } QPushButton:hover{ "
                                     "background-color: #C9CACD }")
                    : QStringLiteral("pt; color: #ffffff; border-radius: 4px; padding-left: 13px; padding-right: "
                                     "13px;background: #3d3d3d; height: 30px; } QPushButton:hover{ "
                                     "background-color: #4d4d4d }");
    return QStringLiteral("QPushButton{ font: ") + QString::number(GetBaseFontSize() + 2) + rest;
}

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
CDataBtn* dataOf(const QPushButton* button)
{
    // Slot 0 of the button's user data carries its CDataBtn; a button that never had one attached
    // gives null.
    return static_cast<CDataBtn*>(button->userData(0));
}
void attachData(QPushButton* button)
{
    // The button owns the data and deletes it with itself.
    button->setUserData(0, new CDataBtn);
}
QT_WARNING_POP

bool isOk(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("isOK")).toBool();
}

QString msgText(const QVariant& result)
{
    return ErrorCodeText(result.toMap().value(QStringLiteral("msg")).toString());
}

} // namespace

InputSeedUi::InputSeedUi(QWidget* parent, int mode) : JsonConnectorWidget(parent), ui(new Ui_InputSeedUi), m_nMode(mode)
{
    ui->setupUi(this);
    // Created before the overdue connection is made to it.
    m_lpRequest = new PendingRequest(this);
    connect(m_lpRequest, &PendingRequest::overdue, this, &InputSeedUi::requestOverdue);
    m_lpLockTimer = new QTimer(this);
    m_lpLockTimer->setSingleShot(true);
    // Single-shot: it is started once after the last account, and lockDelayPassed decides whether
    // to lock.
    m_lpLockTimer->setInterval(kDefaultLockDelayMs);
    connect(m_lpLockTimer, &QTimer::timeout, this, &InputSeedUi::lockDelayPassed);
    m_lpAskAgainTimer = new QTimer(this);
    m_lpAskAgainTimer->setSingleShot(true);
    m_lpAskAgainTimer->setInterval(kAskAgainMs);
    // Fires askNode once per start, giving a retry 2000 ms after a status question went
    // unanswered.
    connect(m_lpAskAgainTimer, &QTimer::timeout, this, &InputSeedUi::askNode);
    Init();
}

InputSeedUi::~InputSeedUi()
{
    WipeString(m_strExpectedSeed);
    WipeString(m_strPendingPsd);
    delete ui;
}

void InputSeedUi::Init()
{
    if (m_nMode == ConfirmSeedMode) {
        // In confirm mode the text is built only from the word buttons.
        ui->SeedTextEdit->setReadOnly(true);
    } else {
        ui->SeedPrevBtn->hide();
        ui->SeedCreateWalletBtn->setText(tr("导入钱包"));
        ui->SeedTextLabel->setText(tr("请输入钱包助记词, 用空格分隔。"));
        ui->SeedClearBtn->hide();
    }
    ui->SeedErrorLabel->hide();
    // The passphrase errors keep their room when hidden: a translation that wraps one to two
    // lines makes its row higher from the start, not when it shows.
    for (QLabel* error : {ui->PsdErrorLabel, ui->PsdSureErrorLabel}) {
        QSizePolicy policy = error->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        error->setSizePolicy(policy);
        error->hide();
    }
    ui->SeedPsdEdit->setPlaceholderText(tr("请输入密码"));
    ui->SeedSurePsdEdit->setPlaceholderText(tr("请重复密码"));

    if (m_nMode == ConfirmSeedMode) {
        // 8 and 7 buttons, 15 in all, in order; SetSeedCodeShow fills them only when there are at
        // least kSeedWordCount.
        for (int count : {8, 7}) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            for (int i = 0; i < count; ++i) {
                auto* button = new QPushButton(this);
                attachData(button);
                button->setObjectName(QStringLiteral("inputseedBtn"));
                m_buttons.append(button);
                button->setText(QStringLiteral(" "));
                setWordStyle(button, false);
                row->addWidget(button);
                connect(button, &QPushButton::clicked, this, &InputSeedUi::on_SeedItemBtn_clicked);
            }
            row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
            ui->SeedCodeLayout->addItem(row);
        }
    }

    ui->SeedTextEdit->setFocus();
    // eventFilter only forwards to the base class.
    ui->SeedTextEdit->installEventFilter(this);
    ui->SeedTextEdit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->SeedTextEdit->setStyleSheet(editStyle());
}

void InputSeedUi::setLockDelay(int msec)
{
    // Takes effect on the next start; a timer already running keeps its deadline.
    m_lpLockTimer->setInterval(msec);
}

int InputSeedUi::lockDelay() const
{
    return m_lpLockTimer->interval();
}

bool InputSeedUi::isWordSelected(const QPushButton* button)
{
    const CDataBtn* data = dataOf(button);
    // A button without data counts as not selected.
    return data && data->m_bSelected;
}

void InputSeedUi::setWordStyle(QPushButton* button, bool selected)
{
    button->setStyleSheet(wordStyle(selected));
}

bool InputSeedUi::eventFilter(QObject* obj, QEvent* event)
{
    return JsonConnectorWidget::eventFilter(obj, event);
}

void InputSeedUi::SetSeedCodeShow(const char* lpcSeedCode)
{
    WipeString(m_strExpectedSeed);
    // A null pointer gives an empty expected seed.
    m_strExpectedSeed = QString::fromUtf8(lpcSeedCode ? lpcSeedCode : "");
    QStringList pieces = SeedPieces(m_strExpectedSeed);
    // Button j shows piece order[j], so the buttons list the words shuffled.
    const QVector<int> order = SeedShuffleOrder();
    // When either list is shorter than kSeedWordCount the buttons keep their old words, though the
    // expected seed has already been replaced.
    if (m_buttons.size() >= kSeedWordCount && pieces.size() >= kSeedWordCount) {
        for (int j = 0; j < kSeedWordCount; ++j) {
            QPushButton* button = m_buttons.at(j);
            button->setText(pieces.at(order.at(j)));
            // The object name carries the word too, which is why forgetMnemonic resets both.
            button->setObjectName(pieces.at(order.at(j)));
            button->setEnabled(true);
        }
    }
    for (QString& piece : pieces)
        WipeString(piece);
    // Clears the text and unselects every button, so a new mnemonic starts with nothing picked.
    on_SeedClearBtn_clicked();
}

void InputSeedUi::on_SeedPrevBtn_clicked()
{
    emit on_PrevBtn();
}

void InputSeedUi::on_SeedClearBtn_clicked()
{
    ui->SeedTextEdit->clear();
    ui->SeedErrorLabel->hide();
    for (QPushButton* button : qAsConst(m_buttons)) {
        if (CDataBtn* data = dataOf(button))
            data->m_bSelected = false;
        setWordStyle(button, false);
    }
}

void InputSeedUi::on_SeedItemBtn_clicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    CDataBtn* data = button ? dataOf(button) : nullptr;
    if (!data)
        return;
    // Flipped first, so ToggleSeedWord is told whether to add the word or remove it.
    data->m_bSelected = !data->m_bSelected;
    QString before = ui->SeedTextEdit->toPlainText();
    QString text = ToggleSeedWord(before, button->text(), data->m_bSelected);
    setWordStyle(button, data->m_bSelected);
    ui->SeedTextEdit->setPlainText(text);
    ui->SeedTextEdit->moveCursor(QTextCursor::End);
    WipeString(before);
    WipeString(text);
}

void InputSeedUi::on_SeedCreateWalletBtn_clicked()
{
    // One press makes one wallet: nothing more is sent once the node may hold the mnemonic.
    if (m_step != Step::Idle)
        return;

    QString typed = ui->SeedTextEdit->toPlainText();
    QString seed = NormaliseMnemonic(typed);
    WipeString(typed);
    // Both sides go through NormaliseMnemonic, so they are compared in the same form; import mode
    // has nothing to compare with.
    QString expected = m_nMode == ConfirmSeedMode ? NormaliseMnemonic(m_strExpectedSeed) : QString();
    // An empty result is rejected in either mode.
    const bool seedOk = !seed.isEmpty() && (m_nMode != ConfirmSeedMode || seed == expected);
    WipeString(expected);
    if (!seedOk) {
        ui->SeedErrorLabel->setText(tr("*助记词错误!"));
        ui->SeedErrorLabel->show();
        WipeString(seed);
        return;
    }
    ui->SeedErrorLabel->hide();

    // The fields keep their text for a retry until the node has stored the mnemonic.
    const QString p1 = ui->SeedPsdEdit->text();
    const QString p2 = ui->SeedSurePsdEdit->text();
    const NewPassphraseError check = CheckNewPassphrase(p1, p2);
    if (check == NewPassphraseError::TooShort) {
        ui->PsdErrorLabel->show();
        WipeString(seed);
        return;
    }
    ui->PsdErrorLabel->hide();
    if (check == NewPassphraseError::Mismatch) {
        ui->PsdSureErrorLabel->show();
        WipeString(seed);
        return;
    }
    ui->PsdSureErrorLabel->hide();

    WipeString(m_strPendingPsd);
    // Held until mnemonicStored sends the unlock with it; a failed save wipes it.
    m_strPendingPsd = p1;
    // begin comes before setStep and the post, so the request is out when busyChanged fires.
    m_lpRequest->begin(ID_SaveSeed);
    setStep(Step::SaveSeed);
    showProgress(tr("正在保存助记词，请稍等..."));
    PostJsonMessage(ID_SaveSeed, SaveSeedParams(seed, p1));
    WipeString(seed);
}

bool InputSeedUi::isBusy() const
{
    // Lock counts as busy only while closing; LockWait, Idle and Done never do.
    switch (m_step) {
    case Step::SaveSeed:
    case Step::UnLock:
    case Step::Accounts:
        return true;
    case Step::Lock:
        return m_bClosing;
    default:
        return false;
    }
}

void InputSeedUi::setStep(Step step)
{
    const bool wasBusy = isBusy();
    m_step = step;
    if (step == Step::Idle)
        m_bClosing = false;
    // Only Idle lets the create button start a new chain.
    ui->SeedCreateWalletBtn->setEnabled(step == Step::Idle);
    // Compared with the state before the change, so busyChanged fires only on a real change.
    if (isBusy() != wasBusy)
        emit busyChanged(isBusy());
}

void InputSeedUi::showProgress(const QString& text)
{
    // While closing, a note that the window closes on the node's reply is added.
    ui->SeedErrorLabel->setText(m_bClosing ? text + QLatin1Char('\n') + tr("节点回复后窗口将关闭。") : text);
    ui->SeedErrorLabel->show();
}

void InputSeedUi::finishForClose()
{
    // Ignored when nothing is in progress or a close is already noted.
    if (!isBusy() || m_bClosing)
        return;
    m_bClosing = true;
    // Re-shows the label's current text with the close note added.
    showProgress(ui->SeedErrorLabel->text());
}

void InputSeedUi::PostJsonData(const QByteArray& data)
{
    PostJsonDataNoticingLoss(this, data, &InputSeedUi::requestLost);
}

void InputSeedUi::requestLost(int id)
{
    qCWarning(lcSeedWizard) << "No answer from the node to request" << id;
    // A lost status question is handled apart, without touching m_lpRequest, which holds a
    // different request.
    if (id == ID_GetWalletStatus) {
        nodeNotAnswered();
        return;
    }
    // A loss for a request no longer out, or not the one out, is ignored.
    if (!m_lpRequest->isOut() || m_lpRequest->id() != id)
        return;
    switch (id) {
    case ID_SaveSeed:
    case ID_UnLock:
        // It may have been carried out before the connection went: the node tells.
        m_lpRequest->end();
        askNode();
        break;
    case ID_NewAccount:
        // A lost NewAccount counts like a reply, so the count still reaches its target.
        accountReplyCounted();
        break;
    case ID_Lock:
        qCCritical(lcSeedWizard) << "ID_Lock error: no answer from the node";
        m_lpRequest->end();
        // Ends the chain without forgetting the passphrase or changing the shown lock state.
        setStep(Step::Done);
        break;
    default:
        break;
    }
}

void InputSeedUi::requestOverdue()
{
    if (m_lpRequest->id() == ID_SaveSeed) {
        // The node may well have stored it: a retry would only be told "种子已存在".
        askNode();
        return;
    }
    qCWarning(lcSeedWizard) << "No answer from the node yet to request" << m_lpRequest->id();
    // The lock goes while the main window shows, unless the wizard waits for it to close.
    if (m_lpRequest->id() != ID_Lock || m_bClosing)
        showProgress(PendingRequest::overdueText());
}

void InputSeedUi::askNode()
{
    // A pending retry is dropped so that only one question is on its way.
    m_lpAskAgainTimer->stop();
    m_bAsking = true;
    showProgress(m_step == Step::SaveSeed ? tr("节点还没有回复，助记词可能已经保存，正在向节点确认...")
                                          : tr("节点没有应答，正在向节点确认钱包是否已经解锁..."));
    // Each question gets a new number as the request context; requestFinished acts only on a
    // status reply carrying the latest one. The context is cleared after the post so later posts
    // carry none.
    SetRequestContext(++m_nQuestion);
    PostJsonMessage(ID_GetWalletStatus);
    SetRequestContext(QVariant());
}

void InputSeedUi::nodeNotAnswered()
{
    // No question is on its way: the loss is of one already answered or given up.
    if (!m_bAsking)
        return;
    if (m_lpRequest->isOut()) {
        // The overdue SaveSeed's own reply still settles it.
        m_bAsking = false;
        showProgress(PendingRequest::overdueText());
        return;
    }
    if (m_bClosing) {
        // Nothing is out that changes the node; the user need not wait for a node that is gone.
        m_bAsking = false;
        // A lost, unconfirmed SaveSeed ends at Idle so it can be pressed again; an unconfirmed
        // UnLock takes the failure path.
        if (m_step == Step::SaveSeed)
            setStep(Step::Idle);
        else
            unlockFailed(tr("节点没有应答。"));
        return;
    }
    // The question is asked again when m_lpAskAgainTimer fires.
    showProgress(tr("节点没有应答，正在重试..."));
    m_lpAskAgainTimer->start();
}

void InputSeedUi::nodeAnswered(const QVariant& status)
{
    m_bAsking = false;
    if (m_step == Step::SaveSeed) {
        if (HasSeedFromStatus(status)) {
            // Its late reply, should it come, finds the set-up gone on and is not read.
            m_lpRequest->end();
            mnemonicStored();
        } else if (m_lpRequest->isOut()) {
            showProgress(PendingRequest::overdueText());
        } else {
            // Lost and not stored: a retry can succeed.
            setStep(Step::Idle);
            ui->SeedErrorLabel->setText(tr("*节点没有应答，请重试!"));
        }
    } else if (m_step == Step::UnLock) {
        const StatusBarRules::WalletStatus state = StatusBarRules::readWalletStatus(status);
        // Only a status that carries a lock state equal to Unlocked counts as success; a status
        // without one counts as failure.
        unlockReplied(state.hasLockState && state.lockState == Unlocked, tr("节点没有应答。"));
    }
}

void InputSeedUi::saveSeedReplied(const QVariant& result)
{
    m_lpRequest->end();
    m_bAsking = false;
    // "种子已存在": what a SaveSeed of ours that went unanswered left; the node holds one either way.
    if (isOk(result) || result.toMap().value(QStringLiteral("msg")).toString() == QLatin1String("ErrSeedExist")) {
        mnemonicStored();
        return;
    }
    // A refused save drops the held passphrase and returns to Idle; the fields keep their text for
    // a retry.
    WipeString(m_strPendingPsd);
    setStep(Step::Idle);
    ui->SeedErrorLabel->setText(msgText(result));
    ui->SeedErrorLabel->show();
}

void InputSeedUi::mnemonicStored()
{
    // The node holds the mnemonic now; the wizard keeps no copy of it, nor of the passphrase once
    // the unlock is sent.
    if (g_lpSeedUi)
        g_lpSeedUi->forgetMnemonic();
    else
        forgetMnemonic();
    setStep(Step::UnLock);
    showProgress(tr("助记词已保存，正在解锁钱包，请稍等..."));
    // begin comes before the post, and the lock change is noted for lockDelayPassed to compare
    // later.
    m_lpRequest->begin(ID_UnLock);
    m_nLockChange = NoteLockChange();
    PostJsonMessage(ID_UnLock, SeedUnlockParams(m_strPendingPsd));
    // The held passphrase is wiped right after the post that carries it.
    WipeString(m_strPendingPsd);
}

void InputSeedUi::unlockReplied(bool ok, const QString& text)
{
    if (!ok) {
        unlockFailed(text);
        return;
    }
    setStep(Step::Accounts);
    showProgress(tr("正在创建账户，请稍等..."));
    // The counter is reset before posting; every post shares one m_lpRequest under ID_NewAccount.
    // In import mode five go out, labelled 1 to 5.
    m_nAccountReplies = 0;
    m_lpRequest->begin(ID_NewAccount);
    const int count = m_nMode == ImportSeedMode ? kImportAccounts : 1;
    for (int n = 1; n <= count; ++n)
        PostJsonMessage(ID_NewAccount, NewAccountParams(tr("标签") + QString::number(n)));
}

void InputSeedUi::unlockFailed(const QString& text)
{
    qCCritical(lcSeedWizard).noquote() << "ID_UnLock error " << text;
    setStep(Step::Done);
    QWidget* parent = this;
    // When not closing, the main window is shown, the wizard hidden and the box parented to the
    // main window; when closing, the box stays with this page.
    if (!m_bClosing) {
        showMainWindow();
        if (g_lpSeedUi)
            g_lpSeedUi->hide();
        if (g_lpMainUI)
            parent = g_lpMainUI;
    }
    WalletMessageBox::critical(parent, tr("提示"),
                               tr("钱包已保存，但解锁失败：%1\n请从“设置”菜单解锁钱包。").arg(text));
}

void InputSeedUi::requestFinished(const QVariant& result, const QString& error)
{
    switch (GetCurrentId()) {
    case ID_GetWalletStatus:
        // Acts only while a question is out and the reply carries the latest question number.
        if (m_bAsking && GetCurrentContext() == QVariant(m_nQuestion))
            nodeAnswered(result);
        break;
    case ID_SaveSeed:
        // Read only while saving and while the SaveSeed is the request out.
        if (m_step == Step::SaveSeed && m_lpRequest->id() == ID_SaveSeed)
            saveSeedReplied(result);
        break;
    case ID_UnLock:
        if (m_step == Step::UnLock && m_lpRequest->id() == ID_UnLock) {
            // Ended before unlockReplied begins the NewAccount request.
            m_lpRequest->end();
            unlockReplied(isOk(result), msgText(result));
        }
        break;
    case ID_NewAccount:
        // A failed account is logged but counted, so it does not stop the chain.
        if (!error.isEmpty())
            qCCritical(lcSeedWizard).noquote() << "ID_NewAccount error " << error;
        accountReplyCounted();
        break;
    case ID_Lock:
        if (m_step == Step::Lock && m_lpRequest->id() == ID_Lock)
            lockReplied(result);
        break;
    default:
        break;
    }
}

void InputSeedUi::accountReplyCounted()
{
    // Replies outside the Accounts step are ignored, also those after the count was reached.
    if (m_step != Step::Accounts)
        return;
    const int expected = m_nMode == ImportSeedMode ? kImportAccounts : 1;
    // In import mode the replies 1 to 4 return here and the fifth goes on.
    if (++m_nAccountReplies < expected)
        return;
    m_lpRequest->end();
    // When closing, the lock is sent at once: no main window and no delay.
    if (m_bClosing) {
        sendLock();
        return;
    }
    setStep(Step::LockWait);
    showMainWindow();
    if (g_lpSeedUi)
        g_lpSeedUi->hide();
    // The wallet stays unlocked a while after its last account, then is locked once.
    m_lpLockTimer->start();
}

void InputSeedUi::lockDelayPassed()
{
    // The user locked or unlocked since the wizard's unlock: that stands.
    if (m_nLockChange != LastLockChange()) {
        qCInfo(lcSeedWizard) << "The lock state was changed since; the wallet is not locked again";
        setStep(Step::Done);
        return;
    }
    sendLock();
}

void InputSeedUi::sendLock()
{
    // Set first: in Lock, isBusy is true only while closing, so an owner waiting to close keeps
    // waiting.
    setStep(Step::Lock);
    if (m_bClosing)
        showProgress(tr("正在锁定钱包，请稍等..."));
    m_lpRequest->begin(ID_Lock);
    // Replaced by the lock's own change, so lockReplied can tell whether a later lock or unlock
    // overtook it.
    m_nLockChange = NoteLockChange();
    PostJsonMessage(ID_Lock);
}

void InputSeedUi::lockReplied(const QVariant& result)
{
    m_lpRequest->end();
    // A refused lock is only logged; the step still ends at Done.
    if (!isOk(result)) {
        qCCritical(lcSeedWizard).noquote() << "ID_Lock error " << msgText(result);
    } else if (m_nLockChange == LastLockChange()) {
        // The passphrase is forgotten and Locked shown only when no later lock change came.
        ForgetPassphrase();
        if (g_lpMainUI)
            g_lpMainUI->setEncryptionStatus(Locked);
    } else {
        qCInfo(lcSeedWizard) << "The lock state was changed since the lock was sent; its answer changes nothing";
    }
    // Every reply ends the chain at Done.
    setStep(Step::Done);
}

void InputSeedUi::showMainWindow()
{
    if (g_lpMainUI)
        g_lpMainUI->show();
}

void InputSeedUi::wipePassphraseFields()
{
    WipeField(ui->SeedPsdEdit);
    WipeField(ui->SeedSurePsdEdit);
}

void InputSeedUi::forgetMnemonic()
{
    WipeString(m_strExpectedSeed);
    WipeField(ui->SeedTextEdit);
    for (QPushButton* button : qAsConst(m_buttons)) {
        // A word is held as both the text and the object name, in one shared buffer: both let
        // go of it before it is wiped.
        QString word = button->text();
        QString name = button->objectName();
        button->setText(QStringLiteral(" "));
        button->setObjectName(QStringLiteral("inputseedBtn"));
        WipeString(word);
        WipeString(name);
        // Selection cleared so no blank button stays marked.
        if (CDataBtn* data = dataOf(button))
            data->m_bSelected = false;
        setWordStyle(button, false);
    }
    // The passphrase fields are wiped last, along with the words.
    wipePassphraseFields();
}
