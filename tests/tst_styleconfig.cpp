/*
 * Tests the style configuration singleton. Each test builds a temporary program directory,
 * optionally with a StyleConfig.ini, and resets the singleton to that directory through
 * ResetForTest, then reads its fields and getters. The tests cover defaults when no file exists,
 * values read from the file, and empty values falling back to defaults. They also cover theme
 * choice and the resulting stylesheets, whether the bundled sheets apply without Qt warnings, and
 * how the two sheets' selectors differ. Finally they check how the English app name switches the
 * coin type and the RPC method map. ProgramDir must be constructed before GetInstance is read,
 * because the reset happens in its constructor.
 */
#include "testmain.h"

#include "connector/methodmap.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Filled by CaptureWarnings only while it is the installed handler, and cleared before each
// capture in sheetsParse.
QStringList g_warnings;

// Keeps only warning and critical messages, so stylesheet complaints from Qt can be checked. Debug
// and info messages are not recorded.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings.append(message);
}

// Lays out a program directory with the given StyleConfig.ini text (none when null).
class ProgramDir
{
public:
    explicit ProgramDir(const QByteArray& ini = QByteArray())
    {
        // A null array means no file at all. An empty but non-null array would still create an
        // empty StyleConfig.ini.
        if (!ini.isNull()) {
            QFile file(m_dir.filePath(QStringLiteral("StyleConfig.ini")));
            if (file.open(QIODevice::WriteOnly))
                file.write(ini);
        }
        // The reset runs after the file is written so the singleton reads it. The temporary
        // directory is removed when this object is destroyed, so it must outlive the checks that
        // use its path.
        CStyleConfig::ResetForTest(m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Reads a Qt resource as UTF-8 and strips a leading byte-order mark, giving the text the config is
// expected to hold. Returns an empty string when the resource cannot be opened.
QString ResourceText(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Collects the trimmed text before each brace block, so "A {x} B, C {y}" yields "A" and "B, C".
QStringList Selectors(const QString& sheet)
{
    QStringList selectors;
    const QRegularExpression rule(QStringLiteral("([^{}]+)\\{[^}]*\\}"));
    for (auto it = rule.globalMatch(sheet); it.hasNext();)
        selectors.append(it.next().captured(1).trimmed());
    return selectors;
}

} // namespace

class TestStyleConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithoutFile();
    void valuesFromFile();
    void emptyValueKeepsDefault();
    void theme_data();
    void theme();
    void sheetsParse_data();
    void sheetsParse();
    void blueSheetAddsThree();
    void coinTypeSwitchesMethods_data();
    void coinTypeSwitchesMethods();
};

// With no INI file every name, path, URL, theme and address takes its built-in value. The paths
// are the program directory joined with the node program names, and both type getters return 0.
void TestStyleConfig::defaultsWithoutFile()
{
    ProgramDir dir;
    const CStyleConfig* c = CStyleConfig::GetInstance();
    QCOMPARE(c->m_strKorvaneName, QStringLiteral("korvane"));
    QCOMPARE(c->m_strKorvanecliName, QStringLiteral("korvane-cli"));
    QCOMPARE(c->m_strKorvanePath, dir.path() + QStringLiteral("/korvane"));
    QCOMPARE(c->m_strKorvanecliPath, dir.path() + QStringLiteral("/korvane-cli"));
    QCOMPARE(c->m_strAppName, QStringLiteral("korvane-qt"));
    QCOMPARE(c->m_strAppNameEn, QStringLiteral("korvane-qt"));
    QCOMPARE(c->m_strAppNameZh, QStringLiteral("korvane-qt"));
    QCOMPARE(c->m_strNetworkUrl, QStringLiteral("http://127.0.0.1:8801/"));
    QCOMPARE(c->m_strStyleType, QStringLiteral("yellow"));
    QCOMPARE(c->GetStyleType(), 0);
    QCOMPARE(c->GetCoinsType(), 0);
    QVERIFY(c->m_strCoinSymbol.isEmpty());
    QCOMPARE(c->m_dProperFee, 0.0);
    QCOMPARE(c->m_strTicketExecAddr, QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t"));
    QCOMPARE(c->m_strTradeExecAddr, QStringLiteral("1MVkxLwvEDcSDN9tFqDBu1LLMvwWBSuES4"));
    QCOMPARE(c->m_strMirexExecAddr, QStringLiteral("17LESXNQ3eGYLMtY7z3xTKUsE6jnZdzr2p"));
    // The contract list holds six addresses in fixed order, the first two being the ticket and
    // trade addresses checked above.
    QCOMPARE(c->ContractAddresses(),
             QStringList({"14BQJdChvPepXxzR8DgPTT9iEz7myUS63t", "1MVkxLwvEDcSDN9tFqDBu1LLMvwWBSuES4",
                          "1GBSZPtfKHTPbxTM1U6km9T2jdshfTSZpe", "1NWNqmnwb9McxxMXwc7BwS16d4wd143edL",
                          "12Pzf7a5doqKvkiRYM7f8cQrwqWnmy6Hak", "1F5PvGjKCXD4pDB3sN3fzQf8FDEQxSzacJ"}));
}

void TestStyleConfig::valuesFromFile()
{
    ProgramDir dir("[Config]\n"
                   "KorvaneName=mynode\n"
                   "AppName=Ignored\n"
                   "AppName_zh=钱包\n"
                   "NetworkUrl=http://127.0.0.1:9901/\n"
                   "TradeExecAddr=1TradeXYZ\n");
    const CStyleConfig* c = CStyleConfig::GetInstance();
    QCOMPARE(c->m_strKorvaneName, QStringLiteral("mynode"));
    // The cli name is derived from the node name, so setting only the node name gives "mynode-cli"
    // inside the program directory.
    QCOMPARE(c->m_strKorvanecliPath, dir.path() + QStringLiteral("/mynode-cli"));
    // AppName is always replaced by the name for the locale (English here).
    QCOMPARE(c->m_strAppName, QStringLiteral("korvane-qt"));
    QCOMPARE(c->m_strAppNameZh, QStringLiteral("钱包"));
    QCOMPARE(c->m_strNetworkUrl, QStringLiteral("http://127.0.0.1:9901/"));
    QCOMPARE(c->m_strTradeExecAddr, QStringLiteral("1TradeXYZ"));
    // The contract list is built from the configured trade address, which appears at index 1.
    QCOMPARE(c->ContractAddresses().at(1), QStringLiteral("1TradeXYZ"));
    QCOMPARE(c->m_strTicketExecAddr, QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t"));
}

// A key present with an empty value is treated like a missing key, so every field below keeps its
// default.
void TestStyleConfig::emptyValueKeepsDefault()
{
    ProgramDir dir("[Config]\nKorvaneName=\nAppName_en=\nStyleType=\nNetworkUrl=\nTicketExecAddr=\n");
    const CStyleConfig* c = CStyleConfig::GetInstance();
    QCOMPARE(c->m_strKorvaneName, QStringLiteral("korvane"));
    QCOMPARE(c->m_strKorvanecliName, QStringLiteral("korvane-cli"));
    QCOMPARE(c->m_strAppNameEn, QStringLiteral("korvane-qt"));
    QCOMPARE(c->m_strStyleType, QStringLiteral("yellow"));
    QCOMPARE(c->m_strNetworkUrl, QStringLiteral("http://127.0.0.1:8801/"));
    QCOMPARE(c->m_strTicketExecAddr, QStringLiteral("14BQJdChvPepXxzR8DgPTT9iEz7myUS63t"));
}

// Only the exact lowercase "blue" selects type 1. Other capitalisation or unknown names fall back
// to the yellow type 0.
void TestStyleConfig::theme_data()
{
    QTest::addColumn<QByteArray>("styleType");
    QTest::addColumn<int>("type");
    QTest::newRow("blue") << QByteArray("blue") << 1;
    QTest::newRow("Blue is not blue") << QByteArray("Blue") << 0;
    QTest::newRow("yellow") << QByteArray("yellow") << 0;
    QTest::newRow("unknown") << QByteArray("green") << 0;
}

void TestStyleConfig::theme()
{
    QFETCH(QByteArray, styleType);
    QFETCH(int, type);
    ProgramDir dir("[Config]\nStyleType=" + styleType + "\n");
    const CStyleConfig* c = CStyleConfig::GetInstance();
    QCOMPARE(c->GetStyleType(), type);

    const QString sheet = ResourceText(type == 1 ? ":/qss_blue" : ":/qss_yellow");
    QVERIFY(!sheet.isEmpty());
    // The stored sheet equals the resource with its byte-order mark removed, the same text
    // ResourceText produces.
    QCOMPARE(c->m_strStyleSheet, sheet);
    if (type == 1) {
        // Main and dialog sheets are the theme sheet prefixed by one QWidget rule. Blue uses the
        // same background for both, while yellow gives the main sheet a darker background than the
        // dialog sheet.
        QCOMPARE(c->m_strMainStyleSheet, "QWidget {background-color:#EDEEF2;border:none;}" + sheet);
        QCOMPARE(c->m_strDialogStyleSheet, "QWidget {background-color:#EDEEF2;border:none;}" + sheet);
    } else {
        QCOMPARE(c->m_strMainStyleSheet, "QWidget {background-color:#2c2c2c;border:none;}" + sheet);
        QCOMPARE(c->m_strDialogStyleSheet, "QWidget {background-color:#3d3d3d;border:none;}" + sheet);
    }
}

void TestStyleConfig::sheetsParse_data()
{
    QTest::addColumn<QByteArray>("styleType");
    QTest::newRow("yellow") << QByteArray("yellow");
    QTest::newRow("blue") << QByteArray("blue");
}

void TestStyleConfig::sheetsParse()
{
    QFETCH(QByteArray, styleType);
    ProgramDir dir("[Config]\nStyleType=" + styleType + "\n");
    QFile raw(styleType == "blue" ? ":/qss_blue" : ":/qss_yellow");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The raw resource itself starts with the UTF-8 byte-order mark, so the next check proves the
    // loader strips it.
    QVERIFY(raw.readAll().startsWith("\xEF\xBB\xBF"));

    QVERIFY(!CStyleConfig::GetInstance()->m_strStyleSheet.contains(QChar(0xFEFF)));
    g_warnings.clear();
    // The handler is installed only around polishing. ensurePolished forces the sheet to be
    // applied now, where problems would surface as warnings. The previous handler is restored
    // before the check so its failure output is not captured too.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
    QWidget widget;
    widget.setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    widget.ensurePolished();
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The blue sheet's selectors must equal yellow's with the last rule dropped and three blue-only
// rules appended, in this exact order.
void TestStyleConfig::blueSheetAddsThree()
{
    const QStringList yellow = Selectors(ResourceText(":/qss_yellow"));
    const QStringList blue = Selectors(ResourceText(":/qss_blue"));
    QCOMPARE(yellow.first(), QStringLiteral("QPushButton"));
    QCOMPARE(yellow.last(), QStringLiteral("QValidatedLineEdit:!enabled#fromAddr"));
    QStringList expected = yellow.mid(0, yellow.size() - 1);
    expected << "QMenu::item:!enabled"
             << "QLineEdit#fromAddr, QLineEdit#payTo, QLineEdit#addAsLabel"
             << "QLineEdit:!enabled#fromAddr";
    QCOMPARE(blue, expected);
    // In the yellow sheet the pressed rule must come directly after the hover rule.
    QCOMPARE(yellow.indexOf("QPushButton:pressed") - yellow.indexOf("QPushButton:hover"), 1);
}

// Only an exact lowercase "kiv" English app name selects coin type 1, which routes auto-mining and
// ticket count to the mirex methods. An empty value or other capitalisation keeps type 0.
void TestStyleConfig::coinTypeSwitchesMethods_data()
{
    QTest::addColumn<QByteArray>("appNameEn");
    QTest::addColumn<int>("coinsType");
    QTest::addColumn<QString>("autoMining");
    QTest::addColumn<QString>("ticketCount");
    QTest::newRow("default") << QByteArray() << 0 << "ticket.SetAutoMining"
                             << "ticket.GetTicketCount";
    QTest::newRow("kiv") << QByteArray("kiv") << 1 << "mirex.SetAutoMining"
                         << "mirex.GetMirexTicketCount";
    QTest::newRow("KIV is not kiv") << QByteArray("KIV") << 0 << "ticket.SetAutoMining"
                                    << "ticket.GetTicketCount";
}

void TestStyleConfig::coinTypeSwitchesMethods()
{
    QFETCH(QByteArray, appNameEn);
    QFETCH(int, coinsType);
    QFETCH(QString, autoMining);
    QFETCH(QString, ticketCount);
    // A null appNameEn adds nothing after "=", giving an empty value that keeps the default name.
    ProgramDir dir("[Config]\nAppName_en=" + appNameEn + "\n");
    QCOMPARE(CStyleConfig::GetInstance()->GetCoinsType(), coinsType);
    // The map is rebuilt after the reset so its entries follow the new coin type.
    InitMethodMap();
    // The map holds one entry for each ID from ID_Lock through ID_GetProperFee.
    QCOMPARE(g_methodMap.size(), IdTypeCount);
    QCOMPARE(g_methodMap.firstKey(), ID_Lock);
    QCOMPARE(g_methodMap.lastKey(), ID_GetProperFee);
    QCOMPARE(g_methodMap.value(ID_SetAutoMining), autoMining);
    QCOMPARE(g_methodMap.value(ID_GetTicketCount), ticketCount);
    QCOMPARE(g_methodMap.value(ID_SendToAddress), QStringLiteral("Korvane.SendToAddress"));
    QCOMPARE(g_methodMap.value(ID_GetTicketBalance), QStringLiteral("Korvane.GetBalance"));
    QCOMPARE(g_methodMap.value(ID_CreateBindMiner), QStringLiteral("ticket.CreateBindMiner"));
    // The default data directory ends in a hidden folder named after the configured English app
    // name, so "kiv" gives a path ending in "/.kiv".
    if (!appNameEn.isEmpty())
        QVERIFY(GetDefaultDataDir().endsWith("/." + QString::fromLatin1(appNameEn)));
}

WALLET_TEST_MAIN(TestStyleConfig)
#include "tst_styleconfig.moc"
