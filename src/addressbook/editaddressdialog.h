#pragma once

#include "connector/jsonconnector.h"

#include <QString>

#include <QPointer>

class AddressTableModel;
class PendingRequest;
class QDataWidgetMapper;
class Ui_EditAddressDialog;

// Creates and edits the rows of an address list: own accounts through the node (NewAccount,
// SetLabl; the dialog closes when the reply is in the model), friends in the model at once.
//
// An own account's request has one owner until its reply: while it is out Ok sends nothing and
// the dialog says it waits; a close waits for the reply until the give-up time has passed, after
// which the dialog may be left, and then stays (hidden) until its reply is applied: build it with
// new and end it with dismiss().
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
    bool requestPending() const;
    // The own account's request, from its post until its reply or loss.
    PendingRequest* request() const { return m_request; }
    // Deletes the dialog once nothing it sent is out any more: at once, or after the reply.
    void dismiss();

    void PostJsonData(const QByteArray& data) override;

signals:
    // The node has made or relabelled an own account; also for a reply after the dialog was left.
    void ownAccountSaved(const QString& address, const QString& label);

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void requestFinished(const QVariant& result, const QString& error) override;

private:
    // A request that got no reply: the next Ok sends it again.
    void requestLost(int id);
    void showInvalidAddress(const QString& address);
    void showStatus(const QString& text);
    void requestOutChanged(bool out);
    // Where a box goes: the dialog, or its list once the dialog has been left.
    QWidget* teller();

    Ui_EditAddressDialog* ui;
    QDataWidgetMapper* mapper;
    EditAddressDialogMode mode;
    QPointer<AddressTableModel> model;
    QString m_strLabel;
    QString m_strAddress;
    PendingRequest* m_request;
    // The user closed while the request was out: close once it is answered.
    bool m_bCloseWhenAnswered = false;
    // A friend was saved: a further Ok (a double click) changes nothing.
    bool m_bSaved = false;
};

// An own label the user types must not carry the hiding mark.
bool IsAcceptableOwnLabel(const QString& label);
