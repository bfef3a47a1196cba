/*
 * Checks the timed PostMsgWalletTxList signal of TransactionsThread. Once started, the thread
 * emits on each interval. It pauses while SetRunPostMsg(false) holds and resumes after true.
 * Stopping or deleting it does not wait out the rest of a long interval, and an interval shortened
 * mid-wait takes effect.
 */
#include "testmain.h"

#include "transactions/transactionsthread.h"

#include <QElapsedTimer>
#include <QSignalSpy>

class TestTransactionsThread : public QObject
{
    Q_OBJECT

private slots:
    void emitsOnlyWhileSwitchedOn();
    void stopCutsTheWaitShort();
};

void TestTransactionsThread::emitsOnlyWhileSwitchedOn()
{
    TransactionsThread thread(nullptr, 20);
    QVERIFY(thread.runPostMsg());
    QSignalSpy ticks(&thread, &TransactionsThread::PostMsgWalletTxList);
    thread.start();
    QTRY_VERIFY(ticks.size() >= 3);

    thread.SetRunPostMsg(false);
    // 60 ms is three 20 ms intervals, long enough for a tick already under way to land before the
    // count is taken; the 200 ms after it must then add none.
    QTest::qWait(60); // a tick may be on its way
    const int off = ticks.size();
    QTest::qWait(200);
    QCOMPARE(ticks.size(), off);

    thread.SetRunPostMsg(true);
    QTRY_VERIFY(ticks.size() > off);
    thread.Stop();
    QVERIFY(thread.isFinished());
}

void TestTransactionsThread::stopCutsTheWaitShort()
{
    auto* thread = new TransactionsThread; // the 12 s interval
    QCOMPARE(thread->interval(), 12000);
    QSignalSpy ticks(thread, &TransactionsThread::PostMsgWalletTxList);
    thread->start();
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    delete thread; // stops and waits
    // Deleting during the first 12 s wait must return in under half that interval, and no tick may
    // have fired by then.
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ticks.size(), 0);

    // A shorter interval applies to the wait under way.
    TransactionsThread shortened;
    QSignalSpy shortTicks(&shortened, &TransactionsThread::PostMsgWalletTxList);
    shortened.start();
    QTest::qWait(50);
    shortened.setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(shortTicks.size() >= 1, 3000);
}

WALLET_TEST_MAIN(TestTransactionsThread)
#include "tst_transactionsthread.moc"
