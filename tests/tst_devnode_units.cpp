// The development node's parts in-process: error keys, member checks, JSON shapes against the
// wallet's own readers, the ticket rule, the caches and the client's command table.
#include "chain.h"
#include "cliparse.h"
#include "connector/methodmap.h"
#include "devnode.h"
#include "errors.h"
#include "functionui/basefuntion.h"
#include "jsonshapes.h"
#include "ledger.h"
#include "mainwindow/statusbarrules.h"
#include "mainwindow/walletsendrules.h"
#include "params.h"
#include "rpc.h"
#include "testmain.h"

#include <QJsonDocument>

using namespace devnode;

namespace {

// Serializes the value into a full reply with id 1 and no error, then parses that text back and
// hands on its "result" member as a variant. The readers under test therefore see the value after
// the same text round trip the wallet applies. Only objects and arrays are meant to go in;
// anything that is not an object is serialized through toArray.
QVariant asWalletReads(const QJsonValue& v)
{
    // The wallet parses the reply body and hands on the result as a variant.
    return QJsonDocument::fromJson(
               replyBody(1, v.isObject() ? QJsonDocument(v.toObject()).toJson() : QJsonDocument(v.toArray()).toJson(),
                         QString()))
        .object()
        .value(QStringLiteral("result"))
        .toVariant();
}

} // namespace

// Each slot tests one piece of the development node without a network. Rows from the matching
// _data slot drive the slots that have one.
class TestDevNodeUnits : public QObject
{
    Q_OBJECT
private slots:
    void everyErrorHasAWalletText();
    void params_data();
    void params();
    void replyBodies_data();
    void replyBodies();
    void textCache();
    void accountShapes();
    void walletStatusShape_data();
    void walletStatusShape();
    void peerAndBalanceShapes();
    void ticketActions_data();
    void ticketActions();
    void ticketMaturity_data();
    void ticketMaturity();
    void cliCommands_data();
    void cliCommands();
    void everyCallHasAMethod();
};

// Both language tables are checked. A key with no text, or with an empty text, fails and prints
// the key.
void TestDevNodeUnits::everyErrorHasAWalletText()
{
    for (bool chinese : {false, true}) {
        // Maps key to text, so a duplicate key keeps only its last text.
        QMap<QString, QString> table;
        for (const ErrorCodeEntry& e : ErrorCodeTexts(chinese))
            table.insert(e.key, e.text);
        const QVector<NodeError> all = allNodeErrors();
        // The lower bound guards against an error list that has come back nearly empty and so
        // would pass the loop trivially.
        QVERIFY(all.size() > 20);
        QVERIFY(!all.contains(NodeError::None));
        for (NodeError e : all) {
            const QString key = errorKey(e);
            QVERIFY2(!table.value(key).isEmpty(), qPrintable(key));
        }
    }
    // None is the only error whose key is empty, so it can never match a table entry.
    QVERIFY(errorKey(NodeError::None).isEmpty());
}

void TestDevNodeUnits::params_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("value");
    // Each row reads member "m" as one kind of value. The value column is compared through
    // toString, so "" and 0 both stand for "nothing read". For array and object rows, the value is
    // the element count.
    QTest::newRow("text") << QByteArray(R"({"m":"a"})") << "string" << true << true << QVariant("a");
    QTest::newRow("text missing, optional") << QByteArray("{}") << "string" << false << true << QVariant("");
    QTest::newRow("text missing, required") << QByteArray("{}") << "string" << true << false << QVariant("");
    QTest::newRow("text null, required") << QByteArray(R"({"m":null})") << "string" << true << false << QVariant("");
    // A member of the wrong type clears ok even when it is optional; only absence is forgiven.
    QTest::newRow("text given a number") << QByteArray(R"({"m":1})") << "string" << false << false << QVariant("");
    QTest::newRow("boolean") << QByteArray(R"({"m":true})") << "boolean" << true << true << QVariant(true);
    QTest::newRow("boolean given 1") << QByteArray(R"({"m":1})") << "boolean" << false << false << QVariant(false);
    QTest::newRow("boolean given a text")
        << QByteArray(R"({"m":"true"})") << "boolean" << false << false << QVariant(false);
    QTest::newRow("integer") << QByteArray(R"({"m":-15})") << "integer" << true << true << QVariant(qint64(-15));
    // 9007199254740992 is 2^53, the largest value accepted here. 1e17 lies past it and is
    // rejected, as is any fraction.
    QTest::newRow("integer, large") << QByteArray(R"({"m":9007199254740992})") << "integer" << true << true
                                    << QVariant(qint64(9007199254740992LL));
    QTest::newRow("integer beyond 2^53") << QByteArray(R"({"m":1e17})") << "integer" << true << false
                                         << QVariant(qint64(0));
    QTest::newRow("integer given a fraction")
        << QByteArray(R"({"m":1.5})") << "integer" << true << false << QVariant(qint64(0));
    QTest::newRow("integer given a text")
        << QByteArray(R"({"m":"1"})") << "integer" << false << false << QVariant(qint64(0));
    QTest::newRow("integer given a boolean")
        << QByteArray(R"({"m":false})") << "integer" << false << false << QVariant(qint64(0));
    QTest::newRow("array") << QByteArray(R"({"m":[1]})") << "array" << true << true << QVariant(1);
    QTest::newRow("array given an object") << QByteArray(R"({"m":{}})") << "array" << true << false << QVariant(0);
    QTest::newRow("object given an array") << QByteArray(R"({"m":[]})") << "object" << true << false << QVariant(0);
}

void TestDevNodeUnits::params()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, kind);
    QFETCH(bool, required);
    QFETCH(bool, ok);
    QFETCH(QVariant, value);
    // Builds the parameter reader from the row's JSON. Every read below records its failure into
    // ok().
    Params in(QJsonDocument::fromJson(json).object());
    const Params::Need need = required ? Params::Required : Params::Optional;
    QVariant got;
    if (kind == "string")
        got = in.string("m", need);
    else if (kind == "boolean")
        got = in.boolean("m", need);
    else if (kind == "integer")
        got = in.integer("m", need);
    else if (kind == "array")
        got = int(in.array("m", need).size());
    else
        got = int(in.object("m", need).size());
    QCOMPARE(in.ok(), ok);
    QCOMPARE(got.toString(), value.toString());
    // Members the method does not read never matter.
    Params other(QJsonDocument::fromJson(R"({"ismineronly":0,"x":"y"})").object());
    other.string("passwd");
    QVERIFY(other.ok());
}

void TestDevNodeUnits::replyBodies_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("error");
    // The text id holds a quote, so the test also proves the id is escaped when written. The
    // "error" row has no result, which must come out as null.
    QTest::newRow("number id") << QJsonValue(8) << QByteArray(R"({"hash":"0x1"})") << QString();
    QTest::newRow("no id") << QJsonValue(QJsonValue::Undefined) << QByteArray("true") << QString();
    QTest::newRow("text id") << QJsonValue("a\"b") << QByteArray("[1,2]") << QString();
    QTest::newRow("error") << QJsonValue(3) << QByteArray() << "ErrNoBalance";
}

void TestDevNodeUnits::replyBodies()
{
    QFETCH(QJsonValue, id);
    QFETCH(QByteArray, result);
    QFETCH(QString, error);
    QJsonParseError parseError;
    // The body must be valid JSON whatever the id and result hold.
    const QJsonDocument doc = QJsonDocument::fromJson(replyBody(id, result, error), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    // The three members are always present, even when null. keys() returns them sorted.
    QCOMPARE(o.keys(), (QStringList{"error", "id", "result"}));
    // An undefined id is written as null, never left out.
    QCOMPARE(o.value("id"), id.isUndefined() ? QJsonValue() : id);
    QCOMPARE(o.value("error"), error.isEmpty() ? QJsonValue() : QJsonValue(error));
    // Wrapping the result in brackets lets a bare value such as true or a number be parsed as the
    // first array element. An empty result is expected as null.
    const QJsonValue expected =
        result.isEmpty() ? QJsonValue() : QJsonDocument::fromJson("[" + result + "]").array().at(0);
    QCOMPARE(o.value("result"), expected);
}

void TestDevNodeUnits::textCache()
{
    TextCache cache;
    int built = 0;
    // Each build returns the next count, so the returned text shows which build produced it.
    auto build = [&built] { return QByteArray::number(++built); };
    QVERIFY(!cache.isValid());
    // The first get builds; the second must return the stored "1" without calling build again.
    QCOMPARE(cache.get(build), QByteArray("1"));
    QCOMPARE(cache.get(build), QByteArray("1"));
    QCOMPARE(built, 1);
    cache.invalidate();
    // After invalidate, the next get rebuilds, giving "2".
    QCOMPARE(cache.get(build), QByteArray("2"));
    QCOMPARE(built, 2);
}

void TestDevNodeUnits::accountShapes()
{
    Account a;
    a.addr = QStringLiteral("1KFHE7w8BhaENAswwryaoccDb6qcT6DbYY");
    a.label = QStringLiteral("label1");
    a.balance = 250000000;
    a.frozen = 7;
    // Copies a, including frozen = 7, and then overrides the address, label and balance. The copy
    // is the account the test treats as hidden.
    Account hidden = a;
    hidden.addr = QStringLiteral("1MVkxLwvEDcSDN9tFqDBu1LLMvwWBSuES4");
    hidden.label = QStringLiteral("Deleted label2 2024");
    hidden.balance = 900000000;
    const QVariant result = asWalletReads(QJsonObject{{"wallets", QJsonArray{accountJson(a), accountJson(hidden)}}});
    const WalletSendRules::AccountSummary summary =
        WalletSendRules::summarizeAccounts(result.toMap().value("wallets").toList());
    // The total is 250000000 + 900000000. The hidden account's larger balance still counts toward
    // it.
    QCOMPARE(summary.total, 1150000000.0);
    // The hidden account has the larger balance, yet a is reported as richest.
    QCOMPARE(summary.richestAddress, a.addr); // a hidden account counts, but is never sent from
    // Only the visible account is offered for sweeping.
    QCOMPARE(StatusBarRules::sweepAddresses(result), QStringList{a.addr});
    const QVector<StatusBarRules::TokenWithdrawal> tokens = StatusBarRules::tokenWithdrawals(
        asWalletReads(tokenAssetsJson(a.addr, {{QStringLiteral("USDT"), 500}, {QStringLiteral("KVN"), 0}})));
    // The zero-amount token is left out, so a single withdrawal remains.
    QCOMPARE(tokens.size(), 1);
    QCOMPARE(tokens.at(0).address, a.addr);
    QCOMPARE(tokens.at(0).symbol, QStringLiteral("USDT"));
    QCOMPARE(tokens.at(0).amount, qint64(500));
}

void TestDevNodeUnits::walletStatusShape_data()
{
    QTest::addColumn<bool>("walletLocked");
    QTest::addColumn<bool>("ticketLocked");
    QTest::addColumn<bool>("autoMining");
    QTest::addColumn<int>("lockState");
    // lockState goes 0 when both locks are held, 1 when only the ticket side is open, and 2 when
    // both are open. The readers must find both fields in every case.
    QTest::newRow("locked") << true << true << false << 0;
    QTest::newRow("mining only") << true << false << true << 1;
    QTest::newRow("unlocked") << false << false << true << 2;
}

void TestDevNodeUnits::walletStatusShape()
{
    QFETCH(bool, walletLocked);
    QFETCH(bool, ticketLocked);
    QFETCH(bool, autoMining);
    QFETCH(int, lockState);
    const StatusBarRules::WalletStatus status =
        StatusBarRules::readWalletStatus(asWalletReads(walletStatusJson(walletLocked, ticketLocked, autoMining, true)));
    QVERIFY(status.hasLockState);
    QVERIFY(status.hasAutoMining);
    QCOMPARE(status.lockState, lockState);
    QCOMPARE(status.autoMining, autoMining);
}

void TestDevNodeUnits::peerAndBalanceShapes()
{
    QJsonArray peers;
    // The third peer carries the true flag and is read as this node itself. That makes 2
    // connections, a self height of 1100, and a latest height of 1200, the highest reported.
    peers.append(peerJson(1, 1200, false, 1700000000));
    peers.append(peerJson(2, 1190, false, 1700000000));
    peers.append(peerJson(0, 1100, true, 1700000000));
    const StatusBarRules::PeerList list = StatusBarRules::readPeerList(asWalletReads(QJsonObject{{"peers", peers}}));
    QCOMPARE(list.connections, 2);
    QVERIFY(list.hasSelf);
    QCOMPARE(list.selfHeight, 1100);
    QCOMPARE(list.latestHeight, 1200);
    const QJsonArray balances{balanceJson("a", 100, 2000), balanceJson("b", 5, 0)};
    // 2105 is 100 + 2000 + 5 + 0, so both numbers of every balance entry are summed.
    QCOMPARE(WalletSendRules::frozenSum(asWalletReads(balances)), 2105.0);
}

void TestDevNodeUnits::ticketActions_data()
{
    QTest::addColumn<bool>("miningUnlocked");
    QTest::addColumn<bool>("autoMining");
    QTest::addColumn<bool>("buy");
    QTest::addColumn<bool>("closeMatured");
    QTest::addColumn<bool>("mine");
    // While locked, nothing happens whatever the setting. Once unlocked, the node always mines,
    // and it either buys tickets (automatic on) or closes matured ones (automatic off), never
    // both.
    QTest::newRow("locked, automatic buying off") << false << false << false << false << false;
    QTest::newRow("locked, automatic buying on") << false << true << false << false << false;
    QTest::newRow("unlocked, automatic buying off") << true << false << false << true << true;
    QTest::newRow("unlocked, automatic buying on") << true << true << true << false << true;
}

void TestDevNodeUnits::ticketActions()
{
    QFETCH(bool, miningUnlocked);
    QFETCH(bool, autoMining);
    QFETCH(bool, buy);
    QFETCH(bool, closeMatured);
    QFETCH(bool, mine);
    const TicketActions a = devnode::ticketActions(miningUnlocked, autoMining);
    QCOMPARE(a.buy, buy);
    QCOMPARE(a.closeMatured, closeMatured);
    QCOMPARE(a.mine, mine);
}

void TestDevNodeUnits::ticketMaturity_data()
{
    QTest::addColumn<int>("bought");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("maturity");
    QTest::addColumn<bool>("matured");
    // The rows pin the rule that a ticket matures once block − bought reaches maturity. At 1004 −
    // 1000 = 4 it is short of 5; at 1005 it is matured. A maturity of 0 matures in the block of
    // purchase.
    QTest::newRow("the block it was bought") << 1000 << 1000 << 5 << false;
    QTest::newRow("one block short") << 1000 << 1004 << 5 << false;
    QTest::newRow("exactly matured") << 1000 << 1005 << 5 << true;
    QTest::newRow("long matured") << 1000 << 2000 << 5 << true;
    QTest::newRow("maturity 0") << 1000 << 1000 << 0 << true;
}

void TestDevNodeUnits::ticketMaturity()
{
    QFETCH(int, bought);
    QFETCH(int, block);
    QFETCH(int, maturity);
    QFETCH(bool, matured);
    QCOMPARE(ticketMatured(bought, block, maturity), matured);
}

void TestDevNodeUnits::cliCommands_data()
{
    // Each row gives the command-line words, the expected method (empty when building must fail),
    // the compact JSON parameter, and the option letters parse reports as missing.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("status") << QStringList{"wallet", "status"} << "Korvane.GetWalletStatus" << QByteArray()
                            << QStringList{};
    QTest::newRow("unlock with passphrase")
        << QStringList{"wallet", "unlock", "-p", "pw", "-s", "ticket"} << "Korvane.UnLock"
        << QByteArray(R"({"passwd":"pw","timeout":0,"walletorticket":true})") << QStringList{};
    // Without -p, the passphrase is listed as missing and sent as "". With no -s, walletorticket
    // stays false, while "-s ticket" sets it true in the row above. The timeout defaults to 0.
    QTest::newRow("unlock, passphrase from stdin")
        << QStringList{"wallet", "unlock", "-t", "30"} << "Korvane.UnLock"
        << QByteArray(R"({"passwd":"","timeout":30,"walletorticket":false})") << QStringList{"p"};
    QTest::newRow("set passphrase") << QStringList{"wallet", "set_pwd", "-o", "a"} << "Korvane.SetPasswd"
                                    << QByteArray(R"({"newPass":"","oldPass":"a"})") << QStringList{"n"};
    QTest::newRow("save seed") << QStringList{"seed", "save"} << "Korvane.SaveSeed"
                               << QByteArray(R"({"passwd":"","seed":""})") << QStringList{"s", "p"};
    // The amount is scaled by 10^8: 1.5 becomes 150000000. A note with a space stays one argument.
    QTest::newRow("send") << QStringList{"send", "-f", "A", "-t", "B", "-a", "1.5", "-n", "x y"}
                          << "Korvane.SendToAddress"
                          << QByteArray(R"({"amount":150000000,"from":"A","note":"x y","to":"B"})") << QStringList{};
    // Options not given take their defaults: a count of 15 and an empty fromTx.
    QTest::newRow("tx list") << QStringList{"tx", "list", "-d", "1"} << "Korvane.WalletTxList"
                             << QByteArray(R"({"count":15,"direction":1,"fromTx":""})") << QStringList{};
    // The rpc command passes the method name and its JSON text through unchanged.
    QTest::newRow("rpc") << QStringList{"rpc", "Korvane.GenSeed", R"({"lang":1})"} << "Korvane.GenSeed"
                         << QByteArray(R"({"lang":1})") << QStringList{};
    QTest::newRow("make blocks") << QStringList{"make_blocks", "3"} << "Dev.MakeBlocks" << QByteArray(R"({"count":3})")
                                 << QStringList{};
    // An unknown command, an option left without a value, and an amount that is not a number all
    // make buildCliCall fail.
    QTest::newRow("unknown") << QStringList{"wallet", "open"} << QString() << QByteArray() << QStringList{};
    QTest::newRow("option without value")
        << QStringList{"account", "create", "-l"} << QString() << QByteArray() << QStringList{};
    QTest::newRow("bad amount") << QStringList{"send", "-f", "A", "-t", "B", "-a", "lots"} << QString() << QByteArray()
                                << QStringList{};
}

void TestDevNodeUnits::cliCommands()
{
    QFETCH(QStringList, args);
    QFETCH(QString, method);
    QFETCH(QByteArray, param);
    QFETCH(QStringList, missing);
    const CliParse parse = parseCliArguments(args);
    // missing is checked on the parse alone, before any call is built.
    QCOMPARE(parse.missing, missing);
    CliCall call;
    QString problem;
    const bool ok = buildCliCall(parse, &call, &problem);
    // Success is exactly the rows that name a method, and every failure must explain itself in
    // problem.
    QCOMPARE(ok, !method.isEmpty());
    if (!ok) {
        QVERIFY(!problem.isEmpty());
        return;
    }
    QCOMPARE(call.method, method);
    // Parameters compare as compact text with sorted keys. A call with no object parameter
    // compares as empty, as in the status row.
    QCOMPARE(call.param.isObject() ? QJsonDocument(call.param.toObject()).toJson(QJsonDocument::Compact) : QByteArray(),
             param);
}

void TestDevNodeUnits::everyCallHasAMethod()
{
    // The node registers every method of the wallet's table (both coin types) and every one
    // that a client command sends.
    const DevNode node(ProgramConfig(), NodeSettings(), false);
    for (int coinsType : {0, 1}) {
        for (const QString& method : MethodTable(coinsType))
            QVERIFY2(node.rpc().has(method), qPrintable(method));
    }
    const QString usage = cliUsage();
    for (const CliCommand& c : devnode::cliCommands()) {
        // Every command must appear in the usage text, indented by two spaces.
        QVERIFY2(usage.contains(QStringLiteral("  ") + c.words.join(' ')), qPrintable(c.words.join(' ')));
        // Free-argument commands and help are skipped, since they cannot be built from options
        // alone.
        if (c.freeArguments || c.words == QStringList{"help"})
            continue;
        CliParse parse;
        parse.command = &c;
        // Every option letter is filled with "1", which serves as a passphrase, a count, an amount
        // or a label. This lets each remaining command build without leaving an option missing.
        for (const char* k : {"a", "b", "f", "l", "o", "t", "n", "p", "s"})
            parse.options.insert(QString::fromLatin1(k), QStringLiteral("1"));
        CliCall call;
        QString problem;
        QVERIFY2(buildCliCall(parse, &call, &problem), qPrintable(problem));
        // The built call must name a method the node actually registers.
        QVERIFY2(node.rpc().has(call.method), qPrintable(call.method));
    }
}

WALLET_TEST_MAIN(TestDevNodeUnits)
#include "tst_devnode_units.moc"
