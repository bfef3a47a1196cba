/*
 * Qt Test suite for the wallet's main window and the pure rules behind it, run against a local
 * HTTP fixture that plays the node. The fixture answers each JSON-RPC body with the result stored
 * for its id in m_results, and a message-box handler records requests instead of showing dialogs.
 * A temporary program directory holds StyleConfig.ini pointing the window at that server. init
 * resets the server log, scripted results, recorded boxes, globals and the saved repair setting
 * before each test, and cleanup checks that the window global is gone. Rule tests call free
 * functions with data-driven rows, while window tests build a MainUI through makeWindow, trigger
 * actions and wait with QTRY on recorded bodies or boxes.
 */
#include "testmain.h"

#include "connector/jsonrpc.h"
#include "connector/methodmap.h"
#include "addressbook/addresslistthread.h"
#include "addressbook/addresslistui.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "httpfixture.h"
#include "mainwindow/addressui.h"
#include "mainwindow/homepageui.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarrules.h"
#include "mainwindow/statusbarui.h"
#include "widgets/platformstyle.h"

#include <QAction>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Registering these types lets QTest data columns and QFETCH carry them through QVariant.
Q_DECLARE_METATYPE(std::optional<EncryptionStatus>)
Q_DECLARE_METATYPE(LockActionsView::LockIcon)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Serialises without whitespace, so the fixture's replies are single-line JSON bodies.
QByteArray Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Renders at a fixed 16x16 size and one pixel format, so icons from different sources compare
// pixel by pixel; QImage equality also compares formats, which would otherwise make equal pictures
// differ.
QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestMainUI : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before all tests, init before each test function and each data row,
    // and cleanup after each.
    void initTestCase();
    void init();
    void cleanup();

    // Rules.
    void lockStateFromWalletStatus_data();
    void lockStateFromWalletStatus();
    void lockActionsRule_data();
    void lockActionsRule();
    void setAutoMiningBody_data();
    void setAutoMiningBody();
    void versionText_data();
    void versionText();

    // The window against a scripted node.
    void lockActionsFollowState_data();
    void lockActionsFollowState();
    void lockReply_data();
    void lockReply();
    void autoMiningSwitch_data();
    void autoMiningSwitch();
    void miningActionsFollowState();
    void versionInTitle();
    void versionAskedAgainAfterPause();
    void coinTypeDecidesTitleAndMenu_data();
    void coinTypeDecidesTitleAndMenu();
    void repairTimeActionsFollowSetting_data();
    void repairTimeActionsFollowSetting();
    void tabsSwitchPages();
    void showHideAndTray();
    void globalsFollowLifetime();

private:
    // Rewrites StyleConfig.ini and reloads it; the app name given here decides the coin type the
    // window is built for.
    void writeConfig(const QString& appNameEn = QStringLiteral("korvane-qt"));
    // Builds a window whose status bar is silenced, so only requests the window itself makes reach
    // the server log.
    std::unique_ptr<MainUI> makeWindow();
    // Returns the logged request bodies for one id, in arrival order.
    QList<QByteArray> bodiesWithId(int id) const;

    // Directory used as the program directory for CStyleConfig; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_programDir;
    FixtureHttpServer m_server;
    // Result per request id; ids without an entry are answered with a null result.
    QHash<int, QJsonValue> m_results;
    // Each message box the code under test would have shown, in order of request.
    QList<WalletMessageBox::Request> m_boxes;
    // Pairs of request id and milliseconds since m_clock started, one per request received, used
    // to measure the spacing of retries.
    QList<QPair<int, qint64>> m_requestTimes;
    QElapsedTimer m_clock;
};

void TestMainUI::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    QVERIFY(m_server.start());
    // Called once before any window is built or any reply is parsed.
    InitErrorCode();
    m_clock.start();
    // Every request is answered through this one responder, so changing m_results between steps
    // changes what the node says next.
    m_server.setResponder([this](const QByteArray& body) {
        const int id = QJsonDocument::fromJson(body).object().value(QStringLiteral("id")).toInt();
        m_requestTimes.append({id, m_clock.elapsed()});
        const QJsonValue result = m_results.value(id, QJsonValue(QJsonValue::Null));
        // The status is always 200 with a null error, so the transport never fails; a failed call
        // is expressed only through its result, such as a null result or isOK false.
        return FixtureHttpServer::Response{200, Compact({{QStringLiteral("id"), id},
                                                         {QStringLiteral("result"), result},
                                                         {QStringLiteral("error"), QJsonValue(QJsonValue::Null)}})};
    });
    // Returning Ok makes code that asks for confirmation continue as if the user had accepted.
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes.append(request);
        return QMessageBox::Ok;
    });
}

void TestMainUI::init()
{
    // The server log, scripted results and recorded boxes start empty for every test and data row.
    m_server.clear();
    m_results.clear();
    m_boxes.clear();
    m_requestTimes.clear();
    // Every window asks for the version on start, so each test gets a complete version reply by
    // default; tests that need another reply overwrite or remove this entry.
    m_results.insert(ID_Version, QJsonObject{{QStringLiteral("korvane"), QStringLiteral("6.1.0")},
                                             {QStringLiteral("app"), QStringLiteral("1.0.0")},
                                             {QStringLiteral("localDb"), QStringLiteral("1.2")}});
    // The window writes both globals: the version text after a good version reply, and the lock
    // state in setEncryptionStatus.
    g_strVersion.clear();
    g_nStatus = Locked;
    // Deleting the saved config makes the repair-time setting start from its default, which the
    // "off" row of repairTimeActionsFollowSetting relies on.
    QFile::remove(GetDefaultDataDir() + QStringLiteral("/wallet/QtConfig.ini"));
    writeConfig();
}

void TestMainUI::cleanup()
{
    // Each test owns its window through a unique_ptr that is released before this runs, so the
    // window's destructor must already have cleared the global.
    QVERIFY(!g_lpMainUI);
}

void TestMainUI::writeConfig(const QString& appNameEn)
{
    {
        // The inner scope destroys QSettings before ResetForTest reads the file, so the values are
        // flushed to disk first.
        QSettings settings(m_programDir.filePath(QStringLiteral("StyleConfig.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Config/NetworkUrl"), m_server.url().toString());
        settings.setValue(QStringLiteral("Config/AppName_en"), appNameEn);
        // Both language names are the same, so the title and tray texts checked below do not
        // depend on the UI language.
        settings.setValue(QStringLiteral("Config/AppName_zh"), appNameEn);
    }
    CStyleConfig::ResetForTest(m_programDir.path());
}

std::unique_ptr<MainUI> TestMainUI::makeWindow()
{
    // The window deletes the shared network manager when it goes.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    // Constructing the window also registers it in g_lpMainUI and starts its own first requests,
    // such as the version request.
    auto window = std::make_unique<MainUI>();
    // The status bar polls on its own; these tests count the window's own requests.
    StatusBarUI* bar = window->statusBarUI();
    // Stopping the poll alone is not enough: a poll already queued as a posted meta-call during
    // construction would still run, so those queued calls are dropped as well.
    bar->StopUpdateStatusBar();
    QCoreApplication::removePostedEvents(bar, QEvent::MetaCall);
    return window;
}

QList<QByteArray> TestMainUI::bodiesWithId(int id) const
{
    QList<QByteArray> found;
    // Bodies written by JsonRpcTextBody begin with the id, so a textual prefix is enough; the
    // trailing comma keeps id 2 from matching id 27, because "{\"id\":27," is not a prefix of a
    // body that starts "{\"id\":2,".
    const QByteArray prefix = "{\"id\":" + QByteArray::number(id) + ",";
    for (const QByteArray& body : m_server.bodies()) {
        if (body.startsWith(prefix))
            found.append(body);
    }
    return found;
}

// An empty optional in the expected column means the reply gives no lock state at all.
void TestMainUI::lockStateFromWalletStatus_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<std::optional<EncryptionStatus>>("expected");

    // Builds a status result with both lock flags and auto-mining off.
    auto status = [](bool walletLock, bool ticketLock) {
        return QVariant(QVariantMap{{QStringLiteral("isWalletLock"), walletLock},
                                    {QStringLiteral("isTicketLock"), ticketLock},
                                    {QStringLiteral("isAutoMining"), false}});
    };
    QTest::newRow("locked") << status(true, true) << std::optional<EncryptionStatus>(Locked);
    // Wallet locked but ticket lock open reads as unlocked for mining only.
    QTest::newRow("mining only") << status(true, false) << std::optional<EncryptionStatus>(UnlockedForMining);
    QTest::newRow("unlocked") << status(false, false) << std::optional<EncryptionStatus>(Unlocked);
    QTest::newRow("unlocked, ticket flag set") << status(false, true) << std::optional<EncryptionStatus>(Unlocked);
    QTest::newRow("error reply") << QVariant() << std::optional<EncryptionStatus>();
    QTest::newRow("empty result") << QVariant(QVariantMap()) << std::optional<EncryptionStatus>();
    // A wallet that is not locked is unlocked whatever the ticket flag says, also without it.
    QTest::newRow("no ticket flag, unlocked")
        << QVariant(QVariantMap{{QStringLiteral("isWalletLock"), false}}) << std::optional<EncryptionStatus>(Unlocked);
    // With the wallet locked, the ticket flag is needed to tell Locked from UnlockedForMining, so
    // without it there is no state.
    QTest::newRow("no ticket flag, locked")
        << QVariant(QVariantMap{{QStringLiteral("isWalletLock"), true}}) << std::optional<EncryptionStatus>();
    QTest::newRow("no wallet flag") << QVariant(QVariantMap{{QStringLiteral("isTicketLock"), true}})
                                    << std::optional<EncryptionStatus>();
    // Flags must be real booleans; the strings "false" give no state, just as a result that is not
    // a map does.
    QTest::newRow("not a map") << QVariant(true) << std::optional<EncryptionStatus>();
    QTest::newRow("flags not booleans") << QVariant(
                                               QVariantMap{{QStringLiteral("isWalletLock"), QStringLiteral("false")},
                                                           {QStringLiteral("isTicketLock"), QStringLiteral("false")}})
                                        << std::optional<EncryptionStatus>();
}

void TestMainUI::lockStateFromWalletStatus()
{
    QFETCH(QVariant, result);
    QFETCH(std::optional<EncryptionStatus>, expected);
    const StatusBarRules::WalletStatus status = StatusBarRules::readWalletStatus(result);
    // Folds the hasLockState and lockState pair into one optional so that each row is a single
    // comparison.
    QCOMPARE(status.hasLockState ? std::optional<EncryptionStatus>(EncryptionStatus(status.lockState))
                                 : std::optional<EncryptionStatus>(),
             expected);
}

void TestMainUI::lockActionsRule_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<bool>("unlockVisible");
    QTest::addColumn<bool>("lockVisible");
    QTest::addColumn<LockActionsView::LockIcon>("icon");

    // Values 3 and -1 lie outside the enumeration, so the view does not apply and the lock icon
    // stays as it was.
    QTest::newRow("locked") << int(Locked) << true << true << false << LockActionsView::LockIcon::Unchanged;
    QTest::newRow("mining only") << int(UnlockedForMining) << true << false << true
                                 << LockActionsView::LockIcon::MinerOnly;
    QTest::newRow("unlocked") << int(Unlocked) << true << false << true << LockActionsView::LockIcon::Open;
    QTest::newRow("3") << 3 << false << false << false << LockActionsView::LockIcon::Unchanged;
    QTest::newRow("-1") << -1 << false << false << false << LockActionsView::LockIcon::Unchanged;
}

void TestMainUI::lockActionsRule()
{
    QFETCH(int, status);
    QFETCH(bool, applies);
    QFETCH(LockActionsView::LockIcon, icon);

    const LockActionsView view = LockActionsFor(status);
    QCOMPARE(view.applies, applies);
    // Visibility is compared only where the view applies; for other values only applies and the
    // icon are checked.
    if (applies) {
        QTEST(view.unlockVisible, "unlockVisible");
        QTEST(view.lockVisible, "lockVisible");
    }
    QCOMPARE(view.lockIcon, icon);
}

void TestMainUI::setAutoMiningBody_data()
{
    QTest::addColumn<int>("coinsType");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("body");

    // Coin type 0 and 1 pick the method prefix from MethodTable, the flag is 1 for on and 0 for
    // off, and 27 is the id the bodies carry for ID_SetAutoMining.
    QTest::newRow("ticket, on")
        << 0 << true
        << QByteArray(R"({"id":27,"jsonrpc":"2.0","method":"ticket.SetAutoMining","params":[{"flag":1}]})");
    QTest::newRow("ticket, off")
        << 0 << false
        << QByteArray(R"({"id":27,"jsonrpc":"2.0","method":"ticket.SetAutoMining","params":[{"flag":0}]})");
    QTest::newRow("mirex, on")
        << 1 << true << QByteArray(R"({"id":27,"jsonrpc":"2.0","method":"mirex.SetAutoMining","params":[{"flag":1}]})");
    QTest::newRow("mirex, off")
        << 1 << false
        << QByteArray(R"({"id":27,"jsonrpc":"2.0","method":"mirex.SetAutoMining","params":[{"flag":0}]})");
}

void TestMainUI::setAutoMiningBody()
{
    QFETCH(int, coinsType);
    QFETCH(bool, on);
    QFETCH(QByteArray, body);

    // Checks the params object alone, then the whole body with the key order id, jsonrpc, method,
    // params and the params object wrapped in an array.
    QCOMPARE(SetAutoMiningParams(on), on ? QByteArray(R"({"flag":1})") : QByteArray(R"({"flag":0})"));
    QCOMPARE(JsonRpcTextBody(ID_SetAutoMining, MethodTable(coinsType).value(ID_SetAutoMining), SetAutoMiningParams(on)),
             body);
}

void TestMainUI::versionText_data()
{
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<std::optional<QString>>("expected");

    // The node version is required, while missing app or localDb values leave an empty text after
    // their colon; a missing or empty node version gives no text, which keeps the window asking
    // again.
    QTest::newRow("all three") << QVariant(QVariantMap{{QStringLiteral("korvane"), QStringLiteral("6.1.0")},
                                                       {QStringLiteral("app"), QStringLiteral("1.0.0")},
                                                       {QStringLiteral("localDb"), QStringLiteral("1.2")}})
                               << std::optional<QString>(QStringLiteral("korvane:6.1.0 app:1.0.0 localDb:1.2"));
    QTest::newRow("node only") << QVariant(QVariantMap{{QStringLiteral("korvane"), QStringLiteral("6.1.0")}})
                               << std::optional<QString>(QStringLiteral("korvane:6.1.0 app: localDb:"));
    QTest::newRow("no node version") << QVariant(QVariantMap{{QStringLiteral("app"), QStringLiteral("1.0.0")}})
                                     << std::optional<QString>();
    QTest::newRow("empty node version") << QVariant(QVariantMap{{QStringLiteral("korvane"), QString()}})
                                        << std::optional<QString>();
    QTest::newRow("error reply") << QVariant() << std::optional<QString>();
}

void TestMainUI::versionText()
{
    QFETCH(QVariant, result);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(VersionTextFromResult(result), expected);
}

void TestMainUI::lockActionsFollowState_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("unlockVisible");
    QTest::addColumn<bool>("lockVisible");
    // A prefix of "plain:" names an icon file loaded as is, while "recoloured:" names one passed
    // through PlatformStyle::SingleColorIcon.
    QTest::addColumn<QString>("lockIcon"); // "" unchanged, "plain:<file>" or "recoloured:<file>"

    // Each row starts from a different state than its target, so the change is a real transition.
    QTest::newRow("locked") << int(UnlockedForMining) << int(Locked) << true << false << QString();
    QTest::newRow("mining only") << int(Unlocked) << int(UnlockedForMining) << false << true
                                 << QStringLiteral("plain::/icons/lock_open_mineronly");
    QTest::newRow("unlocked") << int(UnlockedForMining) << int(Unlocked) << false << true
                              << QStringLiteral("recoloured::/icons/lock_open");
}

void TestMainUI::lockActionsFollowState()
{
    QFETCH(int, from);
    QFETCH(int, status);
    QFETCH(bool, unlockVisible);
    QFETCH(bool, lockVisible);
    QFETCH(QString, lockIcon);

    auto window = makeWindow();
    auto* unlock = window->findChild<QAction*>(QStringLiteral("unlockWalletAction"));
    auto* lock = window->findChild<QAction*>(QStringLiteral("lockWalletAction"));
    QVERIFY(unlock && lock);
    // The starting state is set first so that "before" holds the icon of the previous state.
    window->setEncryptionStatus(from);
    const QImage before = IconImage(lock->icon());

    window->setEncryptionStatus(status);
    QCOMPARE(g_nStatus, status);
    QCOMPARE(unlock->isVisible(), unlockVisible);
    QCOMPARE(lock->isVisible(), lockVisible);
    QVERIFY(window->findChild<QAction*>(QStringLiteral("changePassphraseAction"))->isEnabled());

    // mid(6) and mid(11) strip "plain:" and "recoloured:", so "plain::/icons/lock_open_mineronly"
    // becomes the resource path ":/icons/lock_open_mineronly".
    const std::unique_ptr<PlatformStyle> style(PlatformStyle::instantiate(QStringLiteral("other")));
    QImage expected = before;
    if (lockIcon.startsWith(QLatin1String("plain:")))
        expected = IconImage(QIcon(lockIcon.mid(6)));
    else if (lockIcon.startsWith(QLatin1String("recoloured:")))
        expected = IconImage(style->SingleColorIcon(lockIcon.mid(11)));
    // A missing resource would give a null image, and two null images would compare equal, so this
    // guards the comparison that follows.
    QVERIFY(!expected.isNull());
    QCOMPARE(IconImage(lock->icon()), expected);
    // When a new icon is expected, it must also differ from the previous one, proving that the
    // icon was replaced.
    if (!lockIcon.isEmpty())
        QVERIFY(expected != before);
    // The same state again, as every wallet-status reply brings it, keeps the very icon.
    const qint64 shown = lock->icon().cacheKey();
    window->setEncryptionStatus(status);
    QCOMPARE(lock->icon().cacheKey(), shown);

    // A value outside the enumeration is stored and changes nothing visible.
    window->setEncryptionStatus(7);
    QCOMPARE(g_nStatus, 7);
    QCOMPARE(unlock->isVisible(), unlockVisible);
    QCOMPARE(lock->isVisible(), lockVisible);
    QCOMPARE(IconImage(lock->icon()), expected);
}

void TestMainUI::lockReply_data()
{
    QTest::addColumn<QJsonValue>("result");
    QTest::addColumn<int>("statusAfter");
    // A null QString means no box, while QStringLiteral("") is not null and expects a box whose
    // text is empty.
    QTest::addColumn<QString>("boxText"); // null: no box
    QTest::addColumn<bool>("fromIcon");   // the status bar's lock icon rather than the menu

    const QJsonValue locked = QJsonObject{{QStringLiteral("isOK"), true}};
    const QJsonValue refused =
        QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), QStringLiteral("ErrNoBalance")}};
    QTest::newRow("locked") << locked << int(Locked) << QString() << false;
    QTest::newRow("refused, known key") << refused << int(Unlocked) << QStringLiteral("Low Balance") << false;
    QTest::newRow("refused, unknown key")
        << QJsonValue(
               QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), QStringLiteral("ErrWhatever")}})
        << int(Unlocked) << QStringLiteral("") << false;
    // A null result, the fixture's answer for an id with no entry, is handled as a failed lock.
    QTest::newRow("error reply") << QJsonValue(QJsonValue::Null) << int(Unlocked) << QStringLiteral("") << false;
    QTest::newRow("locked from the icon") << locked << int(Locked) << QString() << true;
    QTest::newRow("refused from the icon") << refused << int(Unlocked) << QStringLiteral("Low Balance") << true;
}

void TestMainUI::lockReply()
{
    QFETCH(QJsonValue, result);
    QFETCH(int, statusAfter);
    QFETCH(QString, boxText);
    QFETCH(bool, fromIcon);

    // The responder reads m_results when the request arrives, so the reply is scripted before
    // anything is triggered.
    m_results.insert(ID_Lock, result);
    auto window = makeWindow();
    window->setEncryptionStatus(Unlocked);
    // A stored passphrase lets the test see that success clears it and failure keeps it.
    g_strPsd = QStringLiteral("remembered passphrase");
    // Both the status-bar icon and the menu action must lead to the same single lock request.
    if (fromIcon)
        QTest::mouseClick(window->statusBarUI()->findChild<QLabel*>(QStringLiteral("labelEncryptionIcon")),
                          Qt::LeftButton);
    else
        window->findChild<QAction*>(QStringLiteral("lockWalletAction"))->trigger();

    QTRY_COMPARE(bodiesWithId(ID_Lock).size(), 1);
    // The lock request has id 0 and no parameters.
    QCOMPARE(bodiesWithId(ID_Lock).constFirst(),
             QByteArray(R"({"id":0,"jsonrpc":"2.0","method":"Korvane.Lock","params":[]})"));
    if (boxText.isNull()) {
        // The reply arrives asynchronously, so the state change is awaited rather than compared at
        // once.
        QTRY_COMPARE(g_nStatus, statusAfter);
        QVERIFY(window->findChild<QAction*>(QStringLiteral("unlockWalletAction"))->isVisible());
        QVERIFY(m_boxes.isEmpty());
        // Locked, no restart needs the passphrase any more.
        QVERIFY2(g_strPsd.isEmpty(), qPrintable(g_strPsd));
    } else {
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.constFirst().icon, QMessageBox::Critical);
        QCOMPARE(m_boxes.constFirst().title, QStringLiteral("Wallet lock failed"));
        QCOMPARE(m_boxes.constFirst().text, boxText);
        QCOMPARE(g_nStatus, statusAfter);
        QVERIFY(window->findChild<QAction*>(QStringLiteral("lockWalletAction"))->isVisible());
        // Still unlocked, so a restart still needs it.
        QCOMPARE(g_strPsd, QStringLiteral("remembered passphrase"));
    }
    // Clears the stored passphrase so the next test starts without one.
    ForgetPassphrase();
}

void TestMainUI::autoMiningSwitch_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("result");
    // statusAsked is false when the node refuses; then no wallet status request may follow.
    QTest::addColumn<bool>("statusAsked");

    const QByteArray on = R"({"id":27,"jsonrpc":"2.0","method":"ticket.SetAutoMining","params":[{"flag":1}]})";
    const QByteArray off = R"({"id":27,"jsonrpc":"2.0","method":"ticket.SetAutoMining","params":[{"flag":0}]})";
    const QJsonValue ok = QJsonObject{{QStringLiteral("isOK"), true}};
    const QJsonValue refused =
        QJsonObject{{QStringLiteral("isOK"), false}, {QStringLiteral("msg"), QStringLiteral("ErrNoBalance")}};
    QTest::newRow("start") << QStringLiteral("openMiningAction") << on << ok << true;
    QTest::newRow("stop") << QStringLiteral("closeMiningAction") << off << ok << true;
    QTest::newRow("start refused") << QStringLiteral("openMiningAction") << on << refused << false;
}

void TestMainUI::autoMiningSwitch()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, result);
    QFETCH(bool, statusAsked);

    // The scripted status agrees with the requested change, so the actions must end in the state
    // the user chose.
    const QJsonObject walletStatus{{QStringLiteral("isAutoMining"), action == QLatin1String("openMiningAction")},
                                   {QStringLiteral("isWalletLock"), false},
                                   {QStringLiteral("isTicketLock"), false}};
    m_results.insert(ID_SetAutoMining, result);
    m_results.insert(ID_GetWalletStatus, walletStatus);
    auto window = makeWindow();
    // Records every wallet status the window hands on after a successful switch.
    QSignalSpy relayed(window.get(), &MainUI::UpdateWalletStatus);
    auto* open = window->findChild<QAction*>(QStringLiteral("openMiningAction"));
    auto* close = window->findChild<QAction*>(QStringLiteral("closeMiningAction"));
    // The starting visibility is read rather than assumed, so the test holds whatever state a new
    // window starts in.
    const bool openVisible = open->isVisible();

    window->findChild<QAction*>(action)->trigger();
    // The visible action waits for the node's word.
    QCOMPARE(open->isVisible(), openVisible);
    QCOMPARE(close->isVisible(), !openVisible);
    QTRY_COMPARE(bodiesWithId(ID_SetAutoMining).size(), 1);
    QCOMPARE(bodiesWithId(ID_SetAutoMining).constFirst(), body);

    if (statusAsked) {
        // Exactly one status is relayed, and its map equals the scripted reply, after exactly one
        // status request.
        QTRY_COMPARE(relayed.size(), 1);
        QCOMPARE(bodiesWithId(ID_GetWalletStatus).size(), 1);
        QCOMPARE(relayed.constFirst().constFirst().toMap(), walletStatus.toVariantMap());
        QVERIFY(m_boxes.isEmpty());
        // The relayed status reaches the actions through the status bar.
        const bool mining = walletStatus.value(QStringLiteral("isAutoMining")).toBool();
        QTRY_COMPARE(close->isVisible(), mining);
        QCOMPARE(open->isVisible(), !mining);
    } else {
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.constFirst().title, QStringLiteral("AutoMining failed"));
        QCOMPARE(m_boxes.constFirst().text, QStringLiteral("Low Balance"));
        // A short wait gives a stray status request time to reach the server before its absence is
        // asserted.
        QTest::qWait(50);
        QVERIFY(bodiesWithId(ID_GetWalletStatus).isEmpty());
        QCOMPARE(relayed.size(), 0);
    }
}

void TestMainUI::miningActionsFollowState()
{
    auto window = makeWindow();
    auto* open = window->findChild<QAction*>(QStringLiteral("openMiningAction"));
    auto* close = window->findChild<QAction*>(QStringLiteral("closeMiningAction"));
    // A new window offers to start mining and hides the stop action; setMiningStatus then swaps
    // the two.
    QVERIFY(open->isVisible());
    QVERIFY(!close->isVisible());
    window->setMiningStatus(true);
    QVERIFY(!open->isVisible());
    QVERIFY(close->isVisible());
    window->setMiningStatus(false);
    QVERIFY(open->isVisible());
    QVERIFY(!close->isVisible());
}

void TestMainUI::versionInTitle()
{
    auto window = makeWindow();
    // Before the reply the title ends in the empty version.
    QCOMPARE(window->windowTitle(), QStringLiteral("korvane-qt钱包-正式版 "));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("korvane-qt钱包-正式版 korvane:6.1.0 app:1.0.0 localDb:1.2"));
    QCOMPARE(g_strVersion, QStringLiteral("korvane:6.1.0 app:1.0.0 localDb:1.2"));
}

void TestMainUI::versionAskedAgainAfterPause()
{
    // The complete reply is kept so that it can be restored once the first incomplete reply has
    // been seen.
    const QJsonValue version = m_results.value(ID_Version);
    // A node still starting answers without a version at first.
    m_results.insert(ID_Version, QJsonObject{{QStringLiteral("app"), QStringLiteral("1.0.0")}});
    auto window = makeWindow();
    // A 300 ms interval keeps the retry within the test's waiting time.
    window->setVersionRetryInterval(300);

    QTRY_COMPARE(bodiesWithId(ID_Version).size(), 1);
    // Waiting half the interval shows that a failed reply does not trigger an immediate second
    // request.
    QTest::qWait(150);
    QCOMPARE(bodiesWithId(ID_Version).size(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("korvane-qt钱包-正式版 "));

    // The next retry receives the complete reply, which fills the version and the title.
    m_results.insert(ID_Version, version);
    QTRY_COMPARE(bodiesWithId(ID_Version).size(), 2);
    QTRY_COMPARE(g_strVersion, QStringLiteral("korvane:6.1.0 app:1.0.0 localDb:1.2"));
    QVERIFY(window->windowTitle().endsWith(g_strVersion));

    QList<qint64> times;
    for (const auto& request : qAsConst(m_requestTimes)) {
        if (request.first == ID_Version)
            times.append(request.second);
    }
    QCOMPARE(times.size(), 2);
    // The two requests must be at least 250 ms apart, a margin below the 300 ms interval for timer
    // imprecision.
    QVERIFY2(times.at(1) - times.at(0) >= 250, qPrintable(QString::number(times.at(1) - times.at(0))));
    // A good reply ends the asking.
    QTest::qWait(400);
    QCOMPARE(bodiesWithId(ID_Version).size(), 2);
}

void TestMainUI::coinTypeDecidesTitleAndMenu_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("offlineMining");

    // The release name gives the release title and an extra offline-mining entry, and the other
    // name gives the test title without it.
    QTest::newRow("release") << QStringLiteral("korvane-qt") << QStringLiteral("korvane-qt钱包-正式版 ") << true;
    QTest::newRow("test coin") << QStringLiteral("kiv") << QStringLiteral("kiv钱包-测试版 ") << false;
}

void TestMainUI::coinTypeDecidesTitleAndMenu()
{
    QFETCH(QString, appName);
    QFETCH(QString, title);
    QFETCH(bool, offlineMining);

    // With no version entry the reply result is null, so the title keeps its empty version and the
    // comparison does not race a reply.
    m_results.remove(ID_Version);
    // The config is written before the window exists because the window reads it during
    // construction.
    writeConfig(appName);
    auto window = makeWindow();
    QCOMPARE(window->windowTitle(), title);

    QMenu* settings = window->findChild<QMenu*>(QStringLiteral("settingsMenu"));
    QVERIFY(settings);
    QStringList names;
    for (QAction* action : settings->actions())
        names.append(action->objectName());
    // The order of entries is compared as well as their presence; the offline-mining entry sits
    // between openWalletDirAction and veifySeedAction.
    QStringList expected{QStringLiteral("changePassphraseAction"), QStringLiteral("unlockWalletAction"),
                         QStringLiteral("lockWalletAction"),       QStringLiteral("openMiningAction"),
                         QStringLiteral("closeMiningAction"),      QStringLiteral("openRepairTimeAction"),
                         QStringLiteral("closeRepairTimeAction"),  QStringLiteral("openWalletDirAction")};
    if (offlineMining)
        expected.append(QStringLiteral("devolutionMiningAction"));
    expected.append(QStringLiteral("veifySeedAction"));
    QCOMPARE(names, expected);
}

void TestMainUI::repairTimeActionsFollowSetting_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestMainUI::repairTimeActionsFollowSetting()
{
    QFETCH(bool, stored);
    // The "off" row stores nothing and relies on init having removed the saved config, so the
    // default must read as off.
    if (stored)
        SetRepairTimeConfig(true);

    auto window = makeWindow();
    int restarts = 0;
    // Replaces the node restart with a counter; the check inside shows the flipped setting is
    // saved before the restart happens.
    window->setNodeRestart([&] {
        // The node restarts with the setting already stored.
        QCOMPARE(GetRepairTimeConfig(), !stored);
        ++restarts;
    });
    auto* on = window->findChild<QAction*>(QStringLiteral("openRepairTimeAction"));
    auto* off = window->findChild<QAction*>(QStringLiteral("closeRepairTimeAction"));
    QCOMPARE(on->isVisible(), !stored);
    QCOMPARE(off->isVisible(), stored);
    // The setting read at start is written back.
    QVERIFY(QFile::exists(GetDefaultDataDir() + QStringLiteral("/wallet/QtConfig.ini")));
    QCOMPARE(GetRepairTimeConfig(), stored);

    QCOMPARE(restarts, 0);
    (stored ? off : on)->trigger();
    QCOMPARE(restarts, 1);
    QCOMPARE(GetRepairTimeConfig(), !stored);
    QCOMPARE(on->isVisible(), stored);
    QCOMPARE(off->isVisible(), !stored);
}

void TestMainUI::tabsSwitchPages()
{
    // The own list's poller asks once, and then not again within the test.
    AddressListUI::setPollIntervals(600000, 600000);
    // An empty wallet list is enough for the address book to make its accounts request.
    m_results.insert(ID_GetAccounts, QJsonObject{{QStringLiteral("wallets"), QJsonArray()}});
    auto window = makeWindow();
    // Sets the intervals to 60000 and 2000 ms for windows built later; this window's poller keeps
    // the long intervals it was built with.
    AddressListUI::setPollIntervals(60000, 2000);
    auto* pages = qobject_cast<QStackedWidget*>(window->centralWidget());
    auto* overview = window->findChild<QAction*>(QStringLiteral("overviewAction"));
    auto* addressBook = window->findChild<QAction*>(QStringLiteral("addressBookAction"));
    QVERIFY(pages && overview && addressBook);
    // The overview page is shown first and its action starts checked.
    QCOMPARE(pages->currentWidget(), window->homepageUI());
    QVERIFY(overview->isChecked());
    AddressListUI* mine = window->addressUI()->myAddressList();
    QVERIFY(mine && mine->pollThread());
    // The own list's poller makes its first request on its own.
    QTRY_COMPARE(bodiesWithId(ID_GetAccounts).size(), 1);

    // The window pauses the own list's poller with the others.
    window->StopCommunicateKorvaneThread();
    QVERIFY(mine->pollThread()->isFinished());

    // The window is shown first so the check below tests that a tab keeps it visible.
    window->show();
    addressBook->trigger();
    QCOMPARE(pages->currentWidget(), window->addressUI());
    // Opening the tab asks for the accounts at once, also while the poller is paused.
    QTRY_COMPARE(bodiesWithId(ID_GetAccounts).size(), 2);
    QVERIFY(addressBook->isChecked());
    QVERIFY(!overview->isChecked());
    // A tab does not hide a visible window.
    QVERIFY(window->isVisible());

    overview->trigger();
    QCOMPARE(pages->currentWidget(), window->homepageUI());
    QVERIFY(overview->isChecked());
    QVERIFY(!addressBook->isChecked());

    // A tab chosen while the window is hidden shows it.
    window->hide();
    addressBook->trigger();
    QVERIFY(window->isVisible());
    QTRY_COMPARE(bodiesWithId(ID_GetAccounts).size(), 3);

    // Resuming restarts the poll thread, which asks at once, giving the fourth request.
    window->ResumeCommunicateKorvaneThread();
    QVERIFY(mine->pollThread()->isRunning());
    QTRY_COMPARE(bodiesWithId(ID_GetAccounts).size(), 4);
}

void TestMainUI::showHideAndTray()
{
    auto window = makeWindow();
    auto* toggle = window->findChild<QAction*>(QStringLiteral("toggleHideAction"));
    auto* tray = window->findChild<QSystemTrayIcon*>();
    QVERIFY(toggle && tray);
    // The tooltip is the app name followed by a fixed suffix.
    QCOMPARE(tray->toolTip(), QStringLiteral("korvane-qt 客户端"));

    // A new window starts hidden; the toggle action alternates between showing and hiding it.
    QVERIFY(window->isHidden());
    toggle->trigger();
    QVERIFY(window->isVisible());
    toggle->trigger();
    QVERIFY(window->isHidden());

    // A context activation only opens the menu and leaves the window hidden, while a single or
    // double click shows it.
    emit tray->activated(QSystemTrayIcon::Context);
    QVERIFY(window->isHidden());
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible());
    window->hide();
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(window->isVisible());

    QStringList trayEntries;
    for (QAction* action : tray->contextMenu()->actions())
        trayEntries.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(trayEntries,
             (QStringList{QStringLiteral("toggleHideAction"), QStringLiteral("-"), QStringLiteral("consoleAction"),
                          QStringLiteral("-"), QStringLiteral("quitAction")}));
}

void TestMainUI::globalsFollowLifetime()
{
    QVERIFY(!g_lpMainUI);
    auto window = makeWindow();
    // Construction registers the window in the global, and the accessors return its parts.
    QCOMPARE(g_lpMainUI, window.get());
    QVERIFY(window->statusBarUI());
    QVERIFY(window->homepageUI());
    QVERIFY(window->addressUI());
    QVERIFY(window->homepageUI()->walletSendUI());

    // A part that is gone is no longer handed out, and calls that reach it do nothing.
    delete window->statusBarUI();
    QVERIFY(!window->statusBarUI());
    window->setEncryptionStatus(Unlocked);
    window->StopCommunicateKorvaneThread();
    window->ResumeCommunicateKorvaneThread();
    QVERIFY(!window->GetOutOfSync());

    // Destroying the window clears its global and deletes the shared network manager that
    // makeWindow created.
    window.reset();
    QVERIFY(!g_lpMainUI);
    QVERIFY(!g_lpaccessManager);
}

WALLET_TEST_MAIN(TestMainUI)
#include "tst_mainui.moc"
