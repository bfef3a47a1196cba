// The whole wallet, started as main() starts it, beside a node whose starting tickets mature:
// with automatic buying off, the old tickets keep staking until the node closes them, which it
// does only while it holds the keys.
#include "devnodefixture.h"
#include "replyprobe.h"
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"
#include "seed/seedui.h"
#include "app/walletstartup.h"

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>

#include <memory>

class TestDevNodeWallet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void oldTicketsStakeUntilTheyMature_data();
    void oldTicketsStakeUntilTheyMature();

private:
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<WalletStartup> m_wallet;
};

void TestDevNodeWallet::initTestCase()
{
    WalletMessageBox::setHandler([](const WalletMessageBox::Request& request) {
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
}

void TestDevNodeWallet::cleanup()
{
    m_wallet.reset(); // the node manager ends the node it started
    delete g_lpSeedUi;
    g_lpSeedUi = nullptr;
    m_fx.reset();
}

void TestDevNodeWallet::oldTicketsStakeUntilTheyMature_data()
{
    QTest::addColumn<QString>("unlock");
    QTest::addColumn<int>("lockState");
    QTest::addColumn<QString>("tipBefore");
    QTest::addColumn<int>("ticketsAfter");
    QTest::addColumn<QString>("tipAfter");
    QTest::newRow("unlocked for mining") << "ticket" << int(UnlockedForMining) << "Staking, 2 mining tickets" << 0
                                         << "Not staking, because there is no automatic mining, click Settings to "
                                            "open automatic mining";
    QTest::newRow("locked") << "none" << int(Locked) << "Not staking, because wallet is locked" << 2
                            << "Not staking, because wallet is locked";
}

void TestDevNodeWallet::oldTicketsStakeUntilTheyMature()
{
    QFETCH(QString, unlock);
    QFETCH(int, lockState);
    QFETCH(QString, tipBefore);
    QFETCH(int, ticketsAfter);
    QFETCH(QString, tipAfter);

    m_fx = DevNodeFixture::withOwnNodeName(QStringLiteral("dw"));
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    QVERIFY2(m_fx->writeNodeSettings({{"HasSeed", true},
                                      {"Passphrase", "password1"},
                                      {"SyncSeconds", 0},
                                      {"BlockIntervalMs", 600000},
                                      {"IncomingEvery", 0},
                                      {"MineEvery", 0},
                                      {"Unlock", unlock},
                                      {"AutoMining", false},
                                      {"Tickets", 2},
                                      {"TicketMaturity", 3}}),
             qPrintable(m_fx->errorString()));
    qputenv("HOME", m_fx->homeDir().toLocal8Bit());
    CStyleConfig::ResetForTest(m_fx->programDir());

    m_wallet = std::make_unique<WalletStartup>(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    MainUI* main = m_wallet->mainUI();
    StatusBarUI* bar = main->statusBarUI();
    // The poller's first cycle may find no node yet: wait for a reply 2 s, not a minute.
    bar->StopUpdateStatusBar();
    bar->setPollIntervals(2000, 50);
    bar->ResumeUpdateStatusBar();
    auto* staking = bar->findChild<QLabel*>(QStringLiteral("labelStakingIcon"));
    QVERIFY(staking);
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), DevNodeFixture::ProgressTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(bar->inSync() && bar->numConnections() > 0, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->encryptionStatus(), lockState, DevNodeFixture::ProgressTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->ticketCount(), 2, DevNodeFixture::ProgressTimeoutMs);
    QVERIFY(!bar->autoMining());
    QTRY_COMPARE_WITH_TIMEOUT(staking->toolTip(), tipBefore, DevNodeFixture::ProgressTimeoutMs);

    // One request of the bar's, asked now, answered and handled.
    const auto ask = [&](void (StatusBarUI::*post)()) {
        const ReplyList asked = RepliesOf([&] { (bar->*post)(); });
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(AllHandled(asked), DevNodeFixture::ProgressTimeoutMs);
    };
    // After each block the bar shows the new height; then, with its poller stopped and the
    // replies asked before left to land, it asks for the ticket count and then for the peers
    // (whose reply sets the staking icon), so what it shows was asked for after the block.
    auto makeBlocks = [&](int count) {
        const int height = m_fx->call(QStringLiteral("Dev.MakeBlocks"), QJsonObject{{"count", count}})
                               .result[QStringLiteral("height")]
                               .toInt();
        QVERIFY(height > 0);
        QTRY_COMPARE_WITH_TIMEOUT(bar->currentHeight(), height, DevNodeFixture::ProgressTimeoutMs);
        bar->StopUpdateStatusBar();
        const ReplyList earlier = RepliesUnderway();
        QTRY_VERIFY_WITH_TIMEOUT(AllHandled(earlier), DevNodeFixture::ProgressTimeoutMs);
        ask(&StatusBarUI::PostMsgGetTicketCount);
        ask(&StatusBarUI::PostMsgGetPeerInfo);
        QCOMPARE(bar->currentHeight(), height);
        bar->ResumeUpdateStatusBar();
    };
    // One block short of maturity: the tickets stay whatever the lock state.
    makeBlocks(2);
    QCOMPARE(bar->ticketCount(), 2);
    QCOMPARE(staking->toolTip(), tipBefore);
    makeBlocks(1);
    QCOMPARE(bar->ticketCount(), ticketsAfter);
    QCOMPARE(staking->toolTip(), tipAfter);
}

WALLET_TEST_MAIN(TestDevNodeWallet)
#include "tst_devnode_wallet.moc"
