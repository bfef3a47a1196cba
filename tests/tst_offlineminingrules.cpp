/*
 * Table-driven checks of the offline mining helpers. OfflineMiningAmount turns typed coin text
 * into whole units, and OfflineMiningInputError picks the one message shown for an origin address,
 * bind address and amount. The *Params helpers build the objects that JsonRpcArrayBody wraps into
 * a request, and OfflineMiningFileContent joins two strings for the saved file.
 */
#include "testmain.h"

#include "connector/jsonrpc.h"
#include "mainwindow/offlineminingrules.h"

#include <optional>

// Lets std::optional<qint64> travel in a QVariant, which QTest::addColumn and QFETCH need. An
// empty optional in a row means the text must be rejected.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

const QString kAddrA = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kAddrB = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t");
// kAddrA with its last character changed: the checksum no longer matches.
const QString kBadA = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoV");
// kAddrB with the same one-character change.
const QString kBadB = QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63u");

} // namespace

class TestOfflineMiningRules : public QObject
{
    Q_OBJECT

private slots:
    void amount_data();
    void amount();
    void inputError_data();
    void inputError();
    void requestBodies();
    void fileContent();
};

void TestOfflineMiningRules::amount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("amount");

    // One coin is 100000000 units: 1.5 gives 150000000 and 0.0003 gives 30000.
    QTest::newRow("1.5") << "1.5" << std::optional<qint64>(150000000);
    QTest::newRow("0.0003") << "0.0003" << std::optional<qint64>(30000);
    QTest::newRow("whole coins") << "25" << std::optional<qint64>(2500000000LL);
    // 0.29 must come out as exactly 29000000, so the conversion rounds to the nearest unit instead
    // of dropping the fraction.
    QTest::newRow("rounded, not cut") << "0.29" << std::optional<qint64>(29000000);
    // 500000000 coins (50000000000000000 units) is the top accepted value. Anything past it is
    // rejected, and so are zero and negatives.
    QTest::newRow("the largest") << "500000000" << std::optional<qint64>(50000000000000000LL);
    QTest::newRow("above the largest") << "500000000.0001" << std::optional<qint64>();
    QTest::newRow("zero") << "0" << std::optional<qint64>();
    QTest::newRow("negative") << "-1" << std::optional<qint64>();
    QTest::newRow("not a number") << "." << std::optional<qint64>();
    // Only a dot separates decimals; a comma makes the whole text invalid.
    QTest::newRow("comma decimal") << "1,5" << std::optional<qint64>();
}

void TestOfflineMiningRules::amount()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, amount);
    QCOMPARE(OfflineMiningAmount(text), amount);
}

void TestOfflineMiningRules::inputError_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("bind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("error");

    // Rows compare against the exact text the helper returns. %1 is the rejected address and %2
    // the coin name passed as the last argument.
    const QString empty = QStringLiteral("输入项不能为空!");
    const QString invalid = QStringLiteral("输入的地址\"%1\"不是有效的%2地址。");
    QTest::newRow("all good") << kAddrA << kAddrB << "1.5" << QString();
    QTest::newRow("origin empty") << "" << kAddrB << "1" << empty;
    QTest::newRow("bind empty") << kAddrA << ""
                                << "1" << empty;
    QTest::newRow("amount empty") << kAddrA << kAddrB << "" << empty;
    // An empty field is reported before an invalid address, even when the invalid one comes first.
    QTest::newRow("empty before invalid") << kBadA << ""
                                          << "1" << empty;
    QTest::newRow("bind invalid") << kAddrA << kBadB << "1" << invalid.arg(kBadB, "KVN");
    // With both addresses invalid, the bind address is the one named.
    QTest::newRow("both invalid: bind named") << kBadA << kBadB << "1" << invalid.arg(kBadB, "KVN");
    QTest::newRow("origin invalid") << kBadA << kAddrB << "1" << invalid.arg(kBadA, "KVN");
    QTest::newRow("address too short") << kAddrA << kAddrB.left(20) << "1" << invalid.arg(kAddrB.left(20), "KVN");
    // The amount is judged only after both addresses pass; zero and a bare dot both give the
    // amount message.
    QTest::newRow("amount zero") << kAddrA << kAddrB << "0" << QStringLiteral("授权数量无效!");
    QTest::newRow("amount not a number") << kAddrA << kAddrB << "." << QStringLiteral("授权数量无效!");
}

void TestOfflineMiningRules::inputError()
{
    QFETCH(QString, origin);
    QFETCH(QString, bind);
    QFETCH(QString, amount);
    QFETCH(QString, error);
    QCOMPARE(OfflineMiningInputError(origin, bind, amount, "KVN"), error);
}

void TestOfflineMiningRules::requestBodies()
{
    // Expected bodies are compact JSON with keys in alphabetical order. CreateBindMinerParams
    // takes the bind address first and the origin second, and sends amount 0 with checkBalance
    // false.
    QCOMPARE(
        JsonRpcArrayBody(44, "ticket.CreateBindMiner", QJsonArray{CreateBindMinerParams(kAddrB, kAddrA)}),
        QByteArray("{\"id\":44,\"jsonrpc\":\"2.0\",\"method\":\"ticket.CreateBindMiner\",\"params\":[{\"amount\":0,"
                   "\"bindAddr\":\"14BQJdChvPepXxzR8DgPTT9iEz7myUS63t\",\"checkBalance\":false,\"originAddr\":"
                   "\"1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU\"}]}"));
    QCOMPARE(JsonRpcArrayBody(45, "Korvane.CreateRawTransaction",
                              QJsonArray{OfflineTransferParams(50000000000000000LL, kAddrB)}),
             QByteArray("{\"id\":45,\"jsonrpc\":\"2.0\",\"method\":\"Korvane.CreateRawTransaction\",\"params\":[{"
                        "\"amount\":50000000000000000,\"execName\":\"ticket\",\"note\":\"coins->ticket\",\"to\":"
                        "\"14BQJdChvPepXxzR8DgPTT9iEz7myUS63t\"}]}"));
    // The quote inside txhex comes out escaped with a backslash, so the text is carried as an
    // ordinary JSON string.
    QCOMPARE(JsonRpcArrayBody(39, "Korvane.SignRawTx", QJsonArray{SignOfflineTxParams(kAddrA, "0a\"b")}),
             QByteArray("{\"id\":39,\"jsonrpc\":\"2.0\",\"method\":\"Korvane.SignRawTx\",\"params\":[{\"addr\":"
                        "\"1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU\",\"expire\":\"1h\",\"txhex\":\"0a\\\"b\"}]}"));
}

void TestOfflineMiningRules::fileContent()
{
    // The two parts are joined by CRLF with nothing after them. Empty parts leave just the line
    // break, and non-ASCII text is written as UTF-8, é becoming two bytes.
    QCOMPARE(OfflineMiningFileContent("ab01", "cd02"), QByteArray("ab01\r\ncd02"));
    QCOMPARE(OfflineMiningFileContent("", ""), QByteArray("\r\n"));
    QCOMPARE(OfflineMiningFileContent("é", "x"), QByteArray("\xc3\xa9\r\nx"));
}

WALLET_TEST_MAIN(TestOfflineMiningRules)
#include "tst_offlineminingrules.moc"
