#include "boxrecorder.h"
#include "testmain.h"

#include "devnodefixture.h"
#include "replyprobe.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "mainwindow/walletsendui.h"
#include "widgets/coinamountfield.h"
#include "widgets/qvalidatedlineedit.h"

#include <QAbstractSpinBox>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

namespace {

const char* const kPassphrase = "password1";

// The main window deletes the shared network manager with it, so each one gets a fresh manager.
std::unique_ptr<MainUI> makeMainUI()
{
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    return std::make_unique<MainUI>(nullptr);
}

// One node, one main window whose status bar polls it quickly, and its send page.
struct Wallet
{
    DevNodeFixture node;
    std::unique_ptr<MainUI> main;
    WalletSendUI* page = nullptr;
    StatusBarUI* bar = nullptr;

    bool start(const QVariantMap& settings)
    {
        if (!node.isValid() || !node.startNode(settings))
            return false;
        CStyleConfig::GetInstance()->m_strNetworkUrl = node.url().toString();
        main = makeMainUI();
        bar = main->statusBarUI();
        page = main->homepageUI()->walletSendUI();
        bar->setPollIntervals(10000, 20);
        page->setTicketBalanceIntervals(5, 10000);
        return bar && page;
    }

    // Stands in for the own-address list, which hands every account list to the page.
    QVariantList accounts() const
    {
        return node.call(QStringLiteral("Korvane.GetAccounts"))
            .result.toObject()
            .value("wallets")
            .toArray()
            .toVariantList();
    }

    QString text(const char* name) const { return page->findChild<QLabel*>(QLatin1String(name))->text(); }
    QValidatedLineEdit* edit(const char* name) const
    {
        return page->findChild<QValidatedLineEdit*>(QLatin1String(name));
    }
    CoinAmountField* amount() const { return page->findChild<CoinAmountField*>(QStringLiteral("payAmount")); }
    void clickSend() const { page->findChild<QPushButton*>(QStringLiteral("sendButton"))->click(); }
};

QVariantMap nodeSettings(const char* unlock, int syncSeconds = 0)
{
    return {{"HasSeed", true},
            {"Passphrase", kPassphrase},
            {"SyncSeconds", syncSeconds},
            {"Accounts", 2},
            {"Balance", 300000000000LL},
            {"Unlock", unlock},
            {"IncomingEvery", 0},
            {"MineEvery", 0},
            {"Tickets", 1}};
}

QString coins(double baseUnits)
{
    return QString::number(GetbalanceD(baseUnits), 'f', 4);
}

} // namespace

class TestSendPageNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheNodesBalances();
    void sendWithNote();
    void refusals_data();
    void refusals();
    void statusBarFollowsTheNode();
    void clockAndServiceReachTheWindow_data();
    void clockAndServiceReachTheWindow();
    void sendWithoutReplyIsTold_data();
    void sendWithoutReplyIsTold();
};

void TestSendPageNode::initTestCase()
{
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    CStyleConfig::GetInstance()->m_dProperFee = 0.001;
}

void TestSendPageNode::cleanupTestCase()
{
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;
}

void TestSendPageNode::showsTheNodesBalances()
{
    Wallet w;
    QVERIFY2(w.start(nodeSettings("full")), qPrintable(w.node.errorString()));
    const QVariantList accounts = w.accounts();
    QCOMPARE(accounts.size(), 2);
    double spendable = 0;
    QJsonArray addresses;
    for (const QVariant& a : accounts) {
        spendable += a.toMap().value("acc").toMap().value("balance").toDouble();
        addresses.append(a.toMap().value("acc").toMap().value("addr").toString());
    }
    double frozen = 0;
    const QJsonArray mining =
        w.node.call("Korvane.GetBalance", QJsonObject{{"addresses", addresses}, {"execer", "ticket"}}).result.toArray();
    for (const QJsonValue& v : mining)
        frozen += v.toObject().value("balance").toDouble() + v.toObject().value("frozen").toDouble();
    QVERIFY(frozen > 0);

    w.page->UpdateWalletInfo(accounts);
    QTRY_COMPARE_WITH_TIMEOUT(w.text("labelFrozen"), coins(frozen), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(w.text("labelBalance"), coins(spendable));
    QCOMPARE(w.text("labelTotal"), QString::number(GetbalanceD(spendable) + GetbalanceD(frozen), 'f', 4));
    QVERIFY(!w.edit("fromAddr")->text().isEmpty());
}

void TestSendPageNode::sendWithNote()
{
    Wallet w;
    QVERIFY2(w.start(nodeSettings("full")), qPrintable(w.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(w.bar->inSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);
    const QVariantList accounts = w.accounts();
    w.page->UpdateWalletInfo(accounts);
    const QString from = w.edit("fromAddr")->text();
    const QString to = accounts.value(1).toMap().value("acc").toMap().value("addr").toString();
    QVERIFY(!from.isEmpty() && from != to);
    const double before = accounts.value(0).toMap().value("acc").toMap().value("balance").toDouble();

    w.edit("payTo")->setText(to);
    w.edit("addAsLabel")->setText(QStringLiteral("rent for \"May\" <b>"));
    w.amount()->setValue(1250000000);
    BoxRecorder boxes;
    w.clickSend();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(boxes.shown[0].startsWith("Confirm send coins: Are you sure you want to send <b>12.50 KVN</b>"),
             qPrintable(boxes.shown[0]));
    QCOMPARE(boxes.shown[1],
             QStringLiteral("note: Send successful, wait for block chain confirmation, wait for the list to refresh!"));
    QVERIFY(w.edit("payTo")->text().isEmpty());
    QVERIFY(w.edit("addAsLabel")->text().isEmpty());

    // The account list is asked again: its reply redraws Spendable from the node's new balances.
    double after = 0;
    for (const QVariant& a : w.accounts())
        after += a.toMap().value("acc").toMap().value("balance").toDouble();
    QTRY_COMPARE_WITH_TIMEOUT(w.text("labelBalance"), coins(after), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(after < before + accounts.value(1).toMap().value("acc").toMap().value("balance").toDouble());

    const QJsonArray txs =
        w.node.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 15}, {"direction", 0}})
            .result.toObject()
            .value("txDetails")
            .toArray();
    bool found = false;
    for (const QJsonValue& tx : txs) {
        found = found || TransferNote(tx.toObject()) == QLatin1String("rent for \"May\" <b>");
    }
    QVERIFY2(found, "the node has no transfer with the note");
}

void TestSendPageNode::refusals_data()
{
    QTest::addColumn<QString>("unlock");
    QTest::addColumn<int>("syncSeconds");
    QTest::addColumn<QString>("payTo"); // "own": the second account
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("refusal"); // the last box shown, empty for none
    QTest::addColumn<QString>("red");     // the field marked invalid
    QTest::newRow("not in sync") << "full" << 600 << "" << qint64(0)
                                 << "note: The wallet has not synchronized successfully, please wait a moment!"
                                 << "";
    QTest::newRow("amount 0") << "full" << 0 << "own" << qint64(0) << ""
                              << "payAmount";
    QTest::newRow("bad address") << "full" << 0 << "1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhH" << qint64(100000000) << ""
                                 << "payTo";
    QTest::newRow("locked") << "none" << 0 << "own" << qint64(100000000)
                            << "note: The wallet is currently encrypted, please unlock it first!"
                            << "";
    QTest::newRow("unlocked for mining only")
        << "ticket" << 0 << "own" << qint64(100000000)
        << "note: The wallet only unlocks the purchase ticket mining function, please unlock first!"
        << "";
}

void TestSendPageNode::refusals()
{
    QFETCH(QString, unlock);
    QFETCH(int, syncSeconds);
    QFETCH(QString, payTo);
    QFETCH(qint64, amount);
    QFETCH(QString, refusal);
    QFETCH(QString, red);

    Wallet w;
    QVERIFY2(w.start(nodeSettings(unlock.toUtf8().constData(), syncSeconds)), qPrintable(w.node.errorString()));
    const int expected = unlock == "full" ? Unlocked : unlock == "ticket" ? UnlockedForMining : Locked;
    // The status bar has read the node's state: sync first, the lock state with the sixth cycle.
    QTRY_VERIFY_WITH_TIMEOUT(w.bar->numConnections() > 0, DevNodeFixture::ProgressTimeoutMs);
    if (syncSeconds == 0)
        QTRY_VERIFY_WITH_TIMEOUT(w.bar->inSync(), DevNodeFixture::ProgressTimeoutMs);
    QSignalSpy statusApplied(w.bar, &StatusBarUI::miningStatusChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!statusApplied.isEmpty(), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(g_nStatus, expected);
    QCOMPARE(w.bar->encryptionStatus(), expected);

    const QVariantList accounts = w.accounts();
    w.page->UpdateWalletInfo(accounts);
    const double before = accounts.value(0).toMap().value("acc").toMap().value("balance").toDouble();
    w.edit("payTo")->setText(payTo == "own" ? accounts.value(1).toMap().value("acc").toMap().value("addr").toString()
                                            : payTo);
    if (amount > 0)
        w.amount()->setValue(amount);
    BoxRecorder boxes;
    const ReplyList sent = RepliesOf([&] { w.clickSend(); });
    // Whatever the click asked of the node has been answered and handled.
    QTRY_VERIFY_WITH_TIMEOUT(AllHandled(sent), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(boxes.shown.isEmpty() ? QString() : boxes.shown.last(), refusal);
    if (!refusal.isEmpty() && syncSeconds == 0)
        QCOMPARE(boxes.shown.size(), 2); // refused only after the confirmation
    QCOMPARE(w.edit("payTo")->styleSheet().contains("#FF8080"), red == "payTo");
    QCOMPARE(w.amount()->findChild<QAbstractSpinBox*>()->styleSheet().contains("#FF8080"), red == "payAmount");
    QCOMPARE(w.accounts().value(0).toMap().value("acc").toMap().value("balance").toDouble(), before);
}

// Sync state, connections and the lock state come from the node; the first full unlock moves the
// tokens held in the trade executor back to their account, without asking.
void TestSendPageNode::statusBarFollowsTheNode()
{
    QVariantMap settings = nodeSettings("full");
    settings.insert("TradeTokens", "TOK:500000000");
    Wallet w;
    QVERIFY2(w.start(settings), qPrintable(w.node.errorString()));
    const QString first = w.accounts().value(0).toMap().value("acc").toMap().value("addr").toString();
    const auto tradeTokens = [&] {
        const QJsonObject query{{"execer", "token"},
                                {"funcName", "GetAccountTokenAssets"},
                                {"payload", QJsonObject{{"address", first}, {"execer", "trade"}}}};
        double sum = 0;
        for (const QJsonValue& a : w.node.call("Korvane.Query", query).result.toObject().value("tokenAssets").toArray())
            sum += a.toObject().value("account").toObject().value("balance").toDouble();
        return sum;
    };
    QCOMPARE(tradeTokens(), 500000000.0);

    QTRY_VERIFY_WITH_TIMEOUT(w.bar->inSync(), DevNodeFixture::ProgressTimeoutMs);
    // The lock state reaches the program and, through the main window, the bar's own lock icon.
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Unlocked), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(w.bar->encryptionStatus(), int(Unlocked));
    QCOMPARE(w.bar->findChild<QLabel*>(QStringLiteral("labelEncryptionIcon"))->toolTip(),
             QStringLiteral("Wallet is <b>encrypted</b> and currently <b>unlocked</b>"));
    QVERIFY(w.main->GetOutOfSync());
    QVERIFY(w.bar->numConnections() > 0);
    QVERIFY(w.bar->latestHeight() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(tradeTokens(), 0.0, DevNodeFixture::ProgressTimeoutMs);

    // Node gone: the connector's transport failures show no connections.
    w.node.killNode();
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->numConnections(), 0, DevNodeFixture::ProgressTimeoutMs);
}

// One Send, one transfer: while its request is out the form takes no second one and shows that it
// waits; past the page's wait the user hears that it may have gone out, and the reply, however
// late, is still told and clears the form. A connection that ends without a reply frees Send, with
// a word that the transfer may or may not have gone out.
void TestSendPageNode::sendWithoutReplyIsTold_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<int>("pageWaitMs");       // 0: as shipped
    QTest::addColumn<int>("connectorLimitMs"); // 0: as shipped
    QTest::addColumn<QStringList>("told");     // the boxes after the confirmation
    QTest::addColumn<int>("transfers");        // what the node holds
    const QString sent =
        QStringLiteral("note: Send successful, wait for block chain confirmation, wait for the list to refresh!");
    const QString overdue = QStringLiteral(
        "note: The node has not answered this transfer yet; it may have gone out. The wallet will handle the answer "
        "when it comes and sends nothing more until then. Please check the transaction history.");
    const QString lost = QStringLiteral("note: The node did not answer this transfer; it may or may not have gone out. "
                                        "Please check the transaction history before you send it again.");
    const QString method = QStringLiteral("Korvane.SendToAddress");
    QTest::newRow("reply while out") << QJsonObject{{"delayMs", 1500}, {"method", method}} << 0 << 0
                                     << QStringList{sent} << 1;
    QTest::newRow("given up, then the late reply")
        << QJsonObject{{"delayMs", 4000}, {"method", method}} << 300 << 0 << QStringList{overdue, sent} << 1;
    // The connector keeps waiting for a transfer past its own limit.
    QTest::newRow("past the connector's limit, then the late reply")
        << QJsonObject{{"delayMs", 4000}, {"method", method}} << 1000 << 300 << QStringList{overdue, sent} << 1;
    QTest::newRow("connection dropped") << QJsonObject{{"drop", -1}, {"method", method}} << 0 << 0 << QStringList{lost}
                                        << 0;
    QTest::newRow("carried out, answer cut short")
        << QJsonObject{{"cut", -1}, {"method", method}} << 0 << 0 << QStringList{lost} << 1;
}

void TestSendPageNode::sendWithoutReplyIsTold()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, pageWaitMs);
    QFETCH(int, connectorLimitMs);
    QFETCH(QStringList, told);
    QFETCH(int, transfers);
    const auto restore =
        qScopeGuard([] { BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs); });
    Wallet w;
    QVERIFY2(w.start(nodeSettings("full")), qPrintable(w.node.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(w.bar->inSync() && g_nStatus == Unlocked, DevNodeFixture::ProgressTimeoutMs);
    if (connectorLimitMs > 0)
        BaseJsonConnector::setRequestTimeLimit(connectorLimitMs);
    if (pageWaitMs > 0)
        w.page->setSendReplyTimeout(pageWaitMs);
    const QVariantList accounts = w.accounts();
    w.page->UpdateWalletInfo(accounts);
    const QString note = QStringLiteral("once: %1").arg(QTest::currentDataTag());
    const auto transfersMade = [&] {
        int n = 0;
        for (const QJsonValue& tx :
             w.node.call("Korvane.WalletTxList", QJsonObject{{"fromTx", ""}, {"count", 50}, {"direction", 0}})
                 .result.toObject()
                 .value("txDetails")
                 .toArray())
            n += TransferNote(tx.toObject()) == note ? 1 : 0;
        return n;
    };
    w.edit("payTo")->setText(accounts.value(1).toMap().value("acc").toMap().value("addr").toString());
    w.edit("addAsLabel")->setText(note);
    w.amount()->setValue(100000000);
    QVERIFY(w.node.call("Dev.SetFault", fault).ok());
    auto* send = w.page->findChild<QPushButton*>(QStringLiteral("sendButton"));
    const auto secondStart = [&] {
        send->click();
        QMetaObject::invokeMethod(w.page, "on_sendButton_clicked", Qt::DirectConnection);
    };

    BoxRecorder boxes;
    w.clickSend();
    QCOMPARE(boxes.shown.size(), 1); // the confirmation
    // Out: the form waits, and neither the button nor its slot starts another transfer.
    QVERIFY(!send->isEnabled());
    QCOMPARE(send->text(), QStringLiteral("Sending..."));
    QVERIFY(!w.edit("payTo")->isEnabled());
    QVERIFY(!w.amount()->isEnabled());
    secondStart();
    QCOMPARE(boxes.shown.size(), 1);
    if (told.size() > 1) {
        // Given up on: still out, and still one.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.size(), 2, DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(boxes.shown[1], told[0]);
        QVERIFY(!send->isEnabled());
        secondStart();
        QCOMPARE(boxes.shown.size(), 2);
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown.mid(1), told, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(send->isEnabled());
    QCOMPARE(send->text(), QStringLiteral("S&end"));
    QVERIFY(w.edit("payTo")->isEnabled());
    // A reply clears the form as any success does; without one the form stays for the user to decide.
    QCOMPARE(w.edit("addAsLabel")->text().isEmpty(), told.last().startsWith("note: Send successful"));
    QCOMPARE(transfersMade(), transfers);
    QVERIFY(w.node.call("Dev.SetFault", QJsonObject{}).ok());
}

// The node's clock difference reaches the send page through the status bar and the main window;
// its service flag picks the status bar's network-service icon.
void TestSendPageNode::clockAndServiceReachTheWindow_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<int>("diff");
    QTest::addColumn<QString>("serviceTip");
    QTest::newRow("serving, clock off") << true << 7 << "Services can be provided to other nodes";
    QTest::newRow("not serving, clock right") << false << 0 << "No service can be provided to other nodes";
}

void TestSendPageNode::clockAndServiceReachTheWindow()
{
    QFETCH(bool, service);
    QFETCH(int, diff);
    QFETCH(QString, serviceTip);
    QVariantMap settings = nodeSettings("none");
    settings.insert("NetService", service);
    settings.insert("TimeDiff", diff);
    Wallet w;
    QVERIFY2(w.start(settings), qPrintable(w.node.errorString()));
    QSignalSpy timeStatus(w.bar, &StatusBarUI::timeStatusChanged);
    QLabel* serviceIcon = w.bar->findChild<QLabel*>(QStringLiteral("labelNetInfoIcon"));
    QLabel* clock = w.page->findChild<QLabel*>(QStringLiteral("labelErrorTime"));
    QVERIFY(serviceIcon && clock);
    QTRY_COMPARE_WITH_TIMEOUT(serviceIcon->toolTip(), serviceTip, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!serviceIcon->pixmap(Qt::ReturnByValue).isNull());
    const QImage expected =
        QIcon(service ? QStringLiteral(":/icons/netinfo_ok") : QStringLiteral(":/icons/netinfo_not"))
            .pixmap(16, 16)
            .toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(serviceIcon->pixmap(Qt::ReturnByValue).size(), expected.size());
    if (diff != 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!clock->isHidden(), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(clock->text(), QStringLiteral("Time error: %1 second").arg(diff));
    } else {
        // A time status has come and gone through, and the warning is still hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!timeStatus.isEmpty(), DevNodeFixture::ProgressTimeoutMs);
        QCOMPARE(timeStatus.first().first().toInt(), 0);
        QVERIFY(clock->isHidden());
    }
}

WALLET_TEST_MAIN(TestSendPageNode)
#include "tst_sendpagenode.moc"
