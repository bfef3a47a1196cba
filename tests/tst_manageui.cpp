#include "testmain.h"

#include "node/closeingdialog.h"
#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "devnodefixture.h"
#include "httpfixture.h"
#include "logcapture.h"
#include "mainwindow/addressui.h"
#include "mainwindow/mainui.h"
#include "datadir/changedirdialog.h"
#include "datadir/datadirrules.h"
#include "mainwindow/statusbarui.h"
#include "node/manageui.h"
#include "seed/seedui.h"
#include "widgets/guiutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <csignal>

namespace {

// How long a reply or a process start may take on a busy machine.
const int kWaitMs = 30000;

// Fast enough that a test sees several watchdog passes in well under a second. The re-unlock
// keeps the program's own deadline: only the tests of the deadline shorten it.
ManageUITiming fastTiming()
{
    ManageUITiming timing;
    timing.watchdog = {30, 10, 30, 30};
    timing.unlockRetryMs = 50;
    return timing;
}

QByteArray reply(int id, const QByteArray& result, const QByteArray& error = "null")
{
    return "{\"id\":" + QByteArray::number(id) + ",\"result\":" + result + ",\"error\":" + error + "}";
}

QJsonObject parse(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// Quick enough for a test, with room for a busy machine where it matters: the grace a node has to
// die of SIGTERM, and the wait for one to die of SIGKILL, end as soon as it has gone.
NodeStopTiming fastStop()
{
    NodeStopTiming stop;
    stop.retryMs = 100;
    stop.closeMs = 500;
    stop.terminateGraceMs = 3000;
    stop.killWaitMs = kWaitMs;
    return stop;
}

// A close time in which a busy machine runs two rounds of close commands, and a retry interval
// that outlasts it: a stop that stops before it first looks for the node sends two, one that does
// not sends one, and then the close time is up.
NodeStopTiming countedStop()
{
    NodeStopTiming stop = fastStop();
    stop.closeMs = 5000;
    stop.retryMs = stop.closeMs;
    return stop;
}

// Ends a closing dialog still open after timeoutMs, so that a stop that never ends fails its test
// rather than holding it up.
class ClosingGuard
{
public:
    explicit ClosingGuard(int timeoutMs = 2 * kWaitMs)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<CloseingDialog*>(widget)) {
                    m_gaveUp = true;
                    dialog->done(-1);
                }
            }
        });
        m_timer.start(timeoutMs);
    }
    bool gaveUp() const { return m_gaveUp; }

private:
    QTimer m_timer;
    bool m_gaveUp = false;
};

} // namespace

// The node manager against a stand-in node: a script for the node program and a small HTTP
// server for its JSON-RPC endpoint.
class TestManageUI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nodeArguments_data();
    void nodeArguments();
    void addressHeldByOtherNode_data();
    void addressHeldByOtherNode();
    void airdropRule_data();
    void airdropRule();
    void airdropWarningLabelsKeepOrder();
    void reUnlock_data();
    void reUnlock();
    void unlockParamsEscapeAndKeepOrder();
    void coinSymbolAndFee_data();
    void coinSymbolAndFee();
    void lockState_data();
    void lockState();
    void restartTellsOfLostUnlock_data();
    void restartTellsOfLostUnlock();

    void firstStatusDecides_data();
    void firstStatusDecides();
    void laterStatusRepliesOpenNothing();
    void seedWarnsAboutAirdropAccountsAndStoresSymbolAndFee();
    void missingNodeIsReportedOnceAndStartedWhenItAppears();
    void startFailureAfterAReplyLeavesNothingOnTop();
    void failedUnlockReplyAsksToUnlockAgain();
    void reUnlockWaitsUntilNodeListens();
    void answeredReUnlockEndsTheDeadline();
    void reUnlockGivesUpAndSaysWalletStayedLocked();
    void restartKeepsLockState_data();
    void restartKeepsLockState();
    void quitRepeatsCloseUntilNodeIsGone();
    void quitShowsClosingDialogWhileCloseCommandRuns();
    void otherNodeAtTheAddressIsToldOnceAndNeverClosed();
    void quitSendsNoCloseWhileAnotherWalletsNodeHoldsTheAddress();
    void quitClosesOwnNodeBesideAnotherNodeAtTheSamePort();
    void quitEndsANodeThatWillNotClose_data();
    void quitEndsANodeThatWillNotClose();
    void restartEndsANodeThatWillNotClose_data();
    void restartEndsANodeThatWillNotClose();
    void moveEndsANodeThatWillNotClose();
    void moveWithTheNodeDownStopsTheWatchdogFirst();
    void quittingStartsNoNode_data();
    void quittingStartsNoNode();
    void restartYieldsToAQuitBegunMeanwhile_data();
    void restartYieldsToAQuitBegunMeanwhile();
    void deletionWaitsForAStopStillClosing_data();
    void deletionWaitsForAStopStillClosing();

private:
    ManageUI* createManageUI(const ManageUITiming& timing = fastTiming());
    enum class StandIn
    {
        Idles,
        IgnoresTerm,  // as a node that does not act on SIGTERM
        NamesDataDir, // its command names the data directory, as a node started by hand does
    };
    void writeNode(const QString& path, StandIn kind = StandIn::Idles);
    void writeNodeThatCannotListen();
    // Whether the stand-in node the node manager started has run its first lines (counted its
    // start, written its pid, set its traps) and the manager has seen it start: its process exists,
    // and the process check finds it, before the script has run any or the event loop has heard.
    bool standInUp() const;
    int nodeStarts() const;
    void writeCli(int stopsOnCall, const QByteArray& delaySeconds = "0");
    QStringList cliCalls() const;
    // Moves the data directory through the dialog, as the user does, to movedTo(), a folder with
    // room to spare; the dialog's last word, or an empty text when it never finished.
    QString moveDataDir(const NodeStopTiming& stop = fastStop());
    QString movedTo() const { return m_dir->filePath(QStringLiteral("disk")); }
    QString nodeArgs() const;
    QList<QJsonObject> requests(const QString& method) const;

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_nodeName;
    QString m_nodePath;
    FixtureHttpServer* m_server = nullptr;
    QMap<QString, QByteArray> m_results; // method -> whole reply body
    QList<WalletMessageBox::Request> m_boxes;
    MainUI* m_mainUI = nullptr;
    ManageUI* m_manageUI = nullptr;
};

void TestManageUI::initTestCase()
{
    // Texts are checked as an English user reads them.
    static QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/en")));
    QCoreApplication::installTranslator(&translator);
}

void TestManageUI::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QDir(m_dir->path()).mkpath(QStringLiteral("home"));
    QDir(m_dir->path()).mkpath(QStringLiteral("bin"));
    qputenv("HOME", m_dir->filePath(QStringLiteral("home")).toLocal8Bit());

    m_server = new FixtureHttpServer(this);
    QVERIFY(m_server->start());
    m_results.clear();
    m_server->setResponder([this](const QByteArray& body) {
        const QJsonObject request = parse(body);
        const QString method = request.value(QStringLiteral("method")).toString();
        const QByteArray answer = m_results.value(method, reply(request.value(QStringLiteral("id")).toInt(), "null"));
        return FixtureHttpServer::Response{200, answer};
    });

    // A name of its own, so that tests running in parallel keep apart.
    m_nodeName = QStringLiteral("kvtest%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_nodePath = m_dir->filePath(QStringLiteral("bin/") + m_nodeName);
    QFile ini(m_dir->filePath(QStringLiteral("bin/StyleConfig.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Config]\nKorvaneName=" + m_nodeName.toUtf8() + "\nNetworkUrl=" + m_server->url().toEncoded() + "\n");
    ini.close();
    CStyleConfig::ResetForTest(m_dir->filePath(QStringLiteral("bin")));

    m_boxes.clear();
    WalletMessageBox::setHandler([this](const WalletMessageBox::Request& request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
    // The main window deletes the shared network manager when it goes.
    if (!g_lpaccessManager)
        g_lpaccessManager = new QNetworkAccessManager;
    m_mainUI = new MainUI(nullptr);
    m_mainUI->hide();
    // The status bar polls the same stand-in node; these tests count the node manager's requests.
    m_mainUI->statusBarUI()->StopUpdateStatusBar();
    QCoreApplication::removePostedEvents(m_mainUI->statusBarUI(), QEvent::MetaCall);
    // So does the own address list.
    m_mainUI->addressUI()->StopMyAddressListThread();
    QCoreApplication::removePostedEvents(m_mainUI->addressUI()->myAddressList(), QEvent::MetaCall);
}

void TestManageUI::cleanup()
{
    delete m_manageUI;
    m_manageUI = nullptr;
    // A failed test may leave a stop running; it must not reach the next test's windows.
    WaitForNodeStops(kWaitMs);
    delete m_mainUI;
    m_mainUI = nullptr;
    delete g_lpSeedUi;
    g_lpSeedUi = nullptr;
    WalletMessageBox::setHandler({});
    delete m_server;
    m_server = nullptr;
    g_strPsd.clear();
    g_nStatus = Locked;
    m_dir.reset();
}

ManageUI* TestManageUI::createManageUI(const ManageUITiming& timing)
{
    m_manageUI = new ManageUI(nullptr, "", timing);
    m_manageUI->show();
    return m_manageUI;
}

// The stand-in node records its arguments, says something on each channel and then idles.
void TestManageUI::writeNode(const QString& path, StandIn kind)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Idles in the process the wallet started (exec keeps the pid), under the program's path. An
    // ignored signal stays ignored through exec; `read` is built in, so no child outlives the shell.
    script.write(QByteArray("#!/bin/bash\n") + (kind == StandIn::IgnoresTerm ? "trap '' TERM\n" : "") +
                 "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                 "echo start >> \"$0.starts\"\n"
                 "echo $$ > \"$0.pid\"\n"
                 "echo to-stdout\n"
                 "echo to-stderr >&2\n" +
                 (kind == StandIn::NamesDataDir ? "exec -a \"$0\" sh -c 'read line' sh \"$@\"\n"
                                                : "exec -a \"$0\" sleep 300\n"));
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

// The stand-in node that finds its address taken: it exits at once, counting its starts.
void TestManageUI::writeNodeThatCannotListen()
{
    QFile script(m_nodePath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "echo start >> \"$0.starts\"\n"
                 "echo 'cannot listen' >&2\n"
                 "exit 1\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

bool TestManageUI::standInUp() const
{
    QFile pid(m_nodePath + QStringLiteral(".pid"));
    return m_manageUI && m_manageUI->korvaneProcess()->state() == QProcess::Running && pid.open(QIODevice::ReadOnly) &&
           pid.readAll().trimmed().toLongLong() == m_manageUI->korvaneProcess()->processId();
}

int TestManageUI::nodeStarts() const
{
    QFile starts(m_nodePath + QStringLiteral(".starts"));
    return starts.open(QIODevice::ReadOnly) ? starts.readAll().count('\n') : 0;
}

// The stand-in client logs its arguments and stops the node from the given call on.
void TestManageUI::writeCli(int stopsOnCall, const QByteArray& delaySeconds)
{
    const QString path = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "echo \"$@\" >> \"$0.calls\"\n"
                 "sleep " +
                 delaySeconds +
                 "\n"
                 "if [ \"$(wc -l < \"$0.calls\")\" -ge " +
                 QByteArray::number(stopsOnCall) +
                 " ]; then\n"
                 "  kill \"$(cat '" +
                 m_nodePath.toUtf8() +
                 ".pid')\"\n"
                 "  echo closing\n"
                 "else\n"
                 "  echo busy >&2\n"
                 "fi\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

QString TestManageUI::moveDataDir(const NodeStopTiming& stop)
{
    const QString disk = movedTo();
    if (!QDir().mkpath(disk))
        return QString();
    // The data-directory setting store lies in the working directory.
    const QString previousCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    GUIUtil::setExistingDirectoryDialog([disk](QWidget*, const QString&, const QString&) { return disk; });
    SetFreeSpaceQuery([](const QString&) { return quint64(1) << 40; });
    struct Restore
    {
        QString cwd;
        ~Restore()
        {
            GUIUtil::setExistingDirectoryDialog({});
            SetFreeSpaceQuery({});
            QDir::setCurrent(cwd);
        }
    } restore{previousCwd};

    ChangeDirDialog dialog(nullptr, stop);
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("ellipsisButton"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_Change"))->click();
    auto* finish = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_Finish"));
    if (!QTest::qWaitFor([finish] { return finish->isVisible(); }, 2 * kWaitMs))
        return QString();
    return dialog.findChild<QLabel*>(QStringLiteral("labelAttention"))->text();
}

QStringList TestManageUI::cliCalls() const
{
    QFile calls(CStyleConfig::GetInstance()->m_strKorvanecliPath + QStringLiteral(".calls"));
    if (!calls.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestManageUI::nodeArgs() const
{
    QFile args(m_nodePath + QStringLiteral(".args"));
    return args.open(QIODevice::ReadOnly) ? QString::fromUtf8(args.readAll()) : QString();
}

QList<QJsonObject> TestManageUI::requests(const QString& method) const
{
    QList<QJsonObject> found;
    for (const QByteArray& body : m_server->bodies()) {
        const QJsonObject request = parse(body);
        if (request.value(QStringLiteral("method")).toString() == method)
            found << request;
    }
    return found;
}

void TestManageUI::nodeArguments_data()
{
    QTest::addColumn<bool>("repair");
    QTest::addColumn<bool>("walletDb");
    QTest::addColumn<QStringList>("expected");

    const QString dir = QStringLiteral("/home/u/.korvane-qt");
    QTest::newRow("first start") << false << false
                                 << QStringList{QStringLiteral("-datadir"), dir, QStringLiteral(" -waitpid=true")};
    QTest::newRow("first start, repair") << true << false
                                         << QStringList{QStringLiteral("-fixtime"), QStringLiteral("-datadir"), dir,
                                                        QStringLiteral(" -waitpid=true")};
    QTest::newRow("wallet exists") << false << true << QStringList{QStringLiteral("-datadir"), dir};
    QTest::newRow("wallet exists, repair")
        << true << true << QStringList{QStringLiteral("-fixtime"), QStringLiteral("-datadir"), dir};
}

void TestManageUI::nodeArguments()
{
    QFETCH(bool, repair);
    QFETCH(bool, walletDb);
    QFETCH(QStringList, expected);
    QCOMPARE(NodeArguments(repair, QStringLiteral("/home/u/.korvane-qt"), walletDb), expected);
}

void TestManageUI::addressHeldByOtherNode_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<bool>("other");
    const QString own = QStringLiteral("/home/anna/.korvane-qt");
    const QString node = QStringLiteral("/opt/w/korvane");
    QTest::newRow("nothing listens") << false << false << QStringList() << false;
    QTest::newRow("another user's process") << true << false << QStringList() << true;
    QTest::newRow("this wallet's node") << true << true << QStringList{node, "-datadir", own} << false;
    QTest::newRow("this wallet's node, written otherwise")
        << true << true << QStringList{node, "-datadir=/home/anna//.korvane-qt/"} << false;
    QTest::newRow("another wallet's node")
        << true << true << QStringList{node, "-datadir", "/home/bert/.korvane-qt"} << true;
    QTest::newRow("a node of another folder for another data directory")
        << true << true << QStringList{"/srv/old/korvane", "-datadir", "/srv/old/data"} << true;
    // A stand-in that names no data directory (a test's server) may be this wallet's node.
    QTest::newRow("a program without a data directory") << true << true << QStringList{"/usr/bin/python3"} << false;
}

void TestManageUI::addressHeldByOtherNode()
{
    QFETCH(bool, listening);
    QFETCH(bool, known);
    QFETCH(QStringList, argv);
    QFETCH(bool, other);
    PortListener listener;
    listener.listening = listening;
    if (known)
        listener.process = ProcessEntry{4242, 1000, argv, QStringLiteral("/")};
    QCOMPARE(AddressHeldByOtherNode(listener, QStringLiteral("/home/anna/.korvane-qt")), other);
}

void TestManageUI::airdropRule_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<bool>("warn");

    QTest::newRow("airdrop, exactly 1000") << "airdropaddr1" << QVariant(100000000000.0) << true;
    QTest::newRow("airdrop, one unit less") << "airdropaddr1" << QVariant(99999999999.0) << false;
    QTest::newRow("airdrop, more") << "airdropaddr" << QVariant(250000000000.0) << true;
    QTest::newRow("node award, exactly 1000") << "node award 7" << QVariant(100000000000.0) << true;
    QTest::newRow("node award, one unit less") << "node award 7" << QVariant(99999999999.0) << false;
    QTest::newRow("capital A") << "Airdropaddr1" << QVariant(100000000000.0) << false;
    QTest::newRow("capital N") << "Node award" << QVariant(100000000000.0) << false;
    QTest::newRow("prefix elsewhere") << "my airdropaddr" << QVariant(100000000000.0) << false;
    QTest::newRow("ordinary account") << "savings" << QVariant(900000000000.0) << false;
    QTest::newRow("balance missing") << "airdropaddr1" << QVariant() << false;
}

void TestManageUI::airdropRule()
{
    QFETCH(QString, label);
    QFETCH(QVariant, balance);
    QFETCH(bool, warn);
    QCOMPARE(IsAirdropAccountToWarn(label, balance), warn);
}

void TestManageUI::airdropWarningLabelsKeepOrder()
{
    const QVariant result = QJsonDocument::fromJson(R"({"wallets":[
        {"label":"node award b","acc":{"addr":"1a","balance":100000000000}},
        {"label":"mining","acc":{"addr":"1b","balance":900000000000}},
        {"label":"airdropaddr2","acc":{"addr":"1c","balance":99999999999}},
        {"label":"airdropaddr1","acc":{"addr":"1d","balance":100000000001}}]})")
                                .toVariant();
    QCOMPARE(AirdropWarningLabels(result),
             (QStringList{QStringLiteral("node award b"), QStringLiteral("airdropaddr1")}));
    QVERIFY(AirdropWarningLabels(QVariant()).isEmpty());
}

void TestManageUI::reUnlock_data()
{
    QTest::addColumn<bool>("walletLock");
    QTest::addColumn<bool>("ticketLock");
    QTest::addColumn<bool>("send");
    QTest::addColumn<bool>("walletOrTicket");

    QTest::newRow("locked") << true << true << false << false;
    QTest::newRow("unlocked for mining") << true << false << true << true;
    QTest::newRow("unlocked, ticket lock set") << false << true << true << false;
    QTest::newRow("unlocked") << false << false << true << false;
}

void TestManageUI::reUnlock()
{
    QFETCH(bool, walletLock);
    QFETCH(bool, ticketLock);
    QFETCH(bool, send);
    QFETCH(bool, walletOrTicket);
    const std::optional<bool> unlock = ReUnlockWalletOrTicket(walletLock, ticketLock);
    QCOMPARE(unlock.has_value(), send);
    if (send)
        QCOMPARE(*unlock, walletOrTicket);
}

void TestManageUI::unlockParamsEscapeAndKeepOrder()
{
    QCOMPARE(UnlockParams(QStringLiteral("pa\"ss\\word"), false),
             QByteArray(R"({"passwd":"pa\"ss\\word","walletorticket":false,"timeout":0})"));
    QCOMPARE(UnlockParams(QString(), true), QByteArray(R"({"passwd":"","walletorticket":true,"timeout":0})"));
    QCOMPARE(parse(UnlockParams(QStringLiteral("密码\n"), true)).value(QStringLiteral("passwd")).toString(),
             QStringLiteral("密码\n"));
}

void TestManageUI::coinSymbolAndFee_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("fee");

    QTest::newRow("lower case, 100000") << QByteArray(R"({"data":"kvn","properFee":100000})") << "KVN" << 0.001;
    QTest::newRow("mixed case, one coin") << QByteArray(R"({"data":"Kvn","properFee":100000000})") << "KVN" << 1.0;
    QTest::newRow("empty result") << QByteArray("{}") << "" << 0.0;
}

void TestManageUI::coinSymbolAndFee()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, symbol);
    QFETCH(double, fee);
    const QVariant value = QJsonDocument::fromJson(result).toVariant();
    QCOMPARE(CoinSymbolFromReply(value), symbol);
    QCOMPARE(ProperFeeFromReply(value), fee);
}

void TestManageUI::lockState_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("walletLock");
    QTest::addColumn<bool>("ticketLock");
    QTest::addColumn<bool>("fromReply");

    QTest::newRow("unlocked") << QByteArray(R"({"isWalletLock":false,"isTicketLock":false})") << "" << false << false
                              << true;
    QTest::newRow("unlocked, ticket flag set")
        << QByteArray(R"({"isWalletLock":false,"isTicketLock":true})") << "" << false << false << true;
    QTest::newRow("mining only") << QByteArray(R"({"isWalletLock":true,"isTicketLock":false})") << "" << true << false
                                 << true;
    QTest::newRow("locked") << QByteArray(R"({"isWalletLock":true,"isTicketLock":true})") << "" << true << true << true;
    QTest::newRow("error reply") << QByteArray("null") << "ErrWalletIsLocked" << true << true << false;
    QTest::newRow("error beside flags") << QByteArray(R"({"isWalletLock":false,"isTicketLock":false})") << "oops"
                                        << true << true << false;
    QTest::newRow("no flags") << QByteArray(R"({"isHasSeed":true})") << "" << true << true << false;
    // As the status bar reads it: a wallet that is not locked is unlocked.
    QTest::newRow("only the wallet flag, unlocked")
        << QByteArray(R"({"isWalletLock":false})") << "" << false << false << true;
    QTest::newRow("only the wallet flag, locked")
        << QByteArray(R"({"isWalletLock":true})") << "" << true << true << false;
    QTest::newRow("flags not boolean") << QByteArray(R"({"isWalletLock":0,"isTicketLock":0})") << "" << true << true
                                       << false;
}

void TestManageUI::lockState()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, error);
    QFETCH(bool, walletLock);
    QFETCH(bool, ticketLock);
    QFETCH(bool, fromReply);
    const QVariant value = QJsonDocument::fromJson("[" + result + "]").toVariant().toList().value(0);
    const WalletLockState state = LockStateFromStatusReply(value, error);
    QCOMPARE(state.isWalletLock, walletLock);
    QCOMPARE(state.isTicketLock, ticketLock);
    QCOMPARE(state.fromReply, fromReply);
}

void TestManageUI::restartTellsOfLostUnlock_data()
{
    QTest::addColumn<int>("knownStatus");
    QTest::addColumn<bool>("fromReply");
    QTest::addColumn<bool>("told");
    QTest::newRow("unlocked, status read") << int(Unlocked) << true << false;
    QTest::newRow("unlocked, status lost") << int(Unlocked) << false << true;
    QTest::newRow("mining only, status lost") << int(UnlockedForMining) << false << true;
    QTest::newRow("locked, status lost") << int(Locked) << false << false;
    QTest::newRow("locked, status read") << int(Locked) << true << false;
}

void TestManageUI::restartTellsOfLostUnlock()
{
    QFETCH(int, knownStatus);
    QFETCH(bool, fromReply);
    QFETCH(bool, told);
    WalletLockState restored;
    restored.fromReply = fromReply;
    QCOMPARE(RestartLeavesUnlockedWalletLocked(knownStatus, restored), told);
}

void TestManageUI::firstStatusDecides_data()
{
    QTest::addColumn<QByteArray>("statusReply");
    QTest::addColumn<bool>("mainWindow");

    QTest::newRow("seed") << reply(23, R"({"isHasSeed":true,"isWalletLock":true,"isTicketLock":true})") << true;
    QTest::newRow("no seed") << reply(23, R"({"isHasSeed":false,"isWalletLock":true,"isTicketLock":true})") << false;
    QTest::newRow("seed missing") << reply(23, R"({"isWalletLock":true})") << false;
    QTest::newRow("error reply") << reply(23, "null", "\"ErrSomething\"") << false;
}

void TestManageUI::firstStatusDecides()
{
    QFETCH(QByteArray, statusReply);
    QFETCH(bool, mainWindow);
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = statusReply;
    ManageUI* manage = createManageUI();
    QVERIFY(manage->isVisible());
    // The loading window: no frame, above the other windows, see-through around its texts.
    QVERIFY(manage->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(manage->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(manage->testAttribute(Qt::WA_TranslucentBackground));

    if (mainWindow) {
        QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("Korvane.GetAccounts")).size(), 1, kWaitMs);
        QVERIFY(!g_lpSeedUi);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), kWaitMs);
        QVERIFY(!g_lpSeedUi->isModal());
        QVERIFY(!m_mainUI->isVisible());
        QVERIFY(requests(QStringLiteral("Korvane.GetAccounts")).isEmpty());
    }
    QVERIFY(!manage->isVisible());
    QVERIFY(m_boxes.isEmpty());
}

void TestManageUI::laterStatusRepliesOpenNothing()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":false})");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(g_lpSeedUi && g_lpSeedUi->isVisible(), kWaitMs);
    SeedUi* first = g_lpSeedUi;
    first->hide();

    // The node reports a seed now; neither that nor another reply may open anything.
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    const int before = requests(QStringLiteral("Korvane.GetWalletStatus")).size();
    manage->PostMsgGetWalletstatus();
    manage->PostMsgGetWalletstatus();
    // At least these two: a request of the watchdog's may still have been on its way.
    QTRY_VERIFY_WITH_TIMEOUT(requests(QStringLiteral("Korvane.GetWalletStatus")).size() >= before + 2, kWaitMs);
    QTest::qWait(200);

    QCOMPARE(g_lpSeedUi, first);
    QVERIFY(!first->isVisible());
    QVERIFY(!m_mainUI->isVisible());
    int wizards = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        wizards += qobject_cast<SeedUi*>(w) ? 1 : 0;
    QCOMPARE(wizards, 1);
    QVERIFY(requests(QStringLiteral("Korvane.GetAccounts")).isEmpty());

    // After the first reply the watchdog only watches the process.
    const int settled = requests(QStringLiteral("Korvane.GetWalletStatus")).size();
    QTest::qWait(300);
    QCOMPARE(requests(QStringLiteral("Korvane.GetWalletStatus")).size(), settled);
}

void TestManageUI::seedWarnsAboutAirdropAccountsAndStoresSymbolAndFee()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    m_results[QStringLiteral("Korvane.GetCoinSymbol")] = reply(51, R"({"data":"kvn"})");
    m_results[QStringLiteral("Korvane.GetProperFee")] = reply(52, R"({"properFee":100000})");
    m_results[QStringLiteral("Korvane.GetAccounts")] = reply(5, R"({"wallets":[
        {"label":"airdropaddr1","acc":{"addr":"1a","balance":100000000000,"frozen":0}},
        {"label":"airdropaddr2","acc":{"addr":"1b","balance":99999999999,"frozen":0}},
        {"label":"Airdropaddr3","acc":{"addr":"1c","balance":500000000000,"frozen":0}},
        {"label":"node award","acc":{"addr":"1d","balance":200000000000,"frozen":0}}]})");
    createManageUI();

    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 2, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(m_boxes[0].text,
             QStringLiteral("airdropaddr1 address amount is more than 1000, please transfer it in time!"));
    QCOMPARE(m_boxes[1].text,
             QStringLiteral("node award address amount is more than 1000, please transfer it in time!"));
    QTRY_COMPARE_WITH_TIMEOUT(CStyleConfig::GetInstance()->m_strCoinSymbol, QStringLiteral("KVN"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(CStyleConfig::GetInstance()->m_dProperFee, 0.001, kWaitMs);

    // Known now, so nobody asks again.
    const int symbols = requests(QStringLiteral("Korvane.GetCoinSymbol")).size();
    const int fees = requests(QStringLiteral("Korvane.GetProperFee")).size();
    m_manageUI->PostMsgGetCoinSymbol();
    m_manageUI->PostMsgGetProperFee();
    QTest::qWait(100);
    QCOMPARE(requests(QStringLiteral("Korvane.GetCoinSymbol")).size(), symbols);
    QCOMPARE(requests(QStringLiteral("Korvane.GetProperFee")).size(), fees);
    QCOMPARE(m_boxes.size(), 2);
}

// A reply may hide the loading window before the failed start is told (on a busy machine the
// node's reply comes first): the window must not stay on top of everything when it shows again.
void TestManageUI::startFailureAfterAReplyLeavesNothingOnTop()
{
    ManageUI* manage = createManageUI();
    manage->ShowHide(); // as every reply does, before the start failure has come
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
    QVERIFY(!manage->isVisible());
    QVERIFY(!(manage->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestManageUI::missingNodeIsReportedOnceAndStartedWhenItAppears()
{
    ManageUI* manage = createManageUI();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(m_boxes[0].text.contains(m_nodePath), qPrintable(m_boxes[0].text));
    // Not on top of everything while there is nothing to wait for.
    QVERIFY(!(manage->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(manage->windowFlags() & Qt::FramelessWindowHint);

    // The watchdog keeps trying, silently.
    QTest::qWait(300);
    QCOMPARE(m_boxes.size(), 1);

    writeNode(m_nodePath);
    const QString argsFile = m_nodePath + QStringLiteral(".args");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manage->korvaneProcess()->state(), QProcess::Running, kWaitMs);

    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QString dataDir = m_dir->filePath(QStringLiteral("home/.korvane-qt"));
    QCOMPARE(QString::fromUtf8(args.readAll()),
             QStringLiteral("-datadir\n") + dataDir + QStringLiteral("\n -waitpid=true\n"));

    // Standard error goes to the log, standard output nowhere.
    QFile log(dataDir + QStringLiteral("/logs/korvane_error.log"));
    QTRY_VERIFY_WITH_TIMEOUT(log.exists() && log.size() > 0, kWaitMs);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY2(logged.endsWith("to-stderr\n") && !logged.contains("to-stdout"), logged.constData());
    QCOMPARE(m_boxes.size(), 1);
}

void TestManageUI::failedUnlockReplyAsksToUnlockAgain()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    m_results[QStringLiteral("Korvane.UnLock")] = reply(1, R"({"isOK":false,"msg":"ErrInputPassword"})");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);

    g_strPsd = QStringLiteral("wrong");
    manage->UnlockWallet(false, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(m_boxes[0].text, QStringLiteral("Please unlock your wallet again!"));
    QTest::qWait(200);
    QCOMPARE(m_boxes.size(), 1);
}

void TestManageUI::reUnlockWaitsUntilNodeListens()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    m_results[QStringLiteral("Korvane.UnLock")] = reply(1, R"({"isOK":true})");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);

    // The node goes away and comes back on the same port, as after a restart.
    const quint16 port = m_server->serverPort();
    m_server->close();
    g_strPsd = QStringLiteral("secret passphrase");
    manage->UnlockWallet(true, false);
    QTest::qWait(400);
    QVERIFY(requests(QStringLiteral("Korvane.UnLock")).isEmpty());
    QVERIFY(m_server->listen(QHostAddress::LocalHost, port));

    QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("Korvane.UnLock")).size(), 1, kWaitMs);
    const QJsonObject params =
        requests(QStringLiteral("Korvane.UnLock")).first().value(QStringLiteral("params")).toArray().first().toObject();
    QCOMPARE(params.value(QStringLiteral("passwd")).toString(), QStringLiteral("secret passphrase"));
    QCOMPARE(params.value(QStringLiteral("walletorticket")).toBool(), true);
    QCOMPARE(params.value(QStringLiteral("timeout")).toInt(-1), 0);
    QTest::qWait(300);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(requests(QStringLiteral("Korvane.UnLock")).size(), 1);
}

// The node's answer ends the wait for good: the deadline then passes without a word. The answer
// is handed in at once, so it comes first however busy the machine; the short deadline is what
// is tested.
void TestManageUI::answeredReUnlockEndsTheDeadline()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUITiming timing = fastTiming();
    timing.unlockDeadlineMs = 1500;
    ManageUI* manage = createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);

    m_server->close();
    g_strPsd = QStringLiteral("secret passphrase");
    manage->UnlockWallet(true, false);
    manage->deliverReplyForTest(ID_UnLock, QVariantMap{{QStringLiteral("isOK"), true}}, QString());
    QTest::qWait(timing.unlockDeadlineMs + 500);
    QVERIFY(m_boxes.isEmpty());
}

void TestManageUI::reUnlockGivesUpAndSaysWalletStayedLocked()
{
    writeNode(m_nodePath);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    // The giving up is what is tested: a short deadline, as the program's own setting.
    ManageUITiming timing = fastTiming();
    timing.unlockDeadlineMs = 1500;
    ManageUI* manage = createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);

    m_server->close();
    manage->UnlockWallet(false, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, timing.unlockDeadlineMs + kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(m_boxes[0].text.contains(QStringLiteral("locked")), qPrintable(m_boxes[0].text));

    // A locked wallet is never unlocked after a restart.
    manage->UnlockWallet(true, true);
    QTest::qWait(300);
    QCOMPARE(m_boxes.size(), 1);
}

void TestManageUI::restartKeepsLockState_data()
{
    QTest::addColumn<int>("status"); // HTTP status of the restart's wallet-status reply
    QTest::addColumn<QByteArray>("statusReply");
    QTest::addColumn<int>("unlock");      // -1 none, else walletorticket
    QTest::addColumn<int>("knownStatus"); // the window's lock state before the restart
    QTest::addColumn<bool>("told");       // that the wallet stayed locked

    QTest::newRow("unlocked") << 200 << reply(23, R"({"isWalletLock":false,"isTicketLock":false})") << 0
                              << int(Unlocked) << false;
    QTest::newRow("mining only") << 200 << reply(23, R"({"isWalletLock":true,"isTicketLock":false})") << 1
                                 << int(UnlockedForMining) << false;
    QTest::newRow("locked") << 200 << reply(23, R"({"isWalletLock":true,"isTicketLock":true})") << -1 << int(Locked)
                            << false;
    QTest::newRow("error reply") << 200 << reply(23, "null", "\"ErrSomething\"") << -1 << int(Locked) << false;
    QTest::newRow("error reply, was unlocked")
        << 200 << reply(23, "null", "\"ErrSomething\"") << -1 << int(Unlocked) << true;
    QTest::newRow("no lock flags") << 200 << reply(23, R"({"isHasSeed":true})") << -1 << int(Locked) << false;
    QTest::newRow("no reply") << 500 << QByteArray() << -1 << int(Locked) << false;
    QTest::newRow("no reply, was unlocked for mining") << 500 << QByteArray() << -1 << int(UnlockedForMining) << true;
}

void TestManageUI::restartKeepsLockState()
{
    QFETCH(int, status);
    QFETCH(QByteArray, statusReply);
    QFETCH(int, unlock);
    QFETCH(int, knownStatus);
    QFETCH(bool, told);
    writeNode(m_nodePath);
    writeCli(1);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);
    const qint64 oldPid = manage->korvaneProcess()->processId();
    QVERIFY(!nodeArgs().startsWith(QStringLiteral("-fixtime")));

    m_server->setResponder([this, status, statusReply](const QByteArray& body) {
        const QJsonObject request = parse(body);
        if (request.value(QStringLiteral("method")).toString() == QStringLiteral("Korvane.GetWalletStatus"))
            return FixtureHttpServer::Response{status, statusReply};
        return FixtureHttpServer::Response{200, reply(request.value(QStringLiteral("id")).toInt(), R"({"isOK":true})")};
    });
    g_strPsd = QStringLiteral("pass word");
    SetRepairTimeConfig(true);
    g_nStatus = knownStatus;

    CloseingTiming timing;
    timing.stop.retryMs = 50;
    // A failed request brings no reply: there the status timeout is what is tested, so it is
    // short, and longer than the close time, which counts only from its end. A node that answers
    // is waited for as long as the program waits.
    if (status != 200) {
        timing.statusTimeoutMs = 3000;
        timing.stop.closeMs = 2500;
    }
    CloseingDialog dialog(m_mainUI, CloseRestart, timing);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("action"));
    QTimer::singleShot(CloseingTiming().statusTimeoutMs + kWaitMs, &dialog, [&dialog] { dialog.done(-1); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    QCOMPARE(cliCalls(), QStringList{QStringLiteral("close")});
    QTRY_COMPARE_WITH_TIMEOUT(manage->korvaneProcess()->state(), QProcess::Running, kWaitMs);
    QVERIFY(manage->korvaneProcess()->processId() != oldPid);
    QTRY_VERIFY_WITH_TIMEOUT(nodeArgs().startsWith(QStringLiteral("-fixtime\n-datadir\n")), kWaitMs);

    if (unlock < 0) {
        QTest::qWait(400);
        QVERIFY(requests(QStringLiteral("Korvane.UnLock")).isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("Korvane.UnLock")).size(), 1, kWaitMs);
        const QJsonObject params = requests(QStringLiteral("Korvane.UnLock"))
                                       .first()
                                       .value(QStringLiteral("params"))
                                       .toArray()
                                       .first()
                                       .toObject();
        QCOMPARE(params.value(QStringLiteral("passwd")).toString(), QStringLiteral("pass word"));
        QCOMPARE(params.value(QStringLiteral("walletorticket")).toBool(), unlock == 1);
    }
    if (told) {
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
        QCOMPARE(m_boxes.first().text,
                 QStringLiteral("The wallet could not be unlocked after the node restarted and stayed locked. "
                                "Please unlock your wallet again!"));
    } else {
        QTest::qWait(50);
        QVERIFY(m_boxes.isEmpty());
    }

    // The watchdog watches again: a node that dies is started anew.
    const qint64 restartedPid = manage->korvaneProcess()->processId();
    manage->korvaneProcess()->kill();
    QTRY_VERIFY_WITH_TIMEOUT(manage->korvaneProcess()->state() == QProcess::Running &&
                                 manage->korvaneProcess()->processId() != restartedPid,
                             kWaitMs);
}

void TestManageUI::quitRepeatsCloseUntilNodeIsGone()
{
    writeNode(m_nodePath);
    writeCli(2); // the first close command does not stop the node
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUITiming timing = fastTiming();
    // The repeat is what is tested, so it comes soon; but not before a node the second command
    // stopped is gone, however busy the machine.
    timing.stop.retryMs = 3000;
    createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);

    m_manageUI->CloseKorvane();
    QCOMPARE(cliCalls(), (QStringList{QStringLiteral("close"), QStringLiteral("close")}));
    QVERIFY(!GetProcessidFromName());
    // Stopped for good: nobody starts the node again.
    QTest::qWait(300);
    QVERIFY(!GetProcessidFromName());
    QCOMPARE(m_manageUI->korvaneProcess()->state(), QProcess::NotRunning);
}

// The first close command takes a while: meanwhile the closing dialog is on screen and the event
// loop runs, so the window never freezes.
void TestManageUI::quitShowsClosingDialogWhileCloseCommandRuns()
{
    writeNode(m_nodePath);
    writeCli(1, "1");
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUITiming timing = fastTiming();
    // The first close command stops the node; the retry interval is long, so none is repeated on a timer.
    timing.stop.retryMs = kWaitMs;
    // Long watchdog waits: quitting must not sit them out either.
    timing.watchdog = {60000, 60000, 60000, 60000};
    createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);

    int ticksWhileCloseRuns = 0;
    bool dialogShownWhileCloseRuns = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        if (cliCalls().size() != 1 || !GetProcessidFromName())
            return;
        ++ticksWhileCloseRuns;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CloseingDialog*>(widget) && widget->isVisible())
                dialogShownWhileCloseRuns = true;
        }
    });
    probe.start(20);
    QElapsedTimer clock;
    clock.start();
    m_manageUI->CloseKorvane();
    probe.stop();

    // Well short of one watchdog wait, however busy the machine.
    QVERIFY2(clock.elapsed() < timing.watchdog.passEndMs / 2, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(dialogShownWhileCloseRuns);
    QVERIFY2(ticksWhileCloseRuns >= 3, qPrintable(QString::number(ticksWhileCloseRuns)));
    // A node still on its way out when the closing window first looks gets the second close at
    // once, as quitting does by design; no further one comes within the retry interval.
    const QStringList calls = cliCalls();
    QVERIFY2(calls == QStringList{QStringLiteral("close")} ||
                 calls == (QStringList{QStringLiteral("close"), QStringLiteral("close")}),
             qPrintable(calls.join(QLatin1Char('|'))));
    QVERIFY(!GetProcessidFromName());
    QVERIFY(m_manageUI->IsClosing());
}

// This wallet's node cannot have the node address (another wallet's node holds it): it exits at
// once while something else answers there. The user is told once, the watchdog keeps trying, and
// quitting sends no close command, which would reach that other node.
void TestManageUI::otherNodeAtTheAddressIsToldOnceAndNeverClosed()
{
    writeNodeThatCannotListen();
    writeCli(1);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUITiming timing = fastTiming();
    // Starts far enough apart that each exit is looked into while no node of this wallet runs.
    timing.watchdog.passEndMs = 300;
    createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Tips"));
    // What listens here is this test, whose command names no data directory.
    QCOMPARE(m_boxes[0].text, QStringLiteral("Another node is using the node address %1, so this wallet's node cannot "
                                             "start. What the wallet shows now comes from that node; the wallet keeps "
                                             "trying to start its own node.")
                                  .arg(CStyleConfig::GetInstance()->m_strNetworkUrl));

    const int starts = nodeStarts();
    QTRY_VERIFY_WITH_TIMEOUT(nodeStarts() >= starts + 3, kWaitMs);
    QTest::qWait(200);
    QCOMPARE(m_boxes.size(), 1);

    // Quit between two tries, while this wallet's node is down: a quit during a try, on a busy
    // machine where the try lasts, is the next test's.
    QTRY_VERIFY_WITH_TIMEOUT(!GetProcessidFromName(), kWaitMs);
    m_manageUI->CloseKorvane();
    QVERIFY2(cliCalls().isEmpty(), qPrintable(cliCalls().join(QLatin1Char('|'))));
    QVERIFY(m_manageUI->IsClosing());
}

// This wallet's node runs but has not yet found the address taken when the user quits (a node
// takes a moment to fail): the close command would reach the node that holds the address, another
// wallet's, so none goes.
void TestManageUI::quitSendsNoCloseWhileAnotherWalletsNodeHoldsTheAddress()
{
    DevNodeFixture other;
    QVERIFY2(other.isValid(), qPrintable(other.errorString()));
    QVERIFY2(other.startNode({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}),
             qPrintable(other.errorString()));
    QFile ini(m_dir->filePath(QStringLiteral("bin/StyleConfig.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Config]\nKorvaneName=" + m_nodeName.toUtf8() + "\nNetworkUrl=" + other.url().toEncoded() + "\n");
    ini.close();
    CStyleConfig::ResetForTest(m_dir->filePath(QStringLiteral("bin")));

    QFile script(m_nodePath);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/bash\nexec -a \"$0\" sleep 3\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    writeCli(1);
    createManageUI(fastTiming());
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(GetProcessidFromName(), kWaitMs);

    m_manageUI->CloseKorvane();
    QVERIFY2(cliCalls().isEmpty(), qPrintable(cliCalls().join(QLatin1Char('|'))));
    QVERIFY(other.isNodeRunning());
}

// Another wallet's node listens at the same port on another loopback address: this wallet's own
// address is not taken, so its node is told to close.
void TestManageUI::quitClosesOwnNodeBesideAnotherNodeAtTheSamePort()
{
    DevNodeFixture other;
    QVERIFY2(other.isValid(), qPrintable(other.errorString()));
    QVERIFY2(other.startNode({{"SyncSeconds", 0}, {"HasSeed", true}, {"Passphrase", "password1"}}),
             qPrintable(other.errorString()));
    QUrl url = other.url();
    url.setHost(QStringLiteral("127.0.0.2"));
    QFile ini(m_dir->filePath(QStringLiteral("bin/StyleConfig.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Config]\nKorvaneName=" + m_nodeName.toUtf8() + "\nNetworkUrl=" + url.toEncoded() + "\n");
    ini.close();
    CStyleConfig::ResetForTest(m_dir->filePath(QStringLiteral("bin")));

    writeNode(m_nodePath);
    writeCli(1);
    createManageUI(fastTiming());
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);

    m_manageUI->CloseKorvane();
    // The close repeats while the node takes its time to go, as it may on a busy machine.
    const QStringList calls = cliCalls();
    QVERIFY2(!calls.isEmpty() && calls.count(QStringLiteral("close")) == calls.size(),
             qPrintable(calls.join(QLatin1Char('|'))));
    QVERIFY(!GetProcessidFromName());
    QVERIFY(other.isNodeRunning());
}

void TestManageUI::quitEndsANodeThatWillNotClose_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("endedBy"); // the signal the node died of; 0: left running
    QTest::addColumn<QString>("logged");
    // Close commands sent in the close time (countedStop).
    QTest::addColumn<int>("closes");
    // Quitting sends two at once: before the first check and as the first round.
    QTest::newRow("acts on SIGTERM") << "started" << int(SIGTERM) << "钱包发送 SIGTERM" << 2;
    QTest::newRow("ignores SIGTERM") << "ignores SIGTERM" << int(SIGKILL) << "钱包发送 SIGKILL" << 2;
    // Woken so that it acts on SIGTERM rather than waits for SIGKILL.
    QTest::newRow("stopped") << "stopped" << int(SIGTERM) << "钱包发送 SIGTERM" << 2;
    QTest::newRow("found running") << "found" << 0 << "不是本钱包启动的" << 2;
    // The client never returns: it is ended when the close time is up, not 30 s later.
    QTest::newRow("client hangs") << "client hangs" << int(SIGTERM) << "close 命令未按时结束" << 1;
}

// The node never acts on the close command: once the close time is up, the node the wallet
// started is ended, and quitting goes on; a node the wallet found running is left as it is.
void TestManageUI::quitEndsANodeThatWillNotClose()
{
    QFETCH(QString, node);
    QFETCH(int, endedBy);
    QFETCH(QString, logged);
    QFETCH(int, closes);
    const bool found = node == QLatin1String("found");
    StandIn kind = StandIn::Idles;
    if (found)
        kind = StandIn::NamesDataDir;
    else if (node == QLatin1String("ignores SIGTERM"))
        kind = StandIn::IgnoresTerm;
    writeNode(m_nodePath, kind);
    writeCli(1000); // never stops the node
    if (node == QLatin1String("client hangs")) {
        QFile cli(CStyleConfig::GetInstance()->m_strKorvanecliPath);
        QVERIFY(cli.open(QIODevice::WriteOnly));
        cli.write("#!/bin/sh\necho \"$@\" >> \"$0.calls\"\nexec sleep 600\n");
    }
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    QProcess foundNode;
    if (found) {
        foundNode.start(m_nodePath, {QStringLiteral("-datadir"), GetDefaultDataDir()});
        QVERIFY(foundNode.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(FindWalletNodeProcess(), kWaitMs);
    }
    ManageUITiming timing = fastTiming();
    timing.stop = countedStop();
    createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(GetProcessidFromName(), kWaitMs);
    // The script has set up its signals once it has written its pid.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_nodePath + QStringLiteral(".pid")), kWaitMs);
    QProcess* started = m_manageUI->korvaneProcess();
    // The process object hears of its start in the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(started->state(), found ? QProcess::NotRunning : QProcess::Running, kWaitMs);
    if (node == QLatin1String("stopped"))
        QCOMPARE(::kill(pid_t(started->processId()), SIGSTOP), 0);

    LogCapture log(LogCapture::AsFiltered);
    // Well before the 30 s a close command may take when nothing cuts it short.
    ClosingGuard guard(node == QLatin1String("client hangs") ? 20000 : 2 * kWaitMs);
    QElapsedTimer clock;
    clock.start();
    m_manageUI->CloseKorvane();
    QVERIFY(!guard.gaveUp());
    QVERIFY(m_manageUI->IsClosing());
    // Told to close first, every round, and ended only once the close time was up.
    QCOMPARE(cliCalls().size(), closes);
    QVERIFY2(clock.elapsed() >= timing.stop.closeMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(log.contains(logged));
    if (endedBy != 0) {
        QVERIFY(!GetProcessidFromName());
        QTRY_COMPARE_WITH_TIMEOUT(started->state(), QProcess::NotRunning, kWaitMs);
        QCOMPARE(started->exitStatus(), QProcess::CrashExit);
        QCOMPARE(started->exitCode(), endedBy);
    } else {
        QVERIFY(!log.contains(QStringLiteral("SIGTERM")));
        QCOMPARE(foundNode.state(), QProcess::Running);
        QVERIFY(GetProcessidFromName());
        foundNode.kill();
        QVERIFY(foundNode.waitForFinished());
    }
}

void TestManageUI::restartEndsANodeThatWillNotClose_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("told");
    QTest::newRow("started by the wallet") << false << "The node did not close in time, so the wallet ended it.";
    QTest::newRow("found running") << true
                                   << "The node did not close and is still running; the new setting takes effect "
                                      "once the node starts again.";
}

// A clock-repair restart whose node never acts on the close command: the restart goes on once
// the close time is up, and the user is told what became of the node.
void TestManageUI::restartEndsANodeThatWillNotClose()
{
    QFETCH(bool, found);
    QFETCH(QString, told);
    writeNode(m_nodePath, found ? StandIn::NamesDataDir : StandIn::Idles);
    writeCli(1000);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] =
        reply(23, R"({"isHasSeed":true,"isWalletLock":true,"isTicketLock":true})");
    QProcess foundNode;
    if (found) {
        foundNode.start(m_nodePath, {QStringLiteral("-datadir"), GetDefaultDataDir()});
        QVERIFY(foundNode.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(FindWalletNodeProcess(), kWaitMs);
    }
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(GetProcessidFromName(), kWaitMs);
    const qint64 oldPid = manage->korvaneProcess()->processId();
    SetRepairTimeConfig(true);

    CloseingTiming timing;
    // Room for the close command to run to its end on a busy machine before the close time ends
    // the restart's wait.
    timing.stop = countedStop();
    {
        ClosingGuard guard;
        CloseingDialog dialog(m_mainUI, CloseRestart, timing);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(!guard.gaveUp());
    }
    QCOMPARE(cliCalls(), QStringList{QStringLiteral("close")});
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(m_boxes[0].text, told);
    if (found) {
        QCOMPARE(foundNode.state(), QProcess::Running);
        QCOMPARE(manage->korvaneProcess()->state(), QProcess::NotRunning);
        foundNode.kill();
        QVERIFY(foundNode.waitForFinished());
    } else {
        // Started again with the new setting.
        QTRY_COMPARE_WITH_TIMEOUT(manage->korvaneProcess()->state(), QProcess::Running, kWaitMs);
        QVERIFY(manage->korvaneProcess()->processId() != oldPid);
        QTRY_VERIFY_WITH_TIMEOUT(nodeArgs().startsWith(QStringLiteral("-fixtime\n")), kWaitMs);
    }
    QTest::qWait(50);
    QCOMPARE(m_boxes.size(), 1);
}

// The move of the data directory with a node that never acts on the close command: once the
// close time is up the node is ended, the data is moved, and the user is told.
void TestManageUI::moveEndsANodeThatWillNotClose()
{
    writeNode(m_nodePath);
    writeCli(1000);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(GetProcessidFromName(), kWaitMs);
    const qint64 oldPid = manage->korvaneProcess()->processId();

    QFile chain(GetDefaultDataDir() + QStringLiteral("/datadir/chain"));
    QVERIFY(QDir().mkpath(GetDefaultDataDir() + QStringLiteral("/datadir")) && chain.open(QIODevice::WriteOnly));
    chain.write("blocks");
    chain.close();
    QCOMPARE(moveDataDir(), QStringLiteral("Data migration was successful."));
    QVERIFY(QFileInfo::exists(movedTo() + QStringLiteral("/korvane-qt/datadir/chain")));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(m_boxes[0].text, QStringLiteral("The node did not close in time, so the wallet ended it."));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(oldPid)));
    // The watchdog runs again and starts the node anew.
    QTRY_VERIFY_WITH_TIMEOUT(manage->korvaneProcess()->state() == QProcess::Running &&
                                 manage->korvaneProcess()->processId() != oldPid,
                             kWaitMs);
}

// The move with the node already down: the watchdog is stopped before anything is copied, so it
// cannot start a node on the data while it moves.
void TestManageUI::moveWithTheNodeDownStopsTheWatchdogFirst()
{
    writeNode(m_nodePath);
    writeCli(1000);
    m_results[QStringLiteral("Korvane.GetWalletStatus")] = reply(23, R"({"isHasSeed":true})");
    ManageUITiming timing;
    // Slow enough that it does not start the killed node again on its own before the move.
    timing.watchdog.passEndMs = 60000;
    ManageUI* manage = createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(GetProcessidFromName(), kWaitMs);
    manage->korvaneProcess()->kill();
    QTRY_VERIFY_WITH_TIMEOUT(!GetProcessidFromName(), kWaitMs);

    QVERIFY(QDir().mkpath(GetDefaultDataDir() + QStringLiteral("/datadir")));
    LogCapture log(LogCapture::AsFiltered);
    QCOMPARE(moveDataDir(), QStringLiteral("Data migration was successful."));
    // The node manager's stop routine ran: the watchdog was stopped, no close went to a node.
    QVERIFY(log.contains(QStringLiteral("退出 Korvane")));
    QVERIFY(cliCalls().isEmpty());
}

void TestManageUI::quittingStartsNoNode_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("logged"); // what the wallet says instead of starting
    QTest::newRow("restart under way") << "restart"
                                       << "重启不再启动节点";
    QTest::newRow("move under way") << "move"
                                    << "不再启动看护线程";
    QTest::newRow("watchdog started") << "watchdog"
                                      << "不再启动看护线程";
    QTest::newRow("node start asked for") << "start"
                                          << "不再启动节点";
}

// Once quitting has begun nothing starts a node: not the end of a clock-repair restart or of a
// data-directory move that was under way when the user quit, nor the watchdog, nor a start it had
// asked for. The rest of the restart (re-unlock, pollers) is skipped as well.
void TestManageUI::quittingStartsNoNode()
{
    QFETCH(QString, what);
    QFETCH(QString, logged);
    writeNode(m_nodePath);
    // The client stops the node only once the test has begun quitting, so the restart or move
    // ends inside the quit's closing window.
    const QString cliPath = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    const QString go = cliPath + QStringLiteral(".go");
    QFile cli(cliPath);
    QVERIFY(cli.open(QIODevice::WriteOnly));
    cli.write("#!/bin/sh\n"
              "echo \"$@\" >> \"$0.calls\"\n"
              "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
              "kill \"$(cat '" +
              m_nodePath.toUtf8() +
              ".pid')\" 2>/dev/null\n"
              "echo closing\n");
    cli.close();
    QVERIFY(cli.setPermissions(cli.permissions() | QFileDevice::ExeOwner));
    m_results[QStringLiteral("Korvane.GetWalletStatus")] =
        reply(23, R"({"isHasSeed":true,"isWalletLock":false,"isTicketLock":false})");
    g_strPsd = QStringLiteral("password1");
    ManageUI* manage = createManageUI();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);
    QCOMPARE(nodeStarts(), 1);
    const auto beginQuitting = [&] {
        QFile(go).open(QIODevice::WriteOnly);
        manage->CloseKorvane();
    };

    LogCapture log(LogCapture::AsFiltered);
    if (what == QLatin1String("restart")) {
        CloseingDialog dialog(m_mainUI, CloseRestart);
        dialog.open();
        QTRY_COMPARE_WITH_TIMEOUT(cliCalls().size(), 1, kWaitMs);
        beginQuitting();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), kWaitMs);
    } else if (what == QLatin1String("move")) {
        QVERIFY(QDir().mkpath(GetDefaultDataDir() + QStringLiteral("/datadir")));
        QTimer quitWhileMoving;
        connect(&quitWhileMoving, &QTimer::timeout, this, [&] {
            if (cliCalls().size() != 1)
                return;
            quitWhileMoving.stop();
            beginQuitting();
        });
        quitWhileMoving.start(20);
        NodeStopTiming stop = fastStop();
        stop.closeMs = kWaitMs; // the move must not end the node itself before the quit begins
        QCOMPARE(moveDataDir(stop), QStringLiteral("Data migration was successful."));
        QVERIFY(manage->IsClosing());
    } else {
        beginQuitting();
        if (what == QLatin1String("watchdog"))
            manage->StartThread();
        else
            manage->startKorvane();
    }
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(logged), kWaitMs);
    QVERIFY(manage->IsClosing());
    // Time for the watchdog's passes (30 ms apart) and a re-unlock's probe, were they running.
    QTest::qWait(300);
    QCOMPARE(nodeStarts(), 1);
    QVERIFY(!GetProcessidFromName());
    QCOMPARE(manage->korvaneProcess()->state(), QProcess::NotRunning);
    QVERIFY(requests(QStringLiteral("Korvane.UnLock")).isEmpty());
}

void TestManageUI::restartYieldsToAQuitBegunMeanwhile_data()
{
    // When the restart's close command under way comes back: at once, so that the restart would go
    // on with further ones; or only once the restart's close time is up and the wallet has ended
    // its client, so that the restart would go on to end the node.
    QTest::addColumn<bool>("cutAtRestartsCloseTime");
    QTest::newRow("between close commands") << false;
    QTest::newRow("once its close time is up") << true;
}

// A clock-repair restart is telling a node that ignores the close command to close when the user
// quits. From then on only the quit's sequence acts on the node: the restart's thread sends no
// further close command and does not end the node when its own close time, which comes first, is
// up; the quit's close commands go for its close time, then SIGTERM ends the node.
void TestManageUI::restartYieldsToAQuitBegunMeanwhile()
{
    QFETCH(bool, cutAtRestartsCloseTime);
    writeNode(m_nodePath);
    // The client takes the command but the node goes on; the calls wait until the test lets them
    // go, so the restart's first close command is under way when the quit begins.
    const QString cliPath = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    QFile cli(cliPath);
    QVERIFY(cli.open(QIODevice::WriteOnly));
    cli.write("#!/bin/sh\n"
              "echo \"$@\" >> \"$0.calls\"\n"
              "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
              "echo busy >&2\n");
    cli.close();
    QVERIFY(cli.setPermissions(cli.permissions() | QFileDevice::ExeOwner));
    m_results[QStringLiteral("Korvane.GetWalletStatus")] =
        reply(23, R"({"isHasSeed":true,"isWalletLock":true,"isTicketLock":true})");
    // The quit: two close commands (countedStop), then SIGTERM once its close time is up.
    ManageUITiming timing = fastTiming();
    timing.stop = countedStop();
    timing.stop.closeMs = 6000;
    timing.stop.retryMs = timing.stop.closeMs;
    ManageUI* manage = createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manage->korvaneProcess()->state(), QProcess::Running, kWaitMs);
    QProcess* node = manage->korvaneProcess();

    // The restart, left to itself, would close every 100 ms and end the node after 3 s, half the
    // quit's close time.
    CloseingTiming restartTiming;
    restartTiming.stop = fastStop();
    restartTiming.stop.closeMs = 3000;
    CloseingDialog restart(m_mainUI, CloseRestart, restartTiming);
    restart.open();
    QTRY_COMPARE_WITH_TIMEOUT(cliCalls().size(), 1, kWaitMs);

    LogCapture log(LogCapture::AsFiltered);
    ClosingGuard guard;
    // Once quitting has begun, the waiting commands go on.
    QTimer letGo;
    connect(&letGo, &QTimer::timeout, this, [&] {
        if (cutAtRestartsCloseTime && !log.contains(QStringLiteral("close 命令未按时结束")))
            return;
        letGo.stop();
        QFile(cliPath + QStringLiteral(".go")).open(QIODevice::WriteOnly);
    });
    letGo.start(20);
    QElapsedTimer clock;
    clock.start();
    manage->CloseKorvane();
    QVERIFY(!guard.gaveUp());
    const qint64 ended = clock.elapsed();

    // The restart's one command, then the quit's two.
    QCOMPARE(cliCalls().size(), 3);
    QVERIFY2(ended >= timing.stop.closeMs, qPrintable(QString::number(ended)));
    QCOMPARE(node->state(), QProcess::NotRunning);
    QCOMPARE(node->exitStatus(), QProcess::CrashExit);
    QCOMPARE(node->exitCode(), int(SIGTERM));
    QVERIFY(log.contains(QStringLiteral("钱包发送 SIGTERM")));
    // The restart has given up, and starts nothing.
    QTRY_COMPARE_WITH_TIMEOUT(restart.result(), int(QDialog::Accepted), kWaitMs);
    QVERIFY(log.contains(QStringLiteral("重启不再启动节点")));
    QVERIFY(WaitForNodeStops(0).isEmpty());
    QCOMPARE(nodeStarts(), 1);
    QCOMPARE(cliCalls().size(), 3);
}

void TestManageUI::deletionWaitsForAStopStillClosing_data()
{
    QTest::addColumn<bool>("outlastsTheWait");
    QTest::newRow("stop ends while the deletion waits") << false;
    QTest::newRow("stop outlasts the wait") << true;
}

// The user quits while a clock-repair restart's close command is under way, its client blocked;
// the quit ends the node, and the program deletes the window with the restart's stop still inside
// that command. The deletion returns only once the stop has ended, so none of it runs on past the
// window; a stop that outlasts the deletion's wait is told.
void TestManageUI::deletionWaitsForAStopStillClosing()
{
    QFETCH(bool, outlastsTheWait);
    writeNode(m_nodePath);
    // The restart's call, the first, waits until the test lets it go; the quit's fail at once. A
    // call is counted once it knows which it is.
    const QString cliPath = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    const QString go = cliPath + QStringLiteral(".go");
    QFile cli(cliPath);
    QVERIFY(cli.open(QIODevice::WriteOnly));
    cli.write("#!/bin/sh\n"
              "if mkdir \"$0.first\" 2>/dev/null; then\n"
              "  echo \"$@\" >> \"$0.calls\"\n"
              "  while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
              "else\n"
              "  echo \"$@\" >> \"$0.calls\"\n"
              "fi\n"
              "echo busy >&2\n");
    cli.close();
    QVERIFY(cli.setPermissions(cli.permissions() | QFileDevice::ExeOwner));
    m_results[QStringLiteral("Korvane.GetWalletStatus")] =
        reply(23, R"({"isHasSeed":true,"isWalletLock":true,"isTicketLock":true})");
    // The quit closes for half a second, then SIGTERM ends the node. The deletion waits the kill
    // wait for stops still running.
    ManageUITiming timing = fastTiming();
    timing.stop = fastStop();
    if (outlastsTheWait)
        timing.stop.killWaitMs = 500;
    ManageUI* manage = createManageUI(timing);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainUI->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(standInUp(), kWaitMs);
    QProcess* node = manage->korvaneProcess();

    // The restart's close time outlasts the quit, so its command waits on for the client.
    CloseingTiming restartTiming;
    restartTiming.stop = fastStop();
    restartTiming.stop.closeMs = kWaitMs;
    auto* restart = new CloseingDialog(m_mainUI, CloseRestart, restartTiming);
    restart->open();
    QTRY_COMPARE_WITH_TIMEOUT(cliCalls().size(), 1, kWaitMs);

    LogCapture log(LogCapture::AsFiltered);
    {
        ClosingGuard guard;
        manage->CloseKorvane();
        QVERIFY(!guard.gaveUp());
    }
    QVERIFY(log.contains(QStringLiteral("钱包发送 SIGTERM")));
    QTRY_COMPARE_WITH_TIMEOUT(node->state(), QProcess::NotRunning, kWaitMs);
    QCOMPARE(WaitForNodeStops(0), QList<NodeStopCause>{NodeStopCause::Restart});

    // What the program does once its event loop has ended: the restart's window goes with the
    // loop it ran in, then the node manager's.
    delete restart;
    if (!outlastsTheWait)
        QFile(go).open(QIODevice::WriteOnly);
    delete m_manageUI;
    m_manageUI = nullptr;
    const QString warning = QStringLiteral("关闭节点的线程仍在运行，钱包不再等待: 重启");
    if (outlastsTheWait) {
        QCOMPARE(log.holding(warning).size(), 1);
        QCOMPARE(WaitForNodeStops(0), QList<NodeStopCause>{NodeStopCause::Restart});
        // Let it end before the main window goes.
        QFile(go).open(QIODevice::WriteOnly);
        QVERIFY(WaitForNodeStops(kWaitMs).isEmpty());
    } else {
        QVERIFY(WaitForNodeStops(0).isEmpty());
        QVERIFY(!log.contains(warning));
    }
    QCOMPARE(nodeStarts(), 1);
}

WALLET_TEST_MAIN(TestManageUI)
#include "tst_manageui.moc"
