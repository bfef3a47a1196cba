/*
 * Tests a watchdog thread, built from four waits and a node-check callback, by recording the
 * signals it emits while it runs, is finished, is told to quit and is started again. It also tests
 * a closing dialog that stays open after Escape, a title-bar close or reject until it hears that
 * the node has closed. Each watchdog test starts the thread, polls with QTRY macros until enough
 * signals arrive, sets quit and joins. A StopOnExit guard repeats that stop if a check fails
 * first. All waits are 5 ms, except in the test that stretches one to a minute to prove that
 * quitting cuts it short.
 */
#include "testmain.h"

#include "node/closeingdialog.h"
#include "functionui/styleconfig.h"
#include "node/runingthread.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>

#include <atomic>

namespace {

// What the watchdog emitted, in order, recorded in its own thread.
class Recorder
{
public:
    // The lambdas have no context object, so they run directly in the watchdog's thread; this is
    // why every access to the list takes the mutex.
    explicit Recorder(RuningThread& thread)
    {
        QObject::connect(&thread, &RuningThread::PostMsgGetWalletstatus, [this] { add("status"); });
        QObject::connect(&thread, &RuningThread::PostMsgGetCoinSymbol, [this] { add("symbol"); });
        QObject::connect(&thread, &RuningThread::PostMsgGetProperFee, [this] { add("fee"); });
        QObject::connect(&thread, &RuningThread::startKorvane, [this] { add("start"); });
    }
    // Returns a copy made under the lock, so the test thread never reads the list while the
    // watchdog is appending to it.
    QStringList events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    int count(const QString& event) const { return events().count(event); }

private:
    void add(const char* event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << QLatin1String(event);
    }
    mutable QMutex m_mutex;
    QStringList m_events;
};

// Stops a watchdog however its test ends, so a failed check never leaves it running.
struct StopOnExit
{
    RuningThread& thread;
    // Also runs after a test that already stopped and joined the thread; waiting on a finished
    // QThread returns at once.
    ~StopOnExit()
    {
        thread.SetQuit(true);
        thread.wait();
    }
};

// Gives all four waits the same length; for example, timing(5) makes every step of a pass wait 5
// ms.
WatchdogTiming timing(int ms)
{
    return {ms, ms, ms, ms};
}

} // namespace

class TestWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void asksStatusSymbolFeeInThatOrder();
    void asksNothingOnceFinished();
    void requestsStartOnEveryPassWhileNodeIsMissing();
    void stopsPromptlyInAnyWait_data();
    void stopsPromptlyInAnyWait();
    void startsAgainAfterStop();
    void closingDialogOnlyClosesWhenNodeIsGone_data();
    void closingDialogOnlyClosesWhenNodeIsGone();

private:
    QTemporaryDir m_programDir;
};

void TestWatchdog::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    CStyleConfig::ResetForTest(m_programDir.path());
}

void TestWatchdog::asksStatusSymbolFeeInThatOrder()
{
    RuningThread thread(timing(5), [] { return true; });
    Recorder recorder(thread);
    StopOnExit stopper{thread};
    thread.start();
    // Six events span two full passes, so the comparison below also checks that the order repeats
    // on the next pass.
    QTRY_VERIFY(recorder.events().size() >= 6);
    thread.SetQuit(true);
    QVERIFY(thread.wait(5000));
    const QStringList events = recorder.events();
    QCOMPARE(events.mid(0, 6), (QStringList{"status", "symbol", "fee", "status", "symbol", "fee"}));
    QCOMPARE(recorder.count("start"), 0);
}

void TestWatchdog::asksNothingOnceFinished()
{
    RuningThread thread(timing(5), [] { return true; });
    Recorder recorder(thread);
    StopOnExit stopper{thread};
    // Marked finished before it starts: 100 ms at 5 ms waits allows many passes, and none of them
    // may emit anything.
    thread.SetFinish();
    thread.start();
    QTest::qWait(100);
    thread.SetQuit(true);
    QVERIFY(thread.wait(5000));
    QCOMPARE(recorder.events(), QStringList());
}

void TestWatchdog::requestsStartOnEveryPassWhileNodeIsMissing()
{
    std::atomic<int> checks{0};
    RuningThread thread(timing(5), [&checks] {
        ++checks;
        return false;
    });
    Recorder recorder(thread);
    StopOnExit stopper{thread};
    thread.start();
    // After the join, both the counter and the events are final, so no pass can be half counted.
    QTRY_VERIFY(checks.load() >= 5);
    thread.SetQuit(true);
    QVERIFY(thread.wait(5000));
    // One start per pass, and nothing else: the status requests need a running node.
    QCOMPARE(recorder.count("start"), checks.load());
    QCOMPARE(recorder.events().size(), checks.load());
}

void TestWatchdog::stopsPromptlyInAnyWait_data()
{
    QTest::addColumn<bool>("nodeRunning");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("eventsBeforeStop"); // stop once this many were emitted
    QTest::addColumn<int>("longWait");         // the wait that lasts a minute, 0 to 3 in a pass

    QTest::newRow("after the status request") << true << false << 1 << 0;
    QTest::newRow("after the symbol request") << true << false << 2 << 1;
    QTest::newRow("after the fee request") << true << false << 3 << 2;
    QTest::newRow("at the end of a pass, status known") << true << true << 0 << 3;
    QTest::newRow("after a start request") << false << false << 1 << 3;
}

// The waits are a minute long here: quitting must not sit them out.
void TestWatchdog::stopsPromptlyInAnyWait()
{
    QFETCH(bool, nodeRunning);
    QFETCH(bool, finished);
    QFETCH(int, eventsBeforeStop);
    QFETCH(int, longWait);

    WatchdogTiming waits = timing(5);
    // The row's index picks which wait to stretch; for example, longWait 2 sets afterFeeMs to
    // 60000, so the thread stalls after status, symbol and fee, which matches eventsBeforeStop 3.
    int* steps[] = {&waits.afterStatusMs, &waits.afterSymbolMs, &waits.afterFeeMs, &waits.passEndMs};
    *steps[longWait] = 60000;
    std::atomic<int> checks{0};
    RuningThread thread(waits, [&checks, nodeRunning] {
        ++checks;
        return nodeRunning;
    });
    Recorder recorder(thread);
    StopOnExit stopper{thread};
    if (finished)
        thread.SetFinish();
    thread.start();
    QTRY_VERIFY(checks.load() >= 1);
    QTRY_COMPARE(recorder.events().size(), eventsBeforeStop);
    // The short pause lets the thread enter the minute-long wait before quit is set.
    QTest::qWait(20);

    QElapsedTimer clock;
    clock.start();
    thread.SetQuit(true);
    QVERIFY(thread.wait(2000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // Told to stop, it emits nothing more.
    QCOMPARE(recorder.events().size(), eventsBeforeStop);
    // A single node check shows that the first pass never ended.
    QCOMPARE(checks.load(), 1);
}

void TestWatchdog::startsAgainAfterStop()
{
    RuningThread thread(timing(5), [] { return false; });
    Recorder recorder(thread);
    StopOnExit stopper{thread};
    thread.start();
    QTRY_VERIFY(recorder.count("start") >= 1);
    thread.SetQuit(true);
    QVERIFY(thread.wait(2000));
    const int before = recorder.count("start");
    // Clears the quit flag left by the first stop, then starts the same thread object again.
    thread.SetQuit(false);
    thread.start();
    // More than one new start shows that the second run keeps looping rather than ending after one
    // pass.
    QTRY_VERIFY(recorder.count("start") > before + 1);
    thread.SetQuit(true);
    QVERIFY(thread.wait(2000));
}

void TestWatchdog::closingDialogOnlyClosesWhenNodeIsGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("title bar") << "close";
    QTest::newRow("reject") << "reject";
}

// Closed early, the dialog would leave a node half shut down, or in restart mode the node, the
// watchdog and the pollers stopped for good.
void TestWatchdog::closingDialogOnlyClosesWhenNodeIsGone()
{
    QFETCH(QString, how);
    // No node manager here: the restart only asks for the wallet status, which never comes.
    CloseingTiming slow;
    // A minute-long status timeout keeps the dialog waiting for the whole test, since no status
    // reply ever comes.
    slow.statusTimeoutMs = 60000;
    CloseingDialog dialog(nullptr, CloseRestart, slow);
    // The title bar offers no close button, yet a programmatic close() is still tried below.
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        dialog.close();
    else
        dialog.reject();
    QCoreApplication::processEvents();
    QVERIFY(dialog.isVisible());
    // The result is still 0, so none of the three ways of closing accepted or rejected the dialog.
    QCOMPARE(dialog.result(), 0);

    // Only the node's closed notice hides the dialog, and it does so with Accepted.
    dialog.KorvaneClosed();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

WALLET_TEST_MAIN(TestWatchdog)
#include "tst_watchdog.moc"
