#pragma once

#include "connector/jsonconnector.h"
#include "seedrules.h"

#include <QString>

class PendingRequest;
class Ui_veifySeedDialog;

// Checks a typed mnemonic against the one the node stores. Reading it needs the wallet fully
// unlocked, so a locked wallet is unlocked first and the lock state found is restored after.
//
// Closing while that restore is due waits for it, however often the user closes. Once a request
// of it is past its give-up time the dialog may be left: it goes on restoring hidden
// (isWaiting()), so its owner keeps it until settled().
class veifySeedDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    explicit veifySeedDialog(QWidget* parent = nullptr);
    ~veifySeedDialog() override;

    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;
    bool eventFilter(QObject* obj, QEvent* event) override;
    // Closing while the wallet may still be unlocked by the check waits for the lock state to be
    // restored.
    void done(int result) override;
    // Closed, it still restores the lock state: it must not be destroyed before settled().
    bool isWaiting() const { return m_bClosing; }

signals:
    // The check's requests have ended.
    void settled();

private slots:
    void on_veifypushButton_clicked();

private:
    void send(SeedCheckStep step);
    void advance(bool ok);
    void advance(SeedCheckStep next);
    // A lock or unlock started since the check's last one: the lock state is no longer the check's.
    bool overtaken() const;
    // Whom boxes belong to: the dialog, or its parent once the dialog was left restoring.
    QWidget* boxParent();
    void requestLost(int id);
    void tellRestoreFailure(const QString& text);
    void finishSequence();
    // Wipes the held passphrase and empties both fields, their undo history included.
    void forgetInput();

    Ui_veifySeedDialog* ui;
    int m_nSavedStatus = 0;
    bool m_bReadAfterUnlock = true;
    SeedCheckStep m_pending = SeedCheckStep::Done;
    PendingRequest* m_request;
    // The lock change the check's last lock or unlock took; 0 before it sent one.
    quint64 m_nLockChange = 0;
    QString m_strPsd; // the passphrase of this check, taken when Verify was pressed
    bool m_bClosing = false;
    int m_nCloseResult = 0;
};
