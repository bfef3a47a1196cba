#include "testmain.h"
#include "themefixture.h"

#include "addressbook/addresslistui.h"
#include "connector/methodmap.h"
#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/offlineminingdialog.h"
#include "mainwindow/walletsendui.h"
#include "seed/createseedui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"
#include "seed/veifyseeddialog.h"
#include "widgets/coinamountfield.h"
#include "widgets/elidedlabel.h"
#include "widgets/platformstyle.h"

#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QToolTip>
#include <QTranslator>

#include <functional>

namespace {

const QString kOrigin = QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT");
const QString kBind = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QColor kErrorColour(0xec, 0x51, 0x51);

QString sampleMnemonic()
{
    if (IsChineseLocale())
        return QStringLiteral("山 水 风 云 雨 花 树 石 河 海 星 月 日 光 林");
    return QStringLiteral("amber canyon dolphin ember falcon garnet harbor island jungle kettle lantern meadow "
                          "nectar orchid pebble");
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

// Where every widget on show in window lies, in the window's coordinates, and what each label says.
struct Places
{
    QHash<QWidget*, QRect> rects;
    QHash<QLabel*, QString> texts;
};

Places placesIn(QWidget* window)
{
    settleLayouts(); // the layouts take in what changed
    Places places;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        places.rects.insert(widget, QRect(widget->mapTo(window, QPoint()), widget->size()));
        if (auto* label = qobject_cast<QLabel*>(widget))
            places.texts.insert(label, label->text());
    }
    return places;
}

// The widgets of before that are still on show in window, but elsewhere or of another size. A
// label whose text changed may take another size, as long as it moves nothing else.
QStringList movedSince(QWidget* window, const Places& before)
{
    QStringList moved;
    const Places now = placesIn(window);
    for (auto it = before.rects.cbegin(); it != before.rects.cend(); ++it) {
        const auto found = now.rects.constFind(it.key());
        if (found == now.rects.cend() || *found == it.value())
            continue;
        auto* label = qobject_cast<QLabel*>(it.key());
        if (label && now.texts.value(label) != before.texts.value(label))
            continue;
        const QRect& a = it.value();
        const QRect& b = *found;
        moved << QStringLiteral("%1 %2 (%3,%4 %5x%6 -> %7,%8 %9x%10)")
                     .arg(QLatin1String(it.key()->metaObject()->className()), it.key()->objectName())
                     .arg(a.x())
                     .arg(a.y())
                     .arg(a.width())
                     .arg(a.height())
                     .arg(b.x())
                     .arg(b.y())
                     .arg(b.width())
                     .arg(b.height());
    }
    if (!moved.isEmpty())
        moved.prepend(QStringLiteral("%1x%2:").arg(window->width()).arg(window->height()));
    return moved;
}

// The offline-mining dialog with its requests held, for the test to answer as the node would.
class HeldOfflineMining : public OfflineMiningDialog
{
public:
    explicit HeldOfflineMining(const PlatformStyle* style) : OfflineMiningDialog(nullptr, style) {}

    void PostJsonData(const QByteArray& data) override
    {
        m_held.append(
            {QJsonDocument::fromJson(data).object().value(QStringLiteral("id")).toInt(), GetRequestContext()});
    }
    // Answers the latest request of kind id; false when there is none.
    bool reply(int id, const QVariant& result, const QString& error = QString())
    {
        for (int i = m_held.size() - 1; i >= 0; --i)
            if (m_held[i].first == id) {
                deliverReplyForTest(id, result, error, m_held[i].second);
                return true;
            }
        return false;
    }

private:
    QList<QPair<int, QVariant>> m_held;
};

// One thing the user does or the node answers, and whether it brings something new on show.
struct Step
{
    const char* what;
    std::function<void()> act;
    bool shows;
};

} // namespace

// Showing a result, an error or a new figure moves nothing already on show, in the language of
// the system locale (the test runs under "en_US" and "zh_CN") and in both themes.
class TestSteadyLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void mainWindowWidthIgnoresTheBalance_data();
    void mainWindowWidthIgnoresTheBalance();
    void offlineMiningResultsMoveNothing_data();
    void offlineMiningResultsMoveNothing();
    void passphraseErrorsMoveNothing_data();
    void passphraseErrorsMoveNothing();
    void seedCheckOutcome_data();
    void seedCheckOutcome();
    void payToPlaceholderIsShortenedWithEllipsis_data();
    void payToPlaceholderIsShortenedWithEllipsis();

private:
    void themeRows();

    QTranslator m_translator;
    QTcpServer m_silent;
};

void TestSteadyLayout::initTestCase()
{
    const auto loads = TranslationLoads(QLocale::system().name(), QString());
    QVERIFY(m_translator.load(loads.last().fileName, loads.last().directory));
    QApplication::installTranslator(&m_translator);
    // Requests go to a port that takes them and never answers; the test answers in their place.
    QVERIFY(m_silent.listen(QHostAddress::LocalHost, 0));
}

void TestSteadyLayout::init()
{
    QFETCH(QString, theme);
    QVERIFY(setUpWindows(theme, m_silent.serverPort()));
}

void TestSteadyLayout::cleanup()
{
    delete g_lpSeedUi;
}

void TestSteadyLayout::cleanupTestCase()
{
    delete g_lpaccessManager;
    g_lpaccessManager = nullptr;
}

void TestSteadyLayout::themeRows()
{
    QTest::addColumn<QString>("theme");
    for (const char* theme : {"yellow", "blue"})
        QTest::newRow(theme) << theme;
}

void TestSteadyLayout::mainWindowWidthIgnoresTheBalance_data()
{
    themeRows();
}

// The balances reach the send page as the node's replies bring them: the own list's account
// list and the ticket-balance reply. Neither the window nor its narrowest width follow them, and
// a figure the page has no room for is shortened, its whole text the tooltip.
void TestSteadyLayout::mainWindowWidthIgnoresTheBalance()
{
    g_strVersion = QStringLiteral("korvane:1.0.0 app:1.0.0 localDb:1.0.0");
    MainUI window;
    window.setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    AddressListUI* own = window.addressUI()->myAddressList();
    own->StopAddressListThread();
    WalletSendUI* send = window.homepageUI()->walletSendUI();
    auto* availableText = send->findChild<ElidedLabel*>(QStringLiteral("labelAvailable"));
    QVERIFY(availableText);

    const int width = window.width();
    const int narrowest = window.minimumWidth();
    const Places before = placesIn(&window);
    // Up to 99999999.9999 coins, the caption and the figure show whole at the window's first size.
    for (const qint64 units : {99999900000LL, 9999999000000LL, 999999999000000LL, 9999999999990000LL}) {
        const QVariantList wallets{
            QVariantMap{{QStringLiteral("label"), QStringLiteral("savings")},
                        {QStringLiteral("acc"), QVariantMap{{QStringLiteral("addr"), kOrigin},
                                                            {QStringLiteral("balance"), double(units)},
                                                            {QStringLiteral("frozen"), 0.0}}}}};
        own->deliverReplyForTest(ID_GetAccounts, QVariantMap{{QStringLiteral("wallets"), wallets}}, QString());
        send->deliverReplyForTest(
            ID_GetTicketBalance,
            QVariantList{QVariantMap{{QStringLiteral("balance"), double(units)}, {QStringLiteral("frozen"), 0.0}}},
            QString());
        const QString figure = QString::number(GetbalanceD(double(units - 1000000)), 'f', 4);
        QVERIFY2(availableText->text().contains(figure), qPrintable(availableText->text()));
        settleLayouts();
        QVERIFY2(!availableText->isElided(), qPrintable(availableText->shownText()));
        QCOMPARE(window.width(), width);
        QCOMPARE(window.minimumWidth(), narrowest);
        const QStringList moved = movedSince(&window, before);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
    }

    // With less room than the text needs its caption gives way first, then the figure's end; the
    // tooltip holds all of it.
    ElidedLabel* available = availableText;
    const QString whole = available->text();
    const QString figure = whole.mid(whole.indexOf(QLatin1Char(':')) + 1).trimmed();
    const QFontMetrics fm = available->fontMetrics();
    available->setFixedWidth(fm.horizontalAdvance(QStringLiteral("ab… ") + figure) + 2);
    QVERIFY2(available->shownText().endsWith(QChar(0x2026) + QStringLiteral(" ") + figure),
             qPrintable(available->shownText()));
    QVERIFY(fm.horizontalAdvance(available->shownText()) <= available->contentsRect().width());
    available->setFixedWidth(fm.horizontalAdvance(figure) + 2);
    QCOMPARE(available->shownText().front(), QChar(0x2026));
    QVERIFY2(available->shownText().endsWith(QChar(0x2026)), qPrintable(available->shownText()));
    available->setFixedWidth(fm.horizontalAdvance(figure) / 2);
    const QString shortest = available->shownText();
    QVERIFY2(shortest.startsWith(QChar(0x2026) + QStringLiteral(" ") + figure.left(2)) &&
                 shortest.endsWith(QChar(0x2026)),
             qPrintable(shortest));
    QVERIFY(available->isElided());
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), available->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(available, &tip);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(whole), qPrintable(QToolTip::text()));
    QToolTip::hideText();
}

void TestSteadyLayout::offlineMiningResultsMoveNothing_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("fontScale"); // percent: as on a screen of 96 or of 144 DPI
    for (const char* theme : {"yellow", "blue"})
        for (const char* run : {"refusal then result", "node error then result", "failed signature"})
            for (int scale : {100, 150})
                QTest::addRow("%s %s %d%%", theme, run, scale) << theme << run << scale;
}

// The dialog opens with room for its results and an error line: what they bring is added below
// the form, which stays where the form puts it, and the buttons stay put.
void TestSteadyLayout::offlineMiningResultsMoveNothing()
{
    QFETCH(QString, run);
    QFETCH(int, fontScale);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * fontScale / 100);
    QApplication::setFont(font); // the next test's start sets the wallet's own again
    const QScopedPointer<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    HeldOfflineMining dialog(style.data());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("AmountEdit"));
    auto* bind = dialog.findChild<QLineEdit*>(QStringLiteral("bindAddrEdit"));
    dialog.findChild<QLineEdit*>(QStringLiteral("originAddrEdit"))->setText(kOrigin);
    bind->setText(kBind);
    amount->setText(QStringLiteral("1.5"));
    QPushButton* generate = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QPushButton* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);

    const auto click = [generate] { generate->click(); };
    const auto unsigned_ = [&dialog] {
        dialog.reply(ID_CreateBindMiner, QVariantMap{{QStringLiteral("txHex"), QStringLiteral("b1")}});
        dialog.reply(ID_CreateRawTransaction, QStringLiteral("t1"));
    };
    const auto signBind = [&dialog] { dialog.reply(ID_SignBindMinerTx, QStringLiteral("b1signed")); };
    const auto signTrans = [&dialog] { dialog.reply(ID_SignTransferTx, QStringLiteral("t1signed")); };
    QList<Step> steps;
    if (run == QLatin1String("refusal then result")) {
        steps = {
            {"empty amount refused", [amount, click] { amount->clear(), click(); }, true},
            {"generate", [amount, click] { amount->setText(QStringLiteral("1.5")), click(); }, false},
            {"unsigned transactions", unsigned_, false},
            {"bind signature", signBind, true},
            {"transfer signature", signTrans, true},
            {"invalid bind address refused", [bind, click] { bind->setText(kBind.left(27)), click(); }, true}};
    } else if (run == QLatin1String("node error then result")) {
        steps = {
            {"generate", click, false},
            {"node refuses", [&dialog] { dialog.reply(ID_CreateBindMiner, QVariant(), longestErrorText()); }, true},
            {"generate again", click, false},
            {"unsigned transactions", unsigned_, false},
            {"transfer signature", signTrans, true},
            {"bind signature", signBind, true}};
    } else {
        steps = {{"generate", click, false},
                 {"unsigned transactions", unsigned_, false},
                 {"bind signature", signBind, true},
                 {"transfer signature refused",
                  [&dialog] { dialog.reply(ID_SignTransferTx, QVariant(), longestErrorText()); }, true}};
    }

    const QSize size = dialog.size();
    for (const Step& step : qAsConst(steps)) {
        const Places before = placesIn(&dialog);
        step.act();
        if (!step.shows)
            continue;
        const QStringList moved = movedSince(&dialog, before);
        QVERIFY2(moved.isEmpty(),
                 qPrintable(QLatin1String(step.what) + QStringLiteral(": ") + moved.join(QStringLiteral("; "))));
        QCOMPARE(dialog.size(), size);
    }
    if (run != QLatin1String("failed signature"))
        QVERIFY(save->isVisible());
    QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("ResultVerticalWidget"))->isVisible());
    QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("ErrorVerticalWidget"))->isVisible() ==
            (run != QLatin1String("node error then result")));
}

void TestSteadyLayout::passphraseErrorsMoveNothing_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("mode");
    for (const char* theme : {"yellow", "blue"}) {
        QTest::addRow("%s confirm", theme) << theme << int(InputSeedUi::ConfirmSeedMode);
        QTest::addRow("%s import", theme) << theme << int(InputSeedUi::ImportSeedMode);
    }
}

// Both passphrase errors have their room from the start, also where a translation wraps them to
// two lines: the fields and buttons stay where they are when either shows or goes.
void TestSteadyLayout::passphraseErrorsMoveNothing()
{
    QFETCH(int, mode);
    auto* wizard = new SeedUi(nullptr);
    wizard->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    wizard->tabWidget()->setCurrentIndex(mode == InputSeedUi::ConfirmSeedMode ? 0 : 1);
    wizard->findChild<CreateSeedUi*>()->requestFinished(QVariantMap{{QStringLiteral("seed"), sampleMnemonic()}},
                                                        QString());
    InputSeedUi* page;
    if (mode == InputSeedUi::ConfirmSeedMode) {
        const QByteArray seed = sampleMnemonic().toUtf8();
        auto* stack = wizard->findChild<SwitchCreateSeedUi*>();
        stack->on_NextBtn(seed.constData());
        page = stack->confirmPage();
    } else {
        page = qobject_cast<InputSeedUi*>(wizard->tabWidget()->widget(1));
    }
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    if (mode == InputSeedUi::ConfirmSeedMode) {
        // The words clicked in the order of the mnemonic, so the passphrases are checked.
        for (const QString& word : sampleMnemonic().split(QLatin1Char(' ')))
            for (QPushButton* button : page->wordButtons())
                if (button->text() == word && !InputSeedUi::isWordSelected(button))
                    button->click();
    } else {
        page->findChild<QTextEdit*>(QStringLiteral("SeedTextEdit"))->setPlainText(sampleMnemonic());
    }
    auto* passphrase = page->findChild<QLineEdit*>(QStringLiteral("SeedPsdEdit"));
    auto* repeat = page->findChild<QLineEdit*>(QStringLiteral("SeedSurePsdEdit"));
    auto* create = page->findChild<QPushButton*>(QStringLiteral("SeedCreateWalletBtn"));
    auto* tooShort = page->findChild<QLabel*>(QStringLiteral("PsdErrorLabel"));
    auto* differ = page->findChild<QLabel*>(QStringLiteral("PsdSureErrorLabel"));

    const QList<Step> steps{
        {"too short", [&] { passphrase->setText(QStringLiteral("short")), create->click(); }, true},
        {"repeat differs",
         [&] {
             passphrase->setText(QStringLiteral("password1")), repeat->setText(QStringLiteral("password2")),
                 create->click();
         },
         true},
        {"too short again", [&] { passphrase->setText(QStringLiteral("pass")), create->click(); }, true},
    };
    for (const Step& step : steps) {
        const Places before = placesIn(wizard);
        step.act();
        const QStringList moved = movedSince(wizard, before);
        QVERIFY2(moved.isEmpty(),
                 qPrintable(QLatin1String(step.what) + QStringLiteral(": ") + moved.join(QStringLiteral("; "))));
    }
    QVERIFY(tooShort->isVisible());
    QVERIFY(!tooShort->geometry().isEmpty());
    QVERIFY(differ->isVisible());
}

void TestSteadyLayout::seedCheckOutcome_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("outcome");
    for (const char* theme : {"yellow", "blue"})
        for (const char* outcome : {"passed", "failed", "node error"})
            QTest::addRow("%s %s", theme, outcome) << theme << outcome;
}

// A passed check reads in the dialog's own text colour, a failed one and the node's refusals in
// the error colour; showing either moves nothing.
void TestSteadyLayout::seedCheckOutcome()
{
    QFETCH(QString, outcome);
    g_nStatus = Unlocked; // the check reads the mnemonic and nothing else
    veifySeedDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QTextEdit*>(QStringLiteral("seedTextEdit"))->setPlainText(sampleMnemonic());
    dialog.findChild<QLineEdit*>(QStringLiteral("psdEdit"))->setText(QStringLiteral("password1"));
    auto* shown = dialog.findChild<QLabel*>(QStringLiteral("errorLabel"));
    auto* caption = dialog.findChild<QLabel*>(QStringLiteral("label"));
    dialog.findChild<QPushButton*>(QStringLiteral("veifypushButton"))->click();

    const Places before = placesIn(&dialog);
    const QSize size = dialog.size();
    QString expected;
    if (outcome == QLatin1String("node error")) {
        expected = longestErrorText();
        dialog.deliverReplyForTest(ID_GetSeed, QVariant(), expected);
    } else {
        const bool passed = outcome == QLatin1String("passed");
        expected = QCoreApplication::translate("veifySeedDialog", passed ? "验证通过" : "验证失败");
        QStringList words = sampleMnemonic().split(QLatin1Char(' '));
        if (!passed)
            words.swapItemsAt(0, 1);
        const QString stored = words.join(QLatin1Char(' '));
        dialog.deliverReplyForTest(ID_GetSeed, QVariantMap{{QStringLiteral("seed"), stored}}, QString());
    }
    QCOMPARE(shown->text(), expected);
    const QStringList moved = movedSince(&dialog, before);
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
    QCOMPARE(dialog.size(), size);

    shown->ensurePolished();
    caption->ensurePolished();
    const QColor colour = shown->palette().color(shown->foregroundRole());
    if (outcome != QLatin1String("passed")) {
        QCOMPARE(colour.name(), kErrorColour.name());
        return;
    }
    QVERIFY2(colour != kErrorColour, qPrintable(colour.name()));
    QCOMPARE(colour, caption->palette().color(caption->foregroundRole()));

    // The next check that fails reads as an error again.
    dialog.findChild<QTextEdit*>(QStringLiteral("seedTextEdit"))->setPlainText(sampleMnemonic());
    dialog.findChild<QLineEdit*>(QStringLiteral("psdEdit"))->setText(QStringLiteral("password1"));
    dialog.findChild<QPushButton*>(QStringLiteral("veifypushButton"))->click();
    dialog.deliverReplyForTest(ID_GetSeed, QVariantMap{{QStringLiteral("seed"), QStringLiteral("other words")}},
                               QString());
    QCOMPARE(shown->text(), QCoreApplication::translate("veifySeedDialog", "验证失败"));
    shown->ensurePolished();
    QCOMPARE(shown->palette().color(shown->foregroundRole()).name(), kErrorColour.name());
}

void TestSteadyLayout::payToPlaceholderIsShortenedWithEllipsis_data()
{
    themeRows();
}

// The send page's Pay To hint is longer than the field: it ends in "…" where it is shortened, in
// a text Qt draws as it stands, and the whole hint is the field's tooltip.
void TestSteadyLayout::payToPlaceholderIsShortenedWithEllipsis()
{
    g_strVersion = QStringLiteral("korvane:1.0.0 app:1.0.0 localDb:1.0.0");
    MainUI window;
    window.setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addressUI()->myAddressList()->StopAddressListThread();
    auto* payTo = window.homepageUI()->walletSendUI()->findChild<QLineEdit*>(QStringLiteral("payTo"));
    settleLayouts();

    // The room QLineEdit gives its placeholder text.
    QStyleOptionFrame panel;
    panel.initFrom(payTo);
    panel.rect = payTo->rect();
    panel.lineWidth = payTo->hasFrame() ? payTo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, payTo) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    const int room = payTo->style()
                         ->subElementRect(QStyle::SE_LineEditContents, &panel, payTo)
                         .marginsRemoved(payTo->textMargins())
                         .width() -
                     4;

    const QString hint = payTo->toolTip();
    const QString shown = payTo->placeholderText();
    const QFontMetrics fm = payTo->fontMetrics();
    QVERIFY2(fm.horizontalAdvance(hint) > room, qPrintable(hint)); // else nothing to shorten
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(hint.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY2(shown.size() > 10, qPrintable(shown));
    QVERIFY2(fm.horizontalAdvance(shown) <= room,
             qPrintable(QStringLiteral("%1 > %2").arg(fm.horizontalAdvance(shown)).arg(room)));

    // A narrower field shortens it further; a wide one shows all of it.
    const QString before = shown;
    payTo->setFixedWidth(payTo->width() - 80);
    QVERIFY(payTo->placeholderText().size() < before.size());
    QVERIFY(payTo->placeholderText().endsWith(QChar(0x2026)));
    payTo->setFixedWidth(fm.horizontalAdvance(hint) + payTo->width());
    QCOMPARE(payTo->placeholderText(), hint);
}

WALLET_TEST_MAIN(TestSteadyLayout)
#include "tst_steadylayout.moc"
