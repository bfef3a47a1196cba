// The wallet under a node that dies and misbehaves: kill -9 at random moments while the wallet
// polls and sends, and a node that answers with garbage, HTTP errors, dropped connections or
// not at all. The node manager, main window and pollers are the real ones.
#include "devnodefixture.h"
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "manageui.h"
#include "seed/seedui.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <unistd.h>

namespace {

const QString kPassphrase = QStringLiteral("password1");

ManageUITiming fastWatchdog()
{
    ManageUITiming timing;
    timing.watchdog.afterStatusMs = 500;
    timing.watchdog.afterSymbolMs = 100;
    timing.watchdog.afterFeeMs = 500;
    timing.watchdog.passEndMs = 300;
    return timing;
}

} // namespace

class TestFaultsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void nodeKilledAtRandomMoments();
    void nodeMisbehaves_data();
    void nodeMisbehaves();

private:
    void startWallet(const QVariantMap& node, bool nodeFirst = false);
    QJsonArray accounts() const;
    QString integrityCheck() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    MainUI* m_mainUI = nullptr;
    ManageUI* m_manageUI = nullptr;
    QStringList m_boxes;
};

void TestFaultsE2E::initTestCase()
{
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request.title + QStringLiteral(": ") + request.text;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
}

void TestFaultsE2E::cleanup()
{
    delete m_manageUI;
    m_manageUI = nullptr;
    delete m_mainUI;
    m_mainUI = nullptr;
    delete g_lpSeedUi;
    g_lpSeedUi = nullptr;
    m_fx.reset();
    g_strPsd.clear();
    m_boxes.clear();
}

// A node name of this test's own, so the process check sees only this test's node.
// nodeFirst: the node listens before the wallet starts, so the status bar's first poll is
// answered (a first poll that finds no node waits out the poller's long fallback).
void TestFaultsE2E::startWallet(const QVariantMap& node, bool nodeFirst)
{
    const QString name =
        QStringLiteral("korvanefl%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_fx = std::make_unique<DevNodeFixture>(QVariantMap{{QStringLiteral("KorvaneName"), name}});
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    for (const QString& suffix : {QString(), QStringLiteral("-cli")}) {
        const QString from = m_fx->programDir() + QStringLiteral("/korvane") + suffix;
        const QString to = m_fx->programDir() + QLatin1Char('/') + name + suffix;
        QVERIFY(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0);
    }
    qputenv("HOME", m_fx->homeDir().toLocal8Bit());
    CStyleConfig::ResetForTest(m_fx->programDir());
    QVariantMap settings = node;
    settings.insert(QStringLiteral("SyncSeconds"), 0);
    QVERIFY2(m_fx->writeNodeSettings(settings), qPrintable(m_fx->errorString()));
    if (nodeFirst)
        QVERIFY2(m_fx->startNode(settings), qPrintable(m_fx->errorString()));

    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    m_mainUI = new MainUI(nullptr);
    m_mainUI->hide();
    m_mainUI->statusBarUI()->setPollIntervals(2000, 50);
    m_manageUI =
        new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData(), fastWatchdog());
    m_manageUI->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), 30000);
}

QJsonArray TestFaultsE2E::accounts() const
{
    return m_fx->call(QStringLiteral("Korvane.GetAccounts"))
        .result.toObject()
        .value(QStringLiteral("wallets"))
        .toArray();
}

QString TestFaultsE2E::integrityCheck() const
{
    const QString connection = QStringLiteral("integrity");
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_fx->dataDir() + QStringLiteral("/wallet/wallet.db"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                answer = query.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return answer;
}

void TestFaultsE2E::nodeKilledAtRandomMoments()
{
    startWallet({{QStringLiteral("HasSeed"), true},
                 {QStringLiteral("Passphrase"), kPassphrase},
                 {QStringLiteral("Accounts"), 2},
                 {QStringLiteral("Balance"), 1000000000000LL},
                 {QStringLiteral("Unlock"), QStringLiteral("full")},
                 {QStringLiteral("BlockIntervalMs"), 300},
                 {QStringLiteral("IncomingEvery"), 0}});
    SetRepairTimeConfig(false);
    const QJsonArray before = accounts();
    QCOMPARE(before.size(), 2);
    const QString from =
        before[0].toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
    const QString to =
        before[1].toObject().value(QStringLiteral("acc")).toObject().value(QStringLiteral("addr")).toString();
    QVERIFY(m_fx->call(QStringLiteral("Korvane.SetLabl"),
                       QJsonObject{{QStringLiteral("addr"), to}, {QStringLiteral("label"), QStringLiteral("savings")}})
                .ok());

    QStringList sent;
    auto* rng = QRandomGenerator::global();
    for (int round = 0; round < 50; ++round) {
        // A transfer now and then, so some kills land while the node writes.
        if (round % 5 == 0) {
            const auto reply = m_fx->call(QStringLiteral("Korvane.SendToAddress"),
                                          QJsonObject{{QStringLiteral("amount"), 100000000.0},
                                                      {QStringLiteral("from"), from},
                                                      {QStringLiteral("to"), to},
                                                      {QStringLiteral("note"), QStringLiteral("round %1").arg(round)}});
            if (reply.ok())
                sent << reply.result.toObject().value(QStringLiteral("hash")).toString();
        }
        QTest::qWait(int(rng->bounded(600)));
        const qint64 pid = m_fx->nodePid();
        m_fx->killNode();
        QTRY_VERIFY_WITH_TIMEOUT(m_fx->nodePid() > 0 && m_fx->nodePid() != pid, 15000);
        QVERIFY2(m_fx->waitForNode(10000),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(m_fx->errorString())));
        QVERIFY(m_mainUI->isVisible());
    }

    // The wallet goes on: the status bar sees the node again (a poll lost to a kill waits out the
    // poller's 60 s fallback at worst).
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->statusBarUI()->numConnections() > 0, 70000);
    QVERIFY(!GetRepairTimeConfig());
    const QJsonArray after = accounts();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[1].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("savings"));
    QVERIFY(!sent.isEmpty());
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));

    delete m_manageUI; // ends the node
    m_manageUI = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->isNodeRunning(), 15000);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestFaultsE2E::nodeMisbehaves_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<bool>("transportFails");
    QTest::newRow("not JSON") << QJsonObject{{QStringLiteral("notJson"), -1}} << false;
    QTest::newRow("HTTP 500") << QJsonObject{{QStringLiteral("http500"), -1}} << true;
    QTest::newRow("connection dropped") << QJsonObject{{QStringLiteral("drop"), -1}} << true;
    QTest::newRow("no answer") << QJsonObject{{QStringLiteral("delayMs"), 30000}} << false;
}

void TestFaultsE2E::nodeMisbehaves()
{
    QFETCH(QJsonObject, fault);
    QFETCH(bool, transportFails);
    startWallet({{QStringLiteral("HasSeed"), true},
                 {QStringLiteral("Passphrase"), kPassphrase},
                 {QStringLiteral("Accounts"), 2},
                 {QStringLiteral("Balance"), 1000000000000LL},
                 {QStringLiteral("Unlock"), QStringLiteral("full")},
                 {QStringLiteral("Tickets"), 2},
                 {QStringLiteral("BlockIntervalMs"), 60000}},
                true);
    StatusBarUI* bar = m_mainUI->statusBarUI();
    QTRY_VERIFY_WITH_TIMEOUT(bar->numConnections() > 0 && bar->encryptionStatus() == Unlocked, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->ticketCount() == 2 && bar->currentHeight() > 0, 15000);
    const int height = bar->currentHeight();

    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), fault).ok());
    QTest::qWait(3000);
    // Nothing the node did not say is shown: a failed request reads as no peers, garbage as nothing.
    if (transportFails)
        QCOMPARE(bar->numConnections(), 0);
    QCOMPARE(bar->encryptionStatus(), int(Unlocked));
    QCOMPARE(bar->ticketCount(), 2);
    QVERIFY(bar->currentHeight() == height || bar->currentHeight() == 0);
    QVERIFY(m_mainUI->isVisible());

    QVERIFY(m_fx->call(QStringLiteral("Dev.SetFault"), QJsonObject{}).ok());
    // The wallet recovers when the node does (a pending slow answer ends with its time-out).
    QTRY_VERIFY2_WITH_TIMEOUT(bar->numConnections() > 0 && bar->currentHeight() == height,
                              qPrintable(QStringLiteral("connections %1, height %2 of %3")
                                             .arg(bar->numConnections())
                                             .arg(bar->currentHeight())
                                             .arg(height)),
                              40000);
    QCOMPARE(bar->encryptionStatus(), int(Unlocked));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
}

WALLET_TEST_MAIN(TestFaultsE2E)
#include "tst_faults_e2e.moc"
