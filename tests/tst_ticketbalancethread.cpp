/*
 * Tests how GetTicketBalanceThread paces balance requests. It emits PostMsgGetTicketBalance for
 * the newest stored command, then holds further sends until Wakeup reports a reply or the reply
 * timeout passes. The tests drive it with Resume, Stop and SetTicketBalanceCmd and record each
 * emitted command.
 */
#include "testmain.h"

#include "mainwindow/getticketbalancethread.h"

#include <QElapsedTimer>

class TestTicketBalanceThread : public QObject
{
    Q_OBJECT

private slots:
    void sendsOnlyTheNewestOneAtATime();
    void lostReplyFallsBackToTimeout();
    void commandsWhileStoppedAreDropped();
    void pendingCommandSurvivesPause();
    void stopIsPrompt();

private:
    QStringList m_sent;
    // Clears the log and appends each command the thread emits. Since emission happens
    // asynchronously, the checks wait with QTRY or qWait.
    void record(GetTicketBalanceThread* thread)
    {
        m_sent.clear();
        connect(thread, &GetTicketBalanceThread::PostMsgGetTicketBalance, this,
                [this](const QString& cmd) { m_sent << cmd; });
    }
};

void TestTicketBalanceThread::sendsOnlyTheNewestOneAtATime()
{
    GetTicketBalanceThread thread(nullptr, 5, 10000);
    record(&thread);
    thread.Resume();
    thread.SetTicketBalanceCmd("A");
    QTRY_COMPARE(m_sent, QStringList{"A"});
    // B is overwritten by C before A's reply arrives, so only the newest command is sent after the
    // Wakeup.
    thread.SetTicketBalanceCmd("B");
    thread.SetTicketBalanceCmd("C");
    QTest::qWait(100);
    QCOMPARE(m_sent, QStringList{"A"}); // still waiting for A's reply
    thread.Wakeup();
    QTRY_COMPARE(m_sent, (QStringList{"A", "C"}));
    QTest::qWait(50);
    QCOMPARE(m_sent, (QStringList{"A", "C"}));
    // C's reply with nothing newer: a command goes once, not again after each reply to it.
    thread.Wakeup();
    QTest::qWait(200);
    QCOMPARE(m_sent, (QStringList{"A", "C"}));
    // An empty string still counts as a command and is sent once.
    thread.SetTicketBalanceCmd("");
    QTRY_COMPARE(m_sent, (QStringList{"A", "C", ""})); // an empty account list still asks
    thread.Wakeup();
    QTest::qWait(200);
    QCOMPARE(m_sent, (QStringList{"A", "C", ""}));
}

void TestTicketBalanceThread::lostReplyFallsBackToTimeout()
{
    // The last argument is a 300 ms reply timeout. B goes out with no Wakeup, only after the wait
    // for A's reply expires, hence the lower bound with margin.
    GetTicketBalanceThread thread(nullptr, 5, 300);
    record(&thread);
    thread.Resume();
    thread.SetTicketBalanceCmd("A");
    QTRY_COMPARE(m_sent, QStringList{"A"});
    QElapsedTimer clock;
    clock.start();
    thread.SetTicketBalanceCmd("B");
    QTRY_COMPARE(m_sent, (QStringList{"A", "B"}));
    QVERIFY(clock.elapsed() >= 200);
}

void TestTicketBalanceThread::commandsWhileStoppedAreDropped()
{
    GetTicketBalanceThread thread(nullptr, 5, 10000);
    record(&thread);
    // Commands set before Resume or while stopped are discarded rather than held for later.
    thread.SetTicketBalanceCmd("before start");
    thread.Wakeup();
    thread.Resume();
    QTest::qWait(50);
    QVERIFY(m_sent.isEmpty());
    thread.Stop();
    thread.SetTicketBalanceCmd("while stopped");
    thread.Resume();
    QTest::qWait(50);
    QVERIFY(m_sent.isEmpty());
}

void TestTicketBalanceThread::pendingCommandSurvivesPause()
{
    GetTicketBalanceThread thread(nullptr, 5, 10000);
    record(&thread);
    thread.Resume();
    thread.SetTicketBalanceCmd("A");
    QTRY_COMPARE(m_sent, QStringList{"A"});
    // B, set before Stop, is kept and sent only once the thread is resumed.
    thread.SetTicketBalanceCmd("B");
    thread.Stop();
    QCoreApplication::processEvents();
    QCOMPARE(m_sent, QStringList{"A"});
    thread.Resume();
    QTRY_COMPARE(m_sent, (QStringList{"A", "B"}));
}

void TestTicketBalanceThread::stopIsPrompt()
{
    // Both intervals are a minute long, so Stop must cut a wait short rather than let it finish.
    GetTicketBalanceThread thread(nullptr, 60000, 60000);
    record(&thread);
    thread.Resume();
    QTest::qWait(20);
    QElapsedTimer clock;
    clock.start();
    thread.Stop(); // idling
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

    thread.setIntervals(1, 60000);
    thread.Resume();
    thread.SetTicketBalanceCmd("A");
    QTRY_COMPARE(m_sent, QStringList{"A"});
    clock.restart();
    thread.Stop(); // waiting for the reply
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

WALLET_TEST_MAIN(TestTicketBalanceThread)
#include "tst_ticketbalancethread.moc"
