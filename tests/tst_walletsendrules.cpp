/*
 * Checks the send page's account rules without a window: summing balances and choosing the account
 * to send from, the one-pass reading that also finds a given From address, the text of the
 * ticket-balance request, the sum of a balance reply and the parameters of a send. Each row parses
 * a JSON literal into QVariant form, runs the rule, and compares exact numbers or compact JSON
 * text. Labels starting with "Deleted" mark accounts the user hid; they still count in totals and
 * address lists but are never picked to send from.
 */
#include "testmain.h"

#include "mainwindow/walletsendrules.h"

#include <QJsonDocument>

using namespace WalletSendRules;

namespace {
// Turns a JSON array literal into the QVariantList the rules take; text that is not a JSON array
// gives an empty list, because the null document converts to an empty list.
QVariantList wallets(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant().toList();
}
} // namespace

class TestWalletSendRules : public QObject
{
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void reading_data();
    void reading();
    void ticketBalanceCommand_data();
    void ticketBalanceCommand();
    void frozenSum();
    void sendParams();
};

void TestWalletSendRules::summary_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("richest");
    QTest::addColumn<double>("richestBalance");
    // B and C tie at 9 and B comes first, so B is picked; the total is 5 + 9 + 9 = 23.
    QTest::newRow("first of equals wins")
        << R"([{"acc":{"addr":"A","balance":5}},{"acc":{"addr":"B","balance":9}},{"acc":{"addr":"C","balance":9}}])"
        << 23.0 << "B" << 9.0;
    // The total still adds the negative balance (0 + -1 = -1), but an account must hold more than
    // 0 to be picked, so no address and a balance of 0 come back.
    QTest::newRow("no positive balance") << R"([{"acc":{"addr":"A","balance":0}},{"acc":{"addr":"B","balance":-1}}])"
                                         << -1.0 << "" << 0.0;
    QTest::newRow("empty") << "[]" << 0.0 << "" << 0.0;
    // An account the user hid keeps its coins in the total but is never the one sent from.
    QTest::newRow("hidden richest passed over")
        << R"([{"label":"a","acc":{"addr":"A","balance":5}},
              {"label":"Deletedsavings Thu Dec 17 13:58:20 2026","acc":{"addr":"B","balance":9}},
              {"label":"c","acc":{"addr":"C","balance":7}}])"
        << 21.0 << "C" << 7.0;
    // The hidden B still counts in the total (0 + 9 = 9), but the only shown account holds
    // nothing, so no account is picked.
    QTest::newRow("only hidden accounts hold coins")
        << R"([{"label":"a","acc":{"addr":"A","balance":0}},{"label":"Deleted","acc":{"addr":"B","balance":9}}])"
        << 9.0 << "" << 0.0;
    // An entry with no label counts as shown.
    QTest::newRow("no label") << R"([{"acc":{"addr":"A","balance":5}}])" << 5.0 << "A" << 5.0;
    // Only "Deleted" with a capital D hides an account, so B with 9 is picked and the total is 5 +
    // 9 = 14.
    QTest::newRow("deleted in small letters is shown")
        << R"([{"label":"a","acc":{"addr":"A","balance":5}},{"label":"deleted","acc":{"addr":"B","balance":9}}])"
        << 14.0 << "B" << 9.0;
}

void TestWalletSendRules::summary()
{
    QFETCH(QString, list);
    QFETCH(double, total);
    QFETCH(QString, richest);
    QFETCH(double, richestBalance);
    const QVariantList accounts = wallets(list.toUtf8().constData());
    // The send page's one-pass reading sums and picks as the summary does.
    for (const AccountSummary& s : {summarizeAccounts(accounts), readAccounts(accounts, QString()).summary}) {
        QCOMPARE(s.total, total);
        QCOMPARE(s.richestAddress, richest);
        QCOMPARE(s.richestBalance, richestBalance);
    }
}

void TestWalletSendRules::reading_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<double>("fromBalance");
    // Each row looks up From in the fixed list in reading(), where B is hidden and holds 9.
    QTest::newRow("found, hidden") << "B" << true << true << 9.0;
    // A appears twice, with 5 and then 4; the expected 4 shows that a later match overwrites an
    // earlier one.
    QTest::newRow("repeated: the last one") << "A" << true << false << 4.0;
    QTest::newRow("not there") << "Z" << false << false << 0.0;
    QTest::newRow("empty From") << "" << false << false << 0.0;
}

void TestWalletSendRules::reading()
{
    QFETCH(QString, from);
    QFETCH(bool, found);
    QFETCH(bool, hidden);
    QFETCH(double, fromBalance);
    // Total 5 + 9 + 4 = 18; the first A (5) is the richest because the hidden B (9) is passed over
    // and the second A (4) is smaller. addresses keeps every entry in order, including the
    // duplicate and the hidden one.
    const AccountReading r =
        readAccounts(wallets(R"([{"acc":{"addr":"A","balance":5}},{"label":"Deleted","acc":{"addr":"B","balance":9}},
                   {"acc":{"addr":"A","balance":4}}])"),
                     from);
    QCOMPARE(r.addresses, (QStringList{"A", "B", "A"}));
    QCOMPARE(r.fromFound, found);
    QCOMPARE(r.fromHidden, hidden);
    QCOMPARE(r.fromBalance, fromBalance);
    QCOMPARE(r.summary.total, 18.0);
    QCOMPARE(r.summary.richestAddress, QStringLiteral("A"));
    // The addresses go into the command unchanged, duplicates included, and coins type 0 gives the
    // "ticket" execer.
    QCOMPARE(WalletSendRules::ticketBalanceCommand(r.addresses, 0), QStringLiteral(R"({"addresses":["A","B","A"],"execer":"ticket"})"));
}

void TestWalletSendRules::ticketBalanceCommand_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("coinsType");
    QTest::addColumn<QString>("command");
    // A2 is hidden and has no balance, yet it is still listed: the command takes every address,
    // whatever its label or balance.
    const QString two = R"([{"label":"a","acc":{"addr":"A1","balance":1}},{"label":"Deleted","acc":{"addr":"A2"}}])";
    QTest::newRow("ticket") << two << 0 << R"({"addresses":["A1","A2"],"execer":"ticket"})";
    QTest::newRow("mirex") << two << 1 << R"({"addresses":["A1","A2"],"execer":"mirex"})";
    QTest::newRow("no accounts") << "[]" << 0 << R"({"addresses":[],"execer":"ticket"})";
}

void TestWalletSendRules::ticketBalanceCommand()
{
    QFETCH(QString, list);
    QFETCH(int, coinsType);
    QFETCH(QString, command);
    QCOMPARE(WalletSendRules::ticketBalanceCommand(wallets(list.toUtf8().constData()), coinsType), command);
}

void TestWalletSendRules::frozenSum()
{
    // Each element's balance and frozen are added, and a missing frozen counts as 0: 100 + 50 + 7
    // = 157. A null reply gives 0.
    const QVariant reply = QJsonDocument::fromJson(R"([{"balance":100,"frozen":50},{"balance":7}])").toVariant();
    QCOMPARE(WalletSendRules::frozenSum(reply), 157.0);
    QCOMPARE(WalletSendRules::frozenSum(QVariant()), 0.0);
}

void TestWalletSendRules::sendParams()
{
    // QJsonDocument writes object keys in sorted order, so the expected text is alphabetical. The
    // quote in the note comes out escaped, and the amount stays an integer count of base units.
    const QByteArray expected = R"([{"amount":150000000,"from":"1From","note":"a \"note\"","to":"1To"}])";
    QCOMPARE(QJsonDocument(sendToAddressParams(150000000, "1From", "a \"note\"", "1To")).toJson(QJsonDocument::Compact),
             expected);
}

WALLET_TEST_MAIN(TestWalletSendRules)
#include "tst_walletsendrules.moc"
