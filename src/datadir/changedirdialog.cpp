/*
 * Runs the data move as three stages in m_stage: Choosing, Migrating, Finished. Each directory
 * pick checks free space against the old data's size and enables Change. accept posts a
 * GetPeerInfo request for a time estimate, hands the target to the copy thread and starts it. The
 * thread's FinishCopy arrives queued on the dialog's thread, restarts the node through
 * g_lpManageUI and shows the outcome. Finish then closes the dialog with 2.
 */
#include "changedirdialog.h"

#include "ui_changedirdialog.h"

#include "copythread.h"
#include "datadirrules.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "node/manageui.h"
#include "widgets/guiutil.h"

#include <QDir>

ChangeDirDialog::ChangeDirDialog(QWidget* parent, const NodeStopTiming& nodeStop,
                                 RuningThread::ProcessCheck isNodeRunning)
    : JsonConnectorDialog(parent), ui(new Ui_ChangeDirDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("更改数据目录"));
    setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint);

    // Created without a parent: the destructor deletes it only while it is not running, and the
    // QPointer turns null once it is deleted.
    m_lpCopyThread = new CopyThread(nodeStop, std::move(isNodeRunning));
    // The thread may outlive the dialog; once it has run it cleans up after itself.
    connect(m_lpCopyThread, &QThread::finished, m_lpCopyThread, &QObject::deleteLater);
    // Queued, so FinishCopy runs in the dialog's thread, not the copy thread.
    connect(m_lpCopyThread, &CopyThread::FinishCopy, this, &ChangeDirDialog::FinishCopy, Qt::QueuedConnection);

    ui->labelDatadir->setText(GetDefaultDataDir());
    ui->errorMessage->setText(
        tr("即将在该目录下创建一个名为 %1 的新目录").arg(CStyleConfig::GetInstance()->m_strAppNameEn));
    ui->labelAttention->setText(hintText());

    // A maximum of 0 with the minimum also 0 turns the bar into a busy indicator with no
    // percentage.
    ui->progressBar->setMaximum(0);
    ui->progressBar->setTextVisible(false);
    ui->progressBar->hide();
    // The field cannot be typed in, so a path gets in only through the picker, which runs the
    // space checks.
    ui->EditNewDataDir->setEnabled(false);
    ui->pushButton_Finish->hide();
}

ChangeDirDialog::~ChangeDirDialog()
{
    if (m_lpCopyThread && !m_lpCopyThread->isRunning())
        delete m_lpCopyThread;
    delete ui;
}

QString ChangeDirDialog::hintText() const
{
    return tr("提示: 需要较长的时候处理文件，操作过程中请不要关闭界面。");
}

void ChangeDirDialog::on_ellipsisButton_clicked()
{
    const QString chosen =
        QDir::toNativeSeparators(GUIUtil::getExistingDirectory(this, tr("选择数据库目录"), ui->EditNewDataDir->text()));
    // An empty choice, a cancelled picker, leaves the previous choice and its checks in place.
    if (chosen.isEmpty())
        return;

    ui->EditNewDataDir->setText(chosen);
    // Space is measured for the app-named subdirectory inside the chosen one, the directory the
    // copy will create.
    const QString newDir = MigrationTargetDir(chosen, CStyleConfig::GetInstance()->m_strAppNameEn);
    const quint64 free = DataDirFreeBytes(newDir);
    QString freeText = tr("有 %n GB 空闲空间", nullptr, WholeGiB(free));
    const qint64 need = GetOldDirFileSize(GetDefaultDataDir());

    // Every case sets the Change button, so the most recent pick alone decides whether the move
    // can start.
    switch (ClassifyMigrationTarget(free, need, newDir, GetDefaultDataDir())) {
    case MigrationChoice::TooLittleSpace:
        freeText += QLatin1Char(' ') + tr("(需要 %n GB空间)", nullptr, WholeGiB(quint64(need)));
        ui->labelFreeSpace->setStyleSheet(QStringLiteral("QLabel { color: #EC5151 }"));
        ui->pushButton_Change->setEnabled(false);
        break;
    case MigrationChoice::SameAsCurrent:
        ui->labelAttention->setText(tr("新目录与原来目录相同，请选择其他目录。"));
        ui->pushButton_Change->setEnabled(false);
        break;
    case MigrationChoice::Usable:
        ui->labelAttention->setText(hintText());
        ui->labelFreeSpace->setStyleSheet(QString());
        ui->pushButton_Change->setEnabled(true);
        break;
    }
    ui->labelFreeSpace->setText(freeText + QLatin1Char('.'));
}

void ChangeDirDialog::accept()
{
    // Ignores a second accept, such as Enter, while the copy runs or after it.
    if (m_stage != Stage::Choosing)
        return;
    if (ui->EditNewDataDir->text().isEmpty()) {
        WalletMessageBox::warning(this, tr("提示"), tr("新数据目录不能为空!"), QMessageBox::Ok);
        return;
    }

    // Set before the thread starts, so reject and requestFinished already see Migrating.
    m_stage = Stage::Migrating;
    // Its reply only feeds the time estimate in requestFinished.
    PostJsonMessage(ID_GetPeerInfo);
    ui->progressBar->show();
    ui->labelAttention->setText(tr("正在处理，请稍等..."));
    ui->pushButton_Change->setEnabled(false);
    ui->pushButton_Cancel->setEnabled(false);
    ui->ellipsisButton->setEnabled(false);
    // The target must be set before start(), since the thread reads it once it runs.
    m_lpCopyThread->SetDataDir(
        MigrationTargetDir(ui->EditNewDataDir->text(), CStyleConfig::GetInstance()->m_strAppNameEn));
    m_lpCopyThread->start();
}

void ChangeDirDialog::reject()
{
    // In any later stage, Esc and the close button do nothing.
    if (m_stage == Stage::Choosing)
        JsonConnectorDialog::reject();
}

void ChangeDirDialog::requestFinished(const QVariant& result, const QString& /*error*/)
{
    // A late estimate must not cover the outcome.
    if (GetCurrentId() != ID_GetPeerInfo || m_stage != Stage::Migrating)
        return;
    // With no estimate to be had, the generic waiting text stays.
    if (const std::optional<int> minutes = MigrationMinutes(result))
        ui->labelAttention->setText(tr("正在处理，请稍等，大约需要 %1 分钟...").arg(*minutes));
}

void ChangeDirDialog::FinishCopy()
{
    // Set first, so an estimate that arrives later is ignored.
    m_stage = Stage::Finished;
    // The watchdog starts the node again, in the old place when the copy failed.
    if (g_lpManageUI)
        g_lpManageUI->StartThread();
    ui->progressBar->hide();

    MigrationResult result;
    NodeStopOutcome stopped = NodeStopOutcome::Closed;
    if (m_lpCopyThread) {
        result = m_lpCopyThread->Result();
        stopped = m_lpCopyThread->StopOutcome();
    } else {
        result.refused = true; // no outcome to read: never report a success
    }
    // The checks run in order, so only the first reason that holds is shown: node still running,
    // then refused, then the files not fully copied.
    if (result.ok()) {
        ui->labelAttention->setText(tr("数据迁移成功。"));
    } else if (result.nodeRunning) {
        ui->labelAttention->setText(tr("数据迁移失败：节点没有停止，原数据保持不变，新目录未保存。"));
    } else if (result.refused) {
        ui->labelAttention->setText(tr("数据迁移失败：新目录位于原数据之中，原数据保持不变，新目录未保存。"));
    } else {
        ui->labelAttention->setText(tr("数据迁移失败：%1 没有完整拷贝，原数据保持不变，新目录未保存。")
                                        .arg(result.failed.join(QStringLiteral(", "))));
    }
    ui->ellipsisButton->setEnabled(true);
    ui->pushButton_Change->hide();
    ui->pushButton_Cancel->hide();
    ui->pushButton_Finish->show();
    // The node-ended report goes out only when the stop outcome is Ended.
    if (stopped == NodeStopOutcome::Ended && g_lpManageUI)
        g_lpManageUI->ReportNodeEnded(this);
}

void ChangeDirDialog::on_pushButton_Finish_clicked()
{
    ui->pushButton_Finish->hide();
    ui->pushButton_Change->setEnabled(true);
    ui->pushButton_Cancel->setEnabled(true);
    // 2 tells the caller that the copy ran and the node is starting again.
    done(2);
}
