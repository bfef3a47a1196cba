/*
 * Checks the status bar's rule functions with no window or node. Each data-driven slot feeds a raw
 * reply or plain numbers into a StatusBarRules function and compares the fields it derives.
 * Replies are built with QJsonDocument::toVariant, so they reach the rules as QVariantMap and
 * QVariantList trees whose JSON numbers are doubles, as a decoded RPC reply would be.
 */
#include "testmain.h"

#include "functionui/walletstate.h"
#include "mainwindow/statusbarrules.h"

#include <QJsonDocument>

using namespace StatusBarRules;

// Staking is used as a QTest data column and with QFETCH, both of which need it registered as a
// metatype.
Q_DECLARE_METATYPE(StatusBarRules::Staking)

class TestStatusBarRules : public QObject
{
    Q_OBJECT

private slots:
    void walletStatus_data();
    void walletStatus();
    void connectionIcon_data();
    void connectionIcon();
    void peerList();
    void syncProgress_data();
    void syncProgress();
    void spinnerFrames();
    void staking_data();
    void staking();
    void tokenQuery();
    void sweepSkipsHiddenAccounts();
    void withdrawals_data();
    void withdrawals();
};

void TestStatusBarRules::walletStatus_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<bool>("hasMining");
    QTest::addColumn<bool>("mining");
    QTest::addColumn<bool>("hasLock");
    QTest::addColumn<int>("lock");

    // Wraps a QVariantMap in a QVariant so each row looks like the result field of a decoded
    // reply.
    auto map = [](std::initializer_list<std::pair<QString, QVariant>> items) {
        QVariantMap m;
        for (const auto& item : items)
            m.insert(item.first, item.second);
        return QVariant(m);
    };
    // Lock state needs both flags present: wallet and ticket locked gives Locked, wallet locked
    // with ticket unlocked gives UnlockedForMining, and wallet unlocked gives Unlocked whatever
    // the ticket flag says.
    QTest::newRow("locked") << map({{"isWalletLock", true}, {"isTicketLock", true}, {"isAutoMining", false}}) << true
                            << false << true << int(Locked);
    QTest::newRow("unlocked for mining") << map({{"isWalletLock", true},
                                                 {"isTicketLock", false},
                                                 {"isAutoMining", true}})
                                         << true << true << true << int(UnlockedForMining);
    QTest::newRow("unlocked") << map({{"isWalletLock", false}, {"isTicketLock", true}, {"isAutoMining", true}}) << true
                              << true << true << int(Unlocked);
    // In the rows from here on, the lock column's 0 is a placeholder, because hasLock is false and
    // the value is never compared.
    QTest::newRow("error reply") << QVariant() << false << false << false << 0;
    QTest::newRow("empty result") << map({}) << false << false << false << 0;
    QTest::newRow("only mining") << map({{"isAutoMining", true}}) << true << true << false << 0;
    QTest::newRow("wallet lock without ticket lock") << map({{"isWalletLock", true}}) << false << false << false << 0;
    // Text values are rejected even when they read "true" or "false", so only real JSON booleans
    // set a flag.
    QTest::newRow("texts are no booleans")
        << map({{"isWalletLock", "false"}, {"isAutoMining", "true"}}) << false << false << false << 0;
    QTest::newRow("not a map") << QVariant(QVariantList{false, false}) << false << false << false << 0;
}

void TestStatusBarRules::walletStatus()
{
    QFETCH(QVariant, result);
    QFETCH(bool, hasMining);
    QFETCH(bool, mining);
    QFETCH(bool, hasLock);
    QFETCH(int, lock);
    const WalletStatus status = readWalletStatus(result);
    QCOMPARE(status.hasAutoMining, hasMining);
    QCOMPARE(status.autoMining, mining);
    QCOMPARE(status.hasLockState, hasLock);
    // Only compared when a lock state was read, since the other rows' lock value carries no
    // meaning.
    if (hasLock)
        QCOMPARE(status.lockState, lock);
}

void TestStatusBarRules::connectionIcon_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("shown");
    // Bands by count: below 1 shows connect_0 and counts as 0, so -1 is clamped; 1 gives
    // connect_1, 2 to 5 give connect_2, 6 to 15 give connect_3, and 16 gives connect_4.
    QTest::newRow("-1") << -1 << ":/icons/connect_0" << 0;
    QTest::newRow("0") << 0 << ":/icons/connect_0" << 0;
    QTest::newRow("1") << 1 << ":/icons/connect_1" << 1;
    QTest::newRow("2") << 2 << ":/icons/connect_2" << 2;
    QTest::newRow("5") << 5 << ":/icons/connect_2" << 5;
    QTest::newRow("6") << 6 << ":/icons/connect_3" << 6;
    QTest::newRow("15") << 15 << ":/icons/connect_3" << 15;
    QTest::newRow("16") << 16 << ":/icons/connect_4" << 16;
}

void TestStatusBarRules::connectionIcon()
{
    QFETCH(int, count);
    QFETCH(QString, icon);
    QFETCH(int, shown);
    QCOMPARE(connectionCount(count), shown);
    QCOMPARE(StatusBarRules::connectionIcon(count), icon);
}

void TestStatusBarRules::peerList()
{
    // Three peers, one of them the node itself at height 120: connections counts only the 2
    // others, peerCount counts all 3, and latestHeight takes the highest of all, including self.
    const QVariant result = QJsonDocument::fromJson(R"({"peers":[
        {"self":false,"header":{"height":90}},
        {"self":true,"header":{"height":120}},
        {"self":false,"header":{"height":100}}]})")
                                .toVariant();
    PeerList list = readPeerList(result);
    QCOMPARE(list.connections, 2);
    QCOMPARE(list.peerCount, 3);
    QCOMPARE(list.latestHeight, 120);
    QVERIFY(list.hasSelf);
    QCOMPARE(list.selfHeight, 120);

    // An invalid QVariant stands for a failed call and must read as zero peers with no self entry.
    list = readPeerList(QVariant()); // error reply: an empty list
    QCOMPARE(list.connections, 0);
    QCOMPARE(list.peerCount, 0);
    QCOMPARE(list.latestHeight, 0);
    QVERIFY(!list.hasSelf);
}

void TestStatusBarRules::syncProgress_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("latest");
    QTest::addColumn<int>("peers");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // The percentage is lo/hi, for example 100/120 = 83.33 and 50/200 = 25.00, and the bar runs
    // from lo to hi. With fewer than two peer entries the bar value stays at 1, yet the text still
    // shows lo/hi, so 50/100 gives 50.00. With both heights at 0 the text is expected to read
    // 1.00.
    QTest::newRow("node ahead of its peers") << 120 << 100 << 3 << "83.33" << 120 << 100;
    QTest::newRow("behind") << 50 << 200 << 3 << "25.00" << 200 << 50;
    QTest::newRow("nothing known") << 0 << 0 << 1 << "1.00" << 0 << 1;
    QTest::newRow("fewer than two entries") << 50 << 100 << 1 << "50.00" << 100 << 1;
    QTest::newRow("level") << 100 << 100 << 2 << "100.00" << 100 << 100;
}

void TestStatusBarRules::syncProgress()
{
    QFETCH(int, current);
    QFETCH(int, latest);
    QFETCH(int, peers);
    QFETCH(QString, percentage);
    QFETCH(int, maximum);
    QFETCH(int, value);
    const SyncProgress progress = StatusBarRules::syncProgress(current, latest, peers);
    QCOMPARE(percentageText(progress.percentage), percentage);
    QCOMPARE(progress.barMaximum, maximum);
    QCOMPARE(progress.barValue, value);
    // hi and lo are the larger and smaller height whichever side is ahead, so a node ahead of its
    // peers still fills the bar rather than overflowing it.
    QCOMPARE(progress.hi, qMax(current, latest));
    QCOMPARE(progress.lo, qMin(current, latest));
}

void TestStatusBarRules::spinnerFrames()
{
    // Frame numbers are zero-padded to three digits, and the frames run from 0 through 35.
    QCOMPARE(spinnerFrame(0), QStringLiteral(":/movies/res/movies/spinner-000.png"));
    QCOMPARE(spinnerFrame(7), QStringLiteral(":/movies/res/movies/spinner-007.png"));
    QCOMPARE(spinnerFrame(35), QStringLiteral(":/movies/res/movies/spinner-035.png"));
    QCOMPARE(SpinnerFrames, 36);
}

void TestStatusBarRules::staking_data()
{
    QTest::addColumn<bool>("autoMining");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("connections");
    QTest::addColumn<bool>("inSync");
    QTest::addColumn<Staking>("state");
    // Most rows change one or two inputs from the staking row. The last row shows that held
    // tickets alone give Staking even when automatic buying is off, and that Unlocked does not
    // block staking the way Locked does.
    QTest::newRow("no buying, no tickets") << false << 0 << int(Locked) << 0 << false << Staking::NoAutoMining;
    QTest::newRow("locked") << true << 3 << int(Locked) << 5 << true << Staking::Locked;
    QTest::newRow("offline") << true << 3 << int(Unlocked) << 0 << true << Staking::Offline;
    QTest::newRow("syncing") << true << 3 << int(UnlockedForMining) << 5 << false << Staking::Syncing;
    QTest::newRow("no tickets") << true << 0 << int(Unlocked) << 5 << true << Staking::NoTickets;
    QTest::newRow("staking") << true << 3 << int(UnlockedForMining) << 5 << true << Staking::Staking;
    QTest::newRow("old tickets without buying") << false << 3 << int(Unlocked) << 1 << true << Staking::Staking;
}

void TestStatusBarRules::staking()
{
    QFETCH(bool, autoMining);
    QFETCH(int, tickets);
    QFETCH(int, lock);
    QFETCH(int, connections);
    QFETCH(bool, inSync);
    QFETCH(Staking, state);
    QCOMPARE(stakingState(autoMining, tickets, lock, connections, inSync), state);
}

void TestStatusBarRules::tokenQuery()
{
    // The raw-string literal ends its first line inside the payload's address value, and the test
    // expects the address's embedded quote to be escaped as a JSON string value.
    const QByteArray expected =
        R"([{"execer":"token","funcName":"GetAccountTokenAssets","payload":{"address":"1Addr\"x","execer":"trade"}}])";
    QCOMPARE(QJsonDocument(queryTokenAssetsParams("1Addr\"x")).toJson(QJsonDocument::Compact), expected);
}

void TestStatusBarRules::sweepSkipsHiddenAccounts()
{
    // Labels "Deleted" and "oldDeleted2020" are skipped while lowercase "deleted" is kept, so the
    // expected match is case-sensitive and not limited to the whole label.
    const QVariant result = QJsonDocument::fromJson(R"({"wallets":[
        {"label":"main","acc":{"addr":"A1"}},
        {"label":"Deleted","acc":{"addr":"A2"}},
        {"label":"oldDeleted2020","acc":{"addr":"A3"}},
        {"label":"deleted","acc":{"addr":"A4"}}]})")
                                .toVariant();
    QCOMPARE(sweepAddresses(result), (QStringList{"A1", "A4"}));
    QVERIFY(sweepAddresses(QVariant()).isEmpty());
}

void TestStatusBarRules::withdrawals_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("moves"); // "addr symbol amount"
    // The balance 7.9 is expected as 7, so amounts are truncated to integers. The 0.5 balance in
    // the next row truncates to 0 and is dropped, like the zero, negative and missing balances.
    QTest::newRow("positive balances")
        << R"({"tokenAssets":[{"symbol":"TOK","account":{"addr":"A1","balance":250000000}},
                              {"symbol":"KVN","account":{"addr":"A1","balance":7.9}}]})"
        << QStringList{"A1 TOK 250000000", "A1 KVN 7"};
    QTest::newRow("nothing to move") << R"({"tokenAssets":[{"symbol":"T0","account":{"addr":"A1","balance":0}},
                              {"symbol":"T1","account":{"addr":"A1","balance":-5}},
                              {"symbol":"T2","account":{"addr":"A1","balance":0.5}},
                              {"symbol":"T3","account":{"addr":"A1"}}]})"
                                     << QStringList{};
    // An empty string parses to a null document whose variant is invalid, which stands for a
    // failed reply.
    QTest::newRow("error reply") << "" << QStringList{};
}

void TestStatusBarRules::withdrawals()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, moves);
    QStringList got;
    for (const TokenWithdrawal& w : tokenWithdrawals(QJsonDocument::fromJson(reply.toUtf8()).toVariant()))
        got << QStringLiteral("%1 %2 %3").arg(w.address, w.symbol).arg(w.amount);
    QCOMPARE(got, moves);
}

// The test class is declared in this .cpp file, so its moc output is included right after it.
WALLET_TEST_MAIN(TestStatusBarRules)
#include "tst_statusbarrules.moc"
