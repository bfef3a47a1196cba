/*
 * Data-driven tests pin down CoinUnits: its static formatting and parsing of qint64 amounts by
 * unit index, its per-unit lookup table with fallbacks for unknown indices, and its use as a
 * three-row item model. Each *_data method fills rows that the matching slot reads back through
 * QFETCH, so a new case needs only one newRow line. Parsing is checked both with a result pointer
 * and with nullptr, and one test fixes which refusals leave the caller's result untouched.
 */
#include "widgets/coinunits.h"

#include "testmain.h"

#include <QAbstractItemModelTester>

// QtTest runs these private slots in declaration order, and each slot that has a _data twin runs
// once per row of that twin.
class TestCoinUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void parseLeavesResultOnEarlyRefusal();
    void unitTable();
    void model();
};

void TestCoinUnits::format_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("expected");
    // Unit 0 has eight decimals: 100000000 is 1 whole and an all-zero fraction, and the fraction
    // is trimmed but kept to at least two digits, giving 1.00, while the next row keeps all eight
    // digits.
    QTest::newRow("one coin") << 0 << qint64(100000000) << false << "1.00";
    QTest::newRow("all decimals") << 0 << qint64(123456789) << false << "1.23456789";
    QTest::newRow("one and a half") << 0 << qint64(150000000) << false << "1.50";
    QTest::newRow("zero") << 0 << qint64(0) << false << "0.00";
    // -50 is 0.00000050 before trimming; the trailing zero is dropped, which leaves seven places
    // and the minus sign.
    QTest::newRow("negative") << 0 << qint64(-50) << false << "-0.0000005";
    QTest::newRow("plus") << 0 << qint64(5) << true << "+0.00000005";
    // Zero gets no sign even when plus is asked for, and a negative amount shows its minus
    // whatever plus says.
    QTest::newRow("zero with plus") << 0 << qint64(0) << true << "0.00";
    QTest::newRow("negative with plus") << 0 << qint64(-100000000) << true << "-1.00";
    QTest::newRow("large") << 0 << qint64(123456789000000000) << false << "1234567890.00";
    // The qint64 minimum has no positive counterpart; the row checks that its magnitude,
    // 92233720368 whole and 54775808 in the fraction, is still printed in full.
    QTest::newRow("most negative") << 0 << std::numeric_limits<qint64>::min() << false << "-92233720368.54775808";
    // Unit 2 has two decimals: 12300 is 123 whole and 00, and 12305 in the next row is 123.05.
    QTest::newRow("unit 2") << 2 << qint64(12300) << false << "123.00";
    QTest::newRow("unit 2, short fraction") << 2 << qint64(12305) << false << "123.05";
    // Unit 1 has five decimals: 100000 prints as 1.00, and 123450 is 1.23450 trimmed to 1.2345.
    QTest::newRow("unit 1") << 1 << qint64(100000) << false << "1.00";
    QTest::newRow("unit 1, fraction") << 1 << qint64(123450) << false << "1.2345";
    // Indices outside 0..2 give a null QString, not an empty one, and format() tells the two
    // apart.
    QTest::newRow("unit 3") << 3 << qint64(100) << false << QString();
    QTest::newRow("unit -1") << -1 << qint64(100) << false << QString();
}

void TestCoinUnits::format()
{
    QFETCH(int, unit);
    QFETCH(qint64, amount);
    QFETCH(bool, plus);
    QFETCH(QString, expected);
    const QString text = CoinUnits::format(unit, amount, plus);
    QCOMPARE(text, expected);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is compared on its own.
    QCOMPARE(text.isNull(), expected.isNull());
}

void TestCoinUnits::parse_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    // 1.5 scaled by eight decimals gives 150000000; a missing whole part (.5) or an empty fraction
    // (1.) is still accepted.
    QTest::newRow("1.5") << 0 << "1.5" << true << qint64(150000000);
    QTest::newRow("1") << 0 << "1" << true << qint64(100000000);
    QTest::newRow(".5") << 0 << ".5" << true << qint64(50000000);
    QTest::newRow("1.") << 0 << "1." << true << qint64(100000000);
    QTest::newRow("eight decimals") << 0 << "0.00000001" << true << qint64(1);
    // Ten whole digits are accepted for unit 0; eleven are refused below, as are more fraction
    // digits than the unit has decimals.
    QTest::newRow("ten digits") << 0 << "1234567890" << true << qint64(123456789000000000);
    QTest::newRow("negative") << 0 << "-1.5" << true << qint64(-150000000);
    QTest::newRow("unit 2") << 2 << "123.05" << true << qint64(12305);
    QTest::newRow("two points") << 0 << "1.2.3" << false << qint64(0);
    QTest::newRow("nine decimals") << 0 << "1.123456789" << false << qint64(0);
    QTest::newRow("eleven digits") << 0 << "12345678901" << false << qint64(0);
    QTest::newRow("letters") << 0 << "abc" << false << qint64(0);
    QTest::newRow("comma") << 0 << "1,5" << false << qint64(0);
    QTest::newRow("empty") << 0 << "" << false << qint64(0);
    QTest::newRow("unit 2, three decimals") << 2 << "1.005" << false << qint64(0);
    QTest::newRow("invalid unit") << 3 << "1" << false << qint64(0);
}

void TestCoinUnits::parse()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    // -7 is a marker value; a refusal is not checked for any particular value here, that is done
    // in parseLeavesResultOnEarlyRefusal.
    qint64 value = -7;
    QCOMPARE(CoinUnits::parse(unit, text, &value), ok);
    if (ok)
        QCOMPARE(value, expected);
    // A second call with nullptr shows that the result pointer is optional and gives the same
    // verdict.
    QCOMPARE(CoinUnits::parse(unit, text, nullptr), ok);
}

void TestCoinUnits::parseLeavesResultOnEarlyRefusal()
{
    // Refused before the conversion: the result place is not touched; after it: 0.
    qint64 value = -7;
    // Two points and a null string are both refused on their shape alone.
    QVERIFY(!CoinUnits::parse(0, QStringLiteral("1.2.3"), &value));
    QCOMPARE(value, qint64(-7));
    QVERIFY(!CoinUnits::parse(0, QString(), &value));
    QCOMPARE(value, qint64(-7));
    QVERIFY(!CoinUnits::parse(0, QStringLiteral("1,5"), &value));
    QCOMPARE(value, qint64(0));
}

void TestCoinUnits::unitTable()
{
    QCOMPARE(CoinUnits::name(0), QStringLiteral("coin"));
    // QChar(0x03BC) is the Greek small letter mu, put in front of the base name.
    QCOMPARE(CoinUnits::name(2), QString(QChar(0x03BC)) + QStringLiteral("coin"));
    QCOMPARE(CoinUnits::name(7), QStringLiteral("???"));
    QCOMPARE(CoinUnits::factor(7), qint64(100000000));
    QCOMPARE(CoinUnits::decimals(7), 0);
    QCOMPARE(CoinUnits::amountDigits(1), 11);
    QVERIFY(!CoinUnits::valid(-1));
    // formatWithUnit is format() followed by a space and the unit's name.
    QCOMPARE(CoinUnits::formatWithUnit(0, 150000000), QStringLiteral("1.50 coin"));
}

void TestCoinUnits::model()
{
    CoinUnits units(nullptr);
    // While it lives, the tester checks the model's invariants and reports any breach as a QtTest
    // failure.
    QAbstractItemModelTester tester(&units, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(units.rowCount(), 3);
    const QModelIndex mcoin = units.index(1, 0);
    // Row 1 is unit 1: the display and edit roles give its name, the tooltip gives a description
    // with its ratio, and UserRole gives the unit index.
    QCOMPARE(units.data(mcoin, Qt::DisplayRole).toString(), QStringLiteral("mcoin"));
    QCOMPARE(units.data(mcoin, Qt::EditRole).toString(), QStringLiteral("mcoin"));
    QCOMPARE(units.data(mcoin, Qt::ToolTipRole).toString(), QStringLiteral("Milli-korvane-qt (1 / 1,000)"));
    QCOMPARE(units.data(mcoin, Qt::UserRole).toInt(), 1);
    // Roles that are not handled give an invalid QVariant, and so does row 3, one past the end.
    QVERIFY(!units.data(mcoin, Qt::DecorationRole).isValid());
    QVERIFY(!units.data(units.index(3, 0), Qt::DisplayRole).isValid());
}

WALLET_TEST_MAIN(TestCoinUnits)
#include "tst_coinunits.moc"
