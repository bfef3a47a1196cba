/*
 * Tests the about dialog against a development node started once, with a shared network manager
 * and an English translator. Before each test the theme is reset to yellow through a temporary
 * StyleConfig.ini that names the node, and g_strVersion is cleared. After each test the node is
 * sent an empty fault set. The tests check the following: a known version sends no request, and an
 * unknown one is fetched once and kept in g_strVersion. An unparseable reply shows a failure text,
 * and an HTTP 500 leaves the initial text. Accent colours, the picture and the links follow the
 * theme.
 */
#include "devnodefixture.h"
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/aboutdialog.h"

#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {

// What versionLabel shows before any version arrives; it is compared as it stands, even with the
// translator installed.
const QString kInitialText = QStringLiteral("版本获取失败，请在控制台输入 version 获取版本");

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void knownVersionSendsNoRequest();
    void unknownVersionIsAskedOnce();
    void replyWithoutVersionShowsTheFailure();
    void noAnswerKeepsTheInitialText();
    void theme_data();
    void theme();
    void links();

private:
    // The version label is the one widget every version test reads.
    QString versionText(const AboutDialog& dialog) const { return dialog.findChild<QLabel*>("versionLabel")->text(); }
    // Reads the configuration again with the theme, keeping the node's address.
    void useTheme(const QString& theme);

    // Held by pointer so the node is created in initTestCase, after the application exists, and
    // lives for every test.
    std::unique_ptr<DevNodeFixture> m_fx;
    QTranslator m_translator;
    // One folder for the whole run; useTheme truncates its StyleConfig.ini each time.
    QTemporaryDir m_configDir;
};

void TestAboutDialog::initTestCase()
{
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    // A node that fails to start ends the whole test case with the fixture's error text.
    QVERIFY2(m_fx->startNode({{"SyncSeconds", 0}}), qPrintable(m_fx->errorString()));
    // The dialog's requests go through this global manager, and the spies watch its finished
    // signal.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // QSignalSpy can record the finished(QNetworkReply*) argument only once the type is
    // registered.
    qRegisterMetaType<QNetworkReply*>();
    // The translator provides the English window title and failure text that the tests expect.
    QVERIFY(m_translator.load(":/translations/en"));
    QCoreApplication::installTranslator(&m_translator);
}

void TestAboutDialog::init()
{
    useTheme("yellow");
    // With the version cleared, each dialog must ask the node unless the test sets a version
    // first.
    g_strVersion.clear();
}

void TestAboutDialog::cleanup()
{
    // Sends an empty fault set, replacing any fault a test set, so the next test starts from a
    // plain node.
    m_fx->call("Dev.SetFault", QJsonObject{});
}

void TestAboutDialog::useTheme(const QString& theme)
{
    QFile ini(m_configDir.filePath("StyleConfig.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // NetworkUrl is written each time because ResetForTest rereads the whole configuration, node
    // address included.
    ini.write("[Config]\nStyleType=" + theme.toUtf8() + "\nNetworkUrl=" + m_fx->url().toString().toUtf8() + "\n");
    ini.close();
    CStyleConfig::ResetForTest(m_configDir.path());
}

void TestAboutDialog::knownVersionSendsNoRequest()
{
    g_strVersion = "korvane:9.9 app:8.8 localDb:7.7";
    QSignalSpy requests(g_lpaccessManager, &QNetworkAccessManager::finished);
    AboutDialog dialog(nullptr);
    QCOMPARE(versionText(dialog), g_strVersion);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About korvane-qt"));
    // Gives a request time to be sent and finish before asserting that none did.
    QTest::qWait(300);
    QCOMPARE(requests.count(), 0);
}

void TestAboutDialog::unknownVersionIsAskedOnce()
{
    // The expected text is built from the node's own answer, as "korvane:X app:Y localDb:Z".
    const QJsonObject version = m_fx->call("Korvane.Version").result.toObject();
    const QString expected = "korvane:" + version.value("korvane").toString() +
                             " app:" + version.value("app").toString() +
                             " localDb:" + version.value("localDb").toString();
    QVERIFY(!version.value("korvane").toString().isEmpty());

    QSignalSpy requests(g_lpaccessManager, &QNetworkAccessManager::finished);
    AboutDialog dialog(nullptr);
    QCOMPARE(versionText(dialog), kInitialText);
    QTRY_COMPARE(versionText(dialog), expected);
    QCOMPARE(g_strVersion, expected);
    // Waiting after the text arrives lets a second request, if one were sent, show up in the
    // count.
    QTest::qWait(200);
    QCOMPARE(requests.count(), 1);

    // A later dialog shows it at once.
    AboutDialog later(nullptr);
    // A second dialog gets the version from g_strVersion, so no new request is needed before it
    // shows.
    QCOMPARE(versionText(later), expected);
}

void TestAboutDialog::replyWithoutVersionShowsTheFailure()
{
    // The fault makes the node's reply to Korvane.Version unparseable, which the dialog must
    // report as a failure.
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{{"notJson", 1}, {"method", "Korvane.Version"}}).ok());
    AboutDialog dialog(nullptr);
    QTRY_COMPARE(versionText(dialog),
                 QStringLiteral("Version acquisition failed. Please enter version to get version in the console."));
    QVERIFY(g_strVersion.isEmpty());
}

void TestAboutDialog::noAnswerKeepsTheInitialText()
{
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{{"http500", 1}, {"method", "Korvane.Version"}}).ok());
    QSignalSpy requests(g_lpaccessManager, &QNetworkAccessManager::finished);
    AboutDialog dialog(nullptr);
    // Waits for the failed request to finish, then briefly for the dialog to handle it.
    QVERIFY(requests.wait(5000));
    QTest::qWait(100);
    QCOMPARE(versionText(dialog), kInitialText);
    QVERIFY(g_strVersion.isEmpty());
}

void TestAboutDialog::theme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("picture");
    // Each row pairs a theme with its accent colour and its about picture in the resources.
    QTest::newRow("yellow") << "yellow"
                            << "#ffba26"
                            << ":/icons/yellow_about";
    QTest::newRow("blue") << "blue"
                          << "#2c77ef"
                          << ":/icons/blue_about";
}

void TestAboutDialog::theme()
{
    QFETCH(QString, theme);
    QFETCH(QString, accent);
    QFETCH(QString, picture);
    useTheme(theme);
    QCOMPARE(AboutAccentColor(CStyleConfig::GetInstance()->GetStyleType()), accent);

    g_strVersion = "korvane:1 app:2 localDb:3";
    AboutDialog dialog(nullptr);
    QCOMPARE(dialog.findChild<QLabel*>("labelAbout")->styleSheet(),
             "QLabel { color: " + accent + "; font: " + QString::number(GetBaseFontSize() + 6) + "pt;}");
    QVERIFY(dialog.findChild<QLabel*>("tarnLabel")->text().contains("<a style='color: " + accent + ";' href="));
    QVERIFY(dialog.findChild<QLabel*>("browserLabel")->text().contains("<a style='color: " + accent + ";' href="));
    // Both sides are converted to ARGB32, so a difference in pixel format alone cannot fail the
    // comparison.
    QCOMPARE(dialog.findChild<QLabel*>("label_6")
                 ->pixmap(Qt::ReturnByValue)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32),
             QImage(picture).convertToFormat(QImage::Format_ARGB32));
}

void TestAboutDialog::links()
{
    // The link builder is checked on its own first: the colour goes into the style and the address
    // is both target and text.
    QCOMPARE(AboutLink("https://a.example/x", "#ffba26"),
             QStringLiteral("<a style='color: #ffba26;' href=\"https://a.example/x\">https://a.example/x</a>"));
    g_strVersion = "korvane:1 app:2 localDb:3";
    AboutDialog dialog(nullptr);
    auto* browser = dialog.findChild<QLabel*>("browserLabel");
    QVERIFY(browser->openExternalLinks());
    QVERIFY(dialog.findChild<QLabel*>("tarnLabel")->openExternalLinks());
    QVERIFY(browser->text().startsWith("Official website and documentation: "));
    QVERIFY(browser->text().contains(QLatin1String(kWebSiteUrl)));
    QVERIFY(dialog.findChild<QLabel*>("tarnLabel")->text().contains(QLatin1String(kFrameworkRepositoryUrl)));
    QVERIFY(dialog.findChild<QLabel*>("copyrightLabel")->text().contains("korvane-qt"));
}

// Registers the wallet's resources and applies the DPI rule before these tests run.
WALLET_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
