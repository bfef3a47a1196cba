#pragma once

#include "connector/jsonconnector.h"

#include <QList>
#include <QObject>
#include <QString>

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

    // How long the wallet stays unlocked after its first account(s); 30 s unless a test says.
    void setLockDelay(int msec);
    int lockDelay() const;
    int mode() const { return m_nMode; }
    const QList<QPushButton*>& wordButtons() const { return m_buttons; }
    static bool isWordSelected(const QPushButton* button);

signals:
    void on_PrevBtn();

private slots:
    void on_SeedPrevBtn_clicked();
    void on_SeedCreateWalletBtn_clicked();
    void on_SeedClearBtn_clicked();
    void on_SeedItemBtn_clicked();

private:
    void setWordStyle(QPushButton* button, bool selected);
    void requestLost(int id);
    void saveSeedFailed(const QString& text);
    void unlockFailed(const QString& text);
    void accountReplyCounted();
    void showMainWindow();
    void sendLock();
    void wipePassphraseFields();

    Ui_InputSeedUi* ui;
    int m_nMode = ConfirmSeedMode;
    QList<QPushButton*> m_buttons;
    QString m_strExpectedSeed;
    int m_nAccountReplies = 0;

    // The passphrase of the press that sent the SaveSeed under way, for the unlock that follows.
    QString m_strPendingPsd;
    bool m_bSaveSeedPending = false;
    bool m_bChainRunning = false;
    QTimer* m_lpLockTimer = nullptr;
};
