/*
 * Runs the first-run choice of data directory. The constructor hides the copy box unless the
 * program directory holds a wallet/wallet.db directory, then selects the default place and shows
 * its free space. accept keeps the dialog open while CheckDir reports too little space. Otherwise
 * it stores field + "/" + appNameEn + "Data" as the data-directory setting and, when the box is
 * shown and checked, copies the wallet database and the friends' book there.
 */
#include "introdialog.h"

#include "ui_introdialog.h"

#include "datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "widgets/guiutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>

namespace {

// The directory the node binaries lie in: the program's own.
QString ProgramDir()
{
    return QFileInfo(CStyleConfig::GetInstance()->m_strKorvanePath).absolutePath();
}

} // namespace

IntroDialog::IntroDialog(QWidget* parent) : QDialog(parent), ui(new Ui_IntroDialog)
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    // Style type 1 takes the yellow icon, every other type the blue one.
    const QIcon icon(config->GetStyleType() == 1 ? QStringLiteral(":/icons/yellow_icon")
                                                 : QStringLiteral(":/icons/blue_icon"));
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);

    ui->setupUi(this);
    setStyleSheet(config->m_strDialogStyleSheet);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    // Fills the %1 placeholder in the label text that setupUi put there.
    ui->storageLabel->setText(ui->storageLabel->text().arg(tr("%1 钱包").arg(config->m_strAppName)));
    setWindowTitle(tr("欢迎"));

    // The test is isDir, so a plain file named wallet.db also hides the box.
    if (!QFileInfo(ProgramDir() + QStringLiteral("/datadir/wallet/wallet.db")).isDir())
        ui->checkBoxCopy->hide();
    ui->checkBoxCopy->setChecked(true);
    ui->checkBoxCopy->setStyleSheet(QStringLiteral("QCheckBox{color: #ec5151;}"));

    // The field is read-only; only the picker changes its text.
    ui->dataDirectory->setEnabled(false);
    ui->errorMessage->setText(tr("即将在该目录下创建一个名为 %1Data 的新目录").arg(config->m_strAppNameEn));

    on_dataDirDefault_clicked();
    CheckDir();
    GUIUtil::GrowToLayout::install(this);
}

IntroDialog::~IntroDialog()
{
    delete ui;
}

void IntroDialog::on_dataDirDefault_clicked()
{
    ui->dataDirDefault->setChecked(true);
    ui->ellipsisButton->setEnabled(false);
    CheckDir();
}

void IntroDialog::on_dataDirCustom_clicked()
{
    ui->ellipsisButton->setEnabled(true);
}

void IntroDialog::on_ellipsisButton_clicked()
{
    const QString chosen =
        QDir::toNativeSeparators(GUIUtil::getExistingDirectory(this, tr("选择数据库目录"), ui->dataDirectory->text()));
    // A cancelled picker returns an empty path and leaves the field as it was.
    if (chosen.isEmpty())
        return;
    ui->dataDirectory->setText(chosen);
    CheckDir();
}

bool IntroDialog::CheckDir()
{
    const quint64 free = DataDirFreeBytes(ui->dataDirectory->text());
    // %n takes the whole GiB, rounded down by WholeGiB, and picks the plural form.
    QString text = tr("有 %n GB 空闲空间", nullptr, WholeGiB(free));
    const bool tooLittle = IntroTooLittleSpace(free);
    if (tooLittle) {
        text += QLatin1Char(' ') + tr("(需要 %n GB空间)", nullptr, kIntroNeededGiB);
        ui->freeSpace->setStyleSheet(QStringLiteral("QLabel { color: #EC5151 }"));
    } else {
        ui->freeSpace->setStyleSheet(QString());
    }
    ui->freeSpace->setText(text + QLatin1Char('.'));
    return tooLittle;
}

void IntroDialog::accept()
{
    // CheckDir has already refreshed the red notice; the dialog simply stays open.
    if (CheckDir())
        return;

    const CStyleConfig* config = CStyleConfig::GetInstance();
    const QString dataDir = IntroDataDir(ui->dataDirectory->text(), config->m_strAppNameEn);
    SetRegDataDir(dataDir);

    // The box is hidden when the program directory holds no wallet database: copying nothing
    // would only leave empty folders where the node expects its database.
    if (!ui->checkBoxCopy->isHidden() && ui->checkBoxCopy->isChecked()) {
        // Copied without overwrite, and neither result is checked, so a failed copy does not stop
        // the dialog from closing.
        copyDirectoryFiles(ProgramDir() + QStringLiteral("/datadir/wallet/wallet.db"),
                           dataDir + QStringLiteral("/wallet/wallet.db"), false);
        QFile::copy(ProgramDir() + QStringLiteral("/FriendsAddrList.xml"),
                    dataDir + QStringLiteral("/FriendsAddrList.xml"));
    }
    QDialog::accept();
}
