#pragma once

#include "connector/jsonconnector.h"
#include "node/closeingthread.h"
#include "node/runingthread.h"

#include <QPointer>
#include <QVariant>

class CopyThread;
class Ui_ChangeDirDialog;

// Moves the wallet's data to a new directory: the user picks a parent directory, the dialog
// checks the space there, and the copy thread stops the node, copies and verifies the data and
// gives up the old node data only when every copy holds. Ends with 2 once the copy has run (the
// node was stopped and is starting again), with 0 when closed before.
class ChangeDirDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    // nodeStop: how the node is stopped before the copy; an empty isNodeRunning means the shared
    // process check.
    explicit ChangeDirDialog(QWidget* parent, const NodeStopTiming& nodeStop = {},
                             RuningThread::ProcessCheck isNodeRunning = {});
    ~ChangeDirDialog() override;

    void accept() override;
    // Only before the copy starts: once the node is stopped, Finish is the one way out.
    void reject() override;
    void requestFinished(const QVariant& result, const QString& error) override;

private slots:
    void on_ellipsisButton_clicked();
    void FinishCopy();
    void on_pushButton_Finish_clicked();

private:
    enum class Stage
    {
        Choosing,
        Migrating,
        Finished
    };

    QString hintText() const;

    Ui_ChangeDirDialog* ui;
    QPointer<CopyThread> m_lpCopyThread;
    Stage m_stage = Stage::Choosing;
};
