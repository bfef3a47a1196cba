#include "labelfit.h"
#include "testmain.h"
#include "themefixture.h"

#include "addressbook/addresstablemodel.h"
#include "addressbook/editaddressdialog.h"
#include "connector/pendingrequest.h"
#include "datadir/changedirdialog.h"
#include "node/closeingdialog.h"
#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "datadir/introdialog.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/mainui.h"
#include "mainwindow/offlineminingdialog.h"
#include "mainwindow/receiverequestdialog.h"
#include "seed/askpassphrasedialog.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "seed/veifyseeddialog.h"
#include "widgets/platformstyle.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char kAddress[] = "1BoatSLRHtKNngkdXEeobR76b53LETtpyT";

// The node's fifteen widest English words (in the wallet's font), so every word the node may
// hand out fits where these fit.
QString sampleMnemonic()
{
    if (IsChineseLocale())
        return QStringLiteral("山 水 风 云 雨 花 树 石 河 海 星 月 日 光 林");
    static const QString widest = [] {
        QFile file(QStringLiteral(KORVANE_ENGLISH_WORDS));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", KORVANE_ENGLISH_WORDS);
        QStringList words = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QFontMetrics metrics(QApplication::font());
        std::stable_sort(words.begin(), words.end(), [&](const QString& a, const QString& b) {
            return metrics.horizontalAdvance(a) > metrics.horizontalAdvance(b);
        });
        return QStringList(words.mid(0, 15)).join(QLatin1Char(' '));
    }();
    return widest;
}

// The mnemonic wizard on one of its pages, with the words handed in as a reply brings them.
SeedUi* seedWizard(int tab, bool confirm)
{
    delete g_lpSeedUi;
    auto* wizard = new SeedUi(nullptr);
    wizard->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    wizard->tabWidget()->setCurrentIndex(tab);
    wizard->findChild<CreateSeedUi*>()->requestFinished(QVariantMap{{QStringLiteral("seed"), sampleMnemonic()}},
                                                        QString());
    if (confirm) {
        const QByteArray seed = sampleMnemonic().toUtf8();
        wizard->findChild<SwitchCreateSeedUi*>()->on_NextBtn(seed.constData());
    }
    return wizard;
}

InputSeedUi* importPage(SeedUi* wizard)
{
    return qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
}

// The page of the wizard that checks a mnemonic, with its mnemonic error shown.
QWidget* seedErrorShown(int tab)
{
    SeedUi* wizard = seedWizard(tab, tab == 0);
    auto* page = tab == 0 ? wizard->findChild<SwitchCreateSeedUi*>()->confirmPage() : importPage(wizard);
    page->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    return wizard;
}

// The import page after a press with the given passphrases, so their error texts show.
QWidget* seedImportPassphrases(const QString& passphrase, const QString& repeat)
{
    SeedUi* wizard = seedWizard(1, false);
    InputSeedUi* page = importPage(wizard);
    page->findChild<QTextEdit*>(QStringLiteral("SeedTextEdit"))->setPlainText(sampleMnemonic());
    page->findChild<QLineEdit*>(QStringLiteral("SeedPsdEdit"))->setText(passphrase);
    page->findChild<QLineEdit*>(QStringLiteral("SeedSurePsdEdit"))->setText(repeat);
    page->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    return wizard;
}

// The longest text the node's error keys turn into, in the wallet's language.
QString longestErrorText()
{
    QString longest;
    for (const QString& text : qAsConst(g_mapErrorCode))
        if (text.size() > longest.size())
            longest = text;
    return longest;
}

// The mnemonic error label showing what the node said when it refused the mnemonic.
QWidget* seedNodeError(int tab)
{
    SeedUi* wizard = seedWizard(tab, tab == 0);
    auto* page = tab == 0 ? wizard->findChild<SwitchCreateSeedUi*>()->confirmPage() : importPage(wizard);
    auto* error = page->findChild<QLabel*>(QStringLiteral("SeedErrorLabel"));
    error->setText(longestErrorText());
    error->show();
    return wizard;
}

// The passphrase dialog once the Caps Lock key went on, so it warns.
QWidget* capsLockOn(AskPassphraseDialog::Mode mode)
{
    auto* dialog = new AskPassphraseDialog(mode, nullptr);
    QTest::keyClick(dialog, Qt::Key_CapsLock);
    return dialog;
}

// The passphrase dialog and the mnemonic check once their request is past its give-up time, so
// they tell that it may have been done.
QWidget* givenUp(QDialog* dialog, QAbstractButton* send)
{
    BaseJsonConnector::setRequestTimeLimit(0);
    QSignalSpy overdue(dialog->findChild<PendingRequest*>(), &PendingRequest::overdue);
    send->click();
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    overdue.wait(5000);
    return dialog;
}

QWidget* passphraseGivenUp()
{
    auto* dialog = new AskPassphraseDialog(AskPassphraseDialog::ModeUnlock, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("passEdit1"))->setText(QStringLiteral("password1"));
    return givenUp(dialog, dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
}

QWidget* seedCheckGivenUp()
{
    g_nStatus = Locked;
    auto* dialog = new veifySeedDialog(nullptr);
    dialog->findChild<QTextEdit*>(QStringLiteral("seedTextEdit"))->setPlainText(QStringLiteral("word"));
    dialog->findChild<QLineEdit*>(QStringLiteral("psdEdit"))->setText(QStringLiteral("password1"));
    return givenUp(dialog, dialog->findChild<QPushButton*>(QStringLiteral("veifypushButton")));
}

QWidget* editor(EditAddressDialog::EditAddressDialogMode mode)
{
    auto* dialog = new EditAddressDialog(mode, nullptr);
    auto* model = new AddressTableModel(nullptr);
    model->setParent(dialog);
    dialog->setModel(model);
    return dialog;
}

QWidget* mainWindow(const char* tab)
{
    g_strVersion = QStringLiteral("korvane:1.0.0 app:1.0.0 localDb:1.0.0");
    auto* window = new MainUI;
    window->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    if (QAction* action = window->findChild<QAction*>(QLatin1String(tab)))
        action->trigger();
    return window;
}

using Factory = std::function<QWidget*(const PlatformStyle&)>;

// Every window with texts of some length, as the program opens it.
QMap<QString, Factory> windows()
{
    return {
        {QStringLiteral("seed create"), [](const PlatformStyle&) { return seedWizard(0, false); }},
        {QStringLiteral("seed confirm"), [](const PlatformStyle&) { return seedWizard(0, true); }},
        {QStringLiteral("seed confirm error"), [](const PlatformStyle&) { return seedErrorShown(0); }},
        {QStringLiteral("seed import"), [](const PlatformStyle&) { return seedWizard(1, false); }},
        {QStringLiteral("seed import error"), [](const PlatformStyle&) { return seedErrorShown(1); }},
        {QStringLiteral("seed confirm node error"), [](const PlatformStyle&) { return seedNodeError(0); }},
        {QStringLiteral("seed import node error"), [](const PlatformStyle&) { return seedNodeError(1); }},
        {QStringLiteral("seed import short passphrase"),
         [](const PlatformStyle&) { return seedImportPassphrases(QStringLiteral("short"), QString()); }},
        {QStringLiteral("seed import passphrases differ"),
         [](const PlatformStyle&) {
             return seedImportPassphrases(QStringLiteral("password1"), QStringLiteral("password2"));
         }},
        {QStringLiteral("passphrase unlock"),
         [](const PlatformStyle&) { return new AskPassphraseDialog(AskPassphraseDialog::ModeUnlock, nullptr); }},
        {QStringLiteral("passphrase change"),
         [](const PlatformStyle&) {
             return new AskPassphraseDialog(AskPassphraseDialog::ModeChangePassphrase, nullptr);
         }},
        {QStringLiteral("passphrase decrypt"),
         [](const PlatformStyle&) { return new AskPassphraseDialog(AskPassphraseDialog::ModeDecrypt, nullptr); }},
        {QStringLiteral("passphrase unlock caps lock"),
         [](const PlatformStyle&) { return capsLockOn(AskPassphraseDialog::ModeUnlock); }},
        {QStringLiteral("passphrase change caps lock"),
         [](const PlatformStyle&) { return capsLockOn(AskPassphraseDialog::ModeChangePassphrase); }},
        {QStringLiteral("seed check"), [](const PlatformStyle&) { return new veifySeedDialog(nullptr); }},
        {QStringLiteral("seed check given up"), [](const PlatformStyle&) { return seedCheckGivenUp(); }},
        {QStringLiteral("passphrase unlock given up"), [](const PlatformStyle&) { return passphraseGivenUp(); }},
        {QStringLiteral("editor new receiving"),
         [](const PlatformStyle&) { return editor(EditAddressDialog::NewReceiving); }},
        {QStringLiteral("editor new sending"),
         [](const PlatformStyle&) { return editor(EditAddressDialog::NewSending); }},
        {QStringLiteral("editor edit receiving"),
         [](const PlatformStyle&) { return editor(EditAddressDialog::EditReceiving); }},
        {QStringLiteral("editor edit sending"),
         [](const PlatformStyle&) { return editor(EditAddressDialog::EditSending); }},
        {QStringLiteral("receive"),
         [](const PlatformStyle&) {
             auto* dialog = new ReceiveRequestDialog(nullptr, QLatin1String(kAddress), false, QString());
             dialog->setStyleSheet(CStyleConfig::GetInstance()->m_strDialogStyleSheet);
             return dialog;
         }},
        {QStringLiteral("change dir"), [](const PlatformStyle&) { return new ChangeDirDialog(nullptr); }},
        {QStringLiteral("intro"), [](const PlatformStyle&) { return new IntroDialog; }},
        {QStringLiteral("closing"),
         [](const PlatformStyle&) {
             // The restart waits for a status reply that never comes; the test is over first.
             return new CloseingDialog(nullptr, CloseRestart, CloseingTiming{{}, 600000});
         }},
        {QStringLiteral("about"), [](const PlatformStyle&) { return new AboutDialog(nullptr); }},
        {QStringLiteral("offline mining"),
         [](const PlatformStyle& style) {
             auto* dialog = new OfflineMiningDialog(nullptr, &style);
             dialog->findChild<QLineEdit*>(QStringLiteral("originAddrEdit"))->setText(QLatin1String(kAddress));
             dialog->findChild<QLineEdit*>(QStringLiteral("bindAddrEdit"))->setText(QStringLiteral("1Me7fp6AR6x"));
             dialog->findChild<QLineEdit*>(QStringLiteral("AmountEdit"))->setText(QStringLiteral("1.5"));
             QMetaObject::invokeMethod(dialog, "CreateTxhex");
             return dialog;
         }},
        {QStringLiteral("console"), [](const PlatformStyle&) { return new CliConsole(nullptr); }},
        {QStringLiteral("main home"), [](const PlatformStyle&) { return mainWindow("overviewAction"); }},
        {QStringLiteral("main address"), [](const PlatformStyle&) { return mainWindow("addressBookAction"); }},
    };
}

} // namespace

// The windows' texts in the language of the system locale (the test runs under "en_US" and
// "zh_CN"), in both themes, at 96 DPI and at the 120 and 144 DPI of denser screens.
class TestFormTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void labelsFitTheirWindows_data();
    void labelsFitTheirWindows();
    void wordsHandedToTheOpenWizardFit_data();
    void wordsHandedToTheOpenWizardFit();
    void clearButtonStaysWhenTheErrorShows_data();
    void clearButtonStaysWhenTheErrorShows();

private:
    QTranslator m_translator;
    QTcpServer m_nowhere;
};

void TestFormTexts::initTestCase()
{
    const auto loads = TranslationLoads(QLocale::system().name(), QString());
    QVERIFY(m_translator.load(loads.last().fileName, loads.last().directory));
    QApplication::installTranslator(&m_translator);
    // Windows that talk to the node send to a port where nothing answers.
    QVERIFY(m_nowhere.listen(QHostAddress::LocalHost, 0));
}

void TestFormTexts::cleanup()
{
    delete g_lpSeedUi;
}

void TestFormTexts::cleanupTestCase()
{
    // Ends the requests still under way before the application goes, as the main window does.
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;
}

void TestFormTexts::labelsFitTheirWindows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("window");
    const QStringList names = windows().keys();
    for (const char* theme : {"yellow", "blue"})
        for (const QString& name : names)
            QTest::addRow("%s %s", theme, qPrintable(name)) << theme << name;
}

// Each label, button and tab shows its whole text at the size the window opens with, also at the
// font DPI of a denser screen: a long text wraps within its label, and the window gives every
// label the room its text needs.
void TestFormTexts::labelsFitTheirWindows()
{
    QFETCH(QString, theme);
    QFETCH(QString, window);
    QVERIFY(setUpWindows(theme, m_nowhere.serverPort()));
    const QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    const QScopedPointer<QWidget> widget(windows().value(window)(*style));
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.data()));
    const QStringList cut = cutLabels(widget.data());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestFormTexts::wordsHandedToTheOpenWizardFit_data()
{
    QTest::addColumn<QString>("theme");
    for (const char* theme : {"yellow", "blue"})
        QTest::newRow(theme) << theme;
}

// The words come while the wizard is open, as the node's reply and the Next button bring them:
// the window makes room for them then, on each page and with the mnemonic error shown.
void TestFormTexts::wordsHandedToTheOpenWizardFit()
{
    QFETCH(QString, theme);
    QVERIFY(setUpWindows(theme, m_nowhere.serverPort()));

    delete g_lpSeedUi;
    const QScopedPointer<SeedUi> wizard(new SeedUi(nullptr));
    wizard->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    auto* create = wizard->findChild<CreateSeedUi*>();
    create->requestFinished(QVariantMap{{QStringLiteral("seed"), sampleMnemonic()}}, QString());
    settleLayouts();
    QStringList cut = cutLabels(wizard.data());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    create->findChild<QPushButton*>(QStringLiteral("SeedNextBtn"))->click();
    settleLayouts();
    cut = cutLabels(wizard.data());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    InputSeedUi* confirm = wizard->findChild<SwitchCreateSeedUi*>()->confirmPage();
    confirm->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    settleLayouts();
    cut = cutLabels(wizard.data());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestFormTexts::clearButtonStaysWhenTheErrorShows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("nodeError"); // the node's refusal rather than the wallet's own check
    for (const char* theme : {"yellow", "blue"}) {
        QTest::addRow("%s wrong mnemonic", theme) << theme << false;
        QTest::addRow("%s node error", theme) << theme << true;
    }
}

// The mnemonic error has room of its own: showing it moves neither the clear button nor the text
// box the user is working in.
void TestFormTexts::clearButtonStaysWhenTheErrorShows()
{
    QFETCH(QString, theme);
    QFETCH(bool, nodeError);
    QVERIFY(setUpWindows(theme, m_nowhere.serverPort()));

    const QScopedPointer<SeedUi> wizard(seedWizard(0, true));
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    InputSeedUi* page = wizard->findChild<SwitchCreateSeedUi*>()->confirmPage();
    auto* clear = page->findChild<QPushButton*>(QStringLiteral("SeedClearBtn"));
    auto* text = page->findChild<QTextEdit*>(QStringLiteral("SeedTextEdit"));
    auto* error = page->findChild<QLabel*>(QStringLiteral("SeedErrorLabel"));
    auto where = [&](QWidget* widget) { return QRect(widget->mapTo(wizard.data(), QPoint()), widget->size()); };
    const QRect clearBefore = where(clear);
    const QRect textBefore = where(text);
    QVERIFY(clear->isVisible());
    QVERIFY(!error->isVisible());

    if (nodeError) {
        error->setText(longestErrorText());
        error->show();
    } else {
        // Nothing clicked yet: the mnemonic is wrong.
        page->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"))->click();
    }
    settleLayouts(); // the layout takes the label in
    QVERIFY(error->isVisible());
    QVERIFY(!error->geometry().isEmpty());
    QCOMPARE(where(clear), clearBefore);
    QCOMPARE(where(text), textBefore);
    QVERIFY(!where(error).intersects(where(text)));
    QVERIFY(!where(error).intersects(where(clear)));
}

WALLET_TEST_MAIN(TestFormTexts)
#include "tst_formtexts.moc"
