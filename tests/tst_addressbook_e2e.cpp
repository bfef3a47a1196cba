/*
 * End-to-end checks of the address book and the send page on a whole wallet, built by
 * WalletStartup as main() builds it, against a development node set up with three accounts.
 * initTestCase sends every message box through a handler that records "title: text" in m_boxes and
 * answers with the box's default button, then writes the node settings. The first test creates the
 * wallet and keeps it in m_startup. Every later slot QVERIFYs that pointer and reuses the same
 * windows, so the slots must run in declaration order. The node's accounts and the friends file
 * also carry over from slot to slot: a hide in one slot changes what the next one sees.
 */
#include "devnodefixture.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "addressbook/friendsaddrlistxml.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "node/manageui.h"
#include "modalhelper.h"
#include "app/walletstartup.h"
#include "connector/pendingrequest.h"
#include "widgets/coinamountfield.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {

// Pay-to address for the send. The send is expected to succeed, so the page must accept this
// address.
const QString kPayTo = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");

// Turns base units into the text the balance labels are compared with: GetbalanceD converts the
// amount, and QString::number with 'f' and 4 rounds it to four decimals, so 1.23456789 would
// become "1.2346".
QString coins(double baseUnits)
{
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

} // namespace

// The whole wallet as main() builds it, against a development node holding accounts: nothing
// but the wallet's own parts feeds the home and send pages.
class TestAddressBookE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Must run first: it creates m_startup, and every slot after it fails at once without that.
    void homePageShowsTheNodesSumsAndSendsFromTheRichestAccount();
    void sendPagePickers();
    void friendWithColourCodesIsAddedAndDeleted();
    void doubleClickedHideHidesOne();
    void lateNewAccountReplyIsShown();

private:
    // Owns the development node fixture. It is released last in cleanupTestCase, so it outlives
    // the wallet.
    std::unique_ptr<DevNodeFixture> m_fx;
    // The wallet under test, shared by all slots from the first test on.
    std::unique_ptr<WalletStartup> m_startup;
    // Every message box the wallet showed, as "title: text", in order. Tests clear it before an
    // action and then read its last entry or check that it is empty.
    QStringList m_boxes;
};

void TestAddressBookE2E::initTestCase()
{
    // Installed before the wallet exists, so no box can block a test on a modal loop. Answering
    // with the default button lets the send confirmation go ahead; a box without one gets Ok.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& r) {
        m_boxes << r.title + QStringLiteral(": ") + r.text;
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });

    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("ab"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The first test's sums assume these three accounts of 500000000000 base units each. The
    // single ticket is what gives that test a frozen amount above zero.
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true},
                                      {"Passphrase", "password1"},
                                      {"Unlock", "full"},
                                      {"SyncSeconds", 0},
                                      {"Accounts", 3},
                                      {"Balance", 500000000000LL},
                                      {"Tickets", 1},
                                      {"IncomingEvery", 0},
                                      {"MineEvery", 0}}),
             qPrintable(m_fx->errorString()));
}

void TestAddressBookE2E::cleanupTestCase()
{
    m_startup.reset(); // ends the node it started
    // Released after the wallet, which works against the fixture's node until it is gone.
    m_fx.reset();
}

void TestAddressBookE2E::homePageShowsTheNodesSumsAndSendsFromTheRichestAccount()
{
    // Kept in the member so that the later slots work on the same main window and pages.
    m_startup = std::make_unique<WalletStartup>(*qApp);
    MainUI* main = m_startup->mainUI();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    WalletSendUI* page = main->homepageUI()->walletSendUI();

    // What the node holds.
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray();
    // The settings asked for three accounts; the sums below cover exactly those.
    QCOMPARE(wallets.size(), 3);
    // Walks the node's own account list to work out what the page should show: the sum of all
    // balances as available, and the richest address. Because the comparison is strict, equal
    // balances keep the first account listed, so the page is expected to choose the same one on a
    // tie.
    double available = 0;
    double richestBalance = 0;
    QString richest;
    QJsonArray addresses;
    for (const QJsonValue& w : wallets) {
        const QJsonObject acc = w.toObject().value("acc").toObject();
        const double balance = acc.value("balance").toDouble();
        available += balance;
        addresses.append(acc.value("addr"));
        if (balance > richestBalance) {
            richestBalance = balance;
            richest = acc.value("addr").toString();
        }
    }
    // Frozen is the sum of balance plus frozen that the ticket executor reports for every account
    // address. The three labels compared below are available, frozen, and their total.
    double frozen = 0;
    const DevNodeFixture::Reply ticket =
        m_fx->call(QStringLiteral("Korvane.GetBalance"), QJsonObject{{"addresses", addresses}, {"execer", "ticket"}});
    QVERIFY(ticket.ok());
    for (const QJsonValue& b : ticket.result.toArray())
        frozen += b.toObject().value("balance").toDouble() + b.toObject().value("frozen").toDouble();
    QVERIFY(frozen > 0);

    // Looks a label up by object name; a renamed label makes findChild return null, and this
    // lambda then crashes instead of failing.
    auto text = [page](const char* name) { return page->findChild<QLabel*>(QLatin1String(name))->text(); };
    // QTRY waits because the page fills from the wallet's polling, not at once.
    QTRY_COMPARE_WITH_TIMEOUT(text("labelBalance"), coins(available), DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(text("labelFrozen"), coins(frozen), DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(text("labelTotal"), coins(available + frozen), DevNodeFixture::ProgressTimeoutMs);
    // The page picks the sender on its own, and it must be the richest account found above.
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("fromAddr"))->text(), richest);

    // Send with a note once the status bar has seen the node in sync and unlocked (the page
    // refuses before): the lock state comes with every sixth round of the status poller.
    main->statusBarUI()->setPollIntervals(10000, 200);
    QTRY_VERIFY_WITH_TIMEOUT(main->GetOutOfSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);
    // Cleared so that the boxes of this send are the only ones the checks below read.
    m_boxes.clear();
    page->findChild<QLineEdit*>(QStringLiteral("payTo"))->setText(kPayTo);
    page->findChild<QLineEdit*>(QStringLiteral("addAsLabel"))->setText(QStringLiteral("lunch money"));
    // The amount in base units. The node then books the transfer, with the note typed above, from
    // the page's sender.
    page->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->setValue(150000000);
    page->findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
    // The confirmation, then the outcome.
    QTRY_VERIFY_WITH_TIMEOUT(!m_boxes.isEmpty() && !m_boxes.last().startsWith(QLatin1String("Confirm")),
                             DevNodeFixture::ProgressTimeoutMs);
    // The English translation is installed under this test's locale.
    QVERIFY2(m_boxes.last().contains(QLatin1String("Send successful")), qPrintable(m_boxes.join(QLatin1Char('\n'))));

    // The node booked it from the richest account, with the note.
    const QJsonArray txs =
        m_fx->call(QStringLiteral("Korvane.WalletTxList"), QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
            .result.toObject()
            .value("txDetails")
            .toArray();
    // Only the 15 newest transactions are searched. The transfer has to show among them with the
    // richest sender and the note.
    bool found = false;
    for (const QJsonValue& tx : txs) {
        const QJsonObject t = tx.toObject();
        if (t.value("fromAddr").toString() == richest && TransferNote(t) == QLatin1String("lunch money"))
            found = true;
    }
    QVERIFY2(found, "no transfer with the note from the richest account");
}

// Picks the view's row holding the address and double-clicks it; false when no row holds it.
bool pick(AddressListUI* picker, const QString& address)
{
    QTableView* view = picker->findChild<QTableView*>(QStringLiteral("tableView"));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (index.data(AddressTableModel::AddressRole).toString() == address) {
            view->selectRow(row);
            emit view->doubleClicked(index);
            return true;
        }
    }
    picker->reject();
    return false;
}

void TestAddressBookE2E::sendPagePickers()
{
    // Needs the wallet created by the first test.
    QVERIFY(m_startup);
    MainUI* main = m_startup->mainUI();
    WalletSendUI* page = main->homepageUI()->walletSendUI();
    AddressListUI* friendsPage = main->addressUI()->friendAddressList();
    QVERIFY(friendsPage);

    // From: an own account that is not the richest.
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray();
    // The last account listed. The check below proves it differs from the page's current sender,
    // so a successful pick shows up as a change.
    const QString from = wallets.last().toObject().value("acc").toObject().value("addr").toString();
    QVERIFY(from != page->findChild<QLineEdit*>(QStringLiteral("fromAddr"))->text());
    bool picked = false;
    // The handler runs once the picker opens modally. The returned timer must stay alive until the
    // click below returns, and the click returns only after the picker has closed, so picked is
    // already set.
    auto timer = onNextModal<AddressListUI>([&](AddressListUI* picker) {
        // The picker gets its rows from the node, so the pick waits until all three accounts are
        // there.
        QVERIFY(DevNodeFixture::waitUntil([&] { return picker->model()->rowCount() >= 3; },
                                          DevNodeFixture::ProgressTimeoutMs));
        picked = pick(picker, from);
    });
    page->findChild<QToolButton*>(QStringLiteral("addressFromButton"))->click();
    QVERIFY(picked);
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("fromAddr"))->text(), from);

    // Pay To: a friend the file got behind the page's back; the page's list reloads after the pick.
    const QString friendAddress = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");
    // Written straight to the file, not through the page. The check after it proves the page's own
    // list does not yet know the friend.
    QVERIFY(FriendsAddrListXml().AddNewData(QStringLiteral("Carol"), friendAddress));
    QVERIFY(!friendsPage->addressLabels.contains(friendAddress));
    picked = false;
    // Assigning a new timer replaces the previous handler, so each click has its own.
    timer = onNextModal<AddressListUI>([&](AddressListUI* picker) { picked = pick(picker, friendAddress); });
    page->findChild<QToolButton*>(QStringLiteral("addressBookButton"))->click();
    QVERIFY(picked);
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("payTo"))->text(), friendAddress);
    // After the pick, the page's list and the shared FriendAddressLabels lookup both hold the
    // friend from the file.
    QCOMPARE(friendsPage->addressLabels.value(friendAddress), QStringLiteral("Carol"));
    QCOMPARE(FriendAddressLabels().value(friendAddress), QStringLiteral("Carol"));

    // A cancelled pick changes nothing.
    timer = onNextModal<AddressListUI>([](AddressListUI* picker) { picker->reject(); });
    page->findChild<QToolButton*>(QStringLiteral("addressFromButton"))->click();
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("fromAddr"))->text(), from);
}

// A label pasted with a terminal's colour codes: the address page's friends list adds the friend
// as the book writes it, and deletes it again.
void TestAddressBookE2E::friendWithColourCodesIsAddedAndDeleted()
{
    QVERIFY(m_startup);
    AddressListUI* friends = m_startup->mainUI()->addressUI()->friendAddressList();
    QVERIFY(friends);
    const QString address = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t");
    // The address must not be in the book yet, or the add would be refused as a duplicate.
    QCOMPARE(friends->model()->rowOfAddress(address), -1);
    m_boxes.clear();

    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        // The label starts and ends with ESC control characters, which XML 1.0 cannot hold.
        dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(QStringLiteral("\x1b[31mred\x1b[0m"));
        dlg->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->setText(address);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Rejects the dialog if Ok left it open, so that the click below returns either way. The
        // checks that follow then tell the two outcomes apart.
        if (dlg->isVisible())
            dlg->reject();
    });
    friends->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    // The form the book writes: each ESC becomes U+FFFD, and the rest of the label is kept.
    const QString written = QStringLiteral("\uFFFD[31mred\uFFFD[0m");
    QCOMPARE(FriendAddressLabels().value(address), written);
    QList<FriendsAddrData> stored;
    FriendsAddrListXml().ReadXml(stored);
    bool inFile = false;
    // The friend must be in the file itself as well, not only in the in-memory lookup.
    for (const FriendsAddrData& d : qAsConst(stored))
        inFile = inFile || (d.strAddr == address && d.strLabel == written);
    QVERIFY(inFile);

    QTableView* view = friends->findChild<QTableView*>(QStringLiteral("tableView"));
    bool selected = false;
    // Selects the friend's row by its address role; the loop stops at the first match.
    for (int row = 0; row < view->model()->rowCount() && !selected; ++row) {
        if (view->model()->index(row, 0).data(AddressTableModel::AddressRole).toString() == address) {
            view->selectRow(row);
            selected = true;
        }
    }
    QVERIFY(selected);
    friends->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
    // The delete must go through without showing any box, error or question.
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
    QCOMPARE(friends->model()->rowOfAddress(address), -1);
    // Gone from the view's model, from the shared lookup, and from the file alike.
    QVERIFY(!FriendAddressLabels().contains(address));
    stored.clear();
    FriendsAddrListXml().ReadXml(stored);
    for (const FriendsAddrData& d : qAsConst(stored))
        QVERIFY(d.strAddr != address);
}

// The node's own accounts whose label marks them hidden.
int hiddenAccounts(const DevNodeFixture& fx)
{
    // A hidden account keeps its address at the node, but its label now starts with "Deleted", so
    // counting those labels counts hides.
    int hidden = 0;
    for (const QJsonValue& w :
         fx.call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray())
        hidden += w.toObject().value("label").toString().startsWith(QLatin1String("Deleted")) ? 1 : 0;
    return hidden;
}

// 隐藏 pressed twice on the address page hides the one account selected, and leaves nothing
// selected for the second press to take.
void TestAddressBookE2E::doubleClickedHideHidesOne()
{
    QVERIFY(m_startup);
    // The own-accounts list of the address page, filled from the node.
    AddressListUI* own = m_startup->mainUI()->addressUI()->myAddressList();
    QVERIFY(own);
    // At least two rows, so that hiding one still leaves a row for a second press to take.
    QVERIFY(
        DevNodeFixture::waitUntil([own] { return own->model()->rowCount() >= 2; }, DevNodeFixture::ProgressTimeoutMs));
    const int rows = own->model()->rowCount();
    // The count before the presses, so that the checks below can prove exactly one more hide.
    const int hidden = hiddenAccounts(*m_fx);
    QTableView* view = own->findChild<QTableView*>(QStringLiteral("tableView"));
    view->selectRow(0);
    const QString selected = view->model()->index(0, 0).data(AddressTableModel::AddressRole).toString();
    m_boxes.clear();

    QPushButton* hide = own->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    // Two presses with an event round between them, so that the first press's work can run before
    // the second arrives. The second press finds nothing selected and must do nothing.
    hide->click();
    QCoreApplication::processEvents();
    hide->click();
    QVERIFY(view->selectionModel()->selectedRows().isEmpty());
    // The node has answered, and the list has taken an account list asked for after that.
    QVERIFY(DevNodeFixture::waitUntil([&] { return hide->isEnabled() && hiddenAccounts(*m_fx) > hidden; },
                                      DevNodeFixture::ProgressTimeoutMs));
    // Waits for two account lists: the first may have been asked for before the hide reached the
    // node, and the second is sure to have been asked for after it.
    QSignalSpy wallets(own, &AddressListUI::updateWalletInfo);
    QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
    QVERIFY(wallets.wait(DevNodeFixture::ProgressTimeoutMs));
    // Exactly one account was hidden, and exactly that one row left the list.
    QCOMPARE(hiddenAccounts(*m_fx), hidden + 1);
    QCOMPARE(own->model()->rowCount(), rows - 1);
    QCOMPARE(own->model()->rowOfAddress(selected), -1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
}

// A new account whose reply comes after the wallet's give-up time: the editor says the node may
// have made it, may be left, and the account shows on the address page once the reply comes.
void TestAddressBookE2E::lateNewAccountReplyIsShown()
{
    QVERIFY(m_startup);
    AddressListUI* own = m_startup->mainUI()->addressUI()->myAddressList();
    QVERIFY(own);
    // The label picks out the new account among the node's accounts; the test expects exactly one
    // account to carry it.
    const QString label = QStringLiteral("made while the node was slow");
    // Puts back the wallet's request time limit and clears the node fault even when a check
    // returns early. Otherwise later slots would run with the 1000 ms limit and a slow node.
    const auto restore = qScopeGuard([this] {
        BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{});
    });
    // The wallet gives up after 1000 ms, while the node answers NewAccount only after 8000 ms, so
    // the reply always arrives late.
    BaseJsonConnector::setRequestTimeLimit(1000);
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{"delayMs", 8000}, {"method", "Korvane.NewAccount"}})
                .ok());
    m_boxes.clear();

    bool told = false;
    bool left = false;
    // Presses Ok, then waits for either the dialog to close or its status label to show the
    // overdue text. told stays true only if the dialog is still open with that text, and left
    // records that reject then closed it.
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(label);
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        const auto* status = dlg->findChild<QLabel*>(QStringLiteral("statusLabel"));
        told = QTest::qWaitFor(
            [&] { return !dlg->isVisible() || (status && status->text() == PendingRequest::overdueText()); }, 30000);
        told = told && dlg->isVisible();
        dlg->reject();
        left = !dlg->isVisible();
        // If reject did not close it, the dialog is ended some other way so that the click below
        // returns and the checks report the failure.
        if (dlg->isVisible() && !QTest::qWaitFor([&] { return !dlg->isVisible(); }, 30000))
            dlg->done(QDialog::Rejected);
    });
    own->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QVERIFY2(told, "the give-up note says the node may have made the account");
    QVERIFY2(left, "the editor can be left after the give-up time");

    // Returns the address of the first row shown with the label, or an empty string when no row
    // has it.
    const auto shownWith = [own](const QString& label) {
        for (int row = 0; row < own->model()->rowCount(); ++row)
            if (own->model()->entryAt(row)->label == label)
                return own->model()->entryAt(row)->address;
        return QString();
    };
    // The late reply comes about eight seconds after the request, and the row must show up from it
    // without any user action.
    QVERIFY(DevNodeFixture::waitUntil([&] { return !shownWith(label).isEmpty(); }, 30000));
    // The node must hold exactly one account with the label, at the address the list shows. A
    // request sent twice would have made two.
    int made = 0;
    for (const QJsonValue& w :
         m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value("wallets").toArray())
        if (w.toObject().value("label").toString() == label) {
            ++made;
            QCOMPARE(w.toObject().value("acc").toObject().value("addr").toString(), shownWith(label));
        }
    QCOMPARE(made, 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
}

// Builds main() for this test class.
WALLET_TEST_MAIN(TestAddressBookE2E)
#include "tst_addressbook_e2e.moc"
