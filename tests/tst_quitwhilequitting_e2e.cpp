#include "devnodefixture.h"
#include "logcapture.h"
#include "testmain.h"

#include "app/walletstartup.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "node/closeingdialog.h"
#include "node/closeingthread.h"
#include "node/manageui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The whole wallet as main() builds and runs it, its node stopped (SIGSTOP: it takes the close
// command but never acts on it). The user quits; while the closing window waits for the node, a
// second quit request comes (the tray menu, served over D-Bus, is not blocked by the closing
// window; the last window closed; a termination signal) and changes nothing: the node is stopped by
// the bounded sequence alone, SIGTERM once the close commands have had their 30 s, never SIGKILL
// sooner, and the program ends once the node has gone.
class TestQuitWhileQuitting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Each in a process of its own (ctest runs them so), in parallel: each waits out the close time.
    void trayMenuQuitWhileQuitting() { secondQuitChangesNothing(Second::TrayMenu); }
    void lastWindowClosedWhileQuitting() { secondQuitChangesNothing(Second::LastWindowClosed); }
    void signalWhileQuitting() { secondQuitChangesNothing(Second::Signal); }

private:
    enum class Second
    {
        TrayMenu,
        LastWindowClosed,
        Signal,
    };
    void secondQuitChangesNothing(Second second);

    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_startup;
    QString m_previousCwd;
    std::unique_ptr<LogCapture> m_log; // times count from the quit
};

void TestQuitWhileQuitting::initTestCase()
{
    WalletMessageBox::setHandler([](const WalletMessageBox::Request&) { return QMessageBox::Ok; });
    m_previousCwd = QDir::currentPath();
    m_log = std::make_unique<LogCapture>(LogCapture::AsFiltered);
}

void TestQuitWhileQuitting::cleanupTestCase()
{
    m_log.reset();
}

void TestQuitWhileQuitting::cleanup()
{
    m_startup.reset();
    QDir::setCurrent(m_previousCwd);
    m_fx.reset();
}

void TestQuitWhileQuitting::secondQuitChangesNothing(Second second)
{
    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("qq"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    m_fx->useHome();
    CStyleConfig::ResetForTest(m_fx->programDir());
    // The data-directory setting store lies in the working directory.
    QVERIFY(QDir::setCurrent(m_fx->tmpDir()));
    QVERIFY(m_fx->writeNodeSettings({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}));

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_startup = std::make_unique<WalletStartup>(*app);
    MainUI* mainUI = m_startup->mainUI();
    QTRY_VERIFY_WITH_TIMEOUT(mainUI->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).ok(),
                             DevNodeFixture::ProgressTimeoutMs);
    QProcess* node = m_startup->manageUI()->korvaneProcess();
    QCOMPARE(node->state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(node->processId()), SIGSTOP), 0);

    auto* quit = mainUI->findChild<QAction*>(QStringLiteral("quitAction"));
    auto* trayMenu = mainUI->findChild<QMenu*>(QStringLiteral("trayIconMenu"));
    QVERIFY(quit && trayMenu);
    int lastWindowClosed = 0;
    connect(app, &QGuiApplication::lastWindowClosed, this, [&lastWindowClosed] { ++lastWindowClosed; });

    // The second request comes once the closing window is up and its first close command is under
    // way, well inside the close time.
    qint64 secondAt = -1;
    QTimer secondRequest;
    connect(&secondRequest, &QTimer::timeout, this, [&] {
        if (!qobject_cast<CloseingDialog*>(QApplication::activeModalWidget()) ||
            m_log->firstTime(QStringLiteral("发送 close 命令")) < 0)
            return;
        secondRequest.stop();
        secondAt = m_log->elapsed();
        switch (second) {
        case Second::TrayMenu:
            for (QAction* action : trayMenu->actions())
                if (action == quit)
                    action->trigger();
            break;
        case Second::LastWindowClosed:
            mainUI->close();
            break;
        case Second::Signal:
            ::kill(::getpid(), SIGTERM);
            break;
        }
    });
    // A quit that never ends fails the test rather than holding it up.
    QTimer::singleShot(2 * DevNodeFixture::ProgressTimeoutMs, app, [] { QCoreApplication::exit(2); });
    QTimer::singleShot(0, this, [&] {
        m_log->restart();
        secondRequest.start(20);
        quit->trigger();
    });
    // The event loop as main() runs it.
    const int exitCode = QCoreApplication::exec();
    const qint64 ended = m_log->elapsed();
    qInfo("second request at %lld ms, loop ended at %lld ms", secondAt, ended);

    QCOMPARE(exitCode, 0);
    const int closeMs = NodeStopTiming().closeMs;
    QVERIFY2(secondAt >= 0 && secondAt < closeMs, qPrintable(QString::number(secondAt)));
    if (second == Second::LastWindowClosed)
        QCOMPARE(lastWindowClosed, 1);
    // The signal came while quitting: no second quit.
    QVERIFY(!m_log->contains(QStringLiteral("Quitting on signal")));
    // Ended by SIGTERM once the close time was up, the loop with it, never by SIGKILL.
    const qint64 terminatedAt = m_log->firstTime(QStringLiteral("钱包发送 SIGTERM"));
    QVERIFY2(terminatedAt >= closeMs, qPrintable(QString::number(terminatedAt)));
    QVERIFY(ended >= terminatedAt);
    QVERIFY(!m_log->contains(QStringLiteral("SIGKILL")));
    QCOMPARE(node->state(), QProcess::NotRunning);
    const QByteArray nodeLog = ReadFile(m_fx->dataDir() + QStringLiteral("/logs/korvane_error.log"));
    QVERIFY2(nodeLog.endsWith("korvane: stopped\n"), nodeLog.right(2000).constData());
    // The quit's closing thread has ended before the teardown, which waits for nothing.
    QVERIFY(WaitForNodeStops(0).isEmpty());
    m_startup.reset();
    QVERIFY(!m_log->contains(QStringLiteral("钱包不再等待")));
}

WALLET_TEST_MAIN(TestQuitWhileQuitting)
#include "tst_quitwhilequitting_e2e.moc"
