#include "devnodefixture.h"
#include "seedtesthelpers.h"
#include "testmain.h"

#include "node/closeingdialog.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "seed/askpassphrasedialog.h"
#include "seed/seedui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

const QString kPassphrase = QStringLiteral("password1");

// The watchdog's own pace once the wallet status is known; shorter waits before that, so a
// start that misses the node's first moments does not cost a whole 16 s pass.
ManageUITiming e2eTiming()
{
    ManageUITiming timing;
    timing.watchdog.afterStatusMs = 1000;
    timing.watchdog.afterSymbolMs = 200;
    timing.watchdog.afterFeeMs = 1000;
    return timing;
}

// The restart's status request keeps the program's own bound, but for the test of its timeout.
CloseingTiming restartTiming()
{
    CloseingTiming timing;
    timing.stop.retryMs = 1000;
    return timing;
}

} // namespace

// The node manager in this process, against a development node it starts itself from the
// fixture's program directory, as the wallet does.
class TestLifecycleE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstStartWithoutSeedOpensWizard();
    void startWithSeedOpensMainWindowAndWarnsAboutAirdrops();
    void killedNodeIsStartedAgain();
    void nodeFoundRunningIsUsedUntilItGoes();
    void quittingClosesNodeAndExitsZero();
    void clockRepairRestartUnlocksAgain();
    void restartUnlocksWithWhatTheDialogGotAccepted_data();
    void restartUnlocksWithWhatTheDialogGotAccepted();
    void restartWhileLockedStaysLocked();
    void restartWhenStatusFailsStaysLocked();

private:
    void setUpFixture(const QVariantMap& node);
    void startWallet();
    void waitForMainWindow();
    QStringList nodeArguments() const;
    QJsonObject walletStatus() const;
    void restart(bool repair, const CloseingTiming& timing = restartTiming());

    std::unique_ptr<DevNodeFixture> m_fx;
    MainUI* m_mainUI = nullptr;
    ManageUI* m_manageUI = nullptr;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestLifecycleE2E::initTestCase()
{
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
}

void TestLifecycleE2E::cleanup()
{
    delete m_manageUI; // ends a node that still runs
    m_manageUI = nullptr;
    delete m_mainUI;
    m_mainUI = nullptr;
    delete g_lpSeedUi;
    g_lpSeedUi = nullptr;
    m_fx.reset();
    g_strPsd.clear();
    m_boxes.clear();
}

// A node name of this test's own, so that tests running in parallel keep apart.
void TestLifecycleE2E::setUpFixture(const QVariantMap& node)
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("lc"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    QCOMPARE(CStyleConfig::GetInstance()->m_strKorvaneName, m_fx->nodeName());
    QVariantMap settings = node;
    settings.insert(QStringLiteral("SyncSeconds"), 0);
    QVERIFY2(m_fx->writeNodeSettings(settings), qPrintable(m_fx->errorString()));
}

// As main() starts the wallet. The network manager InitMainUI makes goes with the main window,
// so every start makes it anew.
void TestLifecycleE2E::startWallet()
{
    InitMainUI(*qApp);
    m_mainUI = new MainUI(nullptr);
    m_mainUI->hide();
    m_manageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData(), e2eTiming());
    m_manageUI->show();
}

void TestLifecycleE2E::waitForMainWindow()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!m_manageUI->isVisible());
    QVERIFY(!g_lpSeedUi);
}

QStringList TestLifecycleE2E::nodeArguments() const
{
    // The node the wallet started, as the system sees it.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(m_manageUI->korvaneProcess()->processId()));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray& arg : cmdline.read(1 << 16).split('\0'))
        args << QString::fromLocal8Bit(arg);
    if (args.size() < 2)
        return {};
    args.removeLast();  // after the final NUL
    args.removeFirst(); // the program
    return args;
}

QJsonObject TestLifecycleE2E::walletStatus() const
{
    return m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject();
}

// What the main window's clock-repair action does.
void TestLifecycleE2E::restart(bool repair, const CloseingTiming& timing)
{
    SetRepairTimeConfig(repair);
    CloseingDialog dialog(m_mainUI, CloseRestart, timing);
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, &dialog, [&dialog] { dialog.done(-1); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestLifecycleE2E::firstStartWithoutSeedOpensWizard()
{
    setUpFixture({});
    startWallet();
    QVERIFY(m_manageUI->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!m_manageUI->isVisible());
    QVERIFY(!m_mainUI->isVisible());
    QVERIFY(m_boxes.isEmpty());
    // No wallet database yet when the node was started.
    QCOMPARE(nodeArguments(),
             (QStringList{QStringLiteral("-datadir"), m_fx->dataDir(), QStringLiteral(" -waitpid=true")}));
}

void TestLifecycleE2E::startWithSeedOpensMainWindowAndWarnsAboutAirdrops()
{
    setUpFixture({{QStringLiteral("HasSeed"), true},
                  {QStringLiteral("Passphrase"), kPassphrase},
                  {QStringLiteral("Accounts"), 3},
                  {QStringLiteral("Balance"), 100000000000LL}});
    // Label two of the accounts as airdrop accounts, one of them with a capital A.
    QVERIFY2(m_fx->startNode(), qPrintable(m_fx->errorString()));
    const QJsonArray wallets =
        m_fx->call(QStringLiteral("Korvane.GetAccounts")).result.toObject().value(QStringLiteral("wallets")).toArray();
    QCOMPARE(wallets.size(), 3);
    const QStringList labels{QStringLiteral("airdropaddr1"), QStringLiteral("Airdropaddr2")};
    for (int i = 0; i < labels.size(); ++i) {
        const QString addr =
            wallets[i].toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
        QVERIFY(m_fx->call(QStringLiteral("Korvane.SetLabl"),
                           QJsonObject{{QStringLiteral("addr"), addr}, {QStringLiteral("label"), labels[i]}})
                    .ok());
    }
    QVERIFY(m_fx->stopNode());

    startWallet();
    waitForMainWindow();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
    QVERIFY2(m_boxes[0].text.startsWith(QStringLiteral("airdropaddr1 ")), qPrintable(m_boxes[0].text));
    QTRY_COMPARE_WITH_TIMEOUT(CStyleConfig::GetInstance()->m_strCoinSymbol, QStringLiteral("KVN"),
                              DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(CStyleConfig::GetInstance()->m_dProperFee, 0.001, DevNodeFixture::ProgressTimeoutMs);
    // The wallet exists now, so the node is not asked to wait.
    QCOMPARE(nodeArguments(), (QStringList{QStringLiteral("-datadir"), m_fx->dataDir()}));
}

void TestLifecycleE2E::killedNodeIsStartedAgain()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    startWallet();
    waitForMainWindow();
    const qint64 pid = m_fx->nodePid();
    QVERIFY(pid > 0);

    m_fx->killNode();
    // How fast is bench_watchdog's business; here only that the watchdog brings the node back.
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_fx->waitForNode(DevNodeFixture::ProgressTimeoutMs), qPrintable(m_fx->errorString()));
    QVERIFY(walletStatus().value(QStringLiteral("isHasSeed")).toBool());
}

// A node of the wallet's program path left running, by an earlier run for instance, is used as
// it is; once it has gone the wallet starts its own.
void TestLifecycleE2E::nodeFoundRunningIsUsedUntilItGoes()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    QVERIFY2(m_fx->startNode(), qPrintable(m_fx->errorString()));
    const qint64 found = m_fx->nodePid();
    startWallet();
    waitForMainWindow();
    QVERIFY(GetProcessidFromName());
    // Several watchdog passes: none of them starts a second node (which would have written to
    // the log the wallet keeps of its node's standard error).
    QTest::qWait(6000);
    QCOMPARE(m_manageUI->korvaneProcess()->state(), QProcess::NotRunning);
    QVERIFY(!QFileInfo::exists(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log")));
    QCOMPARE(m_fx->nodePid(), found);

    m_fx->killNode();
    QTRY_VERIFY_WITH_TIMEOUT(m_manageUI->korvaneProcess()->state() == QProcess::Running,
                             DevNodeFixture::ProgressTimeoutMs);
    // Not waitForNode(): that gives up as soon as the fixture's own node, killed above, is seen gone.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_fx->call(QStringLiteral("Korvane.Version"), QJsonValue(QJsonValue::Undefined), 1, 2000).ok(),
        DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(m_fx->nodePid(), m_manageUI->korvaneProcess()->processId());
    QVERIFY(walletStatus().value(QStringLiteral("isHasSeed")).toBool());
}

void TestLifecycleE2E::quittingClosesNodeAndExitsZero()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    // Processes that only look like the node hold up nothing.
    QVERIFY2(m_fx->startLookAlikeNodes(), qPrintable(m_fx->errorString()));
    startWallet();
    waitForMainWindow();
    QVERIFY(m_fx->isNodeRunning());

    // Wired as the program does it, then the user closes the main window.
    connect(qApp, &QGuiApplication::lastWindowClosed, m_manageUI, &ManageUI::CloseKorvane);
    connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit);
    QTimer::singleShot(0, m_mainUI, &QWidget::close);
    // The quit that follows the closing would overwrite the exit code: the guard says so itself.
    bool gaveUp = false;
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, qApp, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(99);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!gaveUp);

    QVERIFY(!m_fx->isNodeRunning());
    QVERIFY(!m_fx->call(QStringLiteral("Korvane.Version"), QJsonValue::Undefined, 1, 1000).transportOk);
    // Closed by its client, not killed.
    QProcess* node = m_manageUI->korvaneProcess();
    QVERIFY(node->waitForFinished(5000) || node->state() == QProcess::NotRunning);
    QCOMPARE(node->exitStatus(), QProcess::NormalExit);
    QCOMPARE(node->exitCode(), 0);
    // The node's own account of it, in the log the wallet keeps of its standard error.
    QFile log(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY2(logged.contains("korvane: listening") && logged.endsWith("korvane: stopped\n"), logged.constData());
}

void TestLifecycleE2E::clockRepairRestartUnlocksAgain()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    // The restart waits for the wallet's own node only, not for processes that look like it.
    QVERIFY2(m_fx->startLookAlikeNodes(), qPrintable(m_fx->errorString()));
    startWallet();
    waitForMainWindow();
    // The user unlocked the wallet through the passphrase dialog.
    QVERIFY(m_fx->call(QStringLiteral("Korvane.UnLock"), QJsonObject{{QStringLiteral("passwd"), kPassphrase},
                                                                     {QStringLiteral("walletorticket"), false},
                                                                     {QStringLiteral("timeout"), 0}})
                .result.toObject()
                .value(QStringLiteral("isOK"))
                .toBool());
    g_strPsd = kPassphrase;
    const qint64 pid = m_fx->nodePid();
    QVERIFY(!nodeArguments().contains(QStringLiteral("-fixtime")));

    restart(true);

    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(nodeArguments(), (QStringList{QStringLiteral("-fixtime"), QStringLiteral("-datadir"), m_fx->dataDir()}));
    QTRY_VERIFY_WITH_TIMEOUT(!walletStatus().value(QStringLiteral("isWalletLock")).toBool(true),
                             DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(m_boxes.isEmpty());
}

void TestLifecycleE2E::restartUnlocksWithWhatTheDialogGotAccepted_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("wrong, then right") << QStringLiteral("password9") << kPassphrase;
    QTest::newRow("right, then wrong") << kPassphrase << QStringLiteral("password9");
}

// The user presses Ok in the passphrase dialog again before the node has answered the first
// unlock; whichever passphrase the node took is the one the clock-repair restart unlocks with.
void TestLifecycleE2E::restartUnlocksWithWhatTheDialogGotAccepted()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    startWallet();
    waitForMainWindow();
    // The unlocks go through a proxy that holds their answers back; the pollers pass.
    NodeProxy proxy(*m_fx);
    QVERIFY(proxy.start());
    proxy.server().setHoldOnly([](const QByteArray& body) {
        return QJsonDocument::fromJson(body).object().value(QStringLiteral("method")) ==
               QLatin1String("Korvane.UnLock");
    });
    proxy.server().setHolding(true);
    const QString nodeUrl = CStyleConfig::GetInstance()->m_strNetworkUrl;
    CStyleConfig::GetInstance()->m_strNetworkUrl = proxy.url().toString();
    {
        AskPassphraseDialog dialog(AskPassphraseDialog::ModeUnlock, m_mainUI);
        dialog.show();
        dialog.findChild<QCheckBox*>(QStringLiteral("stakingCheckBox"))->setChecked(false);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("passEdit1"));
        QPushButton* ok =
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        QTest::keyClicks(edit, first);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(proxy.server().heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
        QTest::keyClicks(edit, second);
        QTest::mouseClick(ok, Qt::LeftButton);
        proxy.server().release({0});
        if (first != kPassphrase) {
            // Told, the user presses Ok once more, unless the second press went out already.
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled() || proxy.server().heldCount() == 1,
                                     DevNodeFixture::ProgressTimeoutMs);
            if (proxy.server().heldCount() == 0)
                QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(proxy.server().heldCount(), 1, DevNodeFixture::ProgressTimeoutMs);
            proxy.server().release({0});
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), DevNodeFixture::ProgressTimeoutMs);
        m_mainUI->setEncryptionStatus(dialog.m_nWalletStatus);
    }
    CStyleConfig::GetInstance()->m_strNetworkUrl = nodeUrl;
    QCOMPARE(g_strPsd, kPassphrase);
    QVERIFY(!walletStatus().value(QStringLiteral("isWalletLock")).toBool(true));
    QCOMPARE(m_boxes.size(), first != kPassphrase ? 1 : 0);
    const qint64 pid = m_fx->nodePid();

    restart(true);

    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!walletStatus().value(QStringLiteral("isWalletLock")).toBool(true),
                             DevNodeFixture::ProgressTimeoutMs);
    QCOMPARE(m_boxes.size(), first != kPassphrase ? 1 : 0);
}

void TestLifecycleE2E::restartWhileLockedStaysLocked()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    startWallet();
    waitForMainWindow();
    g_strPsd = kPassphrase; // would unlock, were it sent
    const qint64 pid = m_fx->nodePid();

    restart(true);

    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_fx->waitForNode(DevNodeFixture::ProgressTimeoutMs), qPrintable(m_fx->errorString()));
    QTest::qWait(2000);
    const QJsonObject status = walletStatus();
    QCOMPARE(status.value(QStringLiteral("isWalletLock")).toBool(), true);
    QCOMPARE(status.value(QStringLiteral("isTicketLock")).toBool(), true);
    QVERIFY(m_boxes.isEmpty());
}

void TestLifecycleE2E::restartWhenStatusFailsStaysLocked()
{
    setUpFixture({{QStringLiteral("HasSeed"), true}, {QStringLiteral("Passphrase"), kPassphrase}});
    startWallet();
    waitForMainWindow();
    g_strPsd = kPassphrase;
    const qint64 pid = m_fx->nodePid();
    // The restart's wallet-status request fails.
    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"),
                       QJsonObject{{QStringLiteral("http500"), 1},
                                   {QStringLiteral("method"), QStringLiteral("Korvane.GetWalletStatus")}})
                .ok());

    // A failed request brings no reply: the restart goes on when the status timeout passes,
    // short here as it is what is tested.
    CloseingTiming timing = restartTiming();
    timing.statusTimeoutMs = 3000;
    restart(false, timing);

    QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY2(m_fx->waitForNode(DevNodeFixture::ProgressTimeoutMs), qPrintable(m_fx->errorString()));
    QCOMPARE(nodeArguments(), (QStringList{QStringLiteral("-datadir"), m_fx->dataDir()}));
    QTest::qWait(2000);
    const QJsonObject status = walletStatus();
    QCOMPARE(status.value(QStringLiteral("isWalletLock")).toBool(), true);
    QCOMPARE(status.value(QStringLiteral("isTicketLock")).toBool(), true);
    QVERIFY(m_boxes.isEmpty());
}

WALLET_TEST_MAIN(TestLifecycleE2E)
#include "tst_lifecycle_e2e.moc"
