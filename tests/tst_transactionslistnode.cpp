/*
 * Drives the transaction list page against a development node, usually through a local HTTP relay
 * that can hold, replace or fail single answers. The tests check paging, timed refresh, ordering
 * of late replies, error and garbage replies, copy and export, and how transactions are
 * classified. The History helper starts the node with a seeded wallet and can add incoming
 * transfers. It installs the relay's responder and points the shared network URL at the relay
 * before the list window is built, so every request from that window passes through the relay.
 * Tests click the page buttons or call the refresh slot, then poll until the pager is no longer
 * busy before reading rows through the view's model. The last two tests build a whole main window
 * instead, so the wallet's own address list can label transactions.
 */
#include "testmain.h"

#include "devnodefixture.h"
#include "httpfixture.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "addressbook/addresslistui.h"
#include "functionui/styleconfig.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "transactions/transactionsthread.h"
#include "widgets/guiutil.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {

// The list page alone against one development node, either directly or through a relay that
// can answer in the node's place.
struct History
{
    // The node runs for the lifetime of the History; it is both the source of truth for expected
    // pages and the target the relay forwards to.
    DevNodeFixture node;
    // Every request from the list window reaches this relay, which can hold answers back, release
    // them in any order, or substitute its own.
    FixtureHttpServer relay;
    // When set, the next request gets an error reply carrying id 10, the id the list's request is
    // shown to use, and the flag clears itself, so exactly one request fails.
    bool failNext = false;
    QByteArray garbageNext;    // answered once in the node's place when set
    QList<QByteArray> answers; // the node's answers through the relay, in the order asked
    // Built last in start, after the URL points at the relay, so even the window's first load can
    // be held or replaced.
    std::unique_ptr<TransactionsListUI> list;

    // noteChars > 0: the transactions are transfers from outside, each with a note that long.
    bool start(int transactions, int noteChars = 0)
    {
        if (!node.isValid() || !node.startNode({{"HasSeed", true},
                                                {"Passphrase", "password1"},
                                                {"SyncSeconds", 0},
                                                {"Accounts", 3},
                                                {"History", noteChars > 0 ? 0 : transactions},
                                                {"IncomingEvery", 0},
                                                {"MineEvery", 0},
                                                {"BlockIntervalMs", 600000}}))
            return false;
        // Each receive mines its own block, so 31 long-note transfers take 31 blocks and keep the
        // newest-first order predictable.
        if (noteChars > 0) {
            for (int i = 0; i < transactions; ++i)
                if (receive(noteChars).isEmpty())
                    return false;
        }
        // The error flag is checked before the garbage answer, and both before forwarding; only
        // forwarded answers are appended to answers, so its indices match the requests the node
        // actually saw.
        relay.setResponder([this](const QByteArray& body) -> FixtureHttpServer::Response {
            if (failNext) {
                failNext = false;
                return {200, "{\"id\":10,\"result\":null,\"error\":\"ErrNoBalance\"}"};
            }
            if (!garbageNext.isEmpty()) {
                FixtureHttpServer::Response garbage{200, garbageNext};
                garbageNext.clear();
                return garbage;
            }
            // Forwards the request body unchanged and passes the node's status and body straight
            // back to the window.
            const DevNodeFixture::Reply r = node.post(body);
            answers << r.body;
            return {r.httpStatus, r.body};
        });
        if (!relay.start())
            return false;
        // Must come before the window is made on the next line, or the first load would go to a
        // different URL than the tests expect to control.
        useRelay(true);
        list = std::make_unique<TransactionsListUI>(nullptr);
        return true;
    }

    void useRelay(bool on)
    {
        // Switches the shared network URL between the relay and the node itself.
        CStyleConfig::GetInstance()->m_strNetworkUrl = (on ? relay.url() : node.url()).toString();
    }

    // Tests poll this before reading rows, since a page only changes after its answer has been
    // handled.
    bool settled() const { return !list->pager().busy(); }

    // Looks buttons up by object name; a wrong name gives a null pointer and the calling test
    // crashes rather than failing an assertion.
    QPushButton* button(const char* name) const { return list->findChild<QPushButton*>(QLatin1String(name)); }

    // Hashes as the view shows them (newest first).
    QStringList rows() const
    {
        QStringList hashes;
        // Reads through the view's model rather than the list model, so the hashes come in the
        // order the table shows them.
        const QAbstractItemModel* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"))->model();
        for (int r = 0; r < view->rowCount(); ++r)
            hashes << view->index(r, 0).data(TransactionsListModel::TxHashRole).toString();
        return hashes;
    }

    // A transfer from outside to an own account in a block of its own; its hash.
    QString receive(int noteChars = 4)
    {
        // Shared by every History in the run, so notes stay distinct across tests; for example the
        // third call with the default length gives the note "3 nnnn".
        static int received = 0;
        const QString note = QStringLiteral("%1 ").arg(++received) + QString(noteChars, QLatin1Char('n'));
        const QString hash =
            node.call("Dev.Receive", QJsonObject{{"addr", node.firstAccountAddress()}, {"amount", 1e8}, {"note", note}})
                .result.toObject()
                .value("hash")
                .toString();
        // The transfer only counts once mined; if making the block fails, the empty hash makes the
        // caller's QVERIFY fail.
        return node.call("Dev.MakeBlocks", QJsonObject{{"count", 1}}).ok() ? hash : QString();
    }

    // The whole history as the node gives it, newest first.
    QJsonArray all(int count) const
    {
        // Empty fromTx with direction 0 asks from the newest entry, giving the reference order
        // each page is compared against.
        return node
            .call(QStringLiteral("Korvane.WalletTxList"),
                  QJsonObject{{"fromTx", ""}, {"count", count}, {"direction", 0}})
            .result.toObject()
            .value("txDetails")
            .toArray();
    }
};

// Which action starts a list request: the refresh slot, the ">" button or the first page button.
enum class Ask
{
    Refresh,
    Next,
    First
};

// The order in which the relay lets two held answers go.
enum class Release
{
    OlderFirst, // and the newer only once the older is handled
    // Both answers let go together, older first.
    BackToBack,
    // The newer request's answer goes first, the older one after it.
    NewestFirst
};

// Builds the pager key from an entry's block height and its index within the block; the tests
// expect the pager's first and last row keys to equal this.
QString keyOf(const QJsonValue& tx)
{
    return TxPageKey(tx.toObject().value("height").toInt(), tx.toObject().value("index").toInt());
}

// Compares pages as sets, since only membership, not order within a page, is asserted with it.
QSet<QString> hashSet(const QStringList& hashes)
{
    return QSet<QString>(hashes.begin(), hashes.end());
}

// The hashes of a WalletTxList answer.
QSet<QString> hashesOf(const QByteArray& answer)
{
    // Any missing level in the JSON yields an empty array, so a malformed answer gives an empty
    // set rather than an error.
    QSet<QString> hashes;
    const QJsonArray details =
        QJsonDocument::fromJson(answer).object().value("result").toObject().value("txDetails").toArray();
    for (const QJsonValue& tx : details)
        hashes << tx.toObject().value("txHash").toString();
    return hashes;
}

} // namespace

// Needed so the enum columns can be stored in test data rows and read back with QFETCH.
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(Release)

class TestTransactionsListNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pagesThroughTheWholeHistory();
    void refreshOnlyOnTheFirstPage();
    void staleReplyAfterANewerPageIsIgnored();
    void latestAnswerWins_data();
    void latestAnswerWins();
    void slowNodeStillRefreshesTheFirstPage();
    void unansweredRefreshIsGivenUp();
    void pageChangesOpenAtTheTop();
    void errorReplyKeepsThePage();
    void emptyLaterPageKeepsTheKeys();
    void garbageReplyLeavesPagingWorking_data();
    void garbageReplyLeavesPagingWorking();
    void repeatedClicksSendOneRequest();
    void copyAndExport();
    void syncNoticeReloadsOnce();
    void everyKindAppears_data();
    void everyKindAppears();
    void kindsFollowTheOwnLabels();
};

void TestTransactionsListNode::initTestCase()
{
    // Static, because the installed translator must outlive this function; the English strings are
    // compared in several tests below.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
    // The shared network manager may already exist; it is created only if absent.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // Called once before any test compares a notice with ErrorCodeText.
    InitErrorCode();
}

void TestTransactionsListNode::init()
{
    // A main window takes the shared network manager with it.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
}

void TestTransactionsListNode::cleanupTestCase()
{
    // Leaves the pointer null so nothing later uses the deleted manager.
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;
}

void TestTransactionsListNode::pagesThroughTheWholeHistory()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    // 47 entries at 15 per page give four pages of 15, 15, 15 and 2 rows, which is what the loop
    // below walks and counts.
    const QJsonArray all = h.all(100);
    QCOMPARE(all.size(), 47);
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);

    const QRegularExpression keyFormat(QStringLiteral("^\\d{18}$"));
    QList<QSet<QString>> forward;
    QSet<QString> seen;
    int shown = 0;
    for (int page = 0;; ++page) {
        const QStringList rows = h.rows();
        // Page n starts at entry n times 15; for example the last page starts at 45 and holds
        // entries 45 and 46.
        const int offset = page * 15;
        // The page is the node's next slice of the history, newest first.
        QSet<QString> expected;
        for (int i = offset; i < qMin(offset + 15, all.size()); ++i)
            expected << all.at(i).toObject().value("txHash").toString();
        QCOMPARE(hashSet(rows), expected);
        // The previous-page key is the first row's key and the next-page key the last row's; on
        // the last page that is offset 45 plus 2 rows minus one, entry 46.
        QCOMPARE(h.list->pager().prevPageKey(), keyOf(all.at(offset)));
        QCOMPARE(h.list->pager().nextPageKey(), keyOf(all.at(offset + rows.size() - 1)));
        // Checks the key's shape as well as its value: exactly 18 digits.
        QVERIFY(keyFormat.match(h.list->pager().prevPageKey()).hasMatch());
        QCOMPARE(h.list->pager().pageIndex(), page);
        // The timed refresh is only switched on while the first page is shown.
        QCOMPARE(h.list->refreshThread()->runPostMsg(), page == 0);
        QCOMPARE(h.button("prevPageBtn")->isEnabled(), page > 0);
        forward << hashSet(rows);
        seen += hashSet(rows);
        shown += rows.size();
        // The loop ends on the first page where ">" is disabled, which must be the fourth.
        if (!h.button("nextPageBtn")->isEnabled())
            break;
        h.button("nextPageBtn")->click();
        // Leaving the first page stops the timed refresh as soon as the button is clicked, before
        // the answer arrives.
        QVERIFY(!h.list->refreshThread()->runPostMsg());
        QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    }
    QCOMPARE(forward.size(), 4);
    // 47 rows shown in total across four pages with 47 distinct hashes proves each entry appeared
    // once.
    QCOMPARE(shown, 47);       // no repeat
    QCOMPARE(seen.size(), 47); // no gap

    // Back to the first page, through the same pages.
    for (int page = 2; page >= 0; --page) {
        h.button("prevPageBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(hashSet(h.rows()), forward.at(page));
        QCOMPARE(h.list->pager().pageIndex(), page);
        QVERIFY(h.button("nextPageBtn")->isEnabled());
    }
    // After returning, the pager is back to asking from the newest entry, and the timed refresh is
    // on again.
    QCOMPARE(h.list->pager().direction(), 0);
    QVERIFY(h.list->refreshThread()->runPostMsg());
    QVERIFY(!h.button("prevPageBtn")->isEnabled());
    QCOMPARE(h.rows().first(), all.first().toObject().value("txHash").toString());
}

void TestTransactionsListNode::refreshOnlyOnTheFirstPage()
{
    History h;
    QVERIFY2(h.start(20), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    // Counts each request the refresh thread emits, so the test can see when timed refreshes stop
    // and start.
    QSignalSpy ticks(h.list->refreshThread(), &TransactionsThread::PostMsgWalletTxList);
    // A 50 ms interval makes several ticks fit into the short waits below.
    h.list->refreshThread()->setInterval(50);

    // A new transaction shows at the top of the first page without a click.
    const QString hash = h.receive();
    QVERIFY(!hash.isEmpty());
    // The new transfer appears at the top without any click, so at least one timed refresh must
    // have run.
    QTRY_COMPARE_WITH_TIMEOUT(h.rows().value(0), hash, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(ticks.size() >= 1);

    // A later page is not refreshed.
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 1, DevNodeFixture::ProgressTimeoutMs);
    const QStringList page2 = h.rows();
    QTest::qWait(100); // a tick queued before the click may still arrive
    const int before = ticks.size();
    // About six intervals pass in 300 ms; not one tick may come while a later page is shown.
    QTest::qWait(300);
    QCOMPARE(ticks.size(), before);
    QCOMPARE(h.rows(), page2);

    // The first page refreshes again.
    h.button("firstPageBtn")->click();
    // More than one tick after returning shows the timed refresh resumed rather than just the
    // click's own load.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() > before + 1, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(h.rows().value(0), hash, DevNodeFixture::ProgressTimeoutMs);
}

void TestTransactionsListNode::staleReplyAfterANewerPageIsIgnored()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    // An explicit refresh before the first page settles, so the first page is the one being
    // refreshed later.
    h.list->PostMsgWalletTxList();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    const QStringList page1 = h.rows();

    // The refresh of the first page is answered late: the relay holds its answer back.
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    // Holds only requests with an empty fromTx, which are first page refreshes; the ">" request
    // carries a key and passes straight through.
    h.relay.setHoldOnly([](const QByteArray& body) {
        return QJsonDocument::fromJson(body).object().value("params").toArray().at(0).toObject().value("fromTx") ==
               QLatin1String("");
    });
    h.relay.setHolding(true);
    h.list->PostMsgWalletTxList();
    QTRY_COMPARE_WITH_TIMEOUT(h.relay.heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
    h.button("nextPageBtn")->click();
    // The one finished reply so far is the next page's, while the first page refresh is still
    // held.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    const QStringList page2 = h.rows();
    const QString prev = h.list->pager().prevPageKey();
    const QString next = h.list->pager().nextPageKey();
    QCOMPARE(h.list->pager().pageIndex(), 1);
    // The second page shares no hash with the first.
    QVERIFY(hashSet(page2).intersect(hashSet(page1)).isEmpty());

    // The late first page answer arrives after the window has already moved to page 1.
    h.relay.release({0});
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, DevNodeFixture::ProgressTimeoutMs); // the late first page
    // Lets any queued handling of the late reply run before the page is checked.
    QCoreApplication::processEvents();
    QCOMPARE(h.rows(), page2);
    QCOMPARE(h.list->pager().prevPageKey(), prev);
    QCOMPARE(h.list->pager().nextPageKey(), next);
    QCOMPARE(h.list->pager().pageIndex(), 1);
    // The stale answer must not switch the timed refresh back on either.
    QVERIFY(!h.list->refreshThread()->runPostMsg());
}

void TestTransactionsListNode::latestAnswerWins_data()
{
    QTest::addColumn<Ask>("older");
    QTest::addColumn<Ask>("newer");
    QTest::addColumn<int>("noteChars");
    QTest::addColumn<Release>("order");
    // The page index expected once both answers are handled, taken from the newer request.
    QTest::addColumn<int>("page");

    // The older answer comes while the newer request is still on its way.
    QTest::newRow("refresh, then >: the refresh answered first")
        << Ask::Refresh << Ask::Next << 0 << Release::OlderFirst << 1;
    QTest::newRow("refresh, then 首页: the refresh answered first")
        << Ask::Refresh << Ask::First << 0 << Release::OlderFirst << 0;
    QTest::newRow("> then 首页: > answered first") << Ask::Next << Ask::First << 0 << Release::OlderFirst << 0;
    // Pages with long notes are parsed aside; the replies behind them wait their turn.
    const int noteChars = 20000; // 15 of them are more than the 256 KiB parsed at once
    QTest::newRow("refresh, then 首页 with long notes, back to back")
        << Ask::Refresh << Ask::First << noteChars << Release::BackToBack << 0;
    QTest::newRow("refresh, then 首页 with long notes, newest first")
        << Ask::Refresh << Ask::First << noteChars << Release::NewestFirst << 0;
    QTest::newRow("> then 首页 with long notes, back to back")
        << Ask::Next << Ask::First << noteChars << Release::BackToBack << 0;
    QTest::newRow("> then 首页 with long notes, newest first")
        << Ask::Next << Ask::First << noteChars << Release::NewestFirst << 0;
    QTest::newRow("refresh, then > with long notes, newest first")
        << Ask::Refresh << Ask::Next << noteChars << Release::NewestFirst << 1;
}

// Two list requests in flight, answered in the order the row gives: the page shows the answer to
// the newer one, whatever came first, and the older answer changes nothing.
void TestTransactionsListNode::latestAnswerWins()
{
    QFETCH(Ask, older);
    QFETCH(Ask, newer);
    QFETCH(int, noteChars);
    QFETCH(Release, order);
    QFETCH(int, page);
    History h;
    // Long-note histories are built one mined transfer at a time, so a smaller history is used for
    // them.
    QVERIFY2(h.start(noteChars > 0 ? 31 : 47, noteChars), qPrintable(h.node.errorString()));
    h.list->refreshThread()->setInterval(600000); // no timed refresh meanwhile
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    const QStringList before = h.rows();

    // Fires one request according to the row: the refresh slot, ">" or the first page button.
    const auto act = [&h](Ask ask) {
        if (ask == Ask::Refresh)
            h.list->PostMsgWalletTxList();
        else
            h.button(ask == Ask::Next ? "nextPageBtn" : "firstPageBtn")->click();
    };
    // Kept to prove that an older answer handled first leaves the keys untouched.
    const QString prevKey = h.list->pager().prevPageKey();
    const QString nextKey = h.list->pager().nextPageKey();
    h.relay.setHolding(true);
    // The count before the two requests, so the older answer is at asked and the newer at asked
    // plus one.
    const int asked = h.answers.size();
    // A new transaction before each request, so that no answer looks like the page on show or
    // like the other answer.
    QVERIFY(!h.receive(noteChars).isEmpty());
    act(older);
    QTRY_COMPARE_WITH_TIMEOUT(h.relay.heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!h.receive(noteChars).isEmpty());
    act(newer);
    QTRY_COMPARE_WITH_TIMEOUT(h.relay.heldCount(), 2, DevNodeFixture::ProgressTimeoutMs);
    // Holding still lets the relay ask the node, so both answers are already recorded while
    // neither has reached the window.
    QCOMPARE(h.answers.size(), asked + 2);
    const QSet<QString> olderRows = hashesOf(h.answers.at(asked));
    const QSet<QString> newerRows = hashesOf(h.answers.at(asked + 1));
    // The newer answer is a full page, so the final check compares against 15 known hashes.
    QCOMPARE(newerRows.size(), 15);
    QVERIFY(olderRows != newerRows && olderRows != hashSet(before));
    // Both answers must be large enough to be parsed aside, or these rows would test the ordinary
    // path.
    if (noteChars > 0)
        QVERIFY(h.answers.at(asked).size() > 256 * 1024 && h.answers.at(asked + 1).size() > 256 * 1024);

    // Created after both requests are sent, so it counts only the two held replies as they
    // complete.
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    if (order == Release::OlderFirst) {
        h.relay.release({0});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1,
                                  DevNodeFixture::ProgressTimeoutMs); // a short reply is handled as it ends
        QCoreApplication::processEvents();
        QCOMPARE(h.rows(), before);
        QCOMPARE(h.list->pager().prevPageKey(), prevKey);
        QCOMPARE(h.list->pager().nextPageKey(), nextKey);
        // Still busy because the newer request is outstanding; the older answer alone may neither
        // change the page nor end the wait.
        QVERIFY(h.list->pager().busy());
        QCOMPARE(h.list->pager().pageIndex(), page);
        QCOMPARE(h.button("prevPageBtn")->isEnabled(), page > 0);
        // With the older answer gone, the newer one is now the only held answer and the first in
        // the list.
        h.relay.release({0});
    } else {
        // BackToBack lets go in the order asked; NewestFirst lets the newer answer go first and
        // the older one after.
        h.relay.release(order == Release::BackToBack ? QList<int>{0, 1} : QList<int>{1, 0});
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    // Every reply handled, the ones parsed aside too (each waits as a child of the window).
    QTRY_VERIFY_WITH_TIMEOUT(h.list->findChildren<QFutureWatcherBase*>().isEmpty(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(h.settled());
    // Whatever order the answers came in, the page holds exactly the newer answer's rows.
    QCOMPARE(hashSet(h.rows()), newerRows);
    QCOMPARE(h.list->pager().pageIndex(), page);
    QCOMPARE(h.button("prevPageBtn")->isEnabled(), page > 0);
    // The timed refresh is on only if the newer request landed on the first page.
    QCOMPARE(h.list->refreshThread()->runPostMsg(), page == 0);
}

// A node slower than the refresh interval: no refresh goes out while one is on its way, and the
// late answer still brings the new transaction to the top of the first page.
void TestTransactionsListNode::slowNodeStillRefreshesTheFirstPage()
{
    History h;
    QVERIFY2(h.start(20), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    // Counts timed refresh ticks, which go on firing while a request is held.
    QSignalSpy ticks(h.list->refreshThread(), &TransactionsThread::PostMsgWalletTxList);
    // Forgets earlier request bodies, so the count below covers only this test's refreshes.
    h.relay.clear();
    h.relay.setHolding(true);

    // Two rounds show that a refresh can go out again once the late answer has been handled.
    for (int round = 1; round <= 2; ++round) {
        const QString hash = h.receive();
        QVERIFY(!hash.isEmpty());
        // Set back to 50 ms each round, since the end of the previous round made it long.
        h.list->refreshThread()->setInterval(50);
        QTRY_COMPARE_WITH_TIMEOUT(h.relay.heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
        // Many intervals pass while the answer is held back: the node is not asked again.
        const int ticksAtRequest = ticks.size();
        // At least six ticks pass while one request is held; the count of bodies still equals the
        // round number, so only one request went out per round.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= ticksAtRequest + 6, DevNodeFixture::ProgressTimeoutMs);
        // Bodies pile up over both rounds, since the list is cleared only once before the loop.
        QCOMPARE(h.relay.bodies().size(), round);
        QVERIFY(h.rows().value(0) != hash);
        h.list->refreshThread()->setInterval(600000); // the next request only after the answer
        h.relay.release({0});
        // The late answer still brings the new transfer to the top of the first page.
        QTRY_COMPARE_WITH_TIMEOUT(h.rows().value(0), hash, DevNodeFixture::ProgressTimeoutMs);
        QVERIFY(h.settled());
    }
    // Lets later requests through, so the relay's destructor does not face held answers.
    h.relay.setHolding(false);
}

// A node that takes the request and never answers: after the connector's time limit the request
// counts as lost, the next refresh goes out and its answer fills the page.
void TestTransactionsListNode::unansweredRefreshIsGivenUp()
{
    // A 500 ms limit so a held request counts as lost within the test's time.
    BaseJsonConnector::setRequestTimeLimit(500);
    // The guard restores the default limit on every exit, including a failed check that returns
    // early.
    const auto restore =
        qScopeGuard([] { BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs); });
    History h;
    QVERIFY2(h.start(20), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    h.relay.clear();
    h.relay.setHolding(true);
    h.list->refreshThread()->setInterval(50);
    QTRY_COMPARE_WITH_TIMEOUT(h.relay.heldCount(), 1, DevNodeFixture::ProgressTimeoutMs); // never released
    // Only the first request is held; later refreshes go through to the node.
    h.relay.setHolding(false);
    const QString hash = h.receive();
    QVERIFY(!hash.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(h.rows().value(0), hash, DevNodeFixture::ProgressTimeoutMs);
    // At least the lost request and the one that brought the new transfer reached the relay.
    QVERIFY(h.relay.bodies().size() >= 2);
}

// A page change shows the new page from its first row; a refresh keeps the reader's place.
void TestTransactionsListNode::pageChangesOpenAtTheTop()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    h.list->refreshThread()->setInterval(600000);
    // A window this size cannot fit fifteen rows, which the scroll bar check below confirms.
    h.list->resize(616, 543);
    h.list->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.list.get()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    auto* view = h.list->findChild<QTableView*>(QStringLiteral("listTransactions"));
    QScrollBar* bar = view->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, DevNodeFixture::ProgressTimeoutMs); // fifteen rows do not fit
    // Scrolls to the bottom and reports whether the top visible row is no longer row 0, so each
    // use proves there was somewhere to scroll.
    const auto scrollDown = [view, bar] {
        bar->setValue(bar->maximum());
        return view->rowAt(0) > 0;
    };

    // The first page refreshed while the user reads further down: the place stays.
    QVERIFY(scrollDown());
    // Both the scroll value and the top row are kept, since a refresh that inserts a row could
    // keep one but not the other.
    const int place = bar->value();
    const int rowAtTop = view->rowAt(0);
    const QString newest = h.receive();
    h.list->PostMsgWalletTxList();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().value(0) == newest, DevNodeFixture::ProgressTimeoutMs);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), place);
    QCOMPARE(view->rowAt(0), rowAtTop);

    // The clicks walk pages 1, 2, 1 and 0, each a real page change with different rows.
    const char* const turns[] = {"nextPageBtn", "nextPageBtn", "prevPageBtn", "firstPageBtn"};
    for (const char* turn : turns) {
        QVERIFY(scrollDown());
        const QStringList was = h.rows();
        h.button(turn)->click();
        QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows() != was, DevNodeFixture::ProgressTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 0, DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(view->rowAt(0), 0);
    }
    // The last turn, the first page button, ends on page 0.
    QCOMPARE(h.list->pager().pageIndex(), 0);

    // "首页" on the first page: back to its top as well.
    QVERIFY(scrollDown());
    h.button("firstPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 0, DevNodeFixture::ProgressTimeoutMs);
}

void TestTransactionsListNode::errorReplyKeepsThePage()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    const QStringList page2 = h.rows();
    const QString prev = h.list->pager().prevPageKey();
    const QString next = h.list->pager().nextPageKey();
    // The error label starts hidden and must show only for the failed request.
    auto* notice = h.list->findChild<QLabel*>(QStringLiteral("labelTxListError"));
    QVERIFY(notice && notice->isHidden());

    // Fails only the second ">" click; the earlier load was answered normally.
    h.failNext = true;
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    // A failed page turn keeps the rows, both keys and the page index as they were.
    QCOMPARE(h.rows(), page2);
    QCOMPARE(h.list->pager().prevPageKey(), prev);
    QCOMPARE(h.list->pager().nextPageKey(), next);
    QCOMPARE(h.list->pager().pageIndex(), 1);
    QVERIFY(!notice->isHidden());
    // The notice text combines the translated prefix with the text for the error code in the fake
    // reply.
    QCOMPARE(notice->text(),
             QStringLiteral("Failed to load transactions: ") + ErrorCodeText(QStringLiteral("ErrNoBalance")));
    // ">" stays enabled so the user can try the same page turn again.
    QVERIFY(h.button("nextPageBtn")->isEnabled());

    // The next answer clears the notice; "<" still leads to the first page.
    h.button("prevPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(notice->isHidden());
    QCOMPARE(h.list->pager().pageIndex(), 0);
    QCOMPARE(h.rows().size(), 15);
    // Back on page 0 the rows are a fresh full page with no hash in common with page 1.
    QVERIFY(hashSet(h.rows()).intersect(hashSet(page2)).isEmpty());
}

void TestTransactionsListNode::emptyLaterPageKeepsTheKeys()
{
    History h;
    // 30 entries make exactly two full pages, so a third ">" gets an empty answer.
    QVERIFY2(h.start(30), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    const QStringList page1 = h.rows();
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    const QStringList page2 = h.rows();
    QCOMPARE(page2.size(), 15);
    QVERIFY(h.button("nextPageBtn")->isEnabled());
    const QString prev = h.list->pager().prevPageKey();

    h.button("nextPageBtn")->click(); // nothing older than 30 transactions
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(h.rows(), page2);
    QCOMPARE(h.list->pager().prevPageKey(), prev);
    // The empty answer disables ">" while keeping the rows and the previous key, so "<" still
    // leads back.
    QVERIFY(!h.button("nextPageBtn")->isEnabled());
    QVERIFY(h.button("prevPageBtn")->isEnabled());

    h.button("prevPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    // "<" from the kept second page reaches the same first page as before.
    QCOMPARE(hashSet(h.rows()), hashSet(page1));
    QCOMPARE(h.list->pager().pageIndex(), 0);
}

void TestTransactionsListNode::garbageReplyLeavesPagingWorking_data()
{
    QTest::addColumn<QByteArray>("answer");
    // One row is not JSON at all; the other is valid JSON but lacks the id.
    QTest::newRow("not JSON") << QByteArray("<html>this is not JSON</html>");
    QTest::newRow("without its id") << QByteArray(R"({"result":{"txDetails":[]},"error":null})");
}

// An answer to a page turn that is no answer to it (the window cannot tell it from another's)
// counts as none: the page stays and "<" and ">" work again at once.
void TestTransactionsListNode::garbageReplyLeavesPagingWorking()
{
    QFETCH(QByteArray, answer);
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 1, DevNodeFixture::ProgressTimeoutMs);
    const QStringList page2 = h.rows();

    // Both rows must produce this warning; QTest fails the row if it is expected and never
    // printed.
    QTest::ignoreMessage(QtWarningMsg, "Reply to request 10 does not carry its id; handled as id -1");
    h.garbageNext = answer;
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    // The garbage was consumed, so the page turn really reached the relay.
    QVERIFY(h.garbageNext.isEmpty());
    QCOMPARE(h.rows(), page2);
    QCOMPARE(h.list->pager().pageIndex(), 1);

    // A further ">" works at once and moves to page 2, proving the garbage did not leave the pager
    // stuck busy.
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 2, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(h.rows().size(), 15);
    QVERIFY(hashSet(h.rows()).intersect(hashSet(page2)).isEmpty());
    h.button("prevPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 1, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(hashSet(h.rows()), hashSet(page2));
}

void TestTransactionsListNode::repeatedClicksSendOneRequest()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    h.relay.clear();
    // Four clicks before any answer arrives: only the first sends a request, and the rest are
    // dropped while the pager is busy.
    h.button("nextPageBtn")->click();
    h.button("nextPageBtn")->click();
    h.button("nextPageBtn")->click();
    h.button("prevPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled(), DevNodeFixture::ProgressTimeoutMs);
    // Gives any late request time to reach the relay before the count is checked.
    QTest::qWait(100);
    QCOMPARE(h.relay.bodies().size(), 1);
    QCOMPARE(h.list->pager().pageIndex(), 1);
    const QJsonObject request = QJsonDocument::fromJson(h.relay.bodies().first()).object();
    // The request the list sends carries id 10 and asks for 15 entries, the page size used
    // throughout these tests.
    QCOMPARE(request.value("id").toInt(), 10);
    QCOMPARE(request.value("method").toString(), QStringLiteral("Korvane.WalletTxList"));
    QCOMPARE(request.value("params").toArray().at(0).toObject().value("count").toInt(), 15);
}

void TestTransactionsListNode::copyAndExport()
{
    History h;
    QVERIFY2(h.start(20), qPrintable(h.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    auto* view = h.list->findChild<QTableView*>(QStringLiteral("listTransactions"));
    // A middle row, so a copy slot that reads row 0 instead of the selection would give a
    // different value.
    view->selectRow(2);
    const QModelIndex row = view->model()->index(2, 0);
    // Each copy slot paired with the model role whose text it must put on the clipboard.
    const struct
    {
        const char* slot;
        int role;
    } copies[] = {{"copyAddress", TransactionsListModel::FromAddressRole},
                  {"copyLabel", TransactionsListModel::FromLabelRole},
                  {"copyAmount", TransactionsListModel::AmountRole},
                  {"copyTxID", TransactionsListModel::TxHashRole}};
    for (const auto& copy : copies) {
        // Reset to "-" before each slot, so a slot that writes nothing fails the comparison.
        QApplication::clipboard()->setText(QStringLiteral("-"));
        QVERIFY(QMetaObject::invokeMethod(h.list.get(), copy.slot));
        QCOMPARE(QApplication::clipboard()->text(), row.data(copy.role).toString());
    }
    QVERIFY(!QApplication::clipboard()->text().isEmpty());

    // The export writes the model's rows, in hash order.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("history.csv"));
    // The dialog is replaced with one returning path; path is captured by reference, so changing
    // it below changes the dialog's answer, and the old dialog is set back at the end.
    const auto previous = GUIUtil::setSaveFileDialog(
        [&path](QWidget*, const QString&, const QString&, const QString&, QString*) { return path; });
    QVERIFY(QMetaObject::invokeMethod(h.list.get(), "on_pushButton_clicked"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 17); // header, 15 rows, the empty text after the last line end
    QCOMPARE(lines.at(0),
             QByteArray("\"Date\",\"Type\",\"Label\",\"Address\",\"Label\",\"Address\",\"Amount\",\"ID\""));
    const TransactionsListModel* model = h.list->model();
    // The first data line ends with the quoted hash of model row 0.
    QVERIFY(
        lines.at(1).endsWith("\"" + model->index(0, 0).data(TransactionsListModel::TxHashRole).toByteArray() + "\""));

    // A place that cannot be written to: the box, nothing else.
    QStringList boxes;
    // Records each box as title and text and answers Abort without showing anything.
    const auto previousBoxes = WalletMessageBox::setHandler([&boxes](const WalletMessageBox::Request& r) {
        boxes << r.title + ": " + r.text;
        return QMessageBox::Abort;
    });
    // A path in a folder that does not exist, so the file cannot be opened for writing.
    path = dir.filePath(QStringLiteral("missing/history.csv"));
    QVERIFY(QMetaObject::invokeMethod(h.list.get(), "on_pushButton_clicked"));
    // Exactly one box with this text, and nothing else shown.
    QCOMPARE(boxes, QStringList{QStringLiteral("Error exporting: Could not write to file ") + path + "."});
    WalletMessageBox::setHandler(previousBoxes);
    GUIUtil::setSaveFileDialog(previous);
}

void TestTransactionsListNode::syncNoticeReloadsOnce()
{
    History h;
    QVERIFY2(h.start(47), qPrintable(h.node.errorString()));
    auto* notice = h.list->findChild<QLabel*>(QStringLiteral("labelTransactionsStatus"));
    // The window starts out of sync and shows the notice before any load.
    QCOMPARE(notice->text(), QStringLiteral("(out of sync)"));
    QVERIFY(!notice->isHidden()); // shown from the start
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.rows().size() == 15, DevNodeFixture::ProgressTimeoutMs);
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 1, DevNodeFixture::ProgressTimeoutMs);

    // Another out-of-sync notice only shows the label; no request is started.
    h.list->showOutOfSyncWarning(true);
    QVERIFY(!notice->isHidden());
    QVERIFY(!h.list->pager().busy());
    // The first in-sync notice reloads the first page, even from a later page.
    h.relay.clear();
    // The first in-sync notice reloads the first page with exactly one request and switches the
    // timed refresh back on.
    h.list->showOutOfSyncWarning(false);
    QVERIFY(notice->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 0, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(h.relay.bodies().size(), 1);
    QVERIFY(h.list->refreshThread()->runPostMsg());

    // Later notices only show or hide the notice.
    h.button("nextPageBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(h.settled() && h.list->pager().pageIndex() == 1, DevNodeFixture::ProgressTimeoutMs);
    h.relay.clear();
    // Once the first in-sync notice has been handled, later notices send nothing and leave the
    // page where it was.
    h.list->showOutOfSyncWarning(true);
    QVERIFY(!notice->isHidden());
    h.list->showOutOfSyncWarning(false);
    QVERIFY(notice->isHidden());
    QTest::qWait(100);
    QVERIFY(h.relay.bodies().isEmpty());
    QCOMPARE(h.list->pager().pageIndex(), 1);
}

void TestTransactionsListNode::everyKindAppears_data()
{
    QTest::addColumn<QString>("appName");
    // The application name selects the coin type, checked against the config once it is loaded.
    QTest::newRow("coin type 0") << "korvane-qt";
    QTest::newRow("coin type 1, mirex") << "kiv";
}

// The node's generated history, labelled by the wallet's own address list, shows every kind the
// classifier gives.
void TestTransactionsListNode::everyKindAppears()
{
    QFETCH(QString, appName);
    DevNodeFixture node(QVariantMap{{QStringLiteral("AppName_en"), appName}});
    QVERIFY2(node.isValid(), qPrintable(node.errorString()));
    QVERIFY2(node.startNode({{"HasSeed", true},
                             {"Passphrase", "password1"},
                             {"SyncSeconds", 0},
                             {"Accounts", 5},
                             {"History", 36},
                             {"IncomingEvery", 0},
                             {"MineEvery", 0},
                             {"BlockIntervalMs", 600000}}),
             qPrintable(node.errorString()));
    // Loads the config from the node's program folder; it is reset to empty at the end of the
    // test.
    CStyleConfig::ResetForTest(node.programDir());
    QCOMPARE(CStyleConfig::GetInstance()->GetCoinsType(), appName == QLatin1String("kiv") ? 1 : 0);
    CStyleConfig::GetInstance()->m_strNetworkUrl = node.url().toString();
    // A whole main window, so its address list can fill the own labels the classifier uses.
    std::unique_ptr<MainUI> main = std::make_unique<MainUI>(nullptr);
    TransactionsListUI* list = main->homepageUI()->transactionsListUI();
    // Waits for all five accounts to be known as own addresses before the reload below.
    QTRY_VERIFY_WITH_TIMEOUT(MyAddressLabels().size() == 5, DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy(), DevNodeFixture::ProgressTimeoutMs);
    QMetaObject::invokeMethod(list, "on_firstPageBtn_clicked"); // again, now with the labels

    QSet<int> kinds;
    auto* next = list->findChild<QPushButton*>(QStringLiteral("nextPageBtn"));
    // 36 entries give pages of 15, 15 and 6 rows; all three are read.
    for (int page = 0; page < 3; ++page) {
        QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy() && list->pager().pageIndex() == page,
                                 DevNodeFixture::ProgressTimeoutMs);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            kinds << list->model()->index(r, 0).data(TransactionsListModel::TypeRole).toInt();
        if (page < 2)
            next->click();
    }
    QSet<int> expected;
    // Every type value from TxOther to TxTicketClosed except TxBackNotify must appear at least
    // once.
    for (int type = TxOther; type <= TxTicketClosed; ++type)
        if (type != TxBackNotify)
            expected << type;
    QCOMPARE(kinds, expected);
    // The main window goes before the config is reset, so nothing in it reads an emptied config.
    main.reset();
    CStyleConfig::ResetForTest(QString());
}

// A page built before the own list knew its accounts (as after a start, when the history often
// loads first) is built again once the labels come, so own transfers get their kinds.
void TestTransactionsListNode::kindsFollowTheOwnLabels()
{
    DevNodeFixture node;
    QVERIFY2(node.isValid(), qPrintable(node.errorString()));
    QVERIFY2(node.startNode({{"HasSeed", true},
                             {"Passphrase", "password1"},
                             {"SyncSeconds", 0},
                             {"Accounts", 2},
                             {"History", 8},
                             {"IncomingEvery", 0},
                             {"MineEvery", 0},
                             {"BlockIntervalMs", 600000}}),
             qPrintable(node.errorString()));
    // The account list is refused until the history stands.
    bool holdAccounts = true;
    FixtureHttpServer relay;
    // While holdAccounts is set, the account list request is answered with ErrNotFound and its own
    // id; every other request goes to the node.
    relay.setResponder([&](const QByteArray& body) -> FixtureHttpServer::Response {
        const QJsonObject request = QJsonDocument::fromJson(body).object();
        if (holdAccounts && request.value("method").toString() == QLatin1String("Korvane.GetAccounts")) {
            const QJsonObject reply{
                {"id", request.value("id")}, {"result", QJsonValue::Null}, {"error", "ErrNotFound"}};
            return {200, QJsonDocument(reply).toJson(QJsonDocument::Compact)};
        }
        const DevNodeFixture::Reply r = node.post(body);
        return {r.httpStatus, r.body};
    });
    QVERIFY(relay.start());
    CStyleConfig::ResetForTest(node.programDir());
    CStyleConfig::GetInstance()->m_strNetworkUrl = relay.url().toString();
    // Sets the address list's poll intervals for this test; they are set back before the test
    // ends.
    AddressListUI::setPollIntervals(10000, 200);
    std::unique_ptr<MainUI> main = std::make_unique<MainUI>(nullptr);
    TransactionsListUI* list = main->homepageUI()->transactionsListUI();
    list->refreshThread()->setInterval(600000); // no timed refresh meanwhile

    const auto kinds = [list] {
        QSet<int> out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, 0).data(TransactionsListModel::TypeRole).toInt();
        return out;
    };
    list->showOutOfSyncWarning(false); // the one load on the first sync, now
    QTRY_VERIFY_WITH_TIMEOUT(!list->pager().busy() && list->model()->rowCount() == 8,
                             DevNodeFixture::ProgressTimeoutMs);
    // No accounts are known yet, so no transaction can be recognised as one of the wallet's own.
    QVERIFY(MyAddressLabels().isEmpty());
    // Without own labels, no row is classified as sent, to self or received.
    QVERIFY(!kinds().contains(TxSent) && !kinds().contains(TxToSelf) && !kinds().contains(TxReceived));

    // From now on the account list request reaches the node.
    holdAccounts = false;
    QTRY_COMPARE_WITH_TIMEOUT(MyAddressLabels().size(), 2, DevNodeFixture::ProgressTimeoutMs);
    // The timed refresh is long, so the new kinds show that the page was rebuilt when the labels
    // came, not reloaded by a tick.
    QTRY_VERIFY_WITH_TIMEOUT(kinds().contains(TxSent) && kinds().contains(TxToSelf) && kinds().contains(TxReceived),
                             DevNodeFixture::ProgressTimeoutMs);
    main.reset();
    // Puts the poll intervals back for the tests that follow.
    AddressListUI::setPollIntervals(60000, 2000);
    CStyleConfig::ResetForTest(QString());
}

WALLET_TEST_MAIN(TestTransactionsListNode)
#include "tst_transactionslistnode.moc"
