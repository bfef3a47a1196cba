#include "askpassphrasedialog.h"

#include "ui_askpassphrasedialog.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "seedrules.h"
#include "widgets/guiutil.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcPassphrase, "korvane.passphrase", QtInfoMsg)

namespace {

constexpr int kMaxPassphraseLength = 1024;

bool isOk(const QVariant& result)
{
    return result.toMap().value(QStringLiteral("isOK")).toBool();
}

QString msgText(const QVariant& result)
{
    return ErrorCodeText(result.toMap().value(QStringLiteral("msg")).toString());
}

} // namespace

AskPassphraseDialog::AskPassphraseDialog(Mode mode, QWidget* parent)
    : JsonConnectorDialog(parent), ui(new Ui_AskPassphraseDialog), m_mode(mode)
{
    ui->setupUi(this);
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);

    for (QLineEdit* edit : {ui->passEdit1, ui->passEdit2, ui->passEdit3}) {
        edit->setMaxLength(kMaxPassphraseLength);
        edit->installEventFilter(this);
    }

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
        ui->warningLabel->setText(tr("This operation needs your wallet passphrase to unlock the wallet."));
        break;
    case ModeChangePassphrase:
        setWindowTitle(tr("Change passphrase"));
        ui->warningLabel->setText(tr("Enter the old and new passphrase to the wallet."));
        break;
    case ModeDecrypt:
        setWindowTitle(tr("Decrypt wallet"));
        ui->warningLabel->setText(tr("This operation needs your wallet passphrase to decrypt the wallet."));
        break;
    }

    textChanged();
    for (QLineEdit* edit : {ui->passEdit1, ui->passEdit2, ui->passEdit3})
        connect(edit, &QLineEdit::textChanged, this, &AskPassphraseDialog::textChanged);

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    GUIUtil::GrowToLayout::install(this);
}

AskPassphraseDialog::~AskPassphraseDialog()
{
    secureClearPassFields();
    wipeHeld();
    delete ui;
}

void AskPassphraseDialog::textChanged()
{
    bool acceptable = !m_bRequestPending && !ui->passEdit1->text().isEmpty();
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
            const auto caps = CapsLockFromTypedChar(text.at(0), key->modifiers() & Qt::ShiftModifier);
            if (caps) {
                m_bCapsLock = *caps;
                showCapsWarning();
            }
        }
    }
    return JsonConnectorDialog::eventFilter(obj, event);
}

void AskPassphraseDialog::failBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::NoButton, this);
    box.setDefaultButton(box.addButton(tr("ok"), QMessageBox::AcceptRole));
    WalletMessageBox::exec(box);
}

void AskPassphraseDialog::accept()
{
    // A second request would replace the passphrase held for the reply still to come, and its own
    // reply could come first.
    if (m_bRequestPending)
        return;
    wipeHeld();
    // Taken, not copied: the fields drop their buffers, so wiping these reaches the only copy.
    m_strOldPass = TakeFieldText(ui->passEdit1);
    m_strNewPass = TakeFieldText(ui->passEdit2);
    QString repeat = TakeFieldText(ui->passEdit3);
    m_bMiningOnly = ui->stakingCheckBox->isChecked();

    switch (m_mode) {
    case ModeChangePassphrase: {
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
        m_bRequestPending = true;
        PostJsonMessage(ID_SetPasswd, SetPasswdParams(m_strOldPass, m_strNewPass));
        textChanged();
        break;
    }
    case ModeDecrypt:
        WipeString(repeat);
        wipeHeld();
        QDialog::accept();
        break;
    case ModeUnlock:
        WipeString(repeat);
        m_bRequestPending = true;
        PostJsonMessage(ID_UnLock, WalletUnlockParams(m_strOldPass, m_bMiningOnly));
        textChanged();
        break;
    }
}

void AskPassphraseDialog::PostJsonData(const QByteArray& data)
{
    PostJsonDataNoticingLoss(this, data, &AskPassphraseDialog::requestLost);
}

void AskPassphraseDialog::requestLost(int id)
{
    qCInfo(lcPassphrase) << "No answer from the node to request" << id;
    m_bRequestPending = false;
    wipeHeld();
    textChanged();
}

void AskPassphraseDialog::requestFinished(const QVariant& result, const QString& /*error*/)
{
    // Whatever comes back ends the wait for the one request on its way, also a reply that cannot
    // be told apart as an answer to it.
    m_bRequestPending = false;
    switch (GetCurrentId()) {
    case ID_SetPasswd:
        if (m_mode != ModeChangePassphrase) {
            wipeHeld();
            break;
        }
        if (isOk(result)) {
            QMessageBox box(QMessageBox::Information, tr("Wallet encrypted"),
                            tr("Wallet passphrase was successfully changed."), QMessageBox::NoButton, this);
            box.setDefaultButton(box.addButton(tr("ok"), QMessageBox::AcceptRole));
            WalletMessageBox::exec(box);
            ForgetPassphrase();
            g_strPsd = m_strNewPass;
            wipeHeld();
            QDialog::accept();
            return;
        } else {
            wipeHeld();
            failBox(tr("Wallet encryption failed"), msgText(result));
        }
        break;
    case ID_UnLock:
        if (isOk(result)) {
            m_nWalletStatus = m_bMiningOnly ? UnlockedForMining : Unlocked;
            ForgetPassphrase();
            g_strPsd = m_strOldPass;
            wipeHeld();
            qCDebug(lcPassphrase) << "Unlocked, mining only:" << m_bMiningOnly;
            QDialog::accept();
            return;
        } else {
            wipeHeld();
            failBox(tr("Wallet unlock failed"), msgText(result));
        }
        break;
    default:
        wipeHeld();
        break;
    }
    // Ok again for what the user typed while the node was answering.
    textChanged();
}
