#pragma once

// How a window talks to the node:
//
//   class SendPage : public JsonConnectorWidget
//   {
//       void requestFinished(const QVariant& result, const QString& error) override;
//   };
//
//   PostJsonMessage(ID_GetAccounts);                     // no parameters
//   PostJsonMessage(ID_SendToAddress, QJsonArray{obj});  // parameters as JSON values
//
//   void SendPage::requestFinished(const QVariant& result, const QString& error)
//   {
//       switch (GetCurrentId()) {                        // the id of the reply being handled
//       case ID_GetAccounts: ...; break;
//       default: break;                                  // -1 and ids of other uses: ignore
//       }
//   }
//
// A window that must tell its own requests of one kind apart (a page turn from the refresh before
// it, one run from the last) attaches a value to the requests it posts, and reads it back with
// each reply:
//
//   SetRequestContext(m_nRun);                           // carried by every request posted from now on
//   PostJsonMessage(ID_CreateBindMiner, params);
//   ... in requestFinished: GetCurrentContext() is the value its own request was posted with.
//
// error is the display text of the node's error (empty when none). Transport failures give no
// call at all, and a request left unanswered past requestTimeLimit() ends as one. Every reply
// ends with one pass of the event loop, so handlers can be re-entered;
// a window may be destroyed inside its own handler as long as it returns without touching
// itself afterwards. A large reply (an account list of thousands of accounts) is parsed on a
// worker thread and handled in a later event pass; a window's replies are still handled in the
// order they arrived.

#include "jsonrpc.h"
#include "methodmap.h"

#include <QByteArray>
#include <QDialog>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QNetworkReply>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <deque>

class QNetworkReply;

// Request and reply bodies, masked; debug is off unless QT_LOGGING_RULES="korvane.rpc.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRpc)

// The node-RPC mix-in of every window that talks to the node.
class BaseJsonConnector
{
public:
    BaseJsonConnector();

    virtual void requestFinished(const QVariant& result, const QString& error) = 0;
    virtual void PostJsonData(const QByteArray& data) = 0;

    // Text form: params is serialised JSON (UTF-8), placed verbatim between the brackets of
    // "params". Build it with QJsonDocument so user text is escaped.
    void PostJsonMessage(IdType id, const char* params);
    // Array form: the array becomes "params".
    void PostJsonMessage(IdType id, const QJsonArray& params);
    // No parameters: "params" is [].
    void PostJsonMessage(IdType id);

    // Moves amount between from and the trade executor (a negative amount withdraws).
    void SendToTrade(const QString& from, const QString& symbol, qint64 amount);
    void PostCreateRawTransaction(const QString& symbol, qint64 amount, bool isWithdraw);
    void PostCreateRawTxGroup(const QString& txs);
    void PostSignRawTx(const QString& addr, const QString& txhex);
    void PostSendTransaction(const QString& data);

    // The id of the request last posted, or inside requestFinished the id of the reply being
    // handled (-1 for a reply that does not echo its request's id). -1 after construction.
    int GetCurrentId() const { return m_nCurrentId; }

    // The value attached to the requests this window posts from now on; invalid until set.
    void SetRequestContext(const QVariant& context) { m_postContext = context; }
    // The value a request posted now carries.
    QVariant GetRequestContext() const { return m_postContext; }
    // Inside requestFinished: the value the request being answered was posted with.
    QVariant GetCurrentContext() const { return m_currentContext; }

    // Test seam: handles a reply as if it answered this window's request of kind id, posted with
    // context, as a reply that arrives from the node is handled (error is the node's own text),
    // including the event pass that follows. The window may be gone when it returns, as after any
    // reply.
    virtual void deliverReplyForTest(int id, const QVariant& result, const QString& error,
                                     const QVariant& context = QVariant());

    // Reply bodies of at least this many bytes are parsed on a worker thread; tests lower it.
    static void setParseAsideBytes(int bytes);

    // A request over which nothing has moved for this long is given up as lost, as a dropped
    // connection is, so that no window waits for ever on a node that took it and went quiet.
    // The node answers within seconds; the send page tells of a missing transfer reply after
    // 30 s itself, before this.
    static constexpr int DefaultRequestTimeLimitMs = 60000;
    // For requests posted from now on; tests shorten it.
    static void setRequestTimeLimit(int ms);
    static int requestTimeLimit();

    // Requests that change the node or the wallet (a transfer, a lock or unlock, a passphrase,
    // a mnemonic, an account or label, ticket buying). Giving one up would not undo it, so the
    // connector never does: it waits for the reply for as long as the connection lives, and the
    // window that posted it tells the user once requestTimeLimit() has passed (PendingRequest).
    static bool IsActionRequest(int id);

protected:
    // Not virtual: windows are always deleted through their Qt class.
    ~BaseJsonConnector() = default;

    QNetworkReply* GetNetworkReplyPost(const QByteArray& data);

    // Posts as the window's PostJsonData does, and in addition calls lost(id) in a later event
    // pass when the request gets no reply, so a chain of requests never stalls on a lost one.
    template <typename Window>
    void PostJsonDataNoticingLoss(Window* window, const QByteArray& data, void (Window::*lost)(int))
    {
        const int id = m_nCurrentId;
        const auto tellLost = [window, lost, id] {
            QTimer::singleShot(0, window, [window, lost, id] { (window->*lost)(id); });
        };
        QNetworkReply* reply = GetNetworkReplyPost(data);
        if (!reply) {
            tellLost();
            return;
        }
        QObject::connect(reply, &QNetworkReply::finished, window, [reply, tellLost] {
            if (reply->error() != QNetworkReply::NoError)
                tellLost();
        });
        QObject::connect(reply, &QNetworkReply::finished, window, &Window::finishedSlot);
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }
    void finishedNetwork(QNetworkReply* reply);
    bool bPrintf() const { return true; }

    int m_nCurrentId = -1;

private:
    void PostArray(IdType id, const QJsonArray& params);
    void handleReply(const JsonRpcReply& parsed, int requestId, const QVariant& context);
    void parseAside(const QByteArray& body, int requestId, const QVariant& context);
    void handleParsedAside();

    // Replies being parsed on a worker thread, in the order they arrived.
    struct AsideParse
    {
        QFutureWatcher<JsonRpcReply>* watcher;
        int requestId;
        QVariant context;
    };
    std::deque<AsideParse> m_asideParses;
    QVariant m_postContext;
    QVariant m_currentContext;
};

class JsonConnectorDialog : public QDialog, public BaseJsonConnector
{
    Q_OBJECT

public:
    explicit JsonConnectorDialog(QWidget* parent);

    void PostJsonData(const QByteArray& data) override;

public slots:
    void finishedSlot();
};

class JsonConnectorMainWindow : public QMainWindow, public BaseJsonConnector
{
    Q_OBJECT

public:
    explicit JsonConnectorMainWindow(QWidget* parent);

    void PostJsonData(const QByteArray& data) override;

public slots:
    void finishedSlot();
};

class JsonConnectorWidget : public QWidget, public BaseJsonConnector
{
    Q_OBJECT

public:
    explicit JsonConnectorWidget(QWidget* parent);

    void PostJsonData(const QByteArray& data) override;

public slots:
    void finishedSlot();
};
