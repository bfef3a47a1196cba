/*
 * Exercises the JSON-RPC connector widgets end to end against a local FixtureHttpServer. It covers
 * the bodies built by PostJsonMessage and its helpers, how replies and transport failures reach
 * requestFinished and the status bar's connection count, request time limits, log masking of
 * secrets, replies above a size threshold that are parsed aside, and windows or the network
 * manager deleted while a reply is in flight. initTestCase sets up process-wide state once (style
 * config, method and error tables, the main window, g_lpaccessManager). Tests change the server's
 * response and restore any static connector setting through qScopeGuard. Because the main window
 * polls on the same manager, finished signals are matched by the request-id property that the
 * connector puts on each reply.
 */
#include "testmain.h"

#include "connector/jsonconnector.h"
#include "connector/jsonrpc.h"
#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "httpfixture.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// One requestFinished callback as seen by Probe; id and context are read from the connector at the
// moment of the call.
struct Call
{
    int id;
    QVariant result;
    QString error;
    QVariant context;
};

// A window that records every callback; optionally keeps the bodies instead of sending them.
class Probe : public JsonConnectorWidget
{
public:
    // With capture set, bodies are kept in sent and never reach the network, so tests of bodies
    // need no server.
    explicit Probe(bool capture = false) : JsonConnectorWidget(nullptr), m_bCapture(capture) {}

    void requestFinished(const QVariant& result, const QString& error) override
    {
        // GetCurrentId and GetCurrentContext are sampled inside the callback because the connector
        // changes them for each post and each reply.
        calls.append({GetCurrentId(), result, error, GetCurrentContext()});
        // onFinished lets a test act from inside the handler, for example by deleting the window
        // or queueing an event.
        if (onFinished)
            onFinished();
    }

    void PostJsonData(const QByteArray& data) override
    {
        if (m_bCapture)
            sent.append(data);
        else
            JsonConnectorWidget::PostJsonData(data);
    }

    QList<Call> calls;
    QList<QByteArray> sent;
    std::function<void()> onFinished;

private:
    bool m_bCapture;
};

// This is a global so that CaptureMessage, a plain function pointer handler, can reach it; each
// test clears it before installing the handler.
QStringList g_messages;

void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

QByteArray Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// Records ids and results for any connector base whose constructor takes a parent, so dialog and
// main-window bases can be checked the same way.
template <typename Base> class BaseProbe : public Base
{
public:
    BaseProbe() : Base(nullptr) {}
    void requestFinished(const QVariant& result, const QString& error) override
    {
        Q_UNUSED(error);
        ids.append(this->GetCurrentId());
        results.append(result);
    }
    QList<int> ids;
    QVariantList results;
};

using PostFn = std::function<void(Probe&)>;
// Registering the std::function type lets QTest carry a posting lambda in a data column.
Q_DECLARE_METATYPE(PostFn)

class TestConnector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void bodies_data();
    void bodies();
    void textFormEscapesUserText();
    void currentIdSetWhenPosted();

    void replies_data();
    void replies();
    void connectionRefused();
    void replySeam_data();
    void replySeam();
    void bodyCutOff_data();
    void bodyCutOff();
    void unansweredRequestCountsAsLost_data();
    void unansweredRequestCountsAsLost();

    void bodiesLoggedOnlyWhenSwitchedOn_data();
    void bodiesLoggedOnlyWhenSwitchedOn();
    void logMasksSecrets_data();
    void logMasksSecrets();
    void logMasksSecretsOfBrokenJson_data();
    void logMasksSecretsOfBrokenJson();

    void dialogAndMainWindowBases();
    void largeRepliesParsedAsideInArrivalOrder();
    void contextComesBackWithItsOwnReply_data();
    void contextComesBackWithItsOwnReply();
    void windowDestroyedWhileItsReplyIsParsed();
    void windowDestroyedInHandler_data();
    void windowDestroyedInHandler();
    void windowDestroyedInFollowingEvents();
    void managerDestroyedInHandler();
    void replyOfDestroyedWindowReleased();

private:
    // Posts one request through a real window and waits until the manager saw the reply end.
    void roundTrip(Probe& probe, const std::function<void()>& post);

    // CStyleConfig is reset to this temporary directory's path for the run.
    QTemporaryDir m_programDir;
    FixtureHttpServer m_server;
    // Deleted in cleanupTestCase; connectionRefused briefly sets the global g_lpMainUI to null and
    // then back to this window.
    MainUI* m_lpMainUI = nullptr;
};

void TestConnector::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    qRegisterMetaType<QNetworkReply*>();
    CStyleConfig::ResetForTest(m_programDir.path());
    CStyleConfig::GetInstance()->m_strCoinSymbol = QStringLiteral("KVN");
    // The method and error tables must exist before any request: bodies turn ids into method
    // names, and replies turn error keys such as ErrNoBalance into display text.
    InitMethodMap();
    InitErrorCode();
    // The status bar polls on its own: stop it, and let its first batch go out while there is no
    // network manager yet, so none of its requests reaches the fixture server.
    m_lpMainUI = new MainUI(nullptr);
    m_lpMainUI->statusBarUI()->StopUpdateStatusBar();
    QCoreApplication::processEvents();
    g_lpaccessManager = new QNetworkAccessManager;
    QVERIFY(m_server.start());
    // From here on every connector posts to the fixture server; connectionRefused swaps this URL
    // and puts it back.
    CStyleConfig::GetInstance()->m_strNetworkUrl = m_server.url().toString();
}

void TestConnector::cleanupTestCase()
{
    delete m_lpMainUI;
    delete g_lpaccessManager;
    // Nulled so that nothing run later finds a dangling manager.
    g_lpaccessManager = nullptr;
}

// Waits for the reply to the probe's own request: the main window asks the node things of its own
// meanwhile.
void TestConnector::roundTrip(Probe& probe, const std::function<void()>& post)
{
    bool done = false;
    int id = -1;
    const auto connection = connect(g_lpaccessManager, &QNetworkAccessManager::finished, this,
                                    [&done, &id](QNetworkReply* reply) {
                                        // Only the reply that carries the id of the probe's last
                                        // post ends the wait; the main window's polls are ignored.
                                        if (reply->property("korvaneRequestId").toInt() == id)
                                            done = true;
                                    });
    post();
    // id is assigned after post() returns; the lambda still sees it because finished can only fire
    // later, while QTRY processes events.
    id = probe.GetCurrentId();
    // The 5 s bound turns a reply that never ends into a failure instead of a hang.
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    // Disconnected so that the lambda's references to locals do not outlive this frame.
    disconnect(connection);
}

void TestConnector::bodies_data()
{
    QTest::addColumn<PostFn>("post");
    QTest::addColumn<QByteArray>("body");

    using Post = PostFn;
    // The trade address comes from config, so the expected bodies below are spliced together with
    // it.
    const QString trade = CStyleConfig::GetInstance()->m_strTradeExecAddr;

    // Bodies are compact JSON with keys in the order id, jsonrpc, method, params, and params is an
    // array, empty when nothing is passed.
    QTest::newRow("no parameters") << Post([](Probe& p) {
        p.PostJsonMessage(ID_GetWalletStatus);
    }) << QByteArray(R"({"id":23,"jsonrpc":"2.0","method":"Korvane.GetWalletStatus","params":[]})");
    QTest::newRow("text form") << Post([](Probe& p) {
        // A text parameter is pasted into the params array as given, so its own key order and
        // spacing survive, as the next row shows.
        p.PostJsonMessage(ID_SetAutoMining, R"({"flag":1})");
    }) << QByteArray(R"({"id":27,"jsonrpc":"2.0","method":"ticket.SetAutoMining","params":[{"flag":1}]})");
    QTest::newRow("text form keeps the caller's order and spacing")
        << Post([](Probe& p) { p.PostJsonMessage(ID_SetLabl, R"({"label":"x", "addr":"1A"})"); })
        << QByteArray(R"({"id":3,"jsonrpc":"2.0","method":"Korvane.SetLabl","params":[{"label":"x", "addr":"1A"}]})");
    // QJsonObject keeps its keys sorted, so the array form comes out in alphabetical key order at
    // every level, with strings escaped by QJsonDocument.
    QTest::newRow("array form sorts keys at every depth")
        << Post([](Probe& p) {
               QJsonObject inner{{"z", 1}, {"a", QJsonArray{QJsonObject{{"b", 2}, {"a", true}}}}};
               p.PostJsonMessage(ID_SendToAddress, QJsonArray{QJsonObject{{"to", "1T"},
                                                                          {"from", "1F"},
                                                                          {"amount", qint64(123456789012)},
                                                                          {"note", "a\"b\\c"},
                                                                          {"inner", inner}}});
           })
        << QByteArray(R"({"id":8,"jsonrpc":"2.0","method":"Korvane.SendToAddress","params":[{"amount":123456789012,)"
                      R"("from":"1F","inner":{"a":[{"a":true,"b":2}],"z":1},"note":"a\"b\\c","to":"1T"}]})");
    // Goes to the configured trade address; a symbol equal to the coin symbol set in initTestCase
    // is a plain transfer, and any other symbol, including the same letters in lower case, adds
    // isToken and tokenSymbol.
    QTest::newRow("SendToTrade, coin")
        << Post([](Probe& p) { p.SendToTrade(QStringLiteral("1F"), QStringLiteral("KVN"), -500000000); })
        << (R"({"id":8,"jsonrpc":"2.0","method":"Korvane.SendToAddress","params":[{"amount":-500000000,"from":"1F",)"
            R"("note":"test","to":")" +
            trade.toUtf8() + R"("}]})");
    QTest::newRow("SendToTrade, token (symbol compared case-sensitively)")
        << Post([](Probe& p) { p.SendToTrade(QStringLiteral("1F"), QStringLiteral("kvn"), -7); })
        << (R"({"id":8,"jsonrpc":"2.0","method":"Korvane.SendToAddress","params":[{"amount":-7,"from":"1F",)"
            R"("isToken":true,"note":"test","to":")" +
            trade.toUtf8() + R"(","tokenSymbol":"kvn"}]})");
    // The coin symbol selects execName trade, and another symbol selects coins plus the token
    // fields; the fee and note are filled in by the connector.
    QTest::newRow("PostCreateRawTransaction, coin")
        << Post([](Probe& p) { p.PostCreateRawTransaction(QStringLiteral("KVN"), 100, true); })
        << (R"({"id":45,"jsonrpc":"2.0","method":"Korvane.CreateRawTransaction","params":[{"amount":100,)"
            R"("execName":"trade","fee":100000,"isWithdraw":true,"note":"test","to":")" +
            trade.toUtf8() + R"("}]})");
    QTest::newRow("PostCreateRawTransaction, token")
        << Post([](Probe& p) { p.PostCreateRawTransaction(QStringLiteral("TOK"), 100, false); })
        << (R"({"id":45,"jsonrpc":"2.0","method":"Korvane.CreateRawTransaction","params":[{"amount":100,)"
            R"("execName":"coins","fee":100000,"isToken":true,"isWithdraw":false,"note":"test","to":")" +
            trade.toUtf8() + R"(","tokenSymbol":"TOK"}]})");
    // The comma list is split without dropping empty parts, so aa,,bb gives three txs.
    QTest::newRow("PostCreateRawTxGroup keeps empty pieces")
        << Post([](Probe& p) { p.PostCreateRawTxGroup(QStringLiteral("aa,,bb")); })
        << QByteArray(
               R"({"id":50,"jsonrpc":"2.0","method":"Korvane.CreateRawTxGroup","params":[{"txs":["aa","","bb"]}]})");
    // Signing adds expire 0s next to the address and the hex.
    QTest::newRow("PostSignRawTx")
        << Post([](Probe& p) { p.PostSignRawTx(QStringLiteral("1A"), QStringLiteral("0a0b")); })
        << QByteArray(
               R"({"id":38,"jsonrpc":"2.0","method":"Korvane.SignRawTx","params":[{"addr":"1A","expire":"0s","txhex":"0a0b"}]})");
    QTest::newRow("PostSendTransaction") << Post([](Probe& p) {
        p.PostSendTransaction(QStringLiteral("0a0b"));
    }) << QByteArray(R"({"id":12,"jsonrpc":"2.0","method":"Korvane.SendTransaction","params":[{"data":"0a0b"}]})");
}

void TestConnector::bodies()
{
    QFETCH(PostFn, post);
    QFETCH(QByteArray, body);
    Probe probe(true);
    post(probe);
    // Exactly one body per call: a helper must post only once.
    QCOMPARE(probe.sent.size(), 1);
    QCOMPARE(probe.sent.first(), body);
}

void TestConnector::textFormEscapesUserText()
{
    // A label typed with a quotation mark and a backslash, serialised the way callers build it.
    const QByteArray params = Compact(QJsonObject{{"addr", "1A"}, {"label", "my \"best\" \\ friend"}});
    Probe probe(true);
    // Passed as text, the params go in unchanged, so the escaping done by Compact is what keeps
    // the body valid JSON; the parse below shows that the label comes back intact.
    probe.PostJsonMessage(ID_SetLabl, params.constData());
    QCOMPARE(
        probe.sent.first(),
        QByteArray(
            R"({"id":3,"jsonrpc":"2.0","method":"Korvane.SetLabl","params":[{"addr":"1A","label":"my \"best\" \\ friend"}]})"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(probe.sent.first(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc.object().value("params").toArray().at(0).toObject().value("label").toString(),
             QStringLiteral("my \"best\" \\ friend"));
}

void TestConnector::currentIdSetWhenPosted()
{
    Probe probe(true);
    // -1 before any post; each post then sets the id at once, even with an empty text parameter.
    QCOMPARE(probe.GetCurrentId(), -1);
    probe.PostJsonMessage(ID_GetPeerInfo);
    QCOMPARE(probe.GetCurrentId(), int(ID_GetPeerInfo));
    probe.PostJsonMessage(ID_Lock, "");
    QCOMPARE(probe.GetCurrentId(), int(ID_Lock));
}

void TestConnector::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("called");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("error");

    // none stands for no valid result; replies() compares validity before values.
    const QVariant none;
    // A known error key is replaced by its display text, and an unknown one is passed on
    // unchanged.
    QTest::newRow("known error key") << 200 << QByteArray(R"({"id":8,"result":null,"error":"ErrNoBalance"})") << true
                                     << 8 << none << "Low Balance";
    QTest::newRow("unknown error key stays raw")
        << 200 << QByteArray(R"({"id":8,"result":null,"error":"ErrBrandNew"})") << true << 8 << none << "ErrBrandNew";
    // An error object gives empty error text while the result is still delivered; a numeric error
    // becomes its text.
    QTest::newRow("error object") << 200 << QByteArray(R"({"id":8,"result":{"hash":"0xab"},"error":{"code":-1}})")
                                  << true << 8 << QVariant(QVariantMap{{"hash", "0xab"}}) << "";
    QTest::newRow("error null") << 200 << QByteArray(R"({"id":8,"result":[1,"a"],"error":null})") << true << 8
                                << QVariant(QVariantList{1.0, "a"}) << "";
    QTest::newRow("error number") << 200 << QByteArray(R"({"id":8,"result":2.5,"error":500})") << true << 8
                                  << QVariant(2.5) << "500";
    QTest::newRow("result missing") << 200 << QByteArray(R"({"id":8})") << true << 8 << none << "";
    // An id that is null, missing, belongs to another request or is given as a string is reported
    // as -1 with a warning, and the result still reaches the handler.
    QTest::newRow("id null") << 200 << QByteArray(R"({"id":null,"result":true,"error":null})") << true << -1
                             << QVariant(true) << "";
    QTest::newRow("id missing") << 200 << QByteArray(R"({"result":true,"error":null})") << true << -1 << QVariant(true)
                                << "";
    QTest::newRow("id of another request")
        << 200 << QByteArray(R"({"id":9,"result":true,"error":null})") << true << -1 << QVariant(true) << "";
    QTest::newRow("id as text") << 200 << QByteArray(R"({"id":"8","result":true,"error":null})") << true << -1
                                << QVariant(true) << "";
    // A 200 reply that is empty, not JSON or not an object still calls the handler, with id -1 and
    // no result.
    QTest::newRow("empty body") << 200 << QByteArray() << true << -1 << none << "";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << true << -1 << none << "";
    QTest::newRow("JSON array") << 200 << QByteArray(R"([{"id":8}])") << true << -1 << none << "";
    // A non-2xx status is a transport failure: no call at all, and the status bar's connection
    // count drops to 0.
    QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"id":8,"result":true,"error":null})") << false << 0 << none
                              << "";
    QTest::newRow("HTTP 404") << 404 << QByteArray() << false << 0 << none << "";
}

void TestConnector::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, called);
    QFETCH(int, id);
    QFETCH(QVariant, result);
    QFETCH(QString, error);

    m_server.setResponse(status, body);
    StatusBarUI* statusBar = m_lpMainUI->statusBarUI();
    QVERIFY(statusBar);
    // A non-zero starting count: a failure must reset it to 0, and a handled reply must leave it
    // at 7.
    statusBar->setNumConnections(7);

    // ignoreMessage has to be set before the reply arrives; the warning names 8 because that is
    // the id ID_SendToAddress gets, as bodies_data shows.
    if (called && id == -1)
        QTest::ignoreMessage(QtWarningMsg, "Reply to request 8 does not carry its id; handled as id -1");
    Probe probe;
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_SendToAddress, QJsonArray{QJsonObject{{"amount", 1}}}); });

    if (!called) {
        QCOMPARE(probe.calls.size(), 0);
        QCOMPARE(statusBar->numConnections(), 0);
        return;
    }
    QCOMPARE(probe.calls.size(), 1);
    const Call call = probe.calls.first();
    QCOMPARE(call.id, id);
    QCOMPARE(call.error, error);
    QCOMPARE(call.result.isValid(), result.isValid());
    if (result.isValid())
        QCOMPARE(call.result, result);
    QCOMPARE(statusBar->numConnections(), 7);
}

void TestConnector::replySeam_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("nodeError");
    QTest::addColumn<QString>("error");

    QTest::newRow("result") << int(ID_GetAccounts) << QVariant(QVariantMap{{"wallets", QVariantList{}}}) << ""
                            << "";
    QTest::newRow("known error key") << int(ID_SendToAddress) << QVariant() << "ErrNoBalance"
                                     << "Low Balance";
    QTest::newRow("raw error text") << int(ID_SendToAddress) << QVariant() << "ErrBrandNew"
                                    << "ErrBrandNew";
    QTest::newRow("no id echoed") << -1 << QVariant(true) << ""
                                  << "";
}

void TestConnector::replySeam()
{
    // A reply handed in by a test reaches the handler as one from the node does: under the
    // request's id, with the error's display text, and followed by an event pass.
    QFETCH(int, id);
    QFETCH(QVariant, result);
    QFETCH(QString, nodeError);
    QFETCH(QString, error);

    Probe probe(true);
    // Capture mode: this post only sets the connector's state, and the seam supplies the reply,
    // whose id then replaces the posted one.
    probe.PostJsonMessage(ID_Version);
    bool followingEventRan = false;
    // The queued lambda can run only if the seam processes events after the handler returns, which
    // followingEventRan proves.
    probe.onFinished = [&followingEventRan] {
        QMetaObject::invokeMethod(
            qApp, [&followingEventRan] { followingEventRan = true; }, Qt::QueuedConnection);
    };
    probe.deliverReplyForTest(id, result, nodeError);

    QCOMPARE(probe.calls.size(), 1);
    QCOMPARE(probe.calls.first().id, id);
    QCOMPARE(probe.calls.first().result, result);
    QCOMPARE(probe.calls.first().error, error);
    QVERIFY(followingEventRan);
}

// A reply that ends before the Content-Length it announced is a failed request, however much of
// the body came: the window gets no call (half a body is never read as an answer) and the status
// bar reads no peers.
void TestConnector::bodyCutOff_data()
{
    QTest::addColumn<int>("bytesSent");
    // The cut points are derived from this body's size, so bodyCutOff must send the very same
    // bytes.
    const QByteArray body = R"({"error":null,"id":8,"result":{"hash":"0xab"}})";
    QTest::newRow("headers only") << 0;
    QTest::newRow("half the body") << body.size() / 2;
    QTest::newRow("all but the last byte") << body.size() - 1;
}

void TestConnector::bodyCutOff()
{
    QFETCH(int, bytesSent);
    const QByteArray body = R"({"error":null,"id":8,"result":{"hash":"0xab"}})";
    // The third field is how many body bytes the server writes before it closes the connection.
    m_server.setResponder([&](const QByteArray&) { return FixtureHttpServer::Response{200, body, bytesSent}; });
    StatusBarUI* statusBar = m_lpMainUI->statusBarUI();
    statusBar->setNumConnections(7);

    Probe probe;
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_SendToAddress, QJsonArray{QJsonObject{{"amount", 1}}}); });
    QCOMPARE(probe.calls.size(), 0);
    QCOMPARE(statusBar->numConnections(), 0);

    // The whole body on the next request is an answer again.
    m_server.setResponse(200, body);
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_SendToAddress, QJsonArray{QJsonObject{{"amount", 1}}}); });
    QCOMPARE(probe.calls.size(), 1);
    QCOMPARE(probe.calls.first().result.toMap().value("hash").toString(), QStringLiteral("0xab"));
}

void TestConnector::unansweredRequestCountsAsLost_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("answerAfterMs"); // -1: never
    QTest::addColumn<bool>("answered");
    // With a 300 ms limit and no answer, the request must end well inside the 10 s wait below.
    QTest::newRow("never answered") << int(ID_GetPeerInfo) << 300 << -1 << false;
    QTest::newRow("answered late, within the limit") << int(ID_GetPeerInfo) << 5000 << 600 << true;
    // Giving up a transfer, a passphrase or a lock would not undo it: its reply is still handled.
    QTest::newRow("action answered past the limit") << int(ID_SendToAddress) << 300 << 900 << true;
    QTest::newRow("unlock answered past the limit") << int(ID_UnLock) << 300 << 900 << true;
}

// A node that takes the request and goes quiet: once the time limit passes the request ends as a
// transport failure (no call, no connections), and the next request is answered as ever.
void TestConnector::unansweredRequestCountsAsLost()
{
    QFETCH(int, id);
    QFETCH(int, limitMs);
    QFETCH(int, answerAfterMs);
    QFETCH(bool, answered);
    // The limit is static, so the guard restores the default and frees every held request even
    // when a QCOMPARE returns early.
    BaseJsonConnector::setRequestTimeLimit(limitMs);
    const auto restore = qScopeGuard([this] {
        BaseJsonConnector::setRequestTimeLimit(BaseJsonConnector::DefaultRequestTimeLimitMs);
        m_server.setHolding(false);
        m_server.setHoldOnly({});
        while (m_server.heldCount() > 0)
            m_server.release({0});
    });
    // The reply echoes the probe's own id, so an answered request is matched to it.
    m_server.setResponse(200, QStringLiteral(R"({"id":%1,"result":{"peers":[]},"error":null})").arg(id).toUtf8());
    m_server.setHolding(true);
    // Only the probe's request: what the main window asks meanwhile is answered as ever.
    m_server.setHoldOnly([id](const QByteArray& body) {
        // Held requests are picked by the id in their body, the same number the reply echoes.
        return QJsonDocument::fromJson(body).object().value(QStringLiteral("id")).toInt() == id;
    });
    StatusBarUI* statusBar = m_lpMainUI->statusBarUI();
    statusBar->setNumConnections(4);

    Probe probe;
    QPointer<QNetworkReply> reply;
    bool finished = false;
    const auto connection = connect(g_lpaccessManager, &QNetworkAccessManager::finished, this,
                                    [&](QNetworkReply* done) {
                                        if (done->property("korvaneRequestId").toInt() == id) {
                                            reply = done;
                                            finished = true;
                                        }
                                    });
    // IdType converts the data column back to the request enum.
    probe.PostJsonMessage(IdType(id));
    // Waiting until the server holds the request ensures it reached the server before any timing
    // starts.
    QTRY_COMPARE(m_server.heldCount(), 1);
    if (answerAfterMs >= 0)
        QTimer::singleShot(answerAfterMs, &m_server, [this] { m_server.release({0}); });
    QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
    disconnect(connection);
    QCOMPARE(probe.calls.size(), answered ? 1 : 0);
    QCOMPARE(statusBar->numConnections(), answered ? 4 : 0);
    QTRY_VERIFY(reply.isNull()); // released, not kept until the manager goes

    // Id 18 in this reply is ID_GetPeerInfo's id, as the check on calls.last() below confirms.
    m_server.setHolding(false);
    m_server.setResponse(200, R"({"id":18,"result":{"peers":[]},"error":null})");
    statusBar->setNumConnections(4);
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_GetPeerInfo); });
    // One more call either way: the lost request leaves nothing behind that blocks the next one.
    QCOMPARE(probe.calls.size(), answered ? 2 : 1);
    QCOMPARE(probe.calls.last().id, int(ID_GetPeerInfo));
    QCOMPARE(statusBar->numConnections(), 4);
}

void TestConnector::connectionRefused()
{
    // Listening and then closing yields a local port with no listener.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();

    CStyleConfig* config = CStyleConfig::GetInstance();
    const QString url = config->m_strNetworkUrl;
    config->m_strNetworkUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    m_lpMainUI->statusBarUI()->setNumConnections(3);

    Probe probe;
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_GetPeerInfo); });
    config->m_strNetworkUrl = url;

    QCOMPARE(probe.calls.size(), 0);
    QCOMPARE(m_lpMainUI->statusBarUI()->numConnections(), 0);
    // A failed request still keeps the id that was set when it was posted.
    QCOMPARE(probe.GetCurrentId(), int(ID_GetPeerInfo));

    // Before the main window exists a failure reaches nobody.
    config->m_strNetworkUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    // g_lpMainUI is where the connector reports failures; while it is null, a failure must still
    // end without any call to the probe.
    g_lpMainUI = nullptr;
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_GetNetInfo); });
    g_lpMainUI = m_lpMainUI;
    config->m_strNetworkUrl = url;
    QCOMPARE(probe.calls.size(), 0);
}

void TestConnector::logMasksSecrets_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("secrets");

    // Each row lists the values that must not appear in the log; masked keys include passwd,
    // newPass, oldPass, seed and privkey, at any depth and in replies too.
    QTest::newRow("unlock") << QByteArray(R"({"passwd":"hunter2","timeout":0})")
                            << QByteArray(R"({"id":1,"result":{"isOK":true},"error":null})") << QStringList{"hunter2"};
    QTest::newRow("passphrase change") << QByteArray(R"({"newPass":"n3w","oldPass":"0ld"})")
                                       << QByteArray(R"({"id":1,"result":{"isOK":true},"error":null})")
                                       << QStringList{"n3w", "0ld"};
    QTest::newRow("seed at depth, in the reply too")
        << QByteArray(R"({"outer":[{"seed":"word word","passwd":"pw9"}]})")
        << QByteArray(R"({"id":1,"result":{"list":[{"seed":"reply words"}]},"error":null})")
        << QStringList{"word word", "pw9", "reply words"};
    QTest::newRow("private key") << QByteArray(R"({"label":"k","privkey":"5Kb8kLf9"})")
                                 << QByteArray(R"({"id":1,"result":{"isOK":true},"error":null})")
                                 << QStringList{"5Kb8kLf9"};
}

void TestConnector::bodiesLoggedOnlyWhenSwitchedOn_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("logged");

    // An idle wallet asks the node something every second: by default none of it is written.
    QTest::newRow("default") << QString() << false;
    // Only the rpc category's debug level turns on body logging, and enabling a sibling category
    // does not.
    QTest::newRow("korvane.rpc.debug=true") << QStringLiteral("korvane.rpc.debug=true") << true;
    QTest::newRow("another category") << QStringLiteral("korvane.statuspoll.debug=true") << false;
}

void TestConnector::bodiesLoggedOnlyWhenSwitchedOn()
{
    QFETCH(QString, rules);
    QFETCH(bool, logged);

    // Filter rules are process-wide, so they are reset to empty right after the round trip.
    QLoggingCategory::setFilterRules(rules);
    m_server.clear();
    m_server.setResponse(200, R"({"id":30,"result":true,"error":null})");
    Probe probe;
    g_messages.clear();
    // The previous handler goes back right after the round trip, so QtTest's own output handling
    // resumes.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_IsSync); });
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(probe.calls.size(), 1);
    const QString all = g_messages.join(QLatin1Char('\n'));
    // The two prefixes mark the logged request body and the logged reply body.
    QCOMPARE(all.contains(QStringLiteral("Post 内容: ")), logged);
    QCOMPARE(all.contains(QStringLiteral("Post 结果: ")), logged);
}

void TestConnector::logMasksSecrets()
{
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, secrets);

    m_server.clear();
    m_server.setResponse(200, reply);
    Probe probe;
    g_messages.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.rpc.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    // Every row is posted as ID_UnLock, whose body id is 1.
    roundTrip(probe, [&] { probe.PostJsonMessage(ID_UnLock, params.constData()); });
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // The node got the body untouched, the window the reply untouched.
    QCOMPARE(m_server.bodies().size(), 1);
    // The server received the params bytes exactly as given: masking touches only the logged copy.
    QCOMPARE(m_server.bodies().first(),
             R"({"id":1,"jsonrpc":"2.0","method":"Korvane.UnLock","params":[)" + params + "]}");
    QCOMPARE(probe.calls.size(), 1);
    // The delivered result, serialised again, equals the reply's result object, so secrets in a
    // reply reach the handler unmasked.
    QCOMPARE(QJsonDocument::fromVariant(probe.calls.first().result).toJson(QJsonDocument::Compact),
             QJsonDocument::fromJson(reply).object().value("result").toVariant().isValid()
                 ? QJsonDocument(QJsonDocument::fromJson(reply).object().value("result").toObject())
                       .toJson(QJsonDocument::Compact)
                 : QByteArray());

    const QString all = g_messages.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Post 内容: ")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Post 结果: ")), qPrintable(all));
    // The log holds quoted *** with escaped quotes, because the body is written as a quoted
    // string.
    QVERIFY(all.contains(QStringLiteral("\\\"***\\\"")));
    for (const QString& secret : secrets)
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

void TestConnector::logMasksSecretsOfBrokenJson_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("logged");

    // Text without a secret key passes through unchanged even when it is not valid JSON, and a
    // secret's whole value is replaced, including a stray unescaped quote inside a passphrase.
    QTest::newRow("not JSON, no secret") << QByteArray("<html>busy</html>") << QByteArray("<html>busy</html>");
    QTest::newRow("unescaped quote in a label")
        << QByteArray(R"({"id":3,"params":[{"label":"a"b"}]})") << QByteArray(R"({"id":3,"params":[{"label":"a"b"}]})");
    QTest::newRow("escaped quote in a broken request")
        << QByteArray(R"({"id":1,"params":[{"passwd":"hun\"ter2", "timeout":0}]}])")
        << QByteArray(R"({"id":1,"params":[{"passwd":"***", "timeout":0}]}])");
    QTest::newRow("passphrase pasted with its quote unescaped")
        << QByteArray(R"({"id":1,"params":[{"passwd":"hun"ter2","timeout":0}]})")
        << QByteArray(R"({"id":1,"params":[{"passwd":"***","timeout":0}]})");
    QTest::newRow("every secret key") << QByteArray(R"({"oldPass" : "o1","newPass":"n1","seed":"w1 w2",)")
                                      << QByteArray(R"({"oldPass" : "***","newPass":"***","seed":"***",)");
    // A value cut off at the end is masked and closed with a quote, and a value that is not a
    // string, such as an array, becomes quoted *** as well.
    QTest::newRow("reply cut inside the mnemonic")
        << QByteArray(R"({"id":20,"result":{"seed":"word word wo)") << QByteArray(R"({"id":20,"result":{"seed":"***")");
    QTest::newRow("secret that is not a text")
        << QByteArray(R"({"seed":["w1","w2"],)") << QByteArray(R"({"seed":"***",)");
}

void TestConnector::logMasksSecretsOfBrokenJson()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, logged);
    QCOMPARE(MaskSecretsForLog(body), logged);
}

void TestConnector::dialogAndMainWindowBases()
{
    // The responder echoes each request's id, so both replies match their posts.
    m_server.setResponder([](const QByteArray& body) {
        const int id = QJsonDocument::fromJson(body).object().value("id").toInt();
        return FixtureHttpServer::Response{200,
                                           R"({"id":)" + QByteArray::number(id) + R"(,"result":"ok","error":null})"};
    });
    BaseProbe<JsonConnectorDialog> dialog;
    // A title bar with a close button only (Qt itself adds the title and menu hints).
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.windowFlags() &
                 (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint | Qt::FramelessWindowHint),
             Qt::WindowFlags());
    BaseProbe<JsonConnectorMainWindow> window;
    // Both bases post through the one global manager.
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    dialog.PostJsonMessage(ID_Version);
    window.PostJsonMessage(ID_IsSync);
    QTRY_COMPARE(finished.size(), 2);
    // Each base receives only its own reply, under its own id.
    QCOMPARE(dialog.ids, QList<int>{ID_Version});
    QCOMPARE(window.ids, QList<int>{ID_IsSync});
    QCOMPARE(dialog.results, QVariantList{"ok"});
}

void TestConnector::largeRepliesParsedAsideInArrivalOrder()
{
    // Replies over 4096 bytes are parsed aside, and the guard restores the 256 KiB threshold that
    // the other tests rely on.
    BaseJsonConnector::setParseAsideBytes(4096);
    const auto restore = qScopeGuard([] { BaseJsonConnector::setParseAsideBytes(256 * 1024); });
    // An account list of 2,000 accounts is parsed aside, a version reply at once.
    m_server.setResponder([](const QByteArray& request) {
        const int id = QJsonDocument::fromJson(request).object().value(QStringLiteral("id")).toInt();
        if (id != ID_GetAccounts)
            return FixtureHttpServer::Response{200, Compact({{"id", id}, {"result", "v"}, {"error", QJsonValue()}})};
        QJsonArray wallets;
        // 2000 accounts put this reply far above 4096 bytes, while version replies stay below it.
        for (int i = 0; i < 2000; ++i)
            wallets.append(QJsonObject{{"label", QStringLiteral("account %1").arg(i)},
                                       {"acc", QJsonObject{{"addr", QStringLiteral("1A%1").arg(i)}, {"balance", i}}}});
        return FixtureHttpServer::Response{
            200, Compact({{"id", id}, {"result", QJsonObject{{"wallets", wallets}}}, {"error", QJsonValue()}})};
    });
    Probe probe;
    QList<int> arrived;
    auto connection =
        connect(g_lpaccessManager, &QNetworkAccessManager::finished, this,
                [&arrived](QNetworkReply* reply) { arrived << reply->property("korvaneRequestId").toInt(); });
    // Alternating posts make large and small replies interleave, so a small reply could overtake a
    // large one still being parsed.
    for (int i = 0; i < 6; ++i)
        probe.PostJsonMessage(i % 2 ? ID_Version : ID_GetAccounts);
    QTRY_COMPARE(probe.calls.size(), 6);
    disconnect(connection);

    QList<int> handled;
    for (const Call& call : probe.calls) {
        handled << call.id;
        if (call.id == ID_GetAccounts)
            QCOMPARE(call.result.toMap().value(QStringLiteral("wallets")).toList().size(), 2000);
        else
            QCOMPARE(call.result.toString(), QStringLiteral("v"));
    }
    // The handlers must run in the order the manager finished the replies, whatever their sizes.
    QCOMPARE(handled, arrived);
    QCOMPARE(handled.count(ID_GetAccounts), 3);
}

void TestConnector::contextComesBackWithItsOwnReply_data()
{
    QTest::addColumn<int>("parseAsideBytes");
    QTest::newRow("parsed at once") << 256 * 1024;
    QTest::newRow("large ones parsed aside") << 4096;
    // A threshold of 0 sends every reply, however small, to the aside parse.
    QTest::newRow("all parsed aside") << 0;
}

void TestConnector::contextComesBackWithItsOwnReply()
{
    QFETCH(int, parseAsideBytes);
    BaseJsonConnector::setParseAsideBytes(parseAsideBytes);
    const auto restore = qScopeGuard([] { BaseJsonConnector::setParseAsideBytes(256 * 1024); });
    // Requests of one kind whose replies look alike but for the value each request sent; the first
    // reply is large. While it is parsed the later replies wait behind it, and each must still be
    // handled with its own request's context.
    m_server.setResponder([](const QByteArray& request) {
        const QJsonObject object = QJsonDocument::fromJson(request).object();
        const int sent = object.value(QStringLiteral("params")).toArray().at(0).toInt();
        // Only the reply to value 0 is padded to 20000 characters, above 4096, so in the middle
        // row it alone is parsed aside.
        const QString padding(sent == 0 ? 20000 : 1, QLatin1Char('x'));
        return FixtureHttpServer::Response{200, Compact({{"id", object.value(QStringLiteral("id"))},
                                                         {"result", QStringLiteral("%1:%2").arg(sent).arg(padding)},
                                                         {"error", QJsonValue()}})};
    });
    Probe probe;
    // Posted before any SetRequestContext, so its context is an invalid QVariant.
    probe.PostJsonMessage(ID_WalletTxList, QJsonArray{0});
    for (int seq = 1; seq <= 4; ++seq) {
        // The context set before a post belongs to that post, even though the next
        // SetRequestContext replaces it before any reply comes back.
        probe.SetRequestContext(seq);
        probe.PostJsonMessage(ID_WalletTxList, QJsonArray{seq});
    }
    QTRY_COMPARE(probe.calls.size(), 5);
    for (const Call& call : probe.calls) {
        // The text of the result before the colon is the value that the request sent.
        const QString sent = call.result.toString().section(QLatin1Char(':'), 0, 0);
        // The first was posted before any context was set.
        QCOMPARE(call.context, sent == QLatin1String("0") ? QVariant() : QVariant(sent.toInt()));
    }

    // The seam hands the value over too.
    probe.deliverReplyForTest(ID_WalletTxList, QVariant(), QString(), 7);
    QCOMPARE(probe.calls.last().context, QVariant(7));
    QCOMPARE(probe.GetCurrentContext(), QVariant(7));
}

void TestConnector::windowDestroyedWhileItsReplyIsParsed()
{
    // A threshold of 0 sends even this tiny reply aside, so the window can be deleted between
    // finished and its handling.
    BaseJsonConnector::setParseAsideBytes(0);
    const auto restore = qScopeGuard([] { BaseJsonConnector::setParseAsideBytes(256 * 1024); });
    m_server.setResponse(200, R"({"id":5,"result":{"wallets":[]},"error":null})");
    QPointer<Probe> probe = new Probe;
    bool handled = false;
    probe->onFinished = [&handled] { handled = true; };
    // The reply is in, its handling waits for the parse: the window goes in the same event.
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    // With probe as context, this slot deletes the window on finished, and the deletion
    // disconnects it.
    connect(g_lpaccessManager, &QNetworkAccessManager::finished, probe, [&probe] { delete probe.data(); });
    probe->PostJsonMessage(ID_GetAccounts);
    QVERIFY(finished.wait(5000));
    QVERIFY(probe.isNull());
    // 100 ms of events let any pending handling run; the deleted window's handler must never be
    // reached.
    QTest::qWait(100);
    QVERIFY(!handled);
}

void TestConnector::windowDestroyedInHandler_data()
{
    QTest::addColumn<int>("parseAsideBytes");
    QTest::newRow("parsed at once") << 256 * 1024;
    QTest::newRow("parsed aside") << 0;
}

void TestConnector::windowDestroyedInHandler()
{
    QFETCH(int, parseAsideBytes);
    BaseJsonConnector::setParseAsideBytes(parseAsideBytes);
    const auto restore = qScopeGuard([] { BaseJsonConnector::setParseAsideBytes(256 * 1024); });
    m_server.setResponse(200, R"({"id":5,"result":null,"error":null})");
    QPointer<Probe> probe = new Probe;
    // The handler deletes its own window from inside requestFinished.
    probe->onFinished = [p = probe.data()] { delete p; };
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    // The main window's own requests end on the same manager meanwhile.
    int probesEnded = 0;
    const auto counting = connect(g_lpaccessManager, &QNetworkAccessManager::finished, this,
                                  [&probesEnded](QNetworkReply* reply) {
                                      if (reply->property("korvaneRequestId").toInt() == ID_GetAccounts)
                                          ++probesEnded;
                                  });
    // A second reply may be waiting behind the first when the window goes.
    probe->PostJsonMessage(ID_GetAccounts);
    // A second identical post, so that a reply may still be waiting when the window goes.
    probe->PostJsonMessage(ID_GetAccounts);
    QVERIFY(finished.wait(5000));
    QTRY_VERIFY(probe.isNull());
    // Both replies must still end on the manager after the window is gone.
    QTRY_COMPARE(probesEnded, 2);
    disconnect(counting);
    // A short event pass in which a stray call to the deleted window would surface.
    QTest::qWait(50);
}

void TestConnector::windowDestroyedInFollowingEvents()
{
    // The handler schedules the window's end; it happens in the event pass after the reply.
    m_server.setResponse(200, R"({"id":5,"result":null,"error":null})");
    QPointer<Probe> probe = new Probe;
    // Queued on qApp, so the delete runs only after requestFinished has returned.
    probe->onFinished = [p = probe.data()] {
        QMetaObject::invokeMethod(
            qApp, [p] { delete p; }, Qt::QueuedConnection);
    };
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    probe->PostJsonMessage(ID_GetAccounts);
    QVERIFY(finished.wait(5000));
    QTRY_VERIFY(probe.isNull());
}

void TestConnector::managerDestroyedInHandler()
{
    // Deleting the network manager takes the reply being handled with it.
    m_server.setResponse(200, R"({"id":5,"result":null,"error":null})");
    Probe probe;
    bool handled = false;
    probe.onFinished = [&handled] {
        // The manager is deleted while its reply is inside the handler.
        delete g_lpaccessManager;
        g_lpaccessManager = nullptr;
        handled = true;
    };
    probe.PostJsonMessage(ID_GetAccounts);
    QTRY_VERIFY(handled);
    // A fresh manager, so that later tests still have one.
    g_lpaccessManager = new QNetworkAccessManager;
}

void TestConnector::replyOfDestroyedWindowReleased()
{
    // The window goes before its reply arrives: the reply is never handled, and it does not
    // linger until the network manager goes.
    m_server.setResponse(200, R"({"id":5,"result":null,"error":null})");
    QSignalSpy finished(g_lpaccessManager, &QNetworkAccessManager::finished);
    auto* probe = new Probe;
    probe->PostJsonMessage(ID_GetAccounts);
    // Deleted right after posting; no reply can arrive before this, since replies need the event
    // loop.
    delete probe;
    QVERIFY(finished.wait(5000));
    // finished's first argument is the reply; the QPointer shows whether it is deleted while the
    // manager lives on.
    QPointer<QNetworkReply> reply = finished.first().first().value<QNetworkReply*>();
    QTRY_VERIFY(reply.isNull());
}

WALLET_TEST_MAIN(TestConnector)
#include "tst_connector.moc"
