#include "connector/jsonconnector.h"
#include "connector/methodmap.h"
#include "connector/pendingrequest.h"
#include "functionui/walletstate.h"

#include <QSignalSpy>
#include <QtTest>

class TestPendingRequest : public QObject
{
    Q_OBJECT

private slots:
    void oneRequestAtATime();
    void overdueOnlyWithoutAReply_data();
    void overdueOnlyWithoutAReply();
    void giveUpTimeIsTheConnectorsByDefault();
    void lockChangesCount();
};

void TestPendingRequest::oneRequestAtATime()
{
    PendingRequest pending(nullptr, 60000);
    QSignalSpy changed(&pending, &PendingRequest::outChanged);
    QVERIFY(!pending.isOut());
    QCOMPARE(pending.id(), -1);

    QVERIFY(pending.begin(ID_SendToAddress));
    QVERIFY(pending.isOut());
    QCOMPARE(pending.id(), int(ID_SendToAddress));
    // A second start while the first is out changes nothing.
    QVERIFY(!pending.begin(ID_UnLock));
    QCOMPARE(pending.id(), int(ID_SendToAddress));

    pending.end();
    QVERIFY(!pending.isOut());
    pending.end(); // a second reply to nothing is no second change
    QVERIFY(pending.begin(ID_UnLock));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).first().toBool(), true);
    QCOMPARE(changed.at(1).first().toBool(), false);
    QCOMPARE(changed.at(2).first().toBool(), true);
}

void TestPendingRequest::overdueOnlyWithoutAReply_data()
{
    QTest::addColumn<bool>("replied");
    QTest::newRow("no reply") << false;
    QTest::newRow("replied in time") << true;
}

void TestPendingRequest::overdueOnlyWithoutAReply()
{
    QFETCH(bool, replied);
    PendingRequest pending(nullptr, 50);
    QSignalSpy overdue(&pending, &PendingRequest::overdue);
    QVERIFY(pending.begin(ID_SetPasswd));
    if (replied)
        pending.end();
    // The give-up time is 50 ms; a reply ended the wait long before this one does.
    PendingRequest witness(nullptr, 200);
    QSignalSpy witnessed(&witness, &PendingRequest::overdue);
    witness.begin(ID_Lock);
    QVERIFY(witnessed.wait(5000));
    QCOMPARE(overdue.size(), replied ? 0 : 1);
    QCOMPARE(pending.isOverdue(), !replied);
    // Overdue, the request is still out: its late reply ends it.
    QCOMPARE(pending.isOut(), !replied);
    pending.end();
    QVERIFY(!pending.isOverdue());
}

void TestPendingRequest::giveUpTimeIsTheConnectorsByDefault()
{
    BaseJsonConnector::setRequestTimeLimit(30);
    const auto restore =
        qScopeGuard([] { BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs); });
    PendingRequest pending(nullptr);
    QSignalSpy overdue(&pending, &PendingRequest::overdue);
    pending.begin(ID_NewAccount);
    QVERIFY(overdue.wait(5000));
}

void TestPendingRequest::lockChangesCount()
{
    const quint64 before = LastLockChange();
    const quint64 mine = NoteLockChange();
    QCOMPARE(mine, before + 1);
    QCOMPARE(LastLockChange(), mine);
    NoteLockChange();
    QVERIFY(LastLockChange() != mine); // a later change: the older one's reply must not act
}

QTEST_GUILESS_MAIN(TestPendingRequest)
#include "tst_pendingrequest.moc"
