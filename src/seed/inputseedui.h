#pragma once

#include "connector/jsonconnector.h"

#include <QList>
#include <QObject>
#include <QString>

class PendingRequest;
class QPushButton;
class QTimer;
class Ui_InputSeedUi;

// The selected flag of a confirm-page word button, carried as the button's user data (id 0).
class CDataBtn : public QObjectUserData
{
public:
    bool m_bSelected = false;
};

// The confirm page (the words of the fresh mnemonic clicked back in order) and the import page
// (a typed mnemonic). Both store the mnemonic with a passphrase, unlock the wallet, create the
// first account(s), show the main window and lock the wallet again after a while.
//
// Each of these requests has one owner until its reply: the page, which lives as long as the
// wizard (never deleted). While one is out the wizard stays on the screen and says what it waits
// for, nothing can start it again, and a late reply still carries the set-up on.
class InputSeedUi : public JsonConnectorWidget
{
    Q_OBJECT

public:
    enum Mode
    {
        ConfirmSeedMode = 0,
        ImportSeedMode = 1
    };

    InputSeedUi(QWidget* parent, int mode);
    ~InputSeedUi() override;

    void Init();
    void SetSeedCodeShow(const char* lpcSeedCode);

    void requestFinished(const QVariant& result, const QString& error) override;
    void PostJsonData(const QByteArray& data) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

    // Blanks the words, the text box and the passphrase fields, and drops the mnemonic.
    void forgetMnemonic();

    // From the press until the accounts are made (and, once the wizard is being closed, until the
    // wallet is locked again): the wizard must stay.
    bool isBusy() const;
    // The wizard is being closed while the set-up is under way: finish it without the main
    // window, lock at once, then let the wizard go (busyChanged(false)).
    void finishForClose();

    // How long the wallet stays unlocked after its first account(s); 30 s unless a test says.
    void setLockDelay(int msec);
    int lockDelay() const;
    int mode() const { return m_nMode; }
    const QList<QPushButton*>& wordButtons() const { return m_buttons; }
    static bool isWordSelected(const QPushButton* button);

signals:
    void on_PrevBtn();
    void busyChanged(bool busy);

private slots:
    void on_SeedPrevBtn_clicked();
    void on_SeedCreateWalletBtn_clicked();
    void on_SeedClearBtn_clicked();
    void on_SeedItemBtn_clicked();

private:
    enum class Step
    {
        Idle,     // nothing sent yet, or the node did not store the mnemonic: a press may send it
        SaveSeed, // storing the mnemonic
        UnLock,   // the node holds the mnemonic; unlocking the wallet for the first accounts
        Accounts, // creating them
        LockWait, // the main window shows; the wallet is locked after the delay
        Lock,
        Done
    };

    void setStep(Step step);
    void showProgress(const QString& text);
    void setWordStyle(QPushButton* button, bool selected);
    void requestLost(int id);
    void requestOverdue();
    void askNode();
    void nodeAnswered(const QVariant& status);
    void nodeNotAnswered();
    void saveSeedReplied(const QVariant& result);
    void mnemonicStored();
    void unlockReplied(bool ok, const QString& text);
    void unlockFailed(const QString& text);
    void accountReplyCounted();
    void lockDelayPassed();
    void sendLock();
    void lockReplied(const QVariant& result);
    void showMainWindow();
    void wipePassphraseFields();

    Ui_InputSeedUi* ui;
    int m_nMode = ConfirmSeedMode;
    QList<QPushButton*> m_buttons;
    QString m_strExpectedSeed;
    int m_nAccountReplies = 0;

    Step m_step = Step::Idle;
    // The request of the step that is out.
    PendingRequest* m_lpRequest = nullptr;
    // The passphrase of the press that sent the SaveSeed, until the unlock that follows is sent.
    QString m_strPendingPsd;
    // The number of the wizard's own last unlock or lock (NoteLockChange): its lock timer and the
    // lock's reply act only while no later lock change was made.
    quint64 m_nLockChange = 0;
    QTimer* m_lpLockTimer = nullptr;
    // Whether the node holds the mnemonic, or took the unlock, asked once a SaveSeed is overdue or
    // an action was lost; each question has its number, so only the answer to the last one counts.
    int m_nQuestion = 0;
    bool m_bAsking = false;
    QTimer* m_lpAskAgainTimer = nullptr;
    bool m_bClosing = false;
};
