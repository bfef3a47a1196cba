/*
 * Tests AddressListUI on its own, for both tabs, against one development node started in
 * initTestCase. The own tab fills from the node's account list, which a poller fetches. Creating
 * and relabelling an account are node requests (NewAccount, SetLabl), and a hide relabels the
 * account with a "Deleted" prefix. The friends tab reads and writes FriendsAddrList.xml in the
 * data directory; init deletes that file before each test. Tests inject node faults with
 * Dev.SetFault or stand a fake server in for the node. cleanup clears the faults and puts back the
 * request limit, the node URL and the save dialog. The node's accounts outlive each test, so
 * ensureShownAccounts adds accounts when earlier hides have used them up.
 */
#include "addressbook/addresslistthread.h"
#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "addressbook/friendsaddrlistxml.h"

#include "devnodefixture.h"
#include "httpfixture.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "modalhelper.h"
#include "readonlydir.h"
#include "boxrecorder.h"
#include "connector/pendingrequest.h"
#include "testmain.h"
#include "widgets/guiutil.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

namespace {

// Four friend addresses. Tests add them to the book and type them into the editor, and they
// compare model and file contents by them.
const QString kFriendA = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kFriendB = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");
const QString kFriendC = QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT");
const QString kFriendD = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t");

// How long a delayed reply may take to come, beside a busy CPU, before a test gives up on it.
constexpr int kReplyBoundMs = 15000;

// Null when the view's object name changes; callers use the result without checking.
QTableView* tableOf(AddressListUI& list)
{
    return list.findChild<QTableView*>(QStringLiteral("tableView"));
}

QPushButton* button(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QLatin1String(name));
}

// Matches the exact action text, ampersand included, so callers pass the same tr() string the list
// uses. Returns null when no action has the text; one test relies on that to prove the mining
// action is absent.
QAction* action(AddressListUI& list, const QString& text)
{
    for (QAction* a : list.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Selects the view's row that holds the address; false when none does.
bool selectAddress(AddressListUI& list, const QString& address)
{
    // Compares column 0's address role and selects the first row that matches.
    QTableView* view = tableOf(list);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data(AddressTableModel::AddressRole).toString() == address) {
            view->selectRow(row);
            return true;
        }
    }
    return false;
}

// The model's addresses, in row order.
QStringList addresses(AddressListUI& list)
{
    QStringList out;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        out << list.model()->entryAt(row)->address;
    return out;
}

QString labelOf(AddressListUI& list, const QString& address)
{
    const AddressTableEntry* e = list.model()->entryAt(list.model()->rowOfAddress(address));
    return e ? e->label : QStringLiteral("<none>");
}

// The book lives in the default data directory, the same place the list reads.
QString friendsFile()
{
    return GetDefaultDataDir() + QStringLiteral("/FriendsAddrList.xml");
}

// A file that cannot be opened reads as empty bytes, so a missing file compares equal to an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent directories. Returns true only when the file opened and every byte was
// written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QPushButton* okButton(EditAddressDialog* dlg)
{
    return dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Fills the editor and presses Ok.
void fillAndOk(EditAddressDialog* dlg, const QString& label, const QString& address = QString())
{
    dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(label);
    if (!address.isNull())
        dlg->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->setText(address);
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

bool nothingSelected(AddressListUI& list)
{
    return tableOf(list)->selectionModel()->selectedRows().isEmpty();
}

// The node's labels by address.
QMap<QString, QString> nodeLabels(const DevNodeFixture& fx)
{
    QMap<QString, QString> labels;
    for (const QJsonValue& w :
         fx.call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray())
        labels.insert(w.toObject().value("acc").toObject().value("addr").toString(),
                      w.toObject().value("label").toString());
    return labels;
}

// Counts the node's labels that start with "Deleted", the mark a hide leaves.
int hiddenAtTheNode(const DevNodeFixture& fx)
{
    int hidden = 0;
    for (const QString& label : nodeLabels(fx))
        hidden += label.startsWith(QLatin1String("Deleted")) ? 1 : 0;
    return hidden;
}

// Makes accounts until the node has at least `count` that are not hidden (tests hide some).
bool ensureShownAccounts(const DevNodeFixture& fx, int count)
{
    for (int made = 0;; ++made) {
        const QMap<QString, QString> labels = nodeLabels(fx);
        if (labels.size() - hiddenAtTheNode(fx) >= count)
            return true;
        if (made > count)
            return false;
        const QString label = QStringLiteral("spare %1").arg(labels.size());
        if (!fx.call(QStringLiteral("Korvane.NewAccount"), QJsonObject{{"label", label}}).ok())
            return false;
    }
}

// Three accounts of 500000000000 base units each, no sync wait, fully unlocked.
QVariantMap nodeSettings()
{
    return {{"HasSeed", true},           {"Passphrase", "password1"}, {"SyncSeconds", 0}, {"Accounts", 3},
            {"Balance", 500000000000LL}, {"IncomingEvery", 0},        {"MineEvery", 0},   {"Unlock", "full"}};
}

} // namespace

class TestAddressListUI : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ownListFillsAndFollowsBalances();
    void createRelabelAndHideOwnAccounts();
    void refusedHideBringsTheRowBack();
    void ownLabelWithDeletedIsRefused();
    void okAfterALostRequestSendsAgain_data();
    void okAfterALostRequestSendsAgain();
    void friendsRoundTripThroughTheFile();
    void friendsLabelIsKeptAsWritten();
    void blanksAroundAStoredLabelAreKept();
    void unreadableBookIsToldOnce();
    void friendEntriesAreRefused_data();
    void friendEntriesAreRefused();
    void friendFileWriteFailureIsReported_data();
    void friendFileWriteFailureIsReported();
    void exportsBothListsAsCsv();
    void pickers();
    void embeddedPageIgnoresEscape();
    void errorReplyToTheAccountsChangesNothing();
    void hideAndMiningRepliesAreToldApart();
    void hideHasOneOwner_data();
    void hideHasOneOwner();
    void staleAccountListUndoesNoChange_data();
    void staleAccountListUndoesNoChange();
    void doublePressChangesOnce_data();
    void doublePressChangesOnce();

private:
    // The one node all tests share. It is started once, so state changed on it carries over
    // between tests.
    std::unique_ptr<DevNodeFixture> m_fx;
};

void TestAddressListUI::initTestCase()
{
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    // Only one node is started for all tests; cleanup undoes each test's faults on it.
    QVERIFY2(m_fx->startNode(nodeSettings()), qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    // Points the wallet's requests at this node. Tests that aim them elsewhere are put back by
    // cleanup.
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    g_lpaccessManager = new QNetworkAccessManager;
    InitErrorCode();
    AddressListUI::setPollIntervals(10000, 20);
}

void TestAddressListUI::init()
{
    // The node makes the data directory; this test's node lives elsewhere.
    QDir().mkpath(GetDefaultDataDir());
    // Every test starts without a friends file. The friends list is expected to create the file
    // when it is built.
    QFile::remove(friendsFile());
}

void TestAddressListUI::cleanup()
{
    // Puts back the real save dialog, which exportsBothListsAsCsv replaced.
    GUIUtil::setSaveFileDialog({});
    // An empty fault object ends any delay or error the test set on the node, even after a failed
    // check.
    m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{});
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    // Several tests aim the URL at a fake server or a dead port; this restores it for the next
    // test.
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
}

void TestAddressListUI::ownListFillsAndFollowsBalances()
{
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    QCOMPARE(tableOf(list)->model()->rowCount(), list.model()->rowCount());
    // One label entry per row, and the view shows the model's own rows.
    QCOMPARE(list.addressLabels.size(), list.model()->rowCount());
    QVERIFY(!wallets.isEmpty());
    // Each row is as high as the painter needs for the fonts of this screen, so no text is cut.
    QTableView* view = tableOf(list);
    // Builds the option the delegate sees for column 0. Every row's height must equal the
    // delegate's size hint for it, so that no text is cut.
    QStyleOptionViewItem option;
    option.font = view->font();
    option.rect = QRect(0, 0, view->columnWidth(0), 51);
    for (int row = 0; row < view->model()->rowCount(); ++row)
        QCOMPARE(view->rowHeight(row), view->itemDelegate()->sizeHint(option, view->model()->index(row, 0)).height());

    const QString first = list.addressLabels.firstKey();
    const AddressTableEntry* entry = list.model()->entryAt(list.model()->rowOfAddress(first));
    // 500000000000 base units show as 5000.0, so one coin is 100000000 base units.
    QCOMPARE(entry->balance, 5000.0);
    // Adds 123456789 base units to that account. The expected 5001.2345 is 1.23456789 coins cut,
    // not rounded, to four places, and the list must take it up from its polling.
    QVERIFY(m_fx->call(QStringLiteral("Dev.Receive"), QJsonObject{{"addr", first}, {"amount", 123456789}, {"note", ""}})
                .ok());
    QVERIFY(DevNodeFixture::waitUntil(
        [&] { return list.model()->entryAt(list.model()->rowOfAddress(first))->balance == 5001.2345; },
        DevNodeFixture::ProgressTimeoutMs));
}

void TestAddressListUI::createRelabelAndHideOwnAccounts()
{
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const int before = list.model()->rowCount();

    // Create: Ok twice before the node answers sends one request.
    QString created;
    // The own editor hides the address field. The second Ok is pressed while the first request is
    // pending, and the row and account counts below prove that only one account was made.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        QVERIFY(dlg->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->isHidden());
        fillAndOk(dlg, QStringLiteral("savings"));
        QVERIFY(dlg->requestPending());
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    button(list, "addButton")->click();
    QCOMPARE(list.model()->rowCount(), before + 1);
    const QJsonArray accounts =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray();
    QCOMPARE(accounts.size(), before + 1);
    for (const QJsonValue& w : accounts)
        if (w.toObject().value("label").toString() == QLatin1String("savings"))
            created = w.toObject().value("acc").toObject().value("addr").toString();
    QVERIFY(!created.isEmpty());
    QCOMPARE(labelOf(list, created), QStringLiteral("savings"));

    // Relabel.
    QVERIFY(selectAddress(list, created));
    timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) { fillAndOk(dlg, QStringLiteral("holiday")); });
    action(list, tr("&Edit"))->trigger();
    QCOMPARE(labelOf(list, created), QStringLiteral("holiday"));
    QCOMPARE(list.addressLabels.value(created), QStringLiteral("holiday"));

    // Hide: the row goes at once and stays gone, the node keeps the account under a hidden label.
    QVERIFY(selectAddress(list, created));
    // The row and its label go at once, before the node answers.
    button(list, "deleteButton")->click();
    QCOMPARE(list.model()->rowOfAddress(created), -1);
    QVERIFY(!list.addressLabels.contains(created));
    // The hide renames the account to "Deleted" followed by its old label, so it waits for
    // "Deletedholiday" at the node.
    QVERIFY(DevNodeFixture::waitUntil(
        [&] {
            for (const QJsonValue& w :
                 m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray())
                if (w.toObject().value("acc").toObject().value("addr").toString() == created)
                    return w.toObject().value("label").toString().startsWith(QLatin1String("Deletedholiday"));
            return false;
        },
        DevNodeFixture::ProgressTimeoutMs));
    // A list asked for before the node took the label may still bring the row back once.
    QVERIFY(DevNodeFixture::waitUntil([&] { return list.model()->rowOfAddress(created) == -1; },
                                      DevNodeFixture::ProgressTimeoutMs));
    // Two more account lists, the second surely asked for after the hide. The row must stay gone
    // through both.
    QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
    QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
    QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
    QCOMPARE(list.model()->rowOfAddress(created), -1);
    QVERIFY(!list.addressLabels.contains(created));
    QVERIFY(boxes.shown.isEmpty());
}

void TestAddressListUI::refusedHideBringsTheRowBack()
{
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const QString address = list.addressLabels.firstKey();
    // With -1 the fault stays until cleanup clears it, so every SetLabl gets an HTTP 500 and the
    // hide is refused.
    QVERIFY(
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{"http500", -1}, {"method", "Korvane.SetLabl"}}).ok());
    QVERIFY(selectAddress(list, address));
    button(list, "deleteButton")->click();
    // The row is taken out before any reply and comes back once the refusal arrives.
    QCOMPARE(list.model()->rowOfAddress(address), -1);
    QVERIFY(DevNodeFixture::waitUntil([&] { return list.model()->rowOfAddress(address) >= 0; },
                                      DevNodeFixture::ProgressTimeoutMs));
    QVERIFY(list.addressLabels.contains(address));
}

void TestAddressListUI::ownLabelWithDeletedIsRefused()
{
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const int accounts =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray().size();
    // An own label containing "Deleted" is refused before any request goes out, because such a
    // label would read as hidden.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, QStringLiteral("myDeletedStuff"));
        QVERIFY(!dlg->requestPending());
        dlg->reject();
    });
    button(list, "addButton")->click();
    // Exactly one box, which mentions "Deleted". The node's account count shows that nothing was
    // made.
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown.at(0).contains(QLatin1String("Deleted")));
    QCOMPARE(m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray().size(),
             accounts);
}

void TestAddressListUI::okAfterALostRequestSendsAgain_data()
{
    // Six rows: new or edit, each with a dropped connection, an HTTP 500 or a non-JSON reply.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("fault");
    for (const bool edit : {false, true}) {
        // A request the node took and never answers is not lost: it stays out (see
        // tst_editaddressdialog).
        for (const char* fault : {"drop", "http500", "notJson"}) {
            QTest::addRow("%s, %s", edit ? "edit" : "new", fault) << edit << QString::fromLatin1(fault);
        }
    }
}

void TestAddressListUI::okAfterALostRequestSendsAgain()
{
    QFETCH(bool, edit);
    QFETCH(QString, fault);
    BoxRecorder boxes;
    // The request kind the fault is aimed at: SetLabl for a relabel, NewAccount for a new account.
    const QString method = edit ? QStringLiteral("Korvane.SetLabl") : QStringLiteral("Korvane.NewAccount");
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const auto accounts = [this] {
        return m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray();
    };
    const int before = accounts().size();
    const QString address = list.addressLabels.firstKey();
    // Labels are unique in the node.
    const QString label = QStringLiteral("after a loss, ") + QString::fromLatin1(QTest::currentDataTag());
    // Requests of the kind get no answer, and the node carries out none of them, until the test
    // has seen the dialog notice the loss.
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{fault, -1}, {"method", method}}).ok());

    bool firstPending = false;
    bool waitEnded = false;
    bool openAfterLoss = false;
    bool closedBySecondOk = false;
    // Press Ok, see that a request is pending, and wait until the dialog notices the loss and
    // stops waiting while staying open. Then clear the fault and press Ok again: that second
    // request must succeed and close the dialog. The dialog is rejected if it is still open, so
    // the trigger returns.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, label);
        firstPending = dlg->requestPending();
        waitEnded = QTest::qWaitFor([&] { return !dlg->requestPending(); }, DevNodeFixture::ProgressTimeoutMs);
        openAfterLoss = dlg->isVisible();
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{});
        if (waitEnded && openAfterLoss) {
            okButton(dlg)->click();
            closedBySecondOk = QTest::qWaitFor([&] { return !dlg->isVisible(); }, DevNodeFixture::ProgressTimeoutMs);
        }
        if (dlg->isVisible())
            dlg->reject();
    });
    // An edit works on the first listed address; a new account comes from the add button.
    if (edit) {
        QVERIFY(selectAddress(list, address));
        action(list, tr("&Edit"))->trigger();
    } else {
        button(list, "addButton")->click();
    }
    QVERIFY(firstPending);
    QVERIFY(waitEnded);
    QVERIFY(openAfterLoss);
    QVERIFY(closedBySecondOk);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));

    // One request per press, and the second one did it.
    const QJsonArray after = accounts();
    // A relabel keeps the account count, and a new account adds exactly one. Exactly one account
    // carries the label, so the lost request was not carried out as well.
    QCOMPARE(after.size(), edit ? before : before + 1);
    int labelled = 0;
    for (const QJsonValue& w : after)
        if (w.toObject().value("label").toString() == label)
            ++labelled;
    QCOMPARE(labelled, 1);
    if (edit)
        QCOMPARE(labelOf(list, address), label);
}

void TestAddressListUI::friendsRoundTripThroughTheFile()
{
    BoxRecorder boxes;
    // The friends tab reads only the file, which init removed, so it starts empty. Building it is
    // expected to create the file.
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(QFile::exists(friendsFile()));

    auto timer = onNextModal<EditAddressDialog>(
        [&](EditAddressDialog* dlg) { fillAndOk(dlg, QStringLiteral("  Bob Deleted "), kFriendA); });
    button(list, "addButton")->click();
    // A friend's label is trimmed and may hold anything, "Deleted" too.
    QCOMPARE(labelOf(list, kFriendA), QStringLiteral("Bob Deleted"));
    QCOMPARE(list.addressLabels.value(kFriendA), QStringLiteral("Bob Deleted"));
    {
        // A second list reads the book from the file and must see what the first one wrote.
        AddressListUI reread(AddrModeManage, AddrTabFriends, nullptr, nullptr);
        QCOMPARE(labelOf(reread, kFriendA), QStringLiteral("Bob Deleted"));
    }

    // Edit label and address: the row moves to its new address, the file follows.
    QVERIFY(selectAddress(list, kFriendA));
    // Changing the address in the editor moves the friend: the old address is gone from the model,
    // the labels and the file.
    timer = onNextModal<EditAddressDialog>(
        [&](EditAddressDialog* dlg) { fillAndOk(dlg, QStringLiteral("Carol"), kFriendB); });
    action(list, tr("&Edit"))->trigger();
    QCOMPARE(list.model()->rowOfAddress(kFriendA), -1);
    QCOMPARE(labelOf(list, kFriendB), QStringLiteral("Carol"));
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendB, QStringLiteral("Carol")}}));
    QList<FriendsAddrData> stored;
    FriendsAddrListXml().ReadXml(stored);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).strAddr, kFriendB);
    QCOMPARE(stored.at(0).strLabel, QStringLiteral("Carol"));

    // Relabel only, to a label holding "Deleted": only own accounts are hidden by it.
    QVERIFY(selectAddress(list, kFriendB));
    // Rejects if Ok was refused, so the trigger returns and the checks below report it.
    timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, QStringLiteral("Carol Deleted"), kFriendB);
        if (dlg->isVisible())
            dlg->reject();
    });
    action(list, tr("&Edit"))->trigger();
    QCOMPARE(labelOf(list, kFriendB), QStringLiteral("Carol Deleted"));
    QCOMPARE(tableOf(list)->model()->rowCount(), 1);
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendB, QStringLiteral("Carol Deleted")}}));
    stored.clear();
    FriendsAddrListXml().ReadXml(stored);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).strLabel, QStringLiteral("Carol Deleted"));
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));

    // Delete.
    QVERIFY(selectAddress(list, kFriendB));
    // A friend is deleted from the model, the labels and the file in one press.
    button(list, "deleteButton")->click();
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(list.addressLabels.isEmpty());
    stored.clear();
    FriendsAddrListXml().ReadXml(stored);
    QVERIFY(stored.isEmpty());
}

// A label XML cannot hold as typed (a terminal's colour codes) is shown, compared and written in
// one form, so the friend can be edited and deleted like any other.
void TestAddressListUI::friendsLabelIsKeptAsWritten()
{
    // Reads the book again from the file on every call.
    const auto stored = [] {
        QList<FriendsAddrData> list;
        FriendsAddrListXml().ReadXml(list);
        return list;
    };
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);

    // ESC colour codes, which XML 1.0 cannot hold.
    const QString red = QStringLiteral("\x1b[31mred\x1b[0m");
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, red, kFriendA);
        if (dlg->isVisible())
            dlg->reject();
    });
    button(list, "addButton")->click();
    // Each ESC is replaced by U+FFFD. The model, the label lookup and the file all hold this one
    // form, so a later lookup by label finds the friend.
    const QString redWritten = QStringLiteral("\uFFFD[31mred\uFFFD[0m");
    QCOMPARE(labelOf(list, kFriendA), redWritten);
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendA, redWritten}}));
    QCOMPARE(stored().size(), 1);
    QCOMPARE(stored().at(0).strLabel, redWritten);

    QVERIFY(selectAddress(list, kFriendA));
    // CJK characters and an emoji are kept; only the control characters are replaced.
    const QString green = QStringLiteral("\x1b[32mgreen 朋友😀\x1b[0m");
    timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, green, kFriendA);
        if (dlg->isVisible())
            dlg->reject();
    });
    action(list, tr("&Edit"))->trigger();
    const QString greenWritten = QStringLiteral("\uFFFD[32mgreen 朋友😀\uFFFD[0m");
    QCOMPARE(labelOf(list, kFriendA), greenWritten);
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendA, greenWritten}}));
    QCOMPARE(stored().size(), 1);
    QCOMPARE(stored().at(0).strLabel, greenWritten);
    {
        // Read back from the file, the label is the same written form.
        AddressListUI reread(AddrModeManage, AddrTabFriends, nullptr, nullptr);
        QCOMPARE(labelOf(reread, kFriendA), greenWritten);
    }

    // Delete must find the friend by the written form.
    QVERIFY(selectAddress(list, kFriendA));
    button(list, "deleteButton")->click();
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(list.addressLabels.isEmpty());
    QVERIFY(stored().isEmpty());
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
}

// A book from an earlier build or edited by hand may hold labels with blanks around them: the
// window shows them as written, and a delete or an edit finds the friend by them.
void TestAddressListUI::blanksAroundAStoredLabelAreKept()
{
    // Builds a book in the layout the book writes: the "lable" and "addr" elements inside Item,
    // four-space steps, a newline after each line. The test compares raw bytes, so any change to
    // how the book is written breaks it.
    const auto book = [](const QList<QPair<QString, QString>>& friends) {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FriendsAddrList>\n";
        for (const auto& f : friends)
            bytes += QStringLiteral("    <Item>\n        <lable>%1</lable>\n        <addr>%2</addr>\n    </Item>\n")
                         .arg(f.first, f.second)
                         .toUtf8();
        return bytes + "</FriendsAddrList>\n";
    };
    const QString bob = QStringLiteral(" Bob ");
    const QString carol = QStringLiteral("\tCarol  ");
    const QString dave = QStringLiteral("  Dave ");
    // The labels carry leading and trailing blanks and a tab, as a hand-edited file could.
    QVERIFY(writeFile(friendsFile(), book({{bob, kFriendA}, {carol, kFriendB}, {dave, kFriendC}})));
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    // Read without trimming.
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendA, bob}, {kFriendB, carol}, {kFriendC, dave}}));

    QVERIFY(selectAddress(list, kFriendA));
    // The selected row's label role shows the blanks as stored.
    QCOMPARE(tableOf(list)->selectionModel()->selectedRows().value(0).data(AddressTableModel::LabelRole).toString(),
             bob);
    // Deleting Bob must match his stored label, blanks included.
    button(list, "deleteButton")->click();
    QVERIFY(selectAddress(list, kFriendB));
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, QStringLiteral("Caroline"), kFriendB);
        if (dlg->isVisible())
            dlg->reject();
    });
    // The edit to Caroline must find Carol by her stored label.
    action(list, tr("&Edit"))->trigger();

    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
    // The untouched friend as it was written, the edited one last.
    QCOMPARE(readAll(friendsFile()), book({{dave, kFriendC}, {QStringLiteral("Caroline"), kFriendB}}));
    // The model's rows follow the file's order.
    QCOMPARE(addresses(list), (QStringList{kFriendC, kFriendB}));
    QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendB, QStringLiteral("Caroline")}, {kFriendC, dave}}));
}

// A friends' book that cannot be read is told once its list is on screen, naming the file. The
// same state of it read again (a reload, a picker) tells nothing more; another state does, and
// so does the same one after the book has read well in between.
void TestAddressListUI::unreadableBookIsToldOnce()
{
    // Truncated inside a label, so the XML cannot be parsed.
    const QByteArray damaged = "<?xml version=\"1.0\"?>\n<FriendsAddrList>\n    <Item>\n        <lable>Bob";
    QVERIFY(writeFile(friendsFile(), damaged));
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    QCOMPARE(list.model()->rowCount(), 0);
    // Lets any queued box show; none may appear while the list is not on screen.
    QCoreApplication::processEvents();
    QVERIFY(boxes.shown.isEmpty());
    // Showing the list brings the one box, which names the file.
    list.show();
    QTRY_COMPARE(boxes.shown.size(), 1);
    QVERIFY2(boxes.shown.at(0).contains(friendsFile()), qPrintable(boxes.shown.at(0)));

    // A reload and a picker on the same damaged bytes must tell nothing more.
    list.UpdateAddrList();
    {
        AddressListUI picker(AddrModeSelect, AddrTabFriends, nullptr, nullptr);
        auto timer = onNextModal<AddressListUI>([](AddressListUI* p) { p->reject(); });
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
    }
    list.UpdateAddrList();
    QCoreApplication::processEvents();
    QVERIFY2(boxes.shown.size() == 1, qPrintable(boxes.shown.join(QLatin1Char('\n'))));

    // An empty file counts as a book that read well, so the damaged bytes written after it are
    // told again.
    QVERIFY(writeFile(friendsFile(), QByteArray()));
    list.UpdateAddrList();
    QVERIFY(writeFile(friendsFile(), damaged));
    list.UpdateAddrList();
    QTRY_COMPARE(boxes.shown.size(), 2);
    // A different damaged state is told as well. The list does not rewrite or repair the file.
    QVERIFY(writeFile(friendsFile(), damaged + "</lable>"));
    list.UpdateAddrList();
    QTRY_COMPARE(boxes.shown.size(), 3);
    QCOMPARE(readAll(friendsFile()), damaged + "</lable>");
}

void TestAddressListUI::friendEntriesAreRefused_data()
{
    // The address typed into a new friend and into an edit of the other friend; kFriendB's row
    // comes first in the model.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("invalid");
    // The address typed is already in the book: in the first row, in the last row, or not a valid
    // address. It is typed both into a new friend and into an edit of the other friend.
    QTest::newRow("held by the first row") << kFriendB << kFriendA << false;
    QTest::newRow("held by the last row") << kFriendA << kFriendB << false;
    QTest::newRow("not an address") << QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoX") << kFriendB << true;
}

void TestAddressListUI::friendEntriesAreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, edited);
    QFETCH(bool, invalid);
    // Builds a book of two friends through FriendsAddrListXml. Its bytes are kept to prove the
    // refusals leave the file alone.
    FriendsAddrListXml file;
    QVERIFY(file.createXml());
    QVERIFY(file.AddNewData(QStringLiteral("Bob"), kFriendA));
    QVERIFY(file.AddNewData(QStringLiteral("Carol"), kFriendB));
    const QByteArray before = readAll(friendsFile());
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    // kFriendB is expected in row 0 although it was added second.
    QCOMPARE(list.model()->rowOfAddress(kFriendB), 0);
    // The edit keeps the friend's label, so only the address is refused.
    const QString editedLabel = labelOf(list, edited);

    // A new friend: refused, the dialog stays open.
    bool stayedOpen = false;
    // The refused Ok must leave the dialog open, so it is rejected by hand.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, QStringLiteral("Other"), typed);
        stayedOpen = dlg->isVisible();
        dlg->reject();
    });
    button(list, "addButton")->click();
    QVERIFY(stayedOpen);
    // An edit of the other friend onto the typed address: refused, the dialog stays open.
    QVERIFY(selectAddress(list, edited));
    stayedOpen = false;
    timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, editedLabel, typed);
        stayedOpen = dlg->isVisible();
        dlg->reject();
    });
    action(list, tr("&Edit"))->trigger();
    QVERIFY(stayedOpen);

    // Each told once by its dialog, naming the typed address (an invalid one with the program).
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY2(boxes.shown.at(0).startsWith(QStringLiteral("New sending address: ")), qPrintable(boxes.shown.at(0)));
    QVERIFY2(boxes.shown.at(1).startsWith(QStringLiteral("Edit sending address: ")), qPrintable(boxes.shown.at(1)));
    for (const QString& shown : qAsConst(boxes.shown)) {
        QVERIFY2(shown.contains(typed), qPrintable(shown));
        if (invalid)
            QVERIFY2(shown.contains(CStyleConfig::GetInstance()->m_strAppName), qPrintable(shown));
    }
    // The model, its labels and the file are all unchanged.
    QCOMPARE(addresses(list), (QStringList{kFriendB, kFriendA}));
    QCOMPARE(labelOf(list, kFriendA), QStringLiteral("Bob"));
    QCOMPARE(labelOf(list, kFriendB), QStringLiteral("Carol"));
    QCOMPARE(readAll(friendsFile()), before);
}

void TestAddressListUI::friendFileWriteFailureIsReported_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("way");
    // Nine rows: add, edit and remove, each with a file that cannot be opened, a new book that
    // cannot replace the old one, or bytes that cannot be flushed.
    for (const char* change : {"add", "edit", "remove"}) {
        QTest::addRow("%s, cannot open", change) << QString::fromLatin1(change) << "open";
        // Opened and written, but the new book cannot take the old one's place.
        QTest::addRow("%s, cannot commit, cannot replace", change) << QString::fromLatin1(change) << "replace";
        // Opened and written, but its bytes cannot be written out.
        QTest::addRow("%s, cannot commit, cannot flush", change) << QString::fromLatin1(change) << "flush";
    }
}

void TestAddressListUI::friendFileWriteFailureIsReported()
{
    QFETCH(QString, change);
    QFETCH(QString, way);
    FriendsAddrListXml file;
    QVERIFY(file.createXml());
    QVERIFY(file.AddNewData(QStringLiteral("Bob"), kFriendA));
    const QByteArray before = readAll(friendsFile());
    BoxRecorder boxes;
    {
        AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
        // Sets up the chosen failure for the book's path. When whyNot returns a reason, the
        // platform cannot set it up and the row is skipped.
        FailingSave failing(way, friendsFile());
        if (!failing.whyNot().isEmpty())
            QSKIP(qPrintable(failing.whyNot()));
        // Handles the editor for add and edit. A remove opens no editor.
        auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
            fillAndOk(dlg, QStringLiteral("Carol"), kFriendB);
            if (dlg->isVisible())
                dlg->reject();
        });
        if (change == QLatin1String("add")) {
            button(list, "addButton")->click();
        } else {
            QVERIFY(selectAddress(list, kFriendA));
            if (change == QLatin1String("edit"))
                action(list, tr("&Edit"))->trigger();
            else
                button(list, "deleteButton")->click();
        }
        // Told, and the list shows what the file holds.
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown.at(0).contains(friendsFile()), qPrintable(boxes.shown.at(0)));
        QCOMPARE(addresses(list), QStringList{kFriendA});
        QCOMPARE(labelOf(list, kFriendA), QStringLiteral("Bob"));
        QCOMPARE(list.addressLabels, (QMap<QString, QString>{{kFriendA, QStringLiteral("Bob")}}));
    }
    // Checked after the list and the failure set-up are gone: the file's bytes are unchanged.
    QCOMPARE(readAll(friendsFile()), before);
}

void TestAddressListUI::exportsBothListsAsCsv()
{
    QTemporaryDir out;
    QString target;
    // Replaces the save dialog: it takes the filter offered and returns whatever target the test
    // has set.
    GUIUtil::setSaveFileDialog([&](QWidget*, const QString&, const QString&, const QString& filter, QString* sel) {
        *sel = filter;
        return target;
    });

    // Friends from a fixture file.
    QVERIFY(writeFile(friendsFile(), readAll(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/friends_two.xml"))));
    AddressListUI friends(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    // No extension given; the export is expected to write the target with ".csv" added.
    target = out.filePath(QStringLiteral("friends"));
    button(friends, "outputButton")->click();
    QCOMPARE(readAll(target + QStringLiteral(".csv")),
             readAll(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/friends_export.csv")));

    // Own accounts with known amounts, the node kept away.
    CStyleConfig::GetInstance()->m_strNetworkUrl = QStringLiteral("http://127.0.0.1:1/");
    AddressListUI own(AddrModeManage, AddrTabMine, nullptr, nullptr);
    own.StopAddressListThread();
    QVariantList wallets;
    auto account = [](const QString& label, const QString& addr, qint64 balance, qint64 frozen) {
        return QVariantMap{
            {"label", label},
            {"acc", QVariantMap{{"addr", addr}, {"balance", double(balance)}, {"frozen", double(frozen)}}}};
    };
    // Labels with quotes and a comma, and a label starting with "Deleted", test the CSV quoting
    // and how hidden accounts are exported, against the stored expected file.
    wallets << account(QStringLiteral("main \"one\""), kFriendB, 100000000000000LL, 0)
            << account(QStringLiteral("second, with comma"), kFriendA, 123456789, 250000000)
            << account(QStringLiteral("Deletedold"), QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT"), 5, 0);
    // Fills the model and the labels the way an account list reply does.
    ApplyAccountList(own.model(), own.addressLabels, wallets);
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
    target = out.filePath(QStringLiteral("own.csv"));
    button(own, "outputButton")->click();
    QCOMPARE(readAll(target), readAll(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/own_export.csv")));

    // A file that cannot be written is told: one that cannot be opened, and one that is written
    // but cannot take the old file's place.
    BoxRecorder boxes;
    // A target in a directory that does not exist cannot be opened. The box must name the target.
    target = out.filePath(QStringLiteral("missing/own.csv"));
    button(own, "outputButton")->click();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown.at(0).contains(target));
    // Overwrites the friends export written above, so there is an old file whose bytes must
    // survive each failure.
    target = out.filePath(QStringLiteral("friends.csv"));
    const QByteArray kept = readAll(target);
    for (const char* way : {"flush", "replace"}) {
        const int told = boxes.shown.size();
        FailingSave failing(QLatin1String(way), target);
        // Skipping here skips the rest of the test, including the second way.
        if (!failing.whyNot().isEmpty())
            QSKIP(qPrintable(failing.whyNot()));
        button(own, "outputButton")->click();
        QCOMPARE(boxes.shown.size(), told + 1);
        QVERIFY(boxes.shown.last().contains(target));
        QCOMPARE(readAll(target), kept);
    }
}

void TestAddressListUI::pickers()
{
    // Own picker accepted by a double-click on a row.
    {
        AddressListUI picker(AddrModeSelect, AddrTabMine, nullptr, nullptr);
        QString expected;
        double balance = -1;
        auto timer = onNextModal<AddressListUI>([&](AddressListUI* p) {
            // Waits for the picker to fill from the node, then double-clicks row 1. That accepts
            // the picker with the row's address and balance.
            QVERIFY(DevNodeFixture::waitUntil([&] { return p->model()->rowCount() >= 3; },
                                              DevNodeFixture::ProgressTimeoutMs));
            QTableView* view = tableOf(*p);
            view->selectRow(1);
            const QModelIndex index = view->model()->index(1, 0);
            expected = index.data(AddressTableModel::AddressRole).toString();
            balance = index.data(AddressTableModel::BalanceRole).toDouble();
            emit view->doubleClicked(index);
        });
        QCOMPARE(picker.exec(), int(QDialog::Accepted));
        QCOMPARE(picker.returnAddress, expected);
        QCOMPARE(picker.returnBalance, balance);
        // Every account started at 5000 coins.
        QVERIFY(balance >= 5000);
    }
    // Closed without a selection: rejected, nothing to read.
    {
        QVERIFY(writeFile(friendsFile(), readAll(QStringLiteral(KORVANE_SOURCE_DIR "/tests/data/friends_two.xml"))));
        AddressListUI picker(AddrModeSelect, AddrTabFriends, nullptr, nullptr);
        auto timer = onNextModal<AddressListUI>([](AddressListUI* p) { p->reject(); });
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        // A rejected picker leaves the address empty and the balance at 0.
        QVERIFY(picker.returnAddress.isEmpty());
        QCOMPARE(picker.returnBalance, 0.0);
    }
    // Cancelled with a selected row: the fields fill, the result is still Rejected.
    {
        AddressListUI picker(AddrModeSelect, AddrTabFriends, nullptr, nullptr);
        // A selected row does not turn a reject into an accept.
        auto timer = onNextModal<AddressListUI>([](AddressListUI* p) {
            tableOf(*p)->selectRow(0);
            p->reject();
        });
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
    }
}

void TestAddressListUI::embeddedPageIgnoresEscape()
{
    QWidget page;
    // Built with a parent page, as the address page embeds it.
    auto* list = new AddressListUI(AddrModeManage, AddrTabFriends, &page, nullptr);
    page.show();
    list->show();
    // Escape and reject() both leave an embedded list on screen.
    QTest::keyClick(list, Qt::Key_Escape);
    list->reject();
    QVERIFY(list->isVisible());
}

void TestAddressListUI::errorReplyToTheAccountsChangesNothing()
{
    FixtureHttpServer server;
    QVERIFY(server.start());
    bool fail = false;
    server.setResponder([&](const QByteArray&) {
        FixtureHttpServer::Response r;
        // While fail is false, the fake server answers with one account labelled "a"; afterwards
        // it answers with a JSON-RPC error.
        r.body = fail ? QByteArray(R"({"id":5,"result":null,"error":"ErrSomething"})")
                      : QByteArray(R"({"id":5,"result":{"wallets":[{"label":"a","acc":{"addr":")") + kFriendA.toUtf8() +
                            R"(","balance":500000000,"frozen":0}}]},"error":null})";
        return r;
    });
    CStyleConfig::GetInstance()->m_strNetworkUrl = server.url().toString();
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
    QTRY_COMPARE(list.model()->rowCount(), 1);
    fail = true;
    // Counts the requests so far. At least two more after the errors prove that the poller keeps
    // asking.
    const int requests = server.bodies().size();
    // The poller keeps going (it is woken by the error reply as by any other)...
    QTRY_VERIFY(server.bodies().size() >= requests + 2);
    // Puts the URL back before the checks, so that a failing check cannot leave the fake server in
    // use.
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_fx->url().toString();
    // ...and nothing is emptied or handed on.
    const int emitted = wallets.size();
    // Gives a late emission time to show. None may come, and the row and label must remain.
    QTest::qWait(50);
    QCOMPARE(wallets.size(), emitted);
    QCOMPARE(list.model()->rowCount(), 1);
    QCOMPARE(list.addressLabels.value(kFriendA), QStringLiteral("a"));
    // Stops the poller while the fake server still answers.
    list.StopAddressListThread();
}

void TestAddressListUI::hideAndMiningRepliesAreToldApart()
{
    // Coin type 1 offers the mining address.
    CStyleConfig* config = CStyleConfig::GetInstance();
    // The English app name is saved here and put back below.
    const QString appName = config->m_strAppNameEn;
    config->m_strAppNameEn = QStringLiteral("kiv");
    BoxRecorder boxes;
    {
        AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
        QVERIFY(DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; },
                                          DevNodeFixture::ProgressTimeoutMs));
        // The action is looked up by its exact text.
        QAction* mining = action(list, tr("&Set Minging"));
        QVERIFY(mining);
        const QStringList addresses = list.addressLabels.keys();
        QVERIFY(selectAddress(list, addresses.at(0)));
        mining->trigger();
        // Setting the mining address brings exactly one box, with the text shown in the check.
        QTRY_COMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown.at(0).contains(QStringLiteral("设置挖矿地址成功")));
        // A hide's reply says nothing.
        QVERIFY(selectAddress(list, addresses.at(1)));
        // A hide's reply is told apart from the mining reply. After two account lists, still only
        // the one box has been shown.
        button(list, "deleteButton")->click();
        QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
        QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
        QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
        QCOMPARE(boxes.shown.size(), 1);
    }
    config->m_strAppNameEn = appName;
    // Friends' lists never have it.
    AddressListUI friends(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    QVERIFY(!action(friends, tr("&Set Minging")));
}

void TestAddressListUI::hideHasOneOwner_data()
{
    // Two rows: a slow reply inside the wallet's time limit, or a 200 ms limit with a reply 4000
    // ms late, so that the wallet gives up first.
    QTest::addColumn<bool>("givesUp");
    QTest::newRow("second start") << false;
    QTest::newRow("give-up, then the late reply") << true;
}

// A hide whose SetLabl the node answers late: it says that it waits, no second hide starts
// meanwhile, the give-up note says it may be done, and the reply, however late, ends it.
void TestAddressListUI::hideHasOneOwner()
{
    QFETCH(bool, givesUp);
    // Three visible accounts are needed, because earlier tests may have hidden some.
    QVERIFY(ensureShownAccounts(*m_fx, 3));
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const QStringList mine = list.addressLabels.keys();
    if (givesUp)
        BaseJsonConnector::setRequestTimeLimit(200);
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{"delayMs", givesUp ? 4000 : 1500}, {"method", "Korvane.SetLabl"}})
                .ok());

    QPushButton* hide = button(list, "deleteButton");
    // Found by its exact text.
    QAction* hideAction = action(list, tr("隐藏"));
    QVERIFY(selectAddress(list, mine.at(0)));
    hide->click();
    // The row goes at once. The button and the action are disabled, and the button's text shows
    // that the hide is running.
    QCOMPARE(list.model()->rowOfAddress(mine.at(0)), -1);
    QVERIFY(!hide->isEnabled());
    QVERIFY(!hideAction->isEnabled());
    QCOMPARE(hide->text(), tr("正在隐藏..."));
    // A second account is selected and hidden by the button and by the action while the first hide
    // is pending. Neither may start: the row stays.
    QVERIFY(selectAddress(list, mine.at(1)));
    hide->click();
    hideAction->trigger();
    QVERIFY(list.model()->rowOfAddress(mine.at(1)) >= 0);
    if (givesUp) {
        // On giving up, one box with the overdue text. The button stays disabled, because only the
        // reply ends the hide.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 1, kReplyBoundMs);
        QCOMPARE(boxes.shown.at(0), tr("提示") + QStringLiteral(": ") + PendingRequest::overdueText());
        QVERIFY(!hide->isEnabled());
    }
    // Once the reply has come, the button and the action are usable again and the button's text is
    // back.
    QTRY_VERIFY_WITH_TIMEOUT(hide->isEnabled(), kReplyBoundMs);
    QVERIFY(hideAction->isEnabled());
    QCOMPARE(hide->text(), tr("隐藏"));

    // The node hid the first account and not the second.
    const QMap<QString, QString> labels = nodeLabels(*m_fx);
    QVERIFY2(labels.value(mine.at(0)).startsWith(QLatin1String("Deleted")), qPrintable(labels.value(mine.at(0))));
    QVERIFY2(!labels.value(mine.at(1)).startsWith(QLatin1String("Deleted")), qPrintable(labels.value(mine.at(1))));
    // One more account list must not bring back the first row or drop the second.
    QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
    QVERIFY(wallets.wait(kReplyBoundMs));
    QCOMPARE(list.model()->rowOfAddress(mine.at(0)), -1);
    QVERIFY(list.model()->rowOfAddress(mine.at(1)) >= 0);
    QCOMPARE(boxes.shown.size(), givesUp ? 1 : 0);
}

void TestAddressListUI::staleAccountListUndoesNoChange_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("hide") << true;
    QTest::newRow("relabel") << false;
}

// An account list the node made before a change of the user's and that reaches the wallet after the
// change's reply does not bring back what the change replaced.
void TestAddressListUI::staleAccountListUndoesNoChange()
{
    QFETCH(bool, hide);
    QVERIFY(ensureShownAccounts(*m_fx, 3));
    // A relay in the node's place holds the answers to account lists back: each is made when its
    // request arrives and reaches the wallet when the test lets it, as a late reply does.
    FixtureHttpServer relay;
    relay.setResponder([this](const QByteArray& body) -> FixtureHttpServer::Response {
        const DevNodeFixture::Reply r = m_fx->post(body);
        return {r.httpStatus, r.body};
    });
    // Only GetAccounts replies are held; every other request answers at once.
    relay.setHoldOnly([](const QByteArray& body) {
        return QJsonDocument::fromJson(body).object().value("method").toString() ==
               QLatin1String("Korvane.GetAccounts");
    });
    QVERIFY(relay.start());
    // The wallet now talks only to the relay.
    CStyleConfig::GetInstance()->m_strNetworkUrl = relay.url().toString();
    BoxRecorder boxes;
    AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
    QVERIFY(
        DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; }, DevNodeFixture::ProgressTimeoutMs));
    const QString address = list.addressLabels.firstKey();
    const QString newLabel = QStringLiteral("relabelled before a late list");

    relay.setHolding(true);
    // One account list, made before the change, is now held back.
    QTRY_COMPARE_WITH_TIMEOUT(relay.heldCount(), 1, kReplyBoundMs);
    QVERIFY(selectAddress(list, address));
    if (hide) {
        button(list, "deleteButton")->click();
        // The button coming back means the hide's reply arrived; the node then shows the account
        // hidden.
        QTRY_VERIFY_WITH_TIMEOUT(button(list, "deleteButton")->isEnabled(), kReplyBoundMs);
        QVERIFY(nodeLabels(*m_fx).value(address).startsWith(QLatin1String("Deleted")));
    } else {
        // Relabels through the editor and waits for it to close. The row shows the new label at
        // once.
        auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
            fillAndOk(dlg, newLabel);
            if (!QTest::qWaitFor([&] { return !dlg->isVisible(); }, kReplyBoundMs))
                dlg->reject();
        });
        action(list, tr("&Edit"))->trigger();
        QCOMPARE(labelOf(list, address), newLabel);
    }

    // What the list shows after each account list it takes from now on.
    QStringList seen;
    // Records the state of the account after each account list the list takes.
    connect(&list, &AddressListUI::updateWalletInfo, this, [&] {
        seen << (hide ? (list.model()->rowOfAddress(address) >= 0 ? QStringLiteral("shown") : QStringLiteral("hidden"))
                      : labelOf(list, address));
    });
    // Stops holding and releases every held reply: the stale list arrives after the change's
    // reply.
    relay.setHolding(false);
    QList<int> held;
    for (int place = 0; place < relay.heldCount(); ++place)
        held << place;
    relay.release(held);
    // At least two lists, the stale one and a later one, and every one of them must show the
    // change.
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 2, kReplyBoundMs);
    const QString expected = hide ? QStringLiteral("hidden") : newLabel;
    for (const QString& shown : qAsConst(seen))
        QCOMPARE(shown, expected);
    // The label lookup agrees with the rows.
    QVERIFY(hide ? !list.addressLabels.contains(address) : list.addressLabels.value(address) == newLabel);
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
}

void TestAddressListUI::doublePressChangesOnce_data()
{
    // Four rows: Ok of a new friend, Ok of an edit, Delete of a friend, and Hide of an own
    // account.
    QTest::addColumn<QString>("press");
    QTest::newRow("Ok of a new friend") << "add";
    QTest::newRow("Ok of an edited friend") << "edit";
    QTest::newRow("Delete of a friend") << "delete";
    QTest::newRow("Hide of an own account") << "hide";
}

// Each action pressed twice in a row changes one entry, the one the user selected; afterwards
// nothing is selected.
void TestAddressListUI::doublePressChangesOnce()
{
    QFETCH(QString, press);
    BoxRecorder boxes;
    // The hide row works on own accounts and returns before the friends setup.
    if (press == QLatin1String("hide")) {
        QVERIFY(ensureShownAccounts(*m_fx, 3));
        AddressListUI list(AddrModeManage, AddrTabMine, nullptr, nullptr);
        QVERIFY(DevNodeFixture::waitUntil([&] { return list.model()->rowCount() >= 3; },
                                          DevNodeFixture::ProgressTimeoutMs));
        const int rows = list.model()->rowCount();
        const int hidden = hiddenAtTheNode(*m_fx);
        QVERIFY(selectAddress(list, list.addressLabels.firstKey()));
        // Two presses with one event round between them: the second press finds nothing selected.
        button(list, "deleteButton")->click();
        QCoreApplication::processEvents();
        button(list, "deleteButton")->click();
        QVERIFY(nothingSelected(list));
        QCOMPARE(list.model()->rowCount(), rows - 1);
        // Every hide sent has been answered by the time the node lists it, and the list has taken a
        // list asked for after that.
        QTRY_VERIFY_WITH_TIMEOUT(hiddenAtTheNode(*m_fx) > hidden, kReplyBoundMs);
        QSignalSpy wallets(&list, &AddressListUI::updateWalletInfo);
        QVERIFY(wallets.wait(kReplyBoundMs));
        QVERIFY(wallets.wait(kReplyBoundMs));
        // Exactly one more hidden account at the node, and exactly one row fewer.
        QCOMPARE(hiddenAtTheNode(*m_fx), hidden + 1);
        QCOMPARE(list.model()->rowCount(), rows - 1);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
        return;
    }

    // Three friends, so a change to the wrong entry would show in the comparisons.
    FriendsAddrListXml file;
    QVERIFY(file.createXml());
    QVERIFY(file.AddNewData(QStringLiteral("Bob"), kFriendA));
    QVERIFY(file.AddNewData(QStringLiteral("Carol"), kFriendB));
    QVERIFY(file.AddNewData(QStringLiteral("Dave"), kFriendC));
    AddressListUI list(AddrModeManage, AddrTabFriends, nullptr, nullptr);
    // Starts from what the list read and applies the one change expected.
    QMap<QString, QString> expected = list.addressLabels;
    // Presses Ok a second time right after the first. Delete opens no editor, so its row does not
    // use this handler.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        fillAndOk(dlg, QStringLiteral("Erin"), kFriendD);
        okButton(dlg)->click();
        if (dlg->isVisible())
            dlg->reject();
    });
    if (press == QLatin1String("add")) {
        button(list, "addButton")->click();
        expected.insert(kFriendD, QStringLiteral("Erin"));
    } else {
        QVERIFY(selectAddress(list, kFriendA));
        if (press == QLatin1String("edit")) {
            action(list, tr("&Edit"))->trigger();
            // The edit moves kFriendA to kFriendD labelled Erin, so kFriendA is removed below.
            expected.insert(kFriendD, QStringLiteral("Erin"));
        } else {
            button(list, "deleteButton")->click();
            QCoreApplication::processEvents();
            button(list, "deleteButton")->click();
        }
        expected.remove(kFriendA);
    }
    // Nothing is left selected after any double press.
    QVERIFY(nothingSelected(list));
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join(QLatin1Char('\n'))));
    // The labels, the model rows and the file must all hold the expected set. The file's size
    // check catches a duplicate entry that the map would hide.
    QCOMPARE(list.addressLabels, expected);
    QMap<QString, QString> shown;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        shown.insert(list.model()->entryAt(row)->address, list.model()->entryAt(row)->label);
    QCOMPARE(shown, expected);
    QList<FriendsAddrData> stored;
    FriendsAddrListXml().ReadXml(stored);
    QMap<QString, QString> inFile;
    for (const FriendsAddrData& d : qAsConst(stored))
        inFile.insert(d.strAddr, d.strLabel);
    QCOMPARE(inFile, expected);
    QCOMPARE(stored.size(), expected.size());
}

// Builds main() for this test class.
WALLET_TEST_MAIN(TestAddressListUI)
#include "tst_addresslistui.moc"
