/*
 * Drives the passphrase dialog through one node request at a time. accept takes the typed
 * passphrases out of the fields, checks them, marks the request out in m_request and posts
 * ID_UnLock or ID_SetPasswd; decrypt mode only closes the dialog. requestFinished or requestLost
 * ends the request, and requestEnded then re-enables Ok, carries out a close asked for meanwhile
 * and emits settled. The held m_strOldPass and m_strNewPass are wiped on each of these paths and
 * in the destructor. The Caps Lock state is tracked from key presses on the dialog and, through an
 * event filter, on the three fields.
 */
#include "askpassphrasedialog.h"

#include "ui_askpassphrasedialog.h"

#include "connector/pendingrequest.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "seedrules.h"
#include "widgets/guiutil.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>

// With QtInfoMsg as the default level, the qCDebug message in requestFinished stays off unless the
// category is enabled.
Q_LOGGING_CATEGORY(lcPassphrase, "korvane.passphrase", QtInfoMsg)

namespace {

// Set as the maximum length of all three fields.
constexpr int kMaxPassphraseLength = 1024;

// Success only when the reply is a map holding a true isOK; a reply that is not a map, or has no
// such key, gives false.
bool isOk(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("isOK")).toBool();
}

// Turns the reply's msg code into user text through ErrorCodeText.
QString msgText(const QVariant& result)
{
    return ErrorCodeText(result.toMap().value(QStringLiteral("msg")).toString());
}

} // namespace

AskPassphraseDialog::AskPassphraseDialog(Mode mode, QWidget* parent)
    : JsonConnectorDialog(parent), ui(new Ui_AskPassphraseDialog), m_mode(mode), m_request(new PendingRequest(this))
{
    ui->setupUi(this);
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    for (QLineEdit* edit : {ui->passEdit1, ui->passEdit2, ui->passEdit3}) {
        edit->setMaxLength(kMaxPassphraseLength);
        edit->installEventFilter(this);
    }

    // Unlock and decrypt need only the current passphrase, so the new and repeat rows are hidden;
    // the staking box shows, and starts ticked, only when unlocking.
    const bool twoFieldsHidden = mode == ModeUnlock || mode == ModeDecrypt;
    ui->passLabel2->setVisible(!twoFieldsHidden);
    ui->passEdit2->setVisible(!twoFieldsHidden);
    ui->passLabel3->setVisible(!twoFieldsHidden);
    ui->passEdit3->setVisible(!twoFieldsHidden);
    ui->stakingCheckBox->setVisible(mode == ModeUnlock);
    ui->stakingCheckBox->setChecked(mode == ModeUnlock);
    switch (mode) {
    case ModeUnlock:
        setWindowTitle(tr("Unlock wallet"));
        break;
    case ModeChangePassphrase:
        setWindowTitle(tr("Change passphrase"));
        break;
    case ModeDecrypt:
        setWindowTitle(tr("Decrypt wallet"));
        break;
    }
    showModeText();

    // Switches the label between the waiting note and the mode text, then re-runs textChanged so
    // Ok follows the request state.
    connect(m_request, &PendingRequest::outChanged, this, [this](bool out) {
        if (out)
            ui->warningLabel->setText(tr("正在等待节点回复..."));
        else
            showModeText();
        textChanged();
    });
    connect(m_request, &PendingRequest::overdue, this,
            [this] { ui->warningLabel->setText(PendingRequest::overdueText()); });

    // Run once before the fields are connected, so Ok starts disabled while the fields are empty.
    textChanged();
    for (QLineEdit* edit : {ui->passEdit1, ui->passEdit2, ui->passEdit3})
        connect(edit, &QLineEdit::textChanged, this, &AskPassphraseDialog::textChanged);

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    GUIUtil::GrowToLayout::install(this);
}

AskPassphraseDialog::~AskPassphraseDialog()
{
    // The fields are wiped first, then the held copies, before ui is deleted and the field
    // pointers go stale.
    secureClearPassFields();
    wipeHeld();
    delete ui;
}

bool AskPassphraseDialog::isWaiting() const
{
    return m_request->isOut();
}

void AskPassphraseDialog::showModeText()
{
    switch (m_mode) {
    case ModeUnlock:
        ui->warningLabel->setText(tr("This operation needs your wallet passphrase to unlock the wallet."));
        break;
    case ModeChangePassphrase:
        ui->warningLabel->setText(tr("Enter the old and new passphrase to the wallet."));
        break;
    case ModeDecrypt:
        ui->warningLabel->setText(tr("This operation needs your wallet passphrase to decrypt the wallet."));
        break;
    }
}

void AskPassphraseDialog::textChanged()
{
    // Ok needs no request out and a non-empty first field; change mode also needs the new and
    // repeat fields. Length and match are checked later in accept.
    bool acceptable = !m_request->isOut() && !ui->passEdit1->text().isEmpty();
    if (m_mode == ModeChangePassphrase)
        acceptable = acceptable && !ui->passEdit2->text().isEmpty() && !ui->passEdit3->text().isEmpty();
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
}

void AskPassphraseDialog::secureClearPassFields()
{
    for (QLineEdit* edit : {ui->passEdit1, ui->passEdit2, ui->passEdit3})
        WipeField(edit);
}

void AskPassphraseDialog::wipeHeld()
{
    WipeString(m_strOldPass);
    WipeString(m_strNewPass);
}

void AskPassphraseDialog::showCapsWarning()
{
    if (m_bCapsLock)
        ui->capsLabel->setText(tr("Warning: The Caps Lock key is on!"));
    else
        ui->capsLabel->clear();
}

bool AskPassphraseDialog::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A Caps Lock press flips the guess; any other key press only redraws the warning.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock)
            m_bCapsLock = !m_bCapsLock;
        showCapsWarning();
    }
    return JsonConnectorDialog::event(event);
}

bool AskPassphraseDialog::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty()) {
            // When the typed character and the Shift state give an answer, it replaces the toggled
            // guess; otherwise the earlier guess stands.
            const auto caps = CapsLockFromTypedChar(text.at(0), key->modifiers() & Qt::ShiftModifier);
            if (caps) {
                m_bCapsLock = *caps;
                showCapsWarning();
            }
        }
    }
    return JsonConnectorDialog::eventFilter(obj, event);
}

QWidget* AskPassphraseDialog::boxParent()
{
    // A dialog closed while waiting is hidden, so its boxes go to the parent to be seen; a dialog
    // with no parent keeps them itself.
    if (isVisible() || !parentWidget())
        return this;
    return parentWidget();
}

void AskPassphraseDialog::failBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, boxParent());
    box.setDefaultButton(box.addButton(tr("ok"), QMessageBox::AcceptRole));
    WalletMessageBox::exec(box);
}

void AskPassphraseDialog::accept()
{
    // A second request would replace the passphrase held for the reply still to come, and its own
    // reply could come first.
    if (m_request->isOut())
        return;
    // Drops anything held from an earlier attempt before new text is taken.
    wipeHeld();
    // Taken, not copied: the fields drop their buffers, so wiping these reaches the only copy.
    m_strOldPass = TakeFieldText(ui->passEdit1);
    m_strNewPass = TakeFieldText(ui->passEdit2);
    QString repeat = TakeFieldText(ui->passEdit3);
    // Kept for the reply: it picks the wallet status and was sent in the unlock parameters.
    m_bMiningOnly = ui->stakingCheckBox->isChecked();

    switch (m_mode) {
    case ModeChangePassphrase: {
        // Only TooShort and Mismatch stop the change here; the old passphrase is judged by the
        // node.
        const NewPassphraseError check = CheckNewPassphrase(m_strNewPass, repeat);
        WipeString(repeat);
        if (check == NewPassphraseError::TooShort) {
            wipeHeld();
            failBox(tr("Wallet encryption failed"), tr("密码不能少于8位!"));
            return;
        }
        if (check == NewPassphraseError::Mismatch) {
            wipeHeld();
            failBox(tr("Wallet encryption failed"), tr("The supplied passphrases do not match."));
            return;
        }
        // begin comes before the post, so the request is out and Ok disabled before any reply can
        // be handled.
        m_request->begin(ID_SetPasswd);
        PostJsonMessage(ID_SetPasswd, SetPasswdParams(m_strOldPass, m_strNewPass));
        break;
    }
    case ModeDecrypt:
        // Nothing is sent to the node in decrypt mode: the taken text is wiped and the dialog
        // closes accepted.
        WipeString(repeat);
        wipeHeld();
        QDialog::accept();
        break;
    case ModeUnlock:
        WipeString(repeat);
        // The reply compares this with LastLockChange to learn whether a later lock or unlock was
        // started meanwhile.
        m_nLockChange = NoteLockChange();
        m_request->begin(ID_UnLock);
        PostJsonMessage(ID_UnLock, WalletUnlockParams(m_strOldPass, m_bMiningOnly));
        break;
    }
}

void AskPassphraseDialog::done(int result)
{
    if (m_request->isOut()) {
        if (!m_request->isOverdue()) {
            // The node may be doing it: the reply decides, and closes the dialog then.
            m_bCloseAsked = true;
            ui->warningLabel->setText(tr("正在等待节点回复，回复到达后窗口会关闭。"));
            return;
        }
        // Past the give-up time the user may leave; the dialog waits on hidden and still applies
        // the reply, which the give-up note promised.
        m_bCloseAsked = false;
        // Rejected whatever result was passed; m_request stays out, so isWaiting() stays true.
        JsonConnectorDialog::done(Rejected);
        return;
    }
    JsonConnectorDialog::done(result);
}

void AskPassphraseDialog::PostJsonData(const QByteArray& data)
{
    PostJsonDataNoticingLoss(this, data, &AskPassphraseDialog::requestLost);
}

void AskPassphraseDialog::requestLost(int id)
{
    qCInfo(lcPassphrase) << "No answer from the node to request" << id;
    // A loss reported after a reply already ended the request changes nothing.
    if (!m_request->isOut())
        return;
    m_request->end();
    wipeHeld();
    requestEnded();
}

void AskPassphraseDialog::requestEnded()
{
    // Ok again for what the user typed while the node was answering.
    textChanged();
    // Closes only when the user asked while the request was out and the dialog is still shown; a
    // dialog already closed on the overdue path is left as it is.
    if (m_bCloseAsked && isVisible())
        JsonConnectorDialog::done(Rejected);
    // Reset so the next request starts without a pending close.
    m_bCloseAsked = false;
    emit settled();
}

void AskPassphraseDialog::requestFinished(const QVariant& result, const QString& /*error*/)
{
    // Whatever comes back ends the wait for the one request on its way, also a reply that cannot
    // be told apart as an answer to it.
    m_request->end();
    // The id of the reply being handled, not of the request m_request was begun with.
    switch (GetCurrentId()) {
    case ID_SetPasswd:
        // An ID_SetPasswd reply while not changing the passphrase only wipes what is held.
        if (m_mode != ModeChangePassphrase) {
            wipeHeld();
            break;
        }
        if (isOk(result)) {
            // Kept before the box: its event loop may run what reads it (a restart's unlock).
            ForgetPassphrase();
            // Set from m_strNewPass before wipeHeld clears it.
            g_strPsd = m_strNewPass;
            wipeHeld();
            QMessageBox box(QMessageBox::Information, tr("Wallet encrypted"),
                            tr("Wallet passphrase was successfully changed."), QMessageBox::NoButton, boxParent());
            box.setDefaultButton(box.addButton(tr("ok"), QMessageBox::AcceptRole));
            WalletMessageBox::exec(box);
            // QDialog::accept closes directly; this class's accept would take the fields and send
            // a new request.
            QDialog::accept();
        } else {
            wipeHeld();
            failBox(tr("Wallet encryption failed"), msgText(result));
        }
        break;
    case ID_UnLock:
        if (isOk(result)) {
            // Set even when overtaken, though unlocked is emitted only for the latest change.
            m_nWalletStatus = m_bMiningOnly ? UnlockedForMining : Unlocked;
            // A lock or unlock started since was sent after this one: the node did that last.
            const bool latest = m_nLockChange == LastLockChange();
            if (latest) {
                ForgetPassphrase();
                g_strPsd = m_strOldPass;
            } else {
                qCInfo(lcPassphrase) << "Unlock overtaken by a later lock or unlock; its reply changes nothing";
            }
            wipeHeld();
            qCDebug(lcPassphrase) << "Unlocked, mining only:" << m_bMiningOnly;
            if (latest)
                emit unlocked(m_nWalletStatus);
            QDialog::accept();
        } else {
            wipeHeld();
            failBox(tr("Wallet unlock failed"), msgText(result));
        }
        break;
    default:
        wipeHeld();
        break;
    }
    // Each case ends here, so Ok, a pending close and settled follow every reply.
    requestEnded();
}
