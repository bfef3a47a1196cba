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
    void PostJsonData(const QByteArray& data) override;

private slots:
    void textChanged();
    void secureClearPassFields();

private:
    void showCapsWarning();
    void failBox(const QString& title, const QString& text);
    void wipeHeld();
    // A request that got no reply: Ok sends again.
    void requestLost(int id);

    Ui_AskPassphraseDialog* ui;
    Mode m_mode;
    bool m_bCapsLock = false;
    bool m_bMiningOnly = false;
    // One request at a time: the held passphrases are those of the request on its way.
    bool m_bRequestPending = false;
    QString m_strOldPass;
    QString m_strNewPass;
};
