#pragma once

#include "connector/jsonconnector.h"
#include "connector/methodmap.h"

#include <QString>
#include <QVariant>

class PlatformStyle;
class QPushButton;
class Ui_OfflineMiningDialog;

// Prepares an offline-mining authorisation: the node builds a bind-miner transaction and a
// transfer of the amount to the ticket executor, both signed by the origin address; the dialog
// shows them, copies each and saves both to a text file. Nothing is sent to the network.
class OfflineMiningDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    OfflineMiningDialog(QWidget* parent, const PlatformStyle* platformStyle);
    ~OfflineMiningDialog() override;

    // Replies of an earlier Generate run are dropped: each request carries its run as context.
    void requestFinished(const QVariant& result, const QString& error) override;

    void PostMsgCreateBindMiner();
    void PostMsgCreateRawTransaction();
    void PostMsgSignRawTx(IdType id, const QString& txhex);
    void PostMsgSignRawTx();

public slots:
    // Generate and Save leave the dialog open.
    void accept() override {}

private slots:
    void CreateTxhex();
    void SaveTxhex();
    void on_toolButton_clicked();
    void on_BindCopyButton_clicked();
    void on_TransCopyButton_clicked();

private:
    void showError(const QString& text);
    void updateSaveButton();

    Ui_OfflineMiningDialog* ui;
    const PlatformStyle* m_platformStyle;
    QPushButton* m_saveButton = nullptr;
    // What Generate validated; every request of the run is built from these, not the live fields.
    QString m_strOrigin;
    QString m_strBind;
    qint64 m_nAmount = 0;
    // The unsigned transactions of the current run.
    QString m_strBindTx;
    QString m_strTransTx;
    // Which signatures of the current run are back; Save needs both.
    bool m_bBindSigned = false;
    bool m_bTransSigned = false;
    int m_nRun = 0;
};
