#pragma once

#include "connector/jsonconnector.h"
#include "functionui/walletstate.h"

#include <QString>

class PendingRequest;
class Ui_AskPassphraseDialog;

// Asks for the wallet passphrase and talks to the node itself: unlocks the wallet (fully or for
// ticket mining only) or changes the passphrase. Closes accepted once the node accepted.
//
// While its request is out the dialog waits for the reply: Cancel or close only says so. Once the
// give-up time has passed it may be closed, but the request stays its own: the dialog then waits
// hidden (isWaiting()) and still applies the reply, so its owner keeps it until settled().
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

    // Its request is out: the dialog must not be destroyed before its reply.
    bool isWaiting() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;
    void accept() override;
    void done(int result) override;
    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;

signals:
    // The node unlocked the wallet and no lock or unlock started since has overtaken it: the lock
    // state to apply. Also for a reply that came after the dialog was closed.
    void unlocked(int status);
    // The request that was out has ended (reply or loss).
    void settled();

private slots:
    void textChanged();
    void secureClearPassFields();

private:
    void showCapsWarning();
    void showModeText();
    // Whom boxes belong to: the dialog, or its parent once the dialog was closed while waiting.
    QWidget* boxParent();
    void failBox(const QString& title, const QString& text);
    void wipeHeld();
    // A request that got no reply: Ok sends again.
    void requestLost(int id);
    // The request's reply or loss has been handled: closes the dialog when the user asked to meanwhile.
    void requestEnded();

    Ui_AskPassphraseDialog* ui;
    Mode m_mode;
    bool m_bCapsLock = false;
    bool m_bMiningOnly = false;
    // One request at a time: the held passphrases are those of the request on its way.
    PendingRequest* m_request;
    // The lock change the unlock on its way took.
    quint64 m_nLockChange = 0;
    // Cancel or close came while the request was out.
    bool m_bCloseAsked = false;
    QString m_strOldPass;
    QString m_strNewPass;
};
