#pragma once

#include "connector/jsonconnector.h"

#include <QModelIndex>
#include <QString>

struct Ui_TransactionDescDialog;

// One transaction of the history as a read-only document, from the roles of the transaction
// model. Sends no request.
class TransactionDescDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    TransactionDescDialog(const QModelIndex& index, QWidget* parent);
    ~TransactionDescDialog() override;

    // Every value is escaped: notes, labels and error texts come from outside.
    static QString getHtmlText(const QModelIndex& index);
    // A contract address becomes "(contract)" followed by the address.
    static void contractAddr(QString& address);
    static QString getLabelName(const QString& address);

    void requestFinished(const QVariant& result, const QString& error) override;

private slots:
    void on_CloseBtn_clicked();

private:
    Ui_TransactionDescDialog* ui;
};
