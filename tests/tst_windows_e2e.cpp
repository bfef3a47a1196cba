#include "devnodefixture.h"
#include "logcapture.h"
#include "testmain.h"
#include "xvfbserver.h"

#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/mainui.h"
#include "node/closeingdialog.h"
#include "node/closeingthread.h"
#include "node/manageui.h"
#include "seed/seedui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <unistd.h>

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

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the X screen's system tray, as a desktop's panel does, so that Qt's xcb platform shows the
// tray icon as a window of its own (the XEMBED tray). The dock requests it sends go unanswered.
class TrayHost
{
public:
    ~TrayHost()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    bool claim()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return false;
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && roots.rem > 0; ++i)
            xcb_screen_next(&roots);
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, roots.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, roots.data->root_visual, 0, nullptr);
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr),
            std::free);
        if (!atom)
            return false;
        xcb_set_selection_owner(m_connection, window, atom->atom, XCB_CURRENT_TIME);
        const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr),
            std::free);
        return owner && owner->owner == window;
    }

private:
    xcb_connection_t* m_connection = nullptr;
};

// The tray icon's own window, where the user clicks.
QWindow* TrayIconWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget->windowHandle();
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
    void closingTheFirstStartWizardQuits();
    void trayExitQuitsWhileRestartWaitsForStoppedNode();
    void trayExitQuitsWhileRestartWaitsForStoppedNodeUnderX();

private:
    // Starts the wallet; returns once its main window (with seed) or wizard (without) shows and
    // its node answers.
    void start(bool hasSeed = true);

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

void TestWindowsE2E::start(bool hasSeed)
{
    // Real boxes: the user answers them.
    WalletMessageBox::setHandler({});
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("ws"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVariantMap node{{"SyncSeconds", 0}, {"HasSeed", hasSeed}};
    if (hasSeed)
        node.insert(QStringLiteral("Passphrase"), QStringLiteral("password1"));
    QVERIFY(m_fx->writeNodeSettings(node));
    m_startup = std::make_unique<WalletStartup>(*qApp);
    if (hasSeed)
        QTRY_VERIFY_WITH_TIMEOUT(m_startup->mainUI()->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), DevNodeFixture::ProgressTimeoutMs);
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

// Before there is a main window, closing the first-start wizard quits.
void TestWindowsE2E::closingTheFirstStartWizardQuits()
{
    start(false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_startup->mainUI()->isVisible());
    QTimer::singleShot(0, this, [] {
        g_lpSeedUi->close();
        if (!g_lpManageUI->IsClosing())
            QCoreApplication::exit(3);
    });
    QTimer::singleShot(DevNodeFixture::ProgressTimeoutMs, qApp, [] { QCoreApplication::exit(2); });
    const int exitCode = QCoreApplication::exec();
    QCOMPARE(exitCode, 0);
    QVERIFY(!m_fx->isNodeRunning());
}

// Only an X server has a tray: the case once more in a run of this test on Qt's xcb platform, with
// a tray on the screen and no D-Bus, so the icon is the window that the user clicks.
void TestWindowsE2E::trayExitQuitsWhileRestartWaitsForStoppedNode()
{
    XvfbServer x;
    if (!x.start())
        QSKIP(qPrintable(QStringLiteral("no virtual X server: ") + x.errorString()));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("trayExitQuitsWhileRestartWaitsForStoppedNodeUnderX")});
    const bool ended = run.waitForFinished(3 * DevNodeFixture::ProgressTimeoutMs);
    if (!ended)
        run.kill();
    const QString output = QString::fromLocal8Bit(run.readAll());
    const bool passed = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    if (!passed)
        qInfo().noquote() << output;
    QVERIFY2(passed, "the run under X failed (shown above)");
    QVERIFY2(output.contains(
                 QStringLiteral("PASS   : TestWindowsE2E::trayExitQuitsWhileRestartWaitsForStoppedNodeUnderX()")),
             qPrintable(output));
}

// The node stopped (SIGSTOP: it takes requests and the close command but never acts on them), the
// user switches the clock repair; while "正在处理，请稍等..." waits for the node, the tray menu opens
// and its Exit quits, as a signal does: the restart yields and starts no node, and the quit ends the
// node by its own bounded sequence.
void TestWindowsE2E::trayExitQuitsWhileRestartWaitsForStoppedNodeUnderX()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("run under X by trayExitQuitsWhileRestartWaitsForStoppedNode");
    TrayHost tray;
    QVERIFY(tray.claim());
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    start();
    if (QTest::currentTestFailed())
        return;
    MainUI* main = m_startup->mainUI();
    ManageUI* manage = m_startup->manageUI();
    QWindow* icon = TrayIconWindow();
    QVERIFY2(icon, "no tray icon window");
    auto* trayMenu = main->findChild<QMenu*>(QStringLiteral("trayIconMenu"));
    QAction* exit = menuAction(main, "trayIconMenu", "quitAction");
    auto* repair = main->findChild<QAction*>(QStringLiteral("openRepairTimeAction"));
    QVERIFY(trayMenu && exit && repair);
    const QString nodeLog = m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log");
    QProcess* node = manage->korvaneProcess();
    QCOMPARE(::kill(pid_t(node->processId()), SIGSTOP), 0);
    LogCapture log(LogCapture::AsFiltered);

    // Once the restart's stop has sent its close command, the user right-clicks the tray icon
    // and picks Exit.
    QString failure;
    qint64 exitAt = -1;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        if (!qobject_cast<CloseingDialog*>(QApplication::activeModalWidget()) ||
            !log.contains(QStringLiteral("发送 close 命令")))
            return;
        user.stop();
        QTest::mouseClick(icon, Qt::RightButton, {}, QPoint(2, 2));
        if (!trayMenu->isVisible()) {
            failure = QStringLiteral("the tray menu did not open");
            QCoreApplication::exit(3);
            return;
        }
        exitAt = log.elapsed();
        QTest::mouseClick(trayMenu->windowHandle(), Qt::LeftButton, {}, trayMenu->actionGeometry(exit).center());
    });
    // A quit that never ends fails the test rather than holding it up.
    QTimer::singleShot(2 * DevNodeFixture::ProgressTimeoutMs, qApp, [] { QCoreApplication::exit(2); });
    QTimer::singleShot(0, this, [&] {
        user.start(20);
        repair->trigger();
    });
    // The event loop as main() runs it: the restart runs modally inside the action.
    const int exitCode = QCoreApplication::exec();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(exitCode, 0);
    QVERIFY(exitAt >= 0);
    QVERIFY(manage->IsClosing());
    // The restart yielded; the quit told the node to close for its close time, then SIGTERM (with
    // SIGCONT) ended it.
    QVERIFY(log.contains(QStringLiteral("重启不再启动节点")));
    const QList<LogLine> terminated = log.holding(QStringLiteral("钱包发送 SIGTERM"));
    QCOMPARE(terminated.size(), 1);
    QVERIFY2(terminated.first().ms - exitAt >= NodeStopTiming().closeMs,
             qPrintable(QString::number(terminated.first().ms - exitAt)));
    QVERIFY(!log.contains(QStringLiteral("SIGKILL")));
    QCOMPARE(node->state(), QProcess::NotRunning);
    QVERIFY(!m_fx->isNodeRunning());
    QVERIFY(WaitForNodeStops(0).isEmpty());
    const QByteArray logged = ReadFile(nodeLog);
    QVERIFY2(logged.count("korvane: listening on") == 1, logged.constData());
    for (const LogLine& line : log.lines())
        QVERIFY2(!line.text.startsWith(QLatin1String("启动 Korvane:")), qPrintable(line.text));
}

WALLET_TEST_MAIN(TestWindowsE2E)
#include "tst_windows_e2e.moc"
