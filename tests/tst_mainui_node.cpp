/*
 * Tests the main window against a development node that a fresh fixture starts for each test: the
 * title's version text, the lock and unlock actions and their icons, and the automatic-ticket
 * switch. Each test starts the node with a seeded, funded wallet in a chosen unlock mode, builds
 * the window, drives its actions and checks both the window and the node's own answer. Message
 * boxes never open; the handler set once in initTestCase records them, and init empties that
 * record, so a test can check it saw no box or exactly the one it expected.
 */
#include "devnodefixture.h"
#include "testmain.h"

#include "connector/methodmap.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "mainwindow/statusbarui.h"
#include "widgets/platformstyle.h"

#include <QAction>
#include <QDebug>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <memory>

// The main window against the development node: the version in the title, locking and the
// automatic-ticket switch with the actions and icons they change.
class TestMainUINode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleShowsNodeVersion_data();
    void titleShowsNodeVersion();
    void lockingChangesActionsAndIcons_data();
    void lockingChangesActionsAndIcons();
    void miningSwitchChangesActions();
    void miningSwitchRefusedWhileLocked();

private:
    bool startNode(const QString& unlock);
    std::unique_ptr<MainUI> makeWindow();
    // The lock state the node reports now, as the wallet reads it.
    std::optional<EncryptionStatus> nodeLockState() const;

    std::unique_ptr<DevNodeFixture> m_fx;
    QList<WalletMessageBox::Request> m_boxes;
};

void TestMainUINode::initTestCase()
{
    InitErrorCode();
    // Answering Ok at once keeps a box from blocking the event loop that the QTRY waits depend on.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes.append(request);
        return QMessageBox::Ok;
    });
}

void TestMainUINode::init()
{
    m_boxes.clear();
    // Cleared so that the late-node row's check for an empty version cannot pass or fail on a
    // value left by an earlier row.
    g_strVersion.clear();
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
}

void TestMainUINode::cleanup()
{
    m_fx.reset();
    // Each window belongs to its test's unique_ptr and is gone by now, so the global pointer must
    // be empty again before the next test builds one.
    QVERIFY(!g_lpMainUI);
}

bool TestMainUINode::startNode(const QString& unlock)
{
    // The tests pass "none", "full" or "ticket" as unlock; the rows below tie these to Locked,
    // Unlocked and UnlockedForMining.
    const bool started = m_fx->startNode({{QStringLiteral("HasSeed"), true},
                                          {QStringLiteral("Passphrase"), QStringLiteral("password1")},
                                          {QStringLiteral("SyncSeconds"), 0},
                                          {QStringLiteral("Accounts"), 2},
                                          {QStringLiteral("Balance"), 100000000000LL},
                                          {QStringLiteral("Unlock"), unlock}});
    // On failure the fixture's reason is logged, and the caller's QVERIFY fails on the returned
    // false.
    if (!started)
        qWarning().noquote() << m_fx->errorString();
    return started;
}

std::unique_ptr<MainUI> TestMainUINode::makeWindow()
{
    // The window deletes the shared network manager when it goes.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    return std::make_unique<MainUI>();
}

std::optional<EncryptionStatus> TestMainUINode::nodeLockState() const
{
    // Asks the node directly, not the window, so a test can confirm what the window did against
    // the node's own state.
    const DevNodeFixture::Reply reply = m_fx->call(QStringLiteral("Korvane.GetWalletStatus"));
    if (!reply.ok())
        return std::nullopt;
    const StatusBarRules::WalletStatus status = StatusBarRules::readWalletStatus(reply.result.toVariant());
    // A reply without lock flags gives nullopt rather than a default state, so a comparison with
    // Locked cannot pass by accident.
    if (!status.hasLockState)
        return std::nullopt;
    return EncryptionStatus(status.lockState);
}

void TestMainUINode::titleShowsNodeVersion_data()
{
    QTest::addColumn<bool>("nodeFirst");
    QTest::newRow("node listening") << true;
    // The window's version request finds no node and is asked again.
    QTest::newRow("node starts after the window") << false;
}

void TestMainUINode::titleShowsNodeVersion()
{
    QFETCH(bool, nodeFirst);
    if (nodeFirst)
        QVERIFY(startNode(QStringLiteral("none")));
    auto window = makeWindow();
    if (!nodeFirst) {
        // Half a second lets the window's first version request fail with no node there; the
        // version must still be empty before the node starts.
        QTest::qWait(500);
        QCOMPARE(g_strVersion, QString());
        QVERIFY(startNode(QStringLiteral("none")));
    }
    // The long timeout leaves room for the window to ask again after the node starts listening.
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(),
                              QStringLiteral("korvane-qt钱包-正式版 korvane:1.0.0-dev app:1.0.0 localDb:1.0.0"), 20000);
    QCOMPARE(g_strVersion, QStringLiteral("korvane:1.0.0-dev app:1.0.0 localDb:1.0.0"));
}

void TestMainUINode::lockingChangesActionsAndIcons_data()
{
    QTest::addColumn<QString>("unlock");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("lockIcon");
    QTest::addColumn<bool>("recoloured");

    // A fully unlocked wallet shows its icon recoloured through the platform style; the
    // mining-only icon is compared as loaded.
    QTest::newRow("fully unlocked") << QStringLiteral("full") << int(Unlocked) << QStringLiteral(":/icons/lock_open")
                                    << true;
    QTest::newRow("unlocked for mining") << QStringLiteral("ticket") << int(UnlockedForMining)
                                         << QStringLiteral(":/icons/lock_open_mineronly") << false;
}

void TestMainUINode::lockingChangesActionsAndIcons()
{
    QFETCH(QString, unlock);
    QFETCH(int, status);
    QFETCH(QString, lockIcon);
    QFETCH(bool, recoloured);

    QVERIFY(startNode(unlock));
    auto window = makeWindow();
    auto* unlockAction = window->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
    auto* lockAction = window->findChild<QAction*>(QStringLiteral("lockWalletAction"));
    QVERIFY(unlockAction && lockAction);

    // What a wallet-status poll reports.
    const std::optional<EncryptionStatus> before = nodeLockState();
    QVERIFY(before);
    QCOMPARE(int(*before), status);
    // The state is handed to the window directly, as a wallet-status poll would hand it, so the
    // test does not wait for a poll.
    window->setEncryptionStatus(*before);
    QCOMPARE(g_nStatus, status);
    QVERIFY(!unlockAction->isVisible());
    QVERIFY(lockAction->isVisible());
    const std::unique_ptr<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    const QIcon expected = recoloured ? style->SingleColorIcon(lockIcon) : QIcon(lockIcon);
    // The icons are compared as 16 by 16 images, since two QIcon objects built separately do not
    // compare equal.
    QCOMPARE(lockAction->icon().pixmap(16, 16).toImage(), expected.pixmap(16, 16).toImage());

    lockAction->trigger();
    // Locking goes to the node and back, so the test waits for g_nStatus to change.
    QTRY_COMPARE(g_nStatus, int(Locked));
    QVERIFY(unlockAction->isVisible());
    QVERIFY(!lockAction->isVisible());
    QCOMPARE(nodeLockState(), std::optional<EncryptionStatus>(Locked));
    QVERIFY(m_boxes.isEmpty());
}

void TestMainUINode::miningSwitchChangesActions()
{
    QVERIFY(startNode(QStringLiteral("ticket")));
    auto window = makeWindow();
    QSignalSpy relayed(window.get(), &MainUI::UpdateWalletStatus);
    auto* open = window->findChild<QAction*>(QStringLiteral("openMiningAction"));
    auto* close = window->findChild<QAction*>(QStringLiteral("closeMiningAction"));
    QVERIFY(open->isVisible());
    QVERIFY(!close->isVisible());

    open->trigger();
    QTRY_VERIFY(close->isVisible());
    QVERIFY(!open->isVisible());
    QVERIFY(!relayed.isEmpty());
    // The last emission's first argument is the status map; its isAutoMining flag must match the
    // node's flag read just below.
    QCOMPARE(relayed.constLast().constFirst().toMap().value(QStringLiteral("isAutoMining")).toBool(), true);
    QCOMPARE(
        m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject().value(QStringLiteral("isAutoMining")),
        QJsonValue(true));

    close->trigger();
    QTRY_VERIFY(open->isVisible());
    QVERIFY(!close->isVisible());
    QCOMPARE(
        m_fx->call(QStringLiteral("Korvane.GetWalletStatus")).result.toObject().value(QStringLiteral("isAutoMining")),
        QJsonValue(false));
    QVERIFY(m_boxes.isEmpty());
}

void TestMainUINode::miningSwitchRefusedWhileLocked()
{
    QVERIFY(startNode(QStringLiteral("none")));
    auto window = makeWindow();
    QSignalSpy relayed(window.get(), &MainUI::UpdateWalletStatus);
    auto* open = window->findChild<QAction*>(QStringLiteral("openMiningAction"));

    open->trigger();
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.constFirst().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes.constFirst().title, QStringLiteral("AutoMining failed"));
    // InitErrorCode in initTestCase filled this map; the non-empty check that follows keeps the
    // comparison from passing on two empty texts.
    QCOMPARE(m_boxes.constFirst().text, g_mapErrorCode.value(QStringLiteral("ErrUnLockFirst")));
    QVERIFY(!m_boxes.constFirst().text.isEmpty());
    QVERIFY(open->isVisible());
    // The short wait gives a wrongly relayed status time to arrive before the spy is checked for
    // none.
    QTest::qWait(100);
    QCOMPARE(relayed.size(), 0);
}

WALLET_TEST_MAIN(TestMainUINode)
#include "tst_mainui_node.moc"
