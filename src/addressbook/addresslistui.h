#pragma once

#include "connector/jsonconnector.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVector>

class AddressListThread;
class AddressTableModel;
class EditAddressDialog;
class FriendsAddrListXml;
class PendingRequest;
class PlatformStyle;
class QAction;
class QMenu;
class QSortFilterProxyModel;
class TxViewItemDelegate;
class Ui_AddressListUI;

enum AddrModeType
{
    AddrModeSelect = 0, // picker, run with exec()
    AddrModeManage = 1  // embedded management page
};

enum AddrTypeTabs
{
    AddrTabMine = 0,   // the node's own accounts
    AddrTabFriends = 1 // the friends' book
};

// The label an own account gets when the user hides it.
QString HiddenAccountLabel(const QString& label, const QDateTime& when);
// Airdrop accounts cannot mine.
bool CanBeMiningAddress(const QString& label);
// Node-award accounts' addresses are not handed out.
bool IsNodeAwardLabel(const QString& label);

// Where the last account list left each of its accounts in an own list's model, in the reply's
// order. Replies repeat every account every two seconds: an account whose noted row already shows
// exactly what the reply says, in a label map nobody touched since, needs no lookup at all.
struct AccountListMemo
{
    QVector<int> modelRows;
    QMap<QString, QString> labels; // shares its data with the list's map until either changes
};

// Applies one account list ("wallets" of a GetAccounts reply) to an own list's model and label
// map: known addresses are updated, new ones inserted, entries without an address skipped.
// With a memo, accounts unchanged since the memo's reply are skipped, and the memo is renewed.
void ApplyAccountList(AddressTableModel* model, QMap<QString, QString>& addressLabels, const QVariantList& wallets,
                      AccountListMemo* memo = nullptr);

bool caseInsensitiveLessThan(const QVariant& a, const QVariant& b);

// One address list: the own accounts (polled from the node) or the friends' book, embedded as a
// page or opened as a picker.
//
// Picker use: construct with AddrModeSelect, exec(); only on Accepted read returnAddress (and for
// an own list returnBalance, coins). A double-click on a row accepts; Escape or closing rejects.
//
// A row the user selected that leaves the view (hidden, deleted, moved by an edit) leaves nothing
// selected, so a second press never takes its neighbour.
class AddressListUI : public JsonConnectorDialog
{
    Q_OBJECT

public:
    AddressListUI(AddrModeType mode, AddrTypeTabs tabs, QWidget* parent, const PlatformStyle* platformStyle);
    ~AddressListUI() override;

    void StopAddressListThread();
    void ResumeMyAddressListThread();
    // Reloads a friends' list from the friends' file.
    void UpdateAddrList();

    AddressTableModel* model() const { return m_model; }
    // One account list from the node, as a GetAccounts reply brings it.
    void applyAccountList(const QVariantList& wallets);
    AddressListThread* pollThread() const { return m_lpThread; }

    // Poll waits for lists built from now on (reply time-out, pause); tests shorten them.
    static void setPollIntervals(int replyTimeoutMs, int pauseMs);

    QString returnAddress;
    QString returnLabel;
    double returnBalance = 0;
    // Address to label of the rows this list shows.
    QMap<QString, QString> addressLabels;

signals:
    void updateWalletInfo(QVariantList walletsList);

public slots:
    void PostMsgGetAccounts();
    void done(int retval) override;

    void PostJsonData(const QByteArray& data) override;

protected:
    void requestFinished(const QVariant& result, const QString& error) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_outputButton_clicked();
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_copyToClipboard_clicked();
    void onCopyLabelAction();
    void onEditAction();
    void onSetMiningAction();
    void contextualMenu(const QPoint& point);

private:
    bool selectedRow(QString* label, QString* address, int* sourceRow = nullptr) const;
    void fileFailed(const QString& text);
    void noteFriendsBookRead(bool read);
    void tellUnreadableBook();
    void requestLost(int id);
    void hideOutChanged(bool out);
    // Counts a change of the user's to the node's accounts, from its post until its reply.
    void noteChange(PendingRequest* request);
    // An editor on this list's model; an own list follows its request and its saved account.
    // Ended with dismiss(), so that a reply after the editor was left is still applied.
    EditAddressDialog* newEditor(bool edit);

    Ui_AddressListUI* ui;
    AddrModeType m_mode;
    AddrTypeTabs m_tabs;
    TxViewItemDelegate* m_delegate;
    QAction* m_deleteAction = nullptr;
    QMenu* m_contextMenu = nullptr;
    QSortFilterProxyModel* m_proxyModel = nullptr;
    AddressTableModel* m_model = nullptr;
    FriendsAddrListXml* m_friendsFile = nullptr;
    AddressListThread* m_lpThread = nullptr;
    const PlatformStyle* m_platformStyle;
    AccountListMemo m_accountMemo;
    PendingRequest* m_hideRequest = nullptr;
    // The user's changes to the node's accounts (hide, new account, relabel) that are out, and
    // how many were answered: an account list asked for before the last answer may still show
    // what it changed, and is not applied. Account lists carry the count they were asked at.
    int m_nChangesOut = 0;
    int m_nChangesAnswered = 0;
    // What to tell of a friends' book that could not be read, once this list's window shows.
    QString m_strBookNotice;
    QPointer<QWidget> m_noticeWindow;
};
