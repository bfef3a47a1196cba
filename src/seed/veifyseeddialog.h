#pragma once

#include "connector/jsonconnector.h"
#include "seedrules.h"

#include <QString>

class Ui_veifySeedDialog;

// Checks a typed mnemonic against the one the node stores. Reading it needs the wallet fully
// unlocked, so a locked wallet is unlocked first and the lock state found is restored after.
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
    // restored; a second close does not wait.
    void done(int result) override;

private slots:
    void on_veifypushButton_clicked();

private:
    void send(SeedCheckStep step);
    void advance(bool ok);
    void requestLost(int id);
    void tellRestoreFailure(const QString& text);
    void finishSequence();
    // Wipes the held passphrase and empties both fields, their undo history included.
    void forgetInput();

    Ui_veifySeedDialog* ui;
    int m_nSavedStatus = 0;
    bool m_bReadAfterUnlock = true;
    SeedCheckStep m_pending = SeedCheckStep::Done;
    QString m_strPsd; // the passphrase of this check, taken when Verify was pressed
    bool m_bClosing = false;
    int m_nCloseResult = 0;
};
