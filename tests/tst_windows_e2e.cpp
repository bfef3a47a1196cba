#include "devnodefixture.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"

#include <QAction>
#include <QDir>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

QAction* menuAction(QWidget* window, const char* menu, const char* action)
{
    if (auto* m = window->findChild<QMenu*>(QLatin1String(menu))) {
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String(action))
                return a;
    }
    return nullptr;
}

} // namespace

// The whole wallet as main() builds and runs it: which of its windows end it when they close, and
// how else the user quits. Each in a process of its own (ctest runs them so), as each quits.
class TestWindowsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondaryWindowsLeaveTheWalletRunning();
    void ctrlQInTheMainWindowQuits();

private:
    // Starts the wallet; returns once its main window shows and its node answers.
    void start();

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_previousCwd;
};

void TestWindowsE2E::initTestCase()
{
    m_previousCwd = QDir::currentPath();
}

void TestWindowsE2E::cleanup()
{
    m_startup.reset();
    QDir::setCurrent(m_previousCwd);
    m_fx.reset();
}

void TestWindowsE2E::start()
{
    // Real boxes: the user answers them.
    WalletMessageBox::setHandler({});
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("ws"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));
    m_startup = std::make_unique<WalletStartup>(*qApp);
    QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
}

// With the main window hidden in the tray, the console opened from the tray menu and closed, and a
// message box that a late reply brings ("AutoMining failed", the wallet being locked) answered,
// leave the wallet and its node running; closing the main window, shown again, quits.
void TestWindowsE2E::secondaryWindowsLeaveTheWalletRunning()
{
    start();
    if (QTest::currentTestFailed())
        return;
    MainUI* main = m_startup->mainUI();
    ManageUI* manage = m_startup->manageUI();
    QAction* showHide = menuAction(main, "trayIconMenu", "toggleHideAction");
    QAction* console = menuAction(main, "trayIconMenu", "consoleAction");
    auto* openMining = main->findChild<QAction*>(QStringLiteral("openMiningAction"));
    QVERIFY(showHide && console && openMining);
    QVERIFY(
        m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{{"delayMs", 2000}, {"method", "ticket.SetAutoMining"}})
            .ok());

    // The user's steps, each once the one before has had its effect, in the event loop as main()
    // runs it: a window that ended the program would end the loop before the last step.
    QStringList done;
    QString box;
    QTimer steps;
    connect(&steps, &QTimer::timeout, this, [&] {
        if (done.isEmpty()) {
            // The request goes out with the window on show; its reply comes once it is hidden.
            openMining->trigger();
            showHide->trigger();
            if (main->isVisible()) {
                steps.stop();
                return;
            }
            console->trigger();
            if (!main->cliConsole()->isVisible())
                return;
            main->cliConsole()->close();
            done << QStringLiteral("console closed");
        } else if (done.size() == 1) {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            box = shown->windowTitle() + QStringLiteral(": ") + shown->text();
            shown->buttons().value(0)->click();
            done << QStringLiteral("box answered");
        } else if (done.size() == 2) {
            if (manage->IsClosing() || !m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok())
                return;
            done << QStringLiteral("still running");
            showHide->trigger();
        } else if (done.size() == 3 && main->isVisible()) {
            done << QStringLiteral("main window closed");
            main->close();
        }
    });
    // A quit that never comes fails the test rather than holding it up.
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, qApp, [] { QCoreApplication::exit(2); });
    steps.start(20);
    const int exitCode = QCoreApplication::exec();
    steps.stop();

    QCOMPARE(done, (QStringList{QStringLiteral("console closed"), QStringLiteral("box answered"),
                                QStringLiteral("still running"), QStringLiteral("main window closed")}));
    QCOMPARE(box, QStringLiteral("AutoMining failed: UnLock First"));
    QCOMPARE(exitCode, 0);
    QVERIFY(manage->IsClosing());
    QVERIFY(!m_fx->isNodeRunning());
}

// Ctrl+Q, which the tray menu shows beside its quit entry, quits from the main window too.
void TestWindowsE2E::ctrlQInTheMainWindowQuits()
{
    start();
    if (QTest::currentTestFailed())
        return;
    MainUI* main = m_startup->mainUI();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    bool pressed = false;
    QTimer::singleShot(0, this, [&] {
        pressed = true;
        QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
        // The quit runs inside the key press; a press that started none ends the test here.
        if (!m_startup->manageUI()->IsClosing())
            QCoreApplication::exit(3);
    });
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, qApp, [] { QCoreApplication::exit(2); });
    const int exitCode = QCoreApplication::exec();
    QVERIFY(pressed);
    QCOMPARE(exitCode, 0);
    QVERIFY(!m_fx->isNodeRunning());
}

WALLET_TEST_MAIN(TestWindowsE2E)
#include "tst_windows_e2e.moc"
