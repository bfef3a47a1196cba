/*
 * Starts the whole wallet through WalletStartup against a development node, then checks that modal
 * windows opened from it show Qt's translated texts for the system locale. inspectModal drives
 * each check. A 20 ms poll finds the modal window that start() opens, hands it to a callback that
 * copies its button or label texts, and closes it so start() can return. The test then compares
 * the copied texts with the zh_CN or en_US wording.
 */
#include "devnodefixture.h"
#include "testmain.h"

#include "addressbook/addresslistui.h"
#include "app/walletstartup.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs start() and hands the modal window it opens to inspect, then closes that window.
bool inspectModal(const std::function<void()>& start, const std::function<void(QWidget*)>& inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    // The poll fires from the event loop the modal window runs inside start(), so inspection
    // happens while start() is still blocked.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            seen = true;
            inspect(modal);
            modal->close();
        }
    });
    poll.start();
    // Closes any modal window still open after the fixture's progress timeout, so start() returns
    // even if the poll never handled it; seen then stays false.
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    start();
    return seen;
}

QStringList buttonTexts(QWidget* window)
{
    QStringList texts;
    // findChildren searches all descendants, so buttons inside nested widgets such as button boxes
    // are collected too.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

// Run under zh_CN and en_US: the whole wallet, built as main() builds it, shows Qt's own texts
// (standard buttons, the file dialog) in the language of its own.
class TestQtTextsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void standardButtons();
    void fileDialog();

private:
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    bool m_bChinese = false;
};

void TestQtTextsE2E::initTestCase()
{
    // Any locale other than zh_CN is checked against the English texts.
    m_bChinese = QLocale::system().name() == QLatin1String("zh_CN");
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("qx"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true}, {"Passphrase", "password1"}, {"SyncSeconds", 0}}),
             qPrintable(m_fx->errorString()));
    // Real boxes: this test reads their buttons.
    WalletMessageBox::setHandler({});
    // Built from the running QApplication as main() builds it. The test waits up to the progress
    // timeout for the main window to show.
    m_startup = std::make_unique<WalletStartup>(*static_cast<QApplication*>(QCoreApplication::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
}

void TestQtTextsE2E::cleanupTestCase()
{
    m_startup.reset(); // ends the node the wallet started
    m_fx.reset();
    g_strVersion.clear();
}

void TestQtTextsE2E::standardButtons()
{
    QStringList texts;
    const bool seen = inspectModal(
        [this] {
            WalletMessageBox::warning(m_startup->mainUI(), QStringLiteral("t"), QStringLiteral("text"),
                                      QMessageBox::Ok | QMessageBox::Cancel);
        },
        [&texts](QWidget* modal) { texts = buttonTexts(modal); });
    QVERIFY(seen);
    // Both buttons of Ok | Cancel must appear with the locale's wording. Extra buttons are
    // allowed, and a failure lists every text found.
    const QStringList expected = m_bChinese ? QStringList{"确定", "取消"} : QStringList{"OK", "Cancel"};
    for (const QString& text : expected)
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1String(" | "))));
}

// The address page's CSV export, as the user opens it.
void TestQtTextsE2E::fileDialog()
{
    // The export button is found by its object name, outputButton, on the address page inside the
    // main window.
    auto* page = m_startup->mainUI()->findChild<AddressListUI*>();
    QVERIFY(page);
    auto* output = page->findChild<QPushButton*>(QStringLiteral("outputButton"));
    QVERIFY(output);
    QStringList buttons;
    QStringList labels;
    bool isFileDialog = false;
    const bool seen = inspectModal([output] { output->click(); },
                                   [&](QWidget* modal) {
                                       // Checking the type shows the export opens Qt's own file
                                       // dialog widget, whose buttons and labels carry Qt's
                                       // translations.
                                       isFileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
                                       buttons = buttonTexts(modal);
                                       labels = labelTexts(modal);
                                   });
    QVERIFY(seen);
    QVERIFY(isFileDialog);
    // Texts keep their & mnemonic markers, as QAbstractButton::text and QLabel::text return them.
    QVERIFY2(buttons.contains(m_bChinese ? QStringLiteral("保存(&S)") : QStringLiteral("&Save")),
             qPrintable(buttons.join(QLatin1String(" | "))));
    QVERIFY2(labels.contains(m_bChinese ? QStringLiteral("文件名称(&N)：") : QStringLiteral("File &name:")),
             qPrintable(labels.join(QLatin1String(" | "))));
}

WALLET_TEST_MAIN(TestQtTextsE2E)
#include "tst_qttexts_e2e.moc"
