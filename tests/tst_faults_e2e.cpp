// The wallet under a node that dies and misbehaves: kill -9 at random moments while the wallet
// polls, pages its history and sends through its own send page, and a node that answers with
// garbage, HTTP errors, dropped connections, cut-off bodies or not at all. The node manager, main
// window, pages and pollers are the real ones; no secret reaches a file or standard error.
#include "devnodefixture.h"
#include "modalhelper.h"
#include "secretsearch.h"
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
#include "seed/seedui.h"
#include "transactions/transactionslistmodel.h"
#include "transactions/transactionslistui.h"
#include "transactions/transactionsthread.h"
#include "widgets/coinamountfield.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

#include <memory>

namespace {

const QString kPassphrase = QStringLiteral("password1");
const QString kFriend = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");

QString sendText(const char* source)
{
    return QCoreApplication::translate("WalletSendUI", source);
}

ManageUITiming fastWatchdog()
{
    ManageUITiming timing;
    timing.watchdog.afterStatusMs = 500;
    timing.watchdog.afterSymbolMs = 100;
    timing.watchdog.afterFeeMs = 500;
    timing.watchdog.passEndMs = 300;
    return timing;
}

} // namespace

class TestFaultsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void nodeKilledAtRandomMoments();
    void nodeMisbehaves_data();
    void nodeMisbehaves();

private:
    void startWallet(const QVariantMap& node, bool nodeFirst = false);
    QJsonArray accounts() const;
    QString integrityCheck() const;
    // Every file the wallet and the node wrote, and what reached standard error: no passphrase.
    // walletLog: the wallet started the node, so its log of the node's standard error exists.
    void searchForSecrets(const StderrCapture& err, bool walletLog);
    // Adds a friend through the friends' list's add button.
    void addFriend(const QString& label, const QString& address);
    // Labels an own account through the own list's edit action (the node stores it).
    void labelOwnAccount(const QString& address, const QString& label);
    // The notes of every page of the history, paged with the list's own buttons from the first.
    QStringList historyNotes();

    std::unique_ptr<DevNodeFixture> m_fx;
    MainUI* m_mainUI = nullptr;
    ManageUI* m_manageUI = nullptr;
    QStringList m_boxes;
    QStringList m_toldSent; // notes of the transfers the send page reported as sent
    QString m_sending;      // note of the transfer last sent from the send page
};

void TestFaultsE2E::initTestCase()
{
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request.title + QStringLiteral(": ") + request.text;
        if (request.text == sendText("发送成功，等区块链确认后，等待列表中刷新!") && !m_sending.isEmpty())
            m_toldSent << m_sending;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
}

void TestFaultsE2E::cleanup()
{
    delete m_manageUI;
    m_manageUI = nullptr;
    delete m_mainUI;
    m_mainUI = nullptr;
    delete g_lpSeedUi;
    g_lpSeedUi = nullptr;
    m_fx.reset();
    g_strPsd.clear();
    m_boxes.clear();
    m_toldSent.clear();
    m_sending.clear();
}

// A node name of this test's own, so that tests running in parallel keep apart.
// nodeFirst: the node listens before the wallet starts, so the status bar's first poll is
// answered.
void TestFaultsE2E::startWallet(const QVariantMap& node, bool nodeFirst)
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("fl"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVariantMap settings = node;
    settings.insert(QStringLiteral("SyncSeconds"), 0);
    QVERIFY2(m_fx->writeNodeSettings(settings), qPrintable(m_fx->errorString()));
    if (nodeFirst)
        QVERIFY2(m_fx->startNode(settings), qPrintable(m_fx->errorString()));

    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    AddressListUI::setPollIntervals(10000, 500);
    m_mainUI = new MainUI(nullptr);
    m_mainUI->hide();
    // Set while the poller is stopped: a cycle already waiting keeps the long fallback it began with.
    m_mainUI->statusBarUI()->StopUpdateStatusBar();
    m_mainUI->statusBarUI()->setPollIntervals(2000, 50);
    m_mainUI->statusBarUI()->ResumeUpdateStatusBar();
    m_manageUI =
        new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData(), fastWatchdog());
    m_manageUI->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), DevNodeFixture::ProgressTimeoutMs);
}

QJsonArray TestFaultsE2E::accounts() const
{
    return m_fx->call(QStringLiteral("Korvane.GetAccounts"))
        .result.toObject()
        .value(QStringLiteral("wallets"))
        .toArray();
}

QString TestFaultsE2E::integrityCheck() const
{
    const QString connection = QStringLiteral("integrity");
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_fx->dataDir() + QStringLiteral("/wallet/wallet.db"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                answer = query.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return answer;
}

void TestFaultsE2E::searchForSecrets(const StderrCapture& err, bool walletLog)
{
    // devnode.ini is the test's own set-up and holds the passphrase by design (the node reads it
    // at every start); everything else must not.
    QVERIFY(!m_fx->isNodeRunning());
    QFile::remove(m_fx->dataDir() + QStringLiteral("/devnode.ini"));
    if (walletLog)
        QVERIFY(QFile::exists(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log")));
    // The fixture's root holds the program dir, HOME (with the data dir), TMPDIR and the log of a
    // node the test started.
    const QStringList roots{m_fx->homeDir(), m_fx->dataDir(), QFileInfo(m_fx->nodeLogPath()).absolutePath()};
    const QStringList hits = SearchForSecrets(roots, {kPassphrase}, err.text());
    QVERIFY2(hits.isEmpty(), qPrintable(hits.join(QLatin1Char('\n'))));
}

void TestFaultsE2E::addFriend(const QString& label, const QString& address)
{
    AddressListUI* friends = m_mainUI->addressUI()->friendAddressList();
    QVERIFY(friends);
    bool filled = false;
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(label);
        dialog->findChild<QLineEdit*>(QStringLiteral("addressEdit"))->setText(address);
        filled = true;
        dialog->accept();
    });
    friends->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QVERIFY(filled);
    QCOMPARE(friends->addressLabels.value(address), label);
}

void TestFaultsE2E::labelOwnAccount(const QString& address, const QString& label)
{
    AddressListUI* mine = m_mainUI->addressUI()->myAddressList();
    QVERIFY(mine);
    QTRY_VERIFY_WITH_TIMEOUT(mine->addressLabels.contains(address), DevNodeFixture::ProgressTimeoutMs);
    auto* view = mine->findChild<QTableView*>(QStringLiteral("tableView"));
    int row = -1;
    for (int r = 0; r < view->model()->rowCount() && row < 0; ++r)
        if (view->model()->index(r, 0).data(AddressTableModel::AddressRole).toString() == address)
            row = r;
    QVERIFY(row >= 0);
    view->selectRow(row);
    bool filled = false;
    auto timer = onNextModal<EditAddressDialog>([&](EditAddressDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("labelEdit"))->setText(label);
        filled = true;
        dialog->accept(); // closes once the node has the label
    });
    QVERIFY(QMetaObject::invokeMethod(mine, "onEditAction"));
    QVERIFY(filled);
    QCOMPARE(mine->addressLabels.value(address), label);
}

QStringList TestFaultsE2E::historyNotes()
{
    TransactionsListUI* list = m_mainUI->homepageUI()->transactionsListUI();
    auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
    auto* next = list->findChild<QPushButton*>(QStringLiteral("nextPageBtn"));
    auto* prev = list->findChild<QPushButton*>(QStringLiteral("prevPageBtn"));
    const auto settled = [list] { return !list->pager().busy(); };
    const auto notes = [view] {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data(TransactionsListModel::NoteRole).toString();
        return out;
    };

    list->findChild<QPushButton*>(QStringLiteral("firstPageBtn"))->click();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(settled() && list->pager().pageIndex() == 0, DevNodeFixture::ProgressTimeoutMs); }();
    QStringList all;
    QStringList firstPage;
    int page = 0;
    while (true) {
        const QStringList shown = notes();
        if (page == 0)
            firstPage = shown;
        all += shown;
        if (!next->isEnabled())
            break;
        next->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(settled(), DevNodeFixture::ProgressTimeoutMs); }();
        if (list->pager().pageIndex() == page)
            break; // nothing beyond the page on show
        ++page;
        if (page > 20)
            return all << QStringLiteral("(more than 20 pages)");
    }
    // And back to the newest with "<".
    for (int p = page; p > 0; --p) {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(prev->isEnabled(), DevNodeFixture::ProgressTimeoutMs); }();
        prev->click();
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(settled() && list->pager().pageIndex() == p - 1,
                                     DevNodeFixture::ProgressTimeoutMs);
        }();
    }
    // (A transfer confirmed meanwhile may move within the page.)
    QStringList back = notes();
    back.sort();
    firstPage.sort();
    if (page > 0 && back != firstPage)
        all << QStringLiteral("(\"<\" did not return to the first page)");
    return all;
}

void TestFaultsE2E::nodeKilledAtRandomMoments()
{
    StderrCapture err;
    QVERIFY(err.isValid());
    startWallet({{QStringLiteral("HasSeed"), true},
                 {QStringLiteral("Passphrase"), kPassphrase},
                 {QStringLiteral("Accounts"), 2},
                 {QStringLiteral("Balance"), 1000000000000LL},
                 {QStringLiteral("Unlock"), QStringLiteral("full")},
                 {QStringLiteral("History"), 40},
                 {QStringLiteral("MineEvery"), 0},
                 {QStringLiteral("BlockIntervalMs"), 300},
                 {QStringLiteral("IncomingEvery"), 0}});
    SetRepairTimeConfig(false);
    const QJsonArray before = accounts();
    QCOMPARE(before.size(), 2);
    const QString from =
        before[0].toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
    const QString to =
        before[1].toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();

    // A friend and a label, through the wallet's own lists.
    addFriend(QStringLiteral("Carol"), kFriend);
    labelOwnAccount(to, QStringLiteral("savings"));
    QCOMPARE(accounts()[1].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("savings"));

    StatusBarUI* bar = m_mainUI->statusBarUI();
    WalletSendUI* send = m_mainUI->homepageUI()->walletSendUI();
    TransactionsListUI* list = m_mainUI->homepageUI()->transactionsListUI();
    list->refreshThread()->setInterval(1500);
    // A transfer still unanswered is told as "may have gone out" within the loop; one a kill took
    // is told at once.
    send->setSendReplyTimeout(15000);
    auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 15, DevNodeFixture::ProgressTimeoutMs);

    auto* rng = QRandomGenerator::global();
    int sends = 0;
    int pageClicks = 0;
    for (int round = 0; round < 50; ++round) {
        if (round % 5 == 0) {
            // The send page sends, as the user does: From, To, amount and note, then Send.
            QTRY_VERIFY2_WITH_TIMEOUT(
                bar->inSync() && g_nStatus == Unlocked,
                qPrintable(
                    QStringLiteral("round %1: in sync %2, status %3").arg(round).arg(bar->inSync()).arg(g_nStatus)),
                DevNodeFixture::ProgressTimeoutMs);
            m_sending = QStringLiteral("round %1").arg(round);
            send->findChild<QLineEdit*>(QStringLiteral("fromAddr"))->setText(from);
            send->findChild<QLineEdit*>(QStringLiteral("payTo"))->setText(kFriend);
            send->findChild<QLineEdit*>(QStringLiteral("addAsLabel"))->setText(m_sending);
            send->findChild<CoinAmountField*>(QStringLiteral("payAmount"))->setValue(100000000);
            const int boxesBefore = m_boxes.size();
            send->findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
            QVERIFY2(m_boxes.size() == boxesBefore + 1, qPrintable(m_boxes.mid(boxesBefore).join(QLatin1Char('\n'))));
            // The confirmation names the friend from the friends' list.
            QVERIFY2(m_boxes.last().contains(QStringLiteral("Carol")), qPrintable(m_boxes.last()));
            ++sends;
            // Every other transfer gets its outcome before the kill; the others are killed under.
            if (round % 10 == 5)
                QTRY_VERIFY_WITH_TIMEOUT(m_boxes.size() > boxesBefore + 1, DevNodeFixture::ProgressTimeoutMs);
        } else if (round % 5 == 2 || round % 5 == 3) {
            // History pages turn while the node dies under them.
            auto* button = list->findChild<QPushButton*>(round % 5 == 2 ? QStringLiteral("nextPageBtn")
                                                                        : QStringLiteral("prevPageBtn"));
            if (button->isEnabled()) {
                button->click();
                ++pageClicks;
            }
        }
        // After a send the kill comes within moments, often while the transfer is on its way.
        QTest::qWait(int(rng->bounded(round % 10 == 0 ? 40 : 600)));
        const qint64 pid = m_fx->nodePid();
        m_fx->killNode();
        QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
        QVERIFY2(m_fx->waitForNode(DevNodeFixture::ProgressTimeoutMs),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(m_fx->errorString())));
        QVERIFY(m_mainUI->isVisible());
    }
    QCOMPARE(sends, 10);
    QVERIFY(pageClicks > 0);

    // The wallet goes on: the status bar sees the node again.
    QTRY_VERIFY_WITH_TIMEOUT(bar->numConnections() > 0, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!GetRepairTimeConfig());
    const QJsonArray after = accounts();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[1].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("savings"));
    QTRY_COMPARE_WITH_TIMEOUT(m_mainUI->addressUI()->myAddressList()->addressLabels.value(to),
                              QStringLiteral("savings"), DevNodeFixture::ProgressTimeoutMs);
    // The friend, in the file and in the list.
    QList<FriendsAddrData> friendsFile;
    FriendsAddrListXml().ReadXml(friendsFile);
    QCOMPARE(friendsFile.size(), 1);
    QCOMPARE(friendsFile.first().strAddr, kFriend);
    QCOMPARE(friendsFile.first().strLabel, QStringLiteral("Carol"));
    QCOMPARE(m_mainUI->addressUI()->friendAddressList()->addressLabels.value(kFriend), QStringLiteral("Carol"));
    QCOMPARE(FriendAddressLabels().value(kFriend), QStringLiteral("Carol"));

    // Every transfer the send page said was sent is in the history, which still pages.
    m_sending.clear();
    QVERIFY(!m_toldSent.isEmpty());
    const QStringList notes = historyNotes();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(notes.size() >= 40, qPrintable(QString::number(notes.size())));
    for (const QString& told : qAsConst(m_toldSent))
        QVERIFY2(notes.contains(told), qPrintable(told + QStringLiteral(" missing from ") + notes.join(", ")));
    QVERIFY(!notes.contains(QStringLiteral("(more than 20 pages)")));
    QVERIFY(!notes.contains(QStringLiteral("(\"<\" did not return to the first page)")));
    // The only boxes: the send page's confirmations and outcomes.
    const QStringList allowed{
        sendText("Confirm send coins"), sendText("发送成功，等区块链确认后，等待列表中刷新!"),
        sendText("节点还没有回复这笔转账，转账可能已经发出。回复到达后钱包会照常处理，在此之前不能再次发送，请查看交易"
                 "记录。"),
        sendText("节点没有回复这笔转账，转账可能已经发出，也可能没有。请先查看交易记录，再决定是否重新发送。")};
    for (const QString& box : qAsConst(m_boxes))
        QVERIFY2(std::any_of(allowed.begin(), allowed.end(), [&box](const QString& a) { return box.contains(a); }),
                 qPrintable(m_boxes.join(QLatin1Char('\n'))));
    qInfo().noquote() << QStringLiteral("%1 of %2 transfers told as sent, %3 page turns")
                             .arg(m_toldSent.size())
                             .arg(sends)
                             .arg(pageClicks);

    delete m_manageUI; // ends the node
    m_manageUI = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
    searchForSecrets(err, true);
}

void TestFaultsE2E::nodeMisbehaves_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<bool>("transportFails");
    QTest::newRow("not JSON") << QJsonObject{{QStringLiteral("notJson"), -1}} << false;
    QTest::newRow("HTTP 500") << QJsonObject{{QStringLiteral("http500"), -1}} << true;
    QTest::newRow("connection dropped") << QJsonObject{{QStringLiteral("drop"), -1}} << true;
    QTest::newRow("body cut off") << QJsonObject{{QStringLiteral("cut"), -1}} << true;
    QTest::newRow("no answer") << QJsonObject{{QStringLiteral("delayMs"), 30000}} << false;
}

void TestFaultsE2E::nodeMisbehaves()
{
    QFETCH(QJsonObject, fault);
    QFETCH(bool, transportFails);
    StderrCapture err;
    QVERIFY(err.isValid());
    startWallet({{QStringLiteral("HasSeed"), true},
                 {QStringLiteral("Passphrase"), kPassphrase},
                 {QStringLiteral("Accounts"), 2},
                 {QStringLiteral("Balance"), 1000000000000LL},
                 {QStringLiteral("Unlock"), QStringLiteral("full")},
                 {QStringLiteral("Tickets"), 2},
                 {QStringLiteral("History"), 40},
                 {QStringLiteral("BlockIntervalMs"), 60000}},
                true);
    StatusBarUI* bar = m_mainUI->statusBarUI();
    QTRY_VERIFY_WITH_TIMEOUT(bar->numConnections() > 0 && bar->encryptionStatus() == Unlocked,
                             DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(bar->ticketCount() == 2 && bar->currentHeight() > 0, DevNodeFixture::ProgressTimeoutMs);
    const int height = bar->currentHeight();
    TransactionsListUI* list = m_mainUI->homepageUI()->transactionsListUI();
    list->refreshThread()->setInterval(300);
    auto* view = list->findChild<QTableView*>(QStringLiteral("listTransactions"));
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 15, DevNodeFixture::ProgressTimeoutMs);
    auto* next = list->findChild<QPushButton*>(QStringLiteral("nextPageBtn"));
    const auto settledOn = [list](int page) { return !list->pager().busy() && list->pager().pageIndex() == page; };
    const auto hashes = [view] {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data(TransactionsListModel::TxHashRole).toString();
        return out;
    };
    // The second page on show, then a turn to the third while the node misbehaves.
    next->click();
    QTRY_VERIFY_WITH_TIMEOUT(settledOn(1), DevNodeFixture::ProgressTimeoutMs);
    const QStringList secondPage = hashes();
    QCOMPARE(secondPage.size(), 15);

    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), fault).ok());
    next->click();
    QTest::qWait(3000);
    // Nothing the node did not say is shown: a failed request reads as no peers, garbage as nothing.
    if (transportFails)
        QCOMPARE(bar->numConnections(), 0);
    QCOMPARE(bar->encryptionStatus(), int(Unlocked));
    QCOMPARE(bar->ticketCount(), 2);
    QVERIFY(bar->currentHeight() == height || bar->currentHeight() == 0);
    // The history keeps its page through the page turn that fails.
    QCOMPARE(hashes(), secondPage);
    QVERIFY(m_mainUI->isVisible());

    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{}).ok());
    // The wallet recovers when the node does (a pending slow answer ends with its time-out).
    QTRY_VERIFY2_WITH_TIMEOUT(bar->numConnections() > 0 && bar->currentHeight() == height,
                              qPrintable(QStringLiteral("connections %1, height %2 of %3")
                                             .arg(bar->numConnections())
                                             .arg(bar->currentHeight())
                                             .arg(height)),
                              DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(bar->encryptionStatus(), int(Unlocked));
    // And the history turns its pages again (">" once more if the turn got no answer).
    const auto turnAgainWhenLost = [&] {
        if (settledOn(1) && next->isEnabled())
            next->click();
    };
    QTRY_VERIFY_WITH_TIMEOUT((turnAgainWhenLost(), settledOn(2)), DevNodeFixture::ProgressTimeoutMs);
    const QStringList thirdPage = hashes();
    QCOMPARE(thirdPage.size(), 10);
    for (const QString& hash : thirdPage)
        QVERIFY(!secondPage.contains(hash));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));

    delete m_manageUI;
    m_manageUI = nullptr;
    QVERIFY2(m_fx->stopNode(), qPrintable(m_fx->errorString())); // the test started it
    searchForSecrets(err, false);
}

WALLET_TEST_MAIN(TestFaultsE2E)
#include "tst_faults_e2e.moc"
