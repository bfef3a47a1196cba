/*
 * Tests the coin amount field: a spin box with four decimals, a label showing how much can be
 * sent, and a button that fills in that amount. init resets the shared style singleton's theme and
 * coin symbol before each test. Each test sets the proper fee on that singleton, then builds a
 * field and drives it through setAmountRange, key clicks, clipboard pastes or setValue. It then
 * checks the label text, maximum() and value(), both in base units of 1e8 per coin. The static
 * maximumFor is checked on its own against figures a node could send.
 */
#include "widgets/coinamountfield.h"

#include "testmain.h"
#include "themefixture.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

#include <cmath>

namespace {

// Returns the field's inner spin box; construction verifies it is found before the other tests use
// it unchecked.
QDoubleSpinBox* spinBox(CoinAmountField& field)
{
    return field.findChild<QDoubleSpinBox*>();
}

// Counts the events of one type that reach the watched objects.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;

protected:
    // Returning false lets every event go on to the watched object, so the counter only observes
    // and changes no behaviour.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

class TestCoinAmountField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void construction();
    void amountRange_data();
    void amountRange();
    void sameRangeAgainLeavesTheFieldAlone();
    void maximumForNodeFigures_data();
    void maximumForNodeFigures();
    void translatedLabelKeepsItsSeparator_data();
    void translatedLabelKeepsItsSeparator();
    void allFillsTheMaximum_data();
    void allFillsTheMaximum();
    void entryIsKeptWhole_data();
    void entryIsKeptWhole();
    void validateMarksAndFocusClears();
    void commaBecomesPeriod();
    void valueRoundTrip();
    void blueButton();
};

// Runs before each test function; blueButton loads another theme into the shared singleton, so
// reloading here keeps later tests on the yellow theme and the KVN symbol.
void TestCoinAmountField::init()
{
    QVERIFY(loadTheme(QStringLiteral("yellow")));
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
}

void TestCoinAmountField::construction()
{
    CoinAmountField field;
    QDoubleSpinBox* spin = spinBox(field);
    QVERIFY(spin);
    QCOMPARE(spin->decimals(), 4);
    QCOMPARE(spin->minimum(), 0.0);
    // The spin box range is in coins and reaches 1e10, wider than any maximum set later; the C
    // locale fixes a period as the decimal point whatever the system locale is.
    QCOMPARE(spin->maximum(), 1e10);
    QCOMPARE(spin->locale(), QLocale::c());
    QCOMPARE(spin->minimumWidth(), 210);
    QCOMPARE(spin->maximumWidth(), 210);
    QCOMPARE(spin->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(field.focusProxy(), spin);
    QCOMPARE(field.focusPolicy(), Qt::TabFocus);
    QCOMPARE(field.findChild<QPushButton*>()->text(), QStringLiteral("全部"));
    QCOMPARE(field.findChild<QPushButton*>()->styleSheet(), QString());
}

void TestCoinAmountField::amountRange_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("fee");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("shown");
    QTest::newRow("balance less fee") << 5.0 << 0.01 << 4.99 << "4.9900";
    // When the balance is below the fee, the whole balance stays available rather than going to
    // zero; only an exact match with the fee gives zero.
    QTest::newRow("below the fee") << 0.005 << 0.01 << 0.005 << "0.0050";
    QTest::newRow("equal to the fee") << 0.01 << 0.01 << 0.0 << "0.0000";
    QTest::newRow("fee not known") << 12.3456 << 0.0 << 12.3456 << "12.3456";
    // A fee finer than the 4 shown decimals is never rounded away in the user's favour.
    QTest::newRow("fine fee") << 5.0 << 0.00015 << 4.9998 << "4.9998";
    QTest::newRow("finer fee") << 1.0 << 0.00001 << 0.9999 << "0.9999";
    // The shown amount is cut down to four decimals, never rounded up: 2.00009 - 0.001 = 1.99909
    // gives 1.9990, and 5 - 0.00015 = 4.99985 gives 4.9998.
    QTest::newRow("fine balance") << 2.00009 << 0.001 << 1.999 << "1.9990";
}

void TestCoinAmountField::amountRange()
{
    QFETCH(double, balance);
    QFETCH(double, fee);
    QFETCH(double, maximum);
    QFETCH(QString, shown);
    CStyleConfig::GetInstance()->m_dProperFee = fee;
    CoinAmountField field;
    field.setAmountRange(balance);
    // maximum() is in base units; llround absorbs double error when converting the expected coins,
    // so 4.99 becomes 499000000.
    QCOMPARE(field.maximum(), qint64(std::llround(maximum * 1e8)));
    // A check that does not depend on the table: the maximum never exceeds balance minus fee,
    // except in rows where the balance is below the fee.
    QVERIFY(field.maximum() <= std::llround((balance - fee) * 1e8) || balance < fee);
    QCOMPARE(field.findChild<QLabel*>()->text(), QStringLiteral("可发送: ") + shown + QStringLiteral(" KVN"));
    // The spin box keeps the range it was built with: an amount above the maximum is the user's
    // to see, and the send page's to refuse.
    QDoubleSpinBox* spin = spinBox(field);
    QCOMPARE(spin->minimum(), 0.0);
    QCOMPARE(spin->maximum(), 1e10);
    // The value above the maximum is kept as set, because setAmountRange changed only the label
    // and maximum(), not the spin box limits.
    spin->setValue(maximum + 1);
    QCOMPARE(spin->value(), maximum + 1);
}

void TestCoinAmountField::sameRangeAgainLeavesTheFieldAlone()
{
    CStyleConfig::GetInstance()->m_dProperFee = 0.01;
    CoinAmountField field;
    field.setAmountRange(5.0);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Flushes pending paints and layout requests, so the counters installed below see only what
    // the repeated call causes.
    QCoreApplication::processEvents();
    QLabel* label = field.findChild<QLabel*>();
    EventCounter paints(QEvent::Paint);
    label->installEventFilter(&paints);
    EventCounter layouts(QEvent::LayoutRequest);
    field.installEventFilter(&layouts);

    // Every account list sets the range again, mostly to what it was.
    field.setAmountRange(5.0);
    QCoreApplication::processEvents();
    // Setting the same balance again must neither repaint the label nor ask the field for a new
    // layout.
    QCOMPARE(paints.count, 0);
    QCOMPARE(layouts.count, 0);

    field.setAmountRange(6.0);
    // QTRY_VERIFY polls the event loop, since the repaint is delivered asynchronously; 6.0 - 0.01
    // = 5.99 gives 599000000 base units.
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(label->text(), QStringLiteral("可发送: 5.9900 KVN"));
    QCOMPARE(field.maximum(), qint64(599000000));
}

void TestCoinAmountField::maximumForNodeFigures_data()
{
    // The fee and the balance come from the node: any figure gives a maximum within the balance.
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("fee");
    QTest::addColumn<qint64>("maximum");
    // A fee that is out of range, negative or NaN is treated like no fee, so the whole balance of
    // 500000000 stays available; a NaN balance gives 0.
    QTest::newRow("fee past 64-bit units") << 5.0 << 1e22 << qint64(500000000);
    QTest::newRow("fee past 64-bit units, negative") << 5.0 << -1e22 << qint64(500000000);
    QTest::newRow("negative fee") << 5.0 << -1.0 << qint64(500000000);
    QTest::newRow("fee not a number") << 5.0 << std::nan("") << qint64(500000000);
    QTest::newRow("balance past 64-bit units") << 1e300 << 0.01 << qint64(9199999999999000000);
    QTest::newRow("balance not a number") << std::nan("") << 0.01 << qint64(0);
}

void TestCoinAmountField::maximumForNodeFigures()
{
    QFETCH(double, balance);
    QFETCH(double, fee);
    QFETCH(qint64, maximum);
    // maximumFor is static, so these figures are checked without building a widget or touching the
    // singleton's fee.
    QCOMPARE(CoinAmountField::maximumFor(balance, fee), maximum);
}

void TestCoinAmountField::translatedLabelKeepsItsSeparator_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << "en"
                        << "available to transfer: 1234.0000 KVN";
    QTest::newRow("zh_CN") << "zh_CN"
                           << "可发送: 1234.0000 KVN";
}

void TestCoinAmountField::translatedLabelKeepsItsSeparator()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QTranslator translator;
    // The translation file is loaded from the resource path by language name; the test fails if it
    // is missing rather than comparing untranslated text.
    QVERIFY(translator.load(language, QStringLiteral(":/translations/")));
    QCoreApplication::installTranslator(&translator);
    // With no fee the label shows the balance itself, 1234.0000, so only the translated prefix and
    // its colon-space separator vary between rows.
    CStyleConfig::GetInstance()->m_dProperFee = 0;
    CoinAmountField field;
    field.setAmountRange(1234.0);
    // The label is read while the translator is still installed; the translator is removed before
    // comparing, so a failing row does not leave it in place for later tests.
    const QString shown = field.findChild<QLabel*>()->text();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, expected);
}

void TestCoinAmountField::allFillsTheMaximum_data()
{
    QTest::addColumn<double>("balance"); // coins, as the account list gives them
    QTest::addColumn<double>("fee");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<QString>("shown");
    QTest::newRow("balance less fee") << 5.0 << 0.01 << qint64(499000000) << "4.9900";
    QTest::newRow("fine fee") << 5.0 << 0.00015 << qint64(499980000) << "4.9998";
    // Past about 67 million coins a double holds a base-unit figure only to about one unit.
    QTest::newRow("90000000.0006") << 90000000.0006 << 0.001 << qint64(8999999999960000) << "89999999.9996";
    // 67218852.4936 - 0.001 = 67218852.4926, which must come out as exactly 6721885249260000 base
    // units despite the double's limited precision at this size.
    QTest::newRow("67218852.4936") << 67218852.4936 << 0.001 << qint64(6721885249260000) << "67218852.4926";
    QTest::newRow("large, fee not known") << 90000000.0006 << 0.0 << qint64(9000000000060000) << "90000000.0006";
    QTest::newRow("near the field's top")
        << 9999999999.9999 << 0.001 << qint64(999999999999890000) << "9999999999.9989";
}

// "all" fills in exactly the maximum the send page holds the amount to, so it is never refused.
void TestCoinAmountField::allFillsTheMaximum()
{
    QFETCH(double, balance);
    QFETCH(double, fee);
    QFETCH(qint64, maximum);
    QFETCH(QString, shown);
    CStyleConfig::GetInstance()->m_dProperFee = fee;
    CoinAmountField field;
    field.setAmountRange(balance);
    QCOMPARE(field.maximum(), maximum);
    QCOMPARE(field.findChild<QLabel*>()->text(), QStringLiteral("可发送: ") + shown + QStringLiteral(" KVN"));
    // Clicking the button must put exactly the label's figure into the field, and value() must
    // equal maximum() to the unit.
    QTest::mouseClick(field.findChild<QPushButton*>(), Qt::LeftButton);
    QCOMPARE(field.text(), shown);
    bool ok = false;
    QCOMPARE(field.value(&ok), maximum);
    QVERIFY(ok);
}

// What the user types or pastes stays as it was entered, whatever the maximum; a paste the spin box
// cannot take leaves the field as it was.
void TestCoinAmountField::entryIsKeptWhole_data()
{
    QTest::addColumn<double>("balance"); // negative: no account known yet
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qint64>("value");
    // With 0.001 to pay: 6985.499 can be sent of 6985.5, 4999.999 of 5000.
    QTest::newRow("typed above the maximum") << 6985.5 << "" << false << "7000"
                                             << "7000" << qint64(700000000000);
    QTest::newRow("typed above, one more digit") << 5000.0 << "" << false << "49999"
                                                 << "49999" << qint64(4999900000000);
    QTest::newRow("typed just above") << 5000.0 << "" << false << "5000"
                                      << "5000" << qint64(500000000000);
    QTest::newRow("typed, no account yet") << -1.0 << "" << false << "12.5"
                                           << "12.5" << qint64(1250000000);
    QTest::newRow("typed, nothing to send") << 0.0 << "" << false << "3"
                                            << "3" << qint64(300000000);
    QTest::newRow("pasted above the maximum") << 6985.5 << "" << true << "7000"
                                              << "7000" << qint64(700000000000);
    QTest::newRow("pasted, no account yet") << -1.0 << "" << true << "0.25"
                                            << "0.25" << qint64(25000000);
    QTest::newRow("pasted over an amount") << 5.0 << "1.5" << true << "2000.1234"
                                           << "2000.1234" << qint64(200012340000);
    QTest::newRow("pasted text refused") << 5.0 << "1.5" << true << "abc"
                                         << "1.5" << qint64(150000000);
    QTest::newRow("pasted amount and symbol refused") << 5.0 << "1.5" << true << "7000 KVN"
                                                      << "1.5" << qint64(150000000);
    QTest::newRow("pasted five decimals refused") << 5.0 << "1.5" << true << "1.23456"
                                                  << "1.5" << qint64(150000000);
    // The spin box would read the comma as a thousands separator: "1,5" as 15.
    QTest::newRow("pasted decimal comma refused") << 5.0 << "2" << true << "1,5"
                                                  << "2" << qint64(200000000);
    QTest::newRow("pasted grouped thousands refused") << 5.0 << "2" << true << "7,000"
                                                      << "2" << qint64(200000000);
    QTest::newRow("pasted negative refused") << 5.0 << "1.5" << true << "-5"
                                             << "1.5" << qint64(150000000);
    QTest::newRow("pasted past the field's range refused") << 5.0 << "1.5" << true << "99999999999"
                                                           << "1.5" << qint64(150000000);
}

void TestCoinAmountField::entryIsKeptWhole()
{
    QFETCH(double, balance);
    QFETCH(QString, before);
    QFETCH(bool, paste);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QFETCH(qint64, value);
    CStyleConfig::GetInstance()->m_dProperFee = 0.001;
    CoinAmountField field;
    // A negative balance skips setAmountRange, so the field keeps the state it was built with and
    // no range was ever set.
    if (balance >= 0)
        field.setAmountRange(balance);
    QDoubleSpinBox* spin = spinBox(field);
    auto* edit = spin->findChild<QLineEdit*>();
    QVERIFY(edit);
    // The field is cleared, the earlier text is typed in, and everything is selected, so the typed
    // or pasted entry replaces the whole text.
    field.clear();
    QTest::keyClicks(spin, before);
    QCOMPARE(edit->text(), before);
    spin->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(entered);
        // The paste goes through the platform clipboard, so rows depend on the shared clipboard
        // being writable in the test environment.
        QTest::keySequence(spin, QKeySequence::Paste);
    } else {
        QTest::keyClicks(spin, entered);
    }
    QCOMPARE(edit->text(), after);
    bool ok = false;
    QCOMPARE(field.value(&ok), value);
    QVERIFY(ok);
    // The spin box holds the same amount, and so shows it once the user leaves the field.
    QCOMPARE(spin->value(), double(value) / 1e8);
}

void TestCoinAmountField::validateMarksAndFocusClears()
{
    CoinAmountField field;
    QDoubleSpinBox* spin = spinBox(field);
    // validate() fails on zero and marks the spin box with a background colour; a focus-in on the
    // spin box clears the mark.
    QVERIFY(!field.validate()); // 0 is no amount
    QCOMPARE(spin->styleSheet(), QStringLiteral("background:#FF8080"));
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(spin, &focusIn);
    QCOMPARE(spin->styleSheet(), QString());

    field.setText(QStringLiteral("1.5"));
    // A nonzero amount passes validate() and leaves the style sheet empty.
    QVERIFY(field.validate());
    QCOMPARE(spin->styleSheet(), QString());
    // setValid sets or clears the same mark directly, without checking the amount.
    field.setValid(false);
    QCOMPARE(spin->styleSheet(), QStringLiteral("background:#FF8080"));
    field.setValid(true);
    QCOMPARE(spin->styleSheet(), QString());
}

void TestCoinAmountField::commaBecomesPeriod()
{
    CoinAmountField field;
    field.clear();
    // A typed comma is taken as the decimal point, so "1,5" reads as 1.5, or 150000000 base units,
    // unlike a pasted "1,5", which is refused.
    QTest::keyClicks(spinBox(field), QStringLiteral("1,5"));
    QCOMPARE(spinBox(field)->value(), 1.5);
    bool ok = false;
    QCOMPARE(field.value(&ok), qint64(150000000));
    QVERIFY(ok);
}

void TestCoinAmountField::valueRoundTrip()
{
    CoinAmountField field;
    // setValue takes base units: 123450000 shows as "1.2345" with four decimals, and the same
    // figure is also exposed as the Qt property "value".
    field.setValue(123450000);
    QCOMPARE(field.text(), QStringLiteral("1.2345"));
    QCOMPARE(field.value(), qint64(123450000));
    QCOMPARE(field.property("value").toLongLong(), qint64(123450000));
    // Empty text gives a null text() and a value of 0 with ok set to false, which lets callers
    // tell an empty field from an entered zero.
    field.setText(QString());
    QVERIFY(field.text().isNull());
    bool ok = true;
    QCOMPARE(field.value(&ok), qint64(0));
    QVERIFY(!ok);
}

void TestCoinAmountField::blueButton()
{
    // The blue theme gives the button a text colour style sheet, while the yellow theme set in
    // init gives none; init reloads yellow before the next test.
    QVERIFY(loadTheme(QStringLiteral("blue")));
    CoinAmountField field;
    QCOMPARE(field.findChild<QPushButton*>()->styleSheet(), QStringLiteral("QPushButton { color: #37383C; }"));
}

// The generated moc file is included after this line because the Q_OBJECT test class is declared
// in this .cpp file.
WALLET_TEST_MAIN(TestCoinAmountField)
#include "tst_coinamountfield.moc"
