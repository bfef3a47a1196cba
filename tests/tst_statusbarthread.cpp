#include "testmain.h"

#include "mainwindow/statusbarthread.h"

#include <QElapsedTimer>
#include <QMutex>

namespace {

// Stands in for the status bar: records each cycle's requests and, when asked to, answers every
// poll request by releasing one permit, as the reply handlers do. It records in the poller's own
// thread as each signal is emitted, so a busy GUI thread cannot skew the measured times.
class FakeStatusBar : public QObject
{
public:
    // answeredCycles: how many cycles get their replies (-1: all).
    FakeStatusBar(StatusBarThread* thread, bool answer, int answeredCycles = -1)
        : m_thread(thread), m_answer(answer), m_answeredCycles(answeredCycles)
    {
        clock.start();
        const auto poll = [this](const char* name) {
            return [this, name] {
                QMutexLocker lock(&mutex);
                if (qstrcmp(name, "peer") == 0) {
                    cycles.append(QStringList());
                    cycleStarts.append(clock.elapsed());
                }
                cycles.last().append(QLatin1String(name));
                if (m_answer && (m_answeredCycles < 0 || cycles.size() <= m_answeredCycles))
                    m_thread->releaseReply();
            };
        };
        connect(thread, &StatusBarThread::PostMsgGetPeerInfo, this, poll("peer"), Qt::DirectConnection);
        connect(thread, &StatusBarThread::PostMsgIsSync, this, poll("sync"), Qt::DirectConnection);
        connect(thread, &StatusBarThread::PostMsgGetTicketCount, this, poll("ticket"), Qt::DirectConnection);
        connect(thread, &StatusBarThread::PostMsgGetNetInfo, this, poll("net"), Qt::DirectConnection);
        connect(thread, &StatusBarThread::PostMsgGetWalletStatus, this, poll("wallet"), Qt::DirectConnection);
        connect(thread, &StatusBarThread::PostMsgGetTimeStatus, this, poll("time"), Qt::DirectConnection);
    }

    int cycleCount() const
    {
        QMutexLocker lock(&mutex);
        return cycles.size();
    }

    QVector<int> counts(int n) const
    {
        QMutexLocker lock(&mutex);
        QVector<int> result;
        for (int i = 0; i < n && i < cycles.size(); ++i)
            result << cycles[i].size();
        return result;
    }

    QVector<QStringList> cycles;
    QVector<qint64> cycleStarts;
    QElapsedTimer clock;
    mutable QMutex mutex;

private:
    StatusBarThread* m_thread;
    bool m_answer;
    int m_answeredCycles;
};

} // namespace

class TestStatusBarThread : public QObject
{
    Q_OBJECT

private slots:
    void cyclePattern_data();
    void cyclePattern();
    void missingRepliesFallBackToTimeout();
    void stopIsPrompt_data();
    void stopIsPrompt();
};

void TestStatusBarThread::cyclePattern_data()
{
    QTest::addColumn<bool>("ticketPolling");
    QTest::addColumn<bool>("resumed");
    QTest::addColumn<QVector<int>>("counts");
    const QVector<int> on{2, 2, 3, 2, 2, 6, 2, 2, 3, 2, 2, 6};
    QTest::newRow("ticket polling on") << true << false << on;
    QTest::newRow("ticket polling off") << false << false << QVector<int>{2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2, 5};
    QTest::newRow("counters restart on resume") << true << true << on;
}

void TestStatusBarThread::cyclePattern()
{
    QFETCH(bool, ticketPolling);
    QFETCH(bool, resumed);
    QFETCH(QVector<int>, counts);

    StatusBarThread thread(nullptr, 10000, 0);
    thread.setTicketPolling(ticketPolling);
    FakeStatusBar bar(&thread, true);
    if (resumed) {
        thread.Resume();
        QTRY_VERIFY(bar.cycleCount() >= 4);
        thread.Stop();
        QCoreApplication::processEvents();
        bar.cycles.clear();
    }
    thread.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(bar.cycleCount() > counts.size(), 5000);
    thread.Stop();
    QCOMPARE(bar.counts(counts.size()), counts);
    QCOMPARE(bar.cycles[5].mid(0, 2), (QStringList{"peer", "sync"}));
    QVERIFY(bar.cycles[5].contains("wallet"));
}

// Without replies a cycle ends only at the reply time-out; permits left over from before do not
// shorten it.
void TestStatusBarThread::missingRepliesFallBackToTimeout()
{
    const int timeoutMs = 120;
    StatusBarThread thread(nullptr, timeoutMs, 10);
    FakeStatusBar bar(&thread, false);
    thread.releaseReply();
    thread.releaseReply();
    thread.releaseReply();
    thread.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(bar.cycleCount() >= 3, 5000);
    thread.Stop();
    for (int i = 1; i < 3; ++i)
        QVERIFY2(bar.cycleStarts[i] - bar.cycleStarts[i - 1] >= timeoutMs,
                 qPrintable(QStringLiteral("cycle %1 began %2 ms after the previous one")
                                .arg(i)
                                .arg(bar.cycleStarts[i] - bar.cycleStarts[i - 1])));
}

void TestStatusBarThread::stopIsPrompt_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("ticketPolling");
    QTest::addColumn<int>("answeredCycles"); // stop in the cycle after these
    QTest::addColumn<int>("awaited");        // requests of the cycle the stop comes in
    QTest::newRow("waiting for replies") << false << true << 0 << 2;
    QTest::newRow("pausing between cycles") << true << true << -1 << 2;
    // The longest cycles: every slow request, with and without the ticket count.
    QTest::newRow("waiting in a 5-request cycle") << true << false << 5 << 5;
    QTest::newRow("waiting in a 6-request cycle") << true << true << 5 << 6;
}

// With both waits at a minute, a Stop() that did not cut them short would take that long.
void TestStatusBarThread::stopIsPrompt()
{
    QFETCH(bool, answer);
    QFETCH(bool, ticketPolling);
    QFETCH(int, answeredCycles);
    QFETCH(int, awaited);
    StatusBarThread thread(nullptr, 60000, answeredCycles > 0 ? 0 : 60000);
    thread.setTicketPolling(ticketPolling);
    FakeStatusBar bar(&thread, answer, answeredCycles);
    thread.Resume();
    const int stopCycle = qMax(answeredCycles, 0) + 1;
    QTRY_VERIFY(bar.counts(stopCycle + 1).size() == stopCycle && bar.counts(stopCycle).last() == awaited);
    QTest::qWait(20);
    QElapsedTimer clock;
    clock.start();
    thread.Stop();
    QVERIFY(thread.isFinished());
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    thread.Stop(); // not running: nothing
}

WALLET_TEST_MAIN(TestStatusBarThread)
#include "tst_statusbarthread.moc"
