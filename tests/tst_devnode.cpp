#include "devnodefixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonObject>

class TestDevNode : public QObject
{
    Q_OBJECT
private slots:
    void answersVersion();
};

void TestDevNode::answersVersion()
{
    DevNodeFixture fx;
    QVERIFY2(fx.isValid(), qPrintable(fx.errorString()));
    QVERIFY2(fx.startNode({{"SyncSeconds", 0}}), qPrintable(fx.errorString()));
    const DevNodeFixture::Reply r = fx.call("Korvane.Version", QJsonValue::Undefined, 29);
    QVERIFY(r.ok());
    QCOMPARE(r.id.toInt(), 29);
    QVERIFY(!r.result.toObject().value("korvane").toString().isEmpty());
}

WALLET_TEST_MAIN(TestDevNode)
#include "tst_devnode.moc"
