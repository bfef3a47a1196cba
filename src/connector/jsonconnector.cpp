#include "jsonconnector.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "jsonrpc.h"
#include "mainwindow/mainui.h"
#include "mainwindow/statusbarui.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcRpc, "korvane.rpc", QtInfoMsg)

namespace {

// Each reply carries the id of its request, so a reply can be told from one to another request.
const char* const RequestIdProperty = "korvaneRequestId";
// And the window's own value for it, so that the reply brings it back.
const char* const RequestContextProperty = "korvaneRequestContext";

// About 2,000 accounts: below this a parse costs the GUI thread less than a few milliseconds.
int g_nParseAsideBytes = 256 * 1024;

int g_nRequestTimeLimitMs = BaseJsonConnector::DefaultRequestTimeLimitMs;

// Connected after the window's own slot. A window destroyed before its reply arrives is
// disconnected from it; the reply then still goes once it ends, not only with the manager.
void ReleaseWhenFinished(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace

BaseJsonConnector::BaseJsonConnector()
{
    if (g_methodMap.isEmpty())
        InitMethodMap();
}

void BaseJsonConnector::PostJsonMessage(IdType id, const char* params)
{
    m_nCurrentId = id;
    PostJsonData(JsonRpcTextBody(id, g_methodMap.value(id), QByteArray(params ? params : "")));
}

void BaseJsonConnector::PostJsonMessage(IdType id, const QJsonArray& params)
{
    PostArray(id, params);
}

void BaseJsonConnector::PostJsonMessage(IdType id)
{
    PostArray(id, QJsonArray());
}

void BaseJsonConnector::PostArray(IdType id, const QJsonArray& params)
{
    m_nCurrentId = id;
    PostJsonData(JsonRpcArrayBody(id, g_methodMap.value(id), params));
}

void BaseJsonConnector::SendToTrade(const QString& from, const QString& symbol, qint64 amount)
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    PostJsonMessage(ID_SendToAddress, QJsonArray{SendToTradeParams(from, symbol, amount, config->m_strCoinSymbol,
                                                                   config->m_strTradeExecAddr)});
}

void BaseJsonConnector::PostCreateRawTransaction(const QString& symbol, qint64 amount, bool isWithdraw)
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    PostJsonMessage(ID_CreateRawTransaction,
                    QJsonArray{CreateRawTransactionParams(symbol, amount, isWithdraw, config->m_strCoinSymbol,
                                                          config->m_strTradeExecAddr)});
}

void BaseJsonConnector::PostCreateRawTxGroup(const QString& txs)
{
    PostJsonMessage(ID_CreateRawTxGroup, QJsonArray{CreateRawTxGroupParams(txs)});
}

void BaseJsonConnector::PostSignRawTx(const QString& addr, const QString& txhex)
{
    PostJsonMessage(ID_SignRawTx, QJsonArray{SignRawTxParams(addr, txhex)});
}

void BaseJsonConnector::PostSendTransaction(const QString& data)
{
    PostJsonMessage(ID_SendTransaction, QJsonArray{SendTransactionParams(data)});
}

QNetworkReply* BaseJsonConnector::GetNetworkReplyPost(const QByteArray& data)
{
    if (bPrintf())
        qCDebug(lcRpc) << "Post 内容: " << MaskSecretsForLog(data);

    if (!g_lpaccessManager) {
        qWarning("No network manager: request not sent");
        return nullptr;
    }
    QNetworkRequest request(QUrl(CStyleConfig::GetInstance()->m_strNetworkUrl, QUrl::TolerantMode));
    // The node reads no header. This is the content type Qt adds to a bare POST anyway; naming
    // it keeps Qt from warning on every request.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Qt aborts the reply when the limit passes with nothing sent or received; it then ends as a
    // transport failure, through the same path as a dropped connection.
    if (!IsActionRequest(m_nCurrentId))
        request.setTransferTimeout(g_nRequestTimeLimitMs);
    QNetworkReply* reply = g_lpaccessManager->post(request, data);
    reply->setProperty(RequestIdProperty, m_nCurrentId);
    reply->setProperty(RequestContextProperty, m_postContext);
    return reply;
}

void BaseJsonConnector::setParseAsideBytes(int bytes)
{
    g_nParseAsideBytes = bytes;
}

void BaseJsonConnector::setRequestTimeLimit(int ms)
{
    g_nRequestTimeLimitMs = ms;
}

int BaseJsonConnector::requestTimeLimit()
{
    return g_nRequestTimeLimitMs;
}

bool BaseJsonConnector::IsActionRequest(int id)
{
    switch (id) {
    case ID_Lock:
    case ID_UnLock:
    case ID_SetPasswd:
    case ID_SetLabl:
    case ID_NewAccount:
    case ID_SendToAddress:
    case ID_SaveSeed:
    case ID_SetAutoMining:
        return true;
    default:
        return false;
    }
}

void BaseJsonConnector::handleReply(const JsonRpcReply& parsed, int requestId, const QVariant& context)
{
    if (!parsed.idMatches)
        qWarning().nospace() << "Reply to request " << requestId << " does not carry its id; handled as id -1";
    m_nCurrentId = parsed.id;
    m_currentContext = context;
    requestFinished(parsed.result, ErrorDisplayText(parsed.error));
}

void BaseJsonConnector::parseAside(const QByteArray& body, int requestId, const QVariant& context)
{
    // Every window is a QObject; the watcher is its child, so a window that goes first takes
    // its pending parses with it.
    auto* window = dynamic_cast<QObject*>(this);
    auto* watcher = new QFutureWatcher<JsonRpcReply>(window);
    m_asideParses.push_back({watcher, requestId, context});
    QObject::connect(watcher, &QFutureWatcherBase::finished, window, [this] { handleParsedAside(); });
    watcher->setFuture(QtConcurrent::run([body, requestId] { return ParseJsonRpcReply(body, requestId); }));
}

void BaseJsonConnector::handleParsedAside()
{
    const QPointer<QObject> window(dynamic_cast<QObject*>(this));
    while (!m_asideParses.empty() && m_asideParses.front().watcher->isFinished()) {
        const AsideParse done = m_asideParses.front();
        m_asideParses.pop_front();
        const JsonRpcReply parsed = done.watcher->result();
        done.watcher->deleteLater();
        handleReply(parsed, done.requestId, done.context);
        if (!window)
            return; // destroyed in its handler
    }
}

void BaseJsonConnector::finishedNetwork(QNetworkReply* networkReply)
{
    if (!networkReply)
        return;
    // The handler below may destroy this window, or the network manager with all its replies;
    // from the call on nothing but locals is touched.
    QPointer<QNetworkReply> reply(networkReply);

    if (reply->error() != QNetworkReply::NoError) {
        if (g_lpMainUI)
            if (auto* sb = g_lpMainUI->statusBarUI())
                sb->setNumConnections(0);
    } else {
        const QByteArray body = reply->readAll();
        if (bPrintf())
            qCDebug(lcRpc) << "Post 结果: " << MaskSecretsForLog(body);

        bool ok = false;
        const int property = reply->property(RequestIdProperty).toInt(&ok);
        const int requestId = ok ? property : -1;
        const QVariant context = reply->property(RequestContextProperty);
        // Handled in arrival order: once one reply waits for its parse, the ones after it wait too.
        if (!m_asideParses.empty() || body.size() >= g_nParseAsideBytes)
            parseAside(body, requestId, context);
        else
            handleReply(ParseJsonRpcReply(body, requestId), requestId, context);
    }

    if (reply) {
        reply->abort();
        reply->close();
        reply->deleteLater();
    }
    QCoreApplication::processEvents();
}

void BaseJsonConnector::deliverReplyForTest(int id, const QVariant& result, const QString& error,
                                            const QVariant& context)
{
    m_nCurrentId = id;
    m_currentContext = context;
    requestFinished(result, ErrorDisplayText(error));
    QCoreApplication::processEvents();
}

JsonConnectorDialog::JsonConnectorDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

void JsonConnectorDialog::PostJsonData(const QByteArray& data)
{
    if (QNetworkReply* reply = GetNetworkReplyPost(data)) {
        connect(reply, &QNetworkReply::finished, this, &JsonConnectorDialog::finishedSlot);
        ReleaseWhenFinished(reply);
    }
}

void JsonConnectorDialog::finishedSlot()
{
    finishedNetwork(qobject_cast<QNetworkReply*>(sender()));
}

JsonConnectorMainWindow::JsonConnectorMainWindow(QWidget* parent) : QMainWindow(parent) {}

void JsonConnectorMainWindow::PostJsonData(const QByteArray& data)
{
    if (QNetworkReply* reply = GetNetworkReplyPost(data)) {
        connect(reply, &QNetworkReply::finished, this, &JsonConnectorMainWindow::finishedSlot);
        ReleaseWhenFinished(reply);
    }
}

void JsonConnectorMainWindow::finishedSlot()
{
    finishedNetwork(qobject_cast<QNetworkReply*>(sender()));
}

JsonConnectorWidget::JsonConnectorWidget(QWidget* parent) : QWidget(parent) {}

void JsonConnectorWidget::PostJsonData(const QByteArray& data)
{
    if (QNetworkReply* reply = GetNetworkReplyPost(data)) {
        connect(reply, &QNetworkReply::finished, this, &JsonConnectorWidget::finishedSlot);
        ReleaseWhenFinished(reply);
    }
}

void JsonConnectorWidget::finishedSlot()
{
    finishedNetwork(qobject_cast<QNetworkReply*>(sender()));
}
