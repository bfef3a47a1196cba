/*
 * Runs the mnemonic check as a chain of node requests. Pressing Verify takes the passphrase and
 * saves the wallet status, and FirstSeedCheckStep picks the first step from that status. send()
 * posts one step's request and records it in m_pending and m_request. requestFinished() or
 * requestLost() handles the matching reply, and advance() asks NextSeedCheckStep for the following
 * step until Done runs finishSequence(). Each lock or unlock keeps a lock-change number, so a
 * later change made by the user (found by overtaken()) ends the chain early, and done() keeps the
 * dialog open while a restore is due.
 */
#include "veifyseeddialog.h"

#include "ui_veifyseeddialog.h"

#include "connector/pendingrequest.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QTextDocument>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSeedCheck, "korvane.seedcheck", QtInfoMsg)

namespace {

// True only when the reply is a map whose isOK entry converts to true; a missing key or a non-map
// reply gives false.
bool isOk(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("isOK")).toBool();
}

// The reply's msg entry, passed through ErrorCodeText so the user sees its text rather than the
// raw code.
QString msgText(const QVariant& result)
{
    return ErrorCodeText(result.toMap().value(QStringLiteral("msg")).toString());
}

// Every text of the label is an error or a step under way, in red as the form has it, except a
// passed check, which reads in the dialog's own text colour.
void showText(QLabel* label, const QString& text, bool passed = false)
{
    // An empty style sheet removes the red set by an earlier call, so a label that once showed an
    // error reads normally after a pass.
    label->setStyleSheet(passed ? QString() : QStringLiteral("QLabel{color: #ec5151;}"));
    label->setText(text);
}

QString editStyle()
{
    // Style type 1 and every other type differ only in background and text colour; the font size
    // and padding are the same for both.
    const QString rest = CStyleConfig::GetInstance()->GetStyleType() == 1
                             ? QStringLiteral("pt; background-color: #ffffff; border-radius: 4px; border: none; "
                                              "padding: 10px; color: #2241C7;}")
                             : QStringLiteral("pt; background-color: #202020; border-radius: 4px; border: none; "
                                              "padding: 10px; color: #ffba26;}");
    // The font is four points above the base size: a base of 9 gives "QTextEdit{ font: 13pt; ...",
    // and the rest string supplies the "pt".
    return QStringLiteral("QTextEdit{ font: ") + QString::number(GetBaseFontSize() + 4) + rest;
}

} // namespace

veifySeedDialog::veifySeedDialog(QWidget* parent)
    : JsonConnectorDialog(parent), ui(new Ui_veifySeedDialog), m_request(new PendingRequest(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("验证助记词"));
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    ui->seedTextEdit->setFocus();
    // Routes the edit's events through eventFilter, which hands them unchanged to
    // JsonConnectorDialog.
    ui->seedTextEdit->installEventFilter(this);
    ui->seedTextEdit->setContextMenuPolicy(Qt::NoContextMenu);
    ui->seedTextEdit->setStyleSheet(editStyle());

    // A request past its give-up time only changes the label; the chain keeps waiting for a reply
    // or a loss notice.
    connect(m_request, &PendingRequest::overdue, this,
            [this] { showText(ui->errorLabel, PendingRequest::overdueText()); });
}

veifySeedDialog::~veifySeedDialog()
{
    // Wipes the passphrase and both fields while the form that holds them still exists.
    forgetInput();
    delete ui;
}

void veifySeedDialog::forgetInput()
{
    WipeString(m_strPsd);
    WipeField(ui->seedTextEdit);
    WipeField(ui->psdEdit);
}

bool veifySeedDialog::eventFilter(QObject* obj, QEvent* event)
{
    return JsonConnectorDialog::eventFilter(obj, event);
}

void veifySeedDialog::on_veifypushButton_clicked()
{
    // Both checks run before any state changes, so an empty field leaves the button enabled and
    // sends nothing.
    if (ui->seedTextEdit->document()->isEmpty()) {
        showText(ui->errorLabel, tr("助记词不能为空!"));
        return;
    }
    if (ui->psdEdit->text().isEmpty()) {
        showText(ui->errorLabel, tr("密码不能为空!"));
        return;
    }
    showText(ui->errorLabel, tr("正在验证中..."));
    ui->veifypushButton->setEnabled(false);
    m_bReadAfterUnlock = true;
    // The status at the press picks the first step and, later, the steps that restore it;
    // m_nLockChange at 0 keeps overtaken() false until this check sends a lock or unlock.
    m_nSavedStatus = g_nStatus;
    m_nLockChange = 0;
    WipeString(m_strPsd);
    // Held for the requests of this check only; the field keeps nothing.
    m_strPsd = TakeFieldText(ui->psdEdit);
    send(FirstSeedCheckStep(m_nSavedStatus));
}

void veifySeedDialog::send(SeedCheckStep step)
{
    // Recorded before posting so that the reply handlers and done() know which step is out.
    m_pending = step;
    switch (step) {
    case SeedCheckStep::GetSeed:
        // Cleared once the seed is requested; the next press sets it again.
        m_bReadAfterUnlock = false;
        m_request->begin(ID_GetSeed);
        PostJsonMessage(ID_GetSeed, GetSeedParams(m_strPsd));
        break;
    case SeedCheckStep::FullUnlock:
        // The number NoteLockChange returns is kept so that overtaken() can compare it with
        // LastLockChange() when the reply comes.
        m_nLockChange = NoteLockChange();
        m_request->begin(ID_UnLock);
        // The false flag marks this as the full unlock; MiningUnlock below passes true to bring
        // back the mining-only unlock.
        PostJsonMessage(ID_UnLock, WalletUnlockParams(m_strPsd, false));
        break;
    case SeedCheckStep::Lock:
        m_nLockChange = NoteLockChange();
        m_request->begin(ID_Lock);
        PostJsonMessage(ID_Lock);
        break;
    case SeedCheckStep::MiningUnlock:
        m_nLockChange = NoteLockChange();
        m_request->begin(ID_UnLock);
        PostJsonMessage(ID_UnLock, WalletUnlockParams(m_strPsd, true));
        break;
    case SeedCheckStep::Done:
        // Done sends nothing and ends the chain at once.
        finishSequence();
        break;
    }
}

void veifySeedDialog::advance(bool ok)
{
    // The rules get the saved status, the step just answered, its outcome and whether the dialog
    // is closing.
    advance(NextSeedCheckStep(m_nSavedStatus, m_pending, ok, m_bClosing));
}

void veifySeedDialog::advance(SeedCheckStep next)
{
    // A lock or unlock the user started since reached the node after this check's: the lock
    // state is the user's now, and restoring the one found before would undo it.
    if (overtaken()) {
        qCInfo(lcSeedCheck) << "Overtaken by a later lock or unlock; the lock state is left as that one set it";
        next = SeedCheckStep::Done;
    }
    send(next);
}

bool veifySeedDialog::overtaken() const
{
    // Zero means this check has sent no lock or unlock yet, so nothing can overtake it; after
    // that, any other latest number means a newer change reached the node.
    return m_nLockChange != 0 && m_nLockChange != LastLockChange();
}

QWidget* veifySeedDialog::boxParent()
{
    // Once the dialog has been left and hidden, boxes go to its parent so they stay visible; a
    // dialog without a parent keeps them itself.
    if (isVisible() || !parentWidget())
        return this;
    return parentWidget();
}

void veifySeedDialog::finishSequence()
{
    // Set to Done so that a later done() finds nothing left to restore.
    m_pending = SeedCheckStep::Done;
    WipeString(m_strPsd);
    ui->veifypushButton->setEnabled(true);
    // A close that done() deferred is carried out now with the result it was given, after the
    // input has been wiped.
    if (m_bClosing) {
        m_bClosing = false;
        forgetInput();
        JsonConnectorDialog::done(m_nCloseResult);
    }
    // Emitted after m_bClosing is cleared, so an owner that reacts to it finds isWaiting() false.
    emit settled();
}

void veifySeedDialog::tellRestoreFailure(const QString& text)
{
    WalletMessageBox::critical(boxParent(), tr("验证助记词"), text);
}

void veifySeedDialog::requestFinished(const QVariant& result, const QString& error)
{
    // Only the reply to the step on its way moves the check on.
    if (!m_request->isOut() || m_request->id() != GetCurrentId())
        return;
    // Ended before the reply is handled, because advance() may begin the next request straight
    // away.
    m_request->end();
    switch (GetCurrentId()) {
    case ID_UnLock:
        // An unlock reply is matched to whichever unlock step is pending; its failure text is
        // shown in both cases.
        if (m_pending == SeedCheckStep::FullUnlock) {
            if (!isOk(result))
                showText(ui->errorLabel, msgText(result));
            advance(isOk(result));
        } else if (m_pending == SeedCheckStep::MiningUnlock) {
            if (!isOk(result)) {
                showText(ui->errorLabel, msgText(result));
                // No box when a later user change overtook this one, because advance() then ends
                // the chain and leaves the lock state as the user set it.
                if (!overtaken())
                    tellRestoreFailure(tr("未能恢复钱包的挖矿解锁状态：%1").arg(msgText(result)));
            }
            advance(isOk(result));
        }
        break;
    case ID_GetSeed:
        // While closing, the fields are already wiped, so no verdict is shown, but the reply still
        // moves the chain on.
        if (!m_bClosing) {
            if (!error.isEmpty()) {
                showText(ui->errorLabel, error);
            } else {
                // The typed mnemonic as it stands now; once compared, the box keeps it no longer.
                QString typed = TakeFieldText(ui->seedTextEdit);
                QString seed = result.toMap().value(QStringLiteral("seed")).toString();
                // The stored seed and the typed words are compared, and both copies are wiped
                // right after the verdict is shown.
                const bool passed = MnemonicWordsMatch(seed, typed);
                showText(ui->errorLabel, passed ? tr("验证通过") : tr("验证失败"), passed);
                WipeString(seed);
                WipeString(typed);
            }
        }
        // Success here depends only on the transport error, not on isOK.
        advance(error.isEmpty());
        break;
    case ID_Lock:
        // A failed lock is logged; unless the user overtook it, a box also reports that the wallet
        // stays unlocked.
        if (!isOk(result)) {
            qCCritical(lcSeedCheck).noquote() << "ID_Lock error " << msgText(result);
            if (!overtaken())
                tellRestoreFailure(tr("钱包锁定失败，钱包仍处于解锁状态：%1").arg(msgText(result)));
        }
        advance(isOk(result));
        break;
    default:
        break;
    }
}

void veifySeedDialog::PostJsonData(const QByteArray& data)
{
    // Posts through PostJsonDataNoticingLoss so that a request which gets no answer reaches
    // requestLost with its id.
    PostJsonDataNoticingLoss(this, data, &veifySeedDialog::requestLost);
}

void veifySeedDialog::requestLost(int id)
{
    qCWarning(lcSeedCheck) << "No answer from the node to request" << id;
    // A loss notice for a request already answered or replaced is only logged.
    if (!m_request->isOut() || m_request->id() != id)
        return;
    m_request->end();
    const QString text = tr("节点没有应答。");
    switch (m_pending) {
    case SeedCheckStep::FullUnlock:
        // The node may have unlocked all the same: restore the lock state found.
        showText(ui->errorLabel, text);
        advance(NextSeedCheckStep(m_nSavedStatus, m_pending, true, true));
        break;
    case SeedCheckStep::GetSeed:
        showText(ui->errorLabel, text);
        // A lost seed read shows no verdict; the chain moves on as it does after a failure.
        advance(false);
        break;
    case SeedCheckStep::Lock:
        qCCritical(lcSeedCheck).noquote() << "ID_Lock error " << text;
        // Unlike a failed reply, a lost lock or mining unlock always gets the box, with no
        // overtaken() check.
        tellRestoreFailure(tr("钱包锁定失败，钱包仍处于解锁状态：%1").arg(text));
        advance(false);
        break;
    case SeedCheckStep::MiningUnlock:
        showText(ui->errorLabel, text);
        tellRestoreFailure(tr("未能恢复钱包的挖矿解锁状态：%1").arg(text));
        advance(false);
        break;
    case SeedCheckStep::Done:
        break;
    }
}

void veifySeedDialog::done(int result)
{
    // Only a check that found the wallet fully unlocked leaves nothing to restore.
    const bool mustRestore = m_pending != SeedCheckStep::Done && m_nSavedStatus != Unlocked;
    // On the first close during a restore, the dialog stays open, keeps the result and leaves
    // finishSequence() to close it.
    if (mustRestore && !m_bClosing) {
        m_bClosing = true;
        m_nCloseResult = result;
        showText(ui->errorLabel, tr("正在恢复钱包的锁定状态..."));
        // Nothing is compared any more; the passphrase is held only for restoring.
        WipeField(ui->seedTextEdit);
        WipeField(ui->psdEdit);
        ui->seedTextEdit->setEnabled(false);
        ui->psdEdit->setEnabled(false);
        return;
    }
    if (mustRestore) {
        // Closed again: the restore the first close waits for goes on all the same.
        if (!m_request->isOverdue()) {
            showText(ui->errorLabel, tr("正在等待节点回复，回复到达后窗口会关闭。"));
            return;
        }
        // Past the give-up time the user may leave; the dialog restores on hidden.
        qCInfo(lcSeedCheck) << "Left while restoring the lock state; it goes on";
        // Hides the dialog with m_bClosing still set, so isWaiting() stays true and
        // finishSequence() later wipes the input and emits settled().
        JsonConnectorDialog::done(m_nCloseResult);
        return;
    }
    // Nothing to restore (no check out, or the wallet was found Unlocked), so the dialog wipes all
    // input and closes now.
    m_bClosing = false;
    forgetInput();
    JsonConnectorDialog::done(result);
}
