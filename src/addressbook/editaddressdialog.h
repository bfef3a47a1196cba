#pragma once

#include "connector/jsonconnector.h"

#include <QString>

class AddressTableModel;
class QDataWidgetMapper;
class Ui_EditAddressDialog;

// Creates and edits the rows of an address list: own accounts through the node (NewAccount,
// SetLabl; the dialog closes when the reply is in the model), friends in the model at once.
class EditAddressDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    enum EditAddressDialogMode
    {
        NewReceiving = 0,
        NewSending = 1,
        EditReceiving = 2,
        EditSending = 3
    };

    EditAddressDialog(EditAddressDialogMode mode, QWidget* parent);
    ~EditAddressDialog() override;

    void setModel(AddressTableModel* model);
    void loadRow(int row, QString label, QString address);

    QString getlabel() const { return m_strLabel; }
    QString getAddress() const { return m_strAddress; }
    void setAddress(const QString& address);

    bool saveCurrentRow();

    // Whether a request to the node awaits its reply (Ok does not send another meanwhile).
    bool requestPending() const { return m_bRequestPending; }

    void PostJsonData(const QByteArray& data) override;

public slots:
    void accept() override;

protected:
    void requestFinished(const QVariant& result, const QString& error) override;

private:
    // A request that got no reply: the next Ok sends it again.
    void requestLost(int id);
    void showInvalidAddress(const QString& address);

    Ui_EditAddressDialog* ui;
    QDataWidgetMapper* mapper;
    EditAddressDialogMode mode;
    AddressTableModel* model = nullptr;
    QString m_strLabel;
    QString m_strAddress;
    bool m_bRequestPending = false;
};

// An own label the user types must not carry the hiding mark.
bool IsAcceptableOwnLabel(const QString& label);
