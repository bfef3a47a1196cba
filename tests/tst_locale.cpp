/*
 * Checks that the error-code table, the configured application name and the data directory follow
 * the same Chinese-or-English choice under the process's system locale. initTestCase rejects any
 * other locale and records whether it is zh_CN. errorTable loads the table and compares a few
 * texts. applicationName writes a StyleConfig.ini to a temporary directory and makes the style
 * config read it.
 */
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

// Runs once per locale (zh_CN, zh_TW, en_US), each in its own process: the error texts, the
// application name and the translation choice must all follow the same rule.
class TestLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void errorTable();
    void applicationName();

private:
    bool m_bChinese = false;
};

void TestLocale::initTestCase()
{
    const QString name = QLocale::system().name();
    QVERIFY2(QStringList({"zh_CN", "zh_TW", "en_US"}).contains(name), qPrintable(name));
    m_bChinese = name == QLatin1String("zh_CN");
    QCOMPARE(WalletLocaleName(name), m_bChinese ? QStringLiteral("zh_CN") : QStringLiteral("en"));
}

void TestLocale::errorTable()
{
    InitErrorCode();
    // The size is checked again at the end, so looking up an unknown key must not add an entry.
    QCOMPARE(g_mapErrorCode.size(), 99);
    QCOMPARE(ErrorCodeText("ErrNoBalance"), m_bChinese ? QStringLiteral("余额不足") : QStringLiteral("Low Balance"));
    QCOMPARE(ErrorCodeText("ErrSeedWordNum"), m_bChinese ? QStringLiteral("种子个数错误，必须是15个单词或者汉字")
                                                         : QStringLiteral("Seed Words Num error"));
    QCOMPARE(ErrorCodeText("ErrHashNotExist"),
             m_bChinese ? QStringLiteral("hash不存在") : QStringLiteral("\tHash Not Exist"));
    QCOMPARE(ErrorCodeText("ErrCoinBaseIndex"),
             m_bChinese ? QStringLiteral("Coinbase索引错误") : QStringLiteral("Coinbase Index Error\t"));
    // An unknown code yields an empty string.
    QCOMPARE(ErrorCodeText("ErrNoSuchKey"), QString());
    QCOMPARE(g_mapErrorCode.size(), 99);
}

void TestLocale::applicationName()
{
    QTemporaryDir dir;
    QFile ini(dir.filePath("StyleConfig.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Under zh_CN AppName_zh is chosen, otherwise AppName_en; the plain AppName is used under
    // neither.
    ini.write("[Config]\nAppName=Other\nAppName_zh=中文钱包\nAppName_en=walletx\n");
    ini.close();
    CStyleConfig::ResetForTest(dir.path());
    const CStyleConfig* c = CStyleConfig::GetInstance();
    QCOMPARE(c->m_strAppName, m_bChinese ? QStringLiteral("中文钱包") : QStringLiteral("walletx"));
    // The data directory follows the English name under every locale.
    QVERIFY(GetDefaultDataDir().endsWith(QStringLiteral("/.walletx")));
}

WALLET_TEST_MAIN(TestLocale)
#include "tst_locale.moc"
