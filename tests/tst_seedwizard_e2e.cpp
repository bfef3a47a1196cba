#include "devnodefixture.h"
#include "requestlog.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "connector/pendingrequest.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "node/manageui.h"
#include "seed/inputseedui.h"
#include "seed/seedui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

namespace {

const QString kPass = QStringLiteral("e2e pass phrase");
constexpr int kSaveSeedId = 21;
constexpr int kUnLockId = 1;
constexpr int kLockId = 0;

template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// The whole wallet started as main() starts it on a fresh data directory, its first start
// importing a wallet while the node answers one request of the set-up late.
class TestSeedWizardE2E : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lateSaveSeedReplyFinishesTheWizard();
    void lateUnlockKeepsAWindowOnScreen();

private:
    // Starts the wallet, waits for the wizard and fills in its import page; returns the mnemonic.
    QString startAndFillImport();
    // The node holds the import's five accounts and ends locked, and the wallet shows it locked.
    void verifyImported();
    void quit();

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<WalletStartup> m_startup;
    InputSeedUi* m_import = nullptr;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestSeedWizardE2E::init()
{
    m_boxes.clear();
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
    m_log = std::make_unique<LogCapture>(LogCapture::WithDebug);
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("sw"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVERIFY2(m_fx->writeNodeSettings({{QStringLiteral("SyncSeconds"), 0}}), qPrintable(m_fx->errorString()));
}

void TestSeedWizardE2E::cleanup()
{
    BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
    quit();
    // A fresh process would have no wizard.
    delete g_lpSeedUi;
    m_import = nullptr;
    m_fx.reset();
    m_log.reset();
    WalletMessageBox::setHandler({});
}

QString TestSeedWizardE2E::startAndFillImport()
{
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(app);
    if (!DevNodeFixture::waitUntil([] { return g_lpSeedUi && g_lpSeedUi->isVisible(); },
                                   DevNodeFixture::ProgressTimeoutMs))
        return QString();
    g_lpSeedUi->tabWidget()->setCurrentIndex(1);
    m_import = qobject_cast<InputSeedUi*>(g_lpSeedUi->tabWidget()->widget(1));
    const QString mnemonic = m_fx->call(QStringLiteral("Korvane.GenSeed"), QJsonObject{{QStringLiteral("lang"), 0}})
                                 .result.toObject()
                                 .value(QStringLiteral("seed"))
                                 .toString();
    m_import->setLockDelay(300);
    child<QTextEdit>(m_import, "SeedTextEdit")->setPlainText(mnemonic);
    QTest::keyClicks(child<QLineEdit>(m_import, "SeedPsdEdit"), kPass);
    QTest::keyClicks(child<QLineEdit>(m_import, "SeedSurePsdEdit"), kPass);
    return mnemonic;
}

void TestSeedWizardE2E::verifyImported()
{
    MainUI* main = m_startup->mainUI();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!g_lpSeedUi->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!ReplyLines(*m_log, kLockId).isEmpty(), DevNodeFixture::ProgressTimeoutMs);
    const QJsonObject status = m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
    QCOMPARE(StatusBarRules::readWalletStatus(status.toVariantMap()).lockState, int(Locked));
    QTRY_COMPARE_WITH_TIMEOUT(g_nStatus, int(Locked), DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(m_fx->call(QStringLiteral("Korvane.GetAccounts"))
                 .result.toObject()
                 .value(QStringLiteral("wallets"))
                 .toArray()
                 .size(),
             5);
    QCOMPARE(PostedLines(*m_log, QStringLiteral("Korvane.SaveSeed")).size(), 1);
    QCOMPARE(PostedLines(*m_log, QStringLiteral("Korvane.UnLock")).size(), 1);
    QCOMPARE(PostedLines(*m_log, QStringLiteral("Korvane.NewAccount")).size(), 5);
    QCOMPARE(PostedLines(*m_log, QStringLiteral("Korvane.Lock")).size(), 1);
    QVERIFY(m_boxes.isEmpty());
}

void TestSeedWizardE2E::quit()
{
    if (!m_startup)
        return;
    m_startup->manageUI()->CloseKorvane();
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), DevNodeFixture::ProgressTimeoutMs);
    m_startup.reset();
}

// The node stores the mnemonic at once but answers only after the wallet gave up waiting: the
// wizard learns from the node that the mnemonic is stored and finishes; the late answer changes
// nothing.
void TestSeedWizardE2E::lateSaveSeedReplyFinishesTheWizard()
{
    const QString mnemonic = startAndFillImport();
    QVERIFY(!mnemonic.isEmpty());
    BaseJsonConnector::setRequestTimeLimit(500);
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("delayMs"), 10000},
                                   {QStringLiteral("method"), QStringLiteral("Korvane.SaveSeed")}})
                .ok());
    QTest::mouseClick(child<QPushButton>(m_import, "SeedCreateWalletBtn"), Qt::LeftButton);
    verifyImported();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!ReplyLines(*m_log, kSaveSeedId).isEmpty(), DevNodeFixture::ProgressTimeoutMs);
    // It went on before the answer came.
    QVERIFY(PostedLines(*m_log, QStringLiteral("Korvane.UnLock")).at(0) < ReplyLines(*m_log, kSaveSeedId).at(0));
    QCoreApplication::processEvents();
    QCOMPARE(PostedLines(*m_log, QStringLiteral("Korvane.UnLock")).size(), 1);
    QVERIFY(m_boxes.isEmpty());
}

// The first unlock's answer comes late: a window stays on the screen and says what it waits for,
// and once the answer is in the import's accounts are made and the wallet is locked again.
void TestSeedWizardE2E::lateUnlockKeepsAWindowOnScreen()
{
    const QString mnemonic = startAndFillImport();
    QVERIFY(!mnemonic.isEmpty());
    BaseJsonConnector::setRequestTimeLimit(500);
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("delayMs"), 5000},
                                   {QStringLiteral("method"), QStringLiteral("Korvane.UnLock")}})
                .ok());
    MainUI* main = m_startup->mainUI();
    auto* note = child<QLabel>(m_import, "SeedErrorLabel");
    QTest::mouseClick(child<QPushButton>(m_import, "SeedCreateWalletBtn"), Qt::LeftButton);
    bool gap = false;
    bool toldOverdue = false;
    QVERIFY(DevNodeFixture::waitUntil(
        [&] {
            gap = gap || !(g_lpSeedUi->isVisible() || main->isVisible());
            toldOverdue = toldOverdue || (g_lpSeedUi->isVisible() && note->isVisible() &&
                                          note->text() == PendingRequest::overdueText());
            return !ReplyLines(*m_log, kUnLockId).isEmpty() || gap;
        },
        DevNodeFixture::ProgressTimeoutMs));
    QVERIFY2(!gap, "no window was on the screen while the unlock was out");
    QVERIFY(toldOverdue);
    verifyImported();
}

WALLET_TEST_MAIN(TestSeedWizardE2E)
#include "tst_seedwizard_e2e.moc"
