/*
 * Table-driven checks of the locale rule: only the exact name "zh_CN" maps to Chinese, every other
 * locale (other Chinese regions, a lower-case name, "C") maps to "en", and IsChineseLocale must
 * agree with that mapping. A second table checks the four translation loads TranslationLoads
 * returns for a locale and a Qt directory.
 */
#include "testmain.h"

#include "functionui/language.h"

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void loads_data();
    void loads();
};

void TestLanguage::rule_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN";
    QTest::newRow("zh_TW") << "zh_TW" << "en";
    // Matching is case-sensitive, so "zh_cn" falls back to English.
    QTest::newRow("zh_cn lower case") << "zh_cn" << "en";
    QTest::newRow("en_US") << "en_US" << "en";
    QTest::newRow("de_DE") << "de_DE" << "en";
    QTest::newRow("C") << "C" << "en";
}

void TestLanguage::rule()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(WalletLocaleName(locale), language);
    QCOMPARE(IsChineseLocale(locale), language == QLatin1String("zh_CN"));
}

void TestLanguage::loads_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("zh_CN") << "zh_CN" << QStringList{"qt_zh", "qt_zh_CN", "zh", "zh_CN"};
    // For a non-Chinese locale the Qt catalogues are "qt_" and "qt_en", and the third load has an
    // empty file name.
    QTest::newRow("zh_TW") << "zh_TW" << QStringList{"qt_", "qt_en", "", "en"};
    QTest::newRow("en_US") << "en_US" << QStringList{"qt_", "qt_en", "", "en"};
}

void TestLanguage::loads()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, names);
    const auto loads = TranslationLoads(locale, QStringLiteral("/qt"));
    QCOMPARE(loads.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(loads[i].fileName, names[i]);
        // The first two loads come from the Qt directory passed in; the last two come from the
        // application's resources.
        QCOMPARE(loads[i].directory, i < 2 ? QStringLiteral("/qt") : QStringLiteral(":/translations/"));
    }
}

WALLET_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
