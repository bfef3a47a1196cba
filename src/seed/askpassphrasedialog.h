#pragma once

#include "connector/jsonconnector.h"
#include "functionui/walletstate.h"

#include <QString>

class Ui_AskPassphraseDialog;

// Asks for the wallet passphrase and talks to the node itself: unlocks the wallet (fully or for
// ticket mining only) or changes the passphrase. Closes accepted once the node accepted.
class AskPassphraseDialog : public JsonConnectorDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        ModeUnlock = 0,
        ModeChangePassphrase = 1,
        ModeDecrypt = 2
    };

    AskPassphraseDialog(Mode mode, QWidget* parent);
    ~AskPassphraseDialog() override;

    // After an accepted unlock: UnlockedForMining when the mining-only box was ticked, else Unlocked.
    int m_nWalletStatus = Locked;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;
    void accept() override;
    void requestFinished(const QVariant& result, const QString& error) override;

private slots:
    void textChanged();
    void secureClearPassFields();

private:
    void showCapsWarning();
    void failBox(const QString& title, const QString& text);
    void wipeHeld();

    Ui_AskPassphraseDialog* ui;
    Mode m_mode;
    bool m_bCapsLock = false;
    bool m_bMiningOnly = false;
    QString m_strOldPass;
    QString m_strNewPass;
};
