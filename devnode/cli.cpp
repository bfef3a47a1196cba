// korvane-cli: sends one command to the node named by "StyleConfig.ini" beside this program.
#include "devsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QThread>

#include <cmath>
#include <cstdio>

namespace {

const char kUsage[] = "usage: korvane-cli COMMAND [OPTIONS]\n"
                      "\n"
                      "  help                                   this list\n"
                      "  close                                  stop the node\n"
                      "  version                                node version\n"
                      "  wallet status                          lock, seed and mining state\n"
                      "  wallet lock                            lock the wallet\n"
                      "  wallet unlock -p PASSPHRASE [-s ticket] [-t SECONDS]\n"
                      "                                         unlock fully, or for ticket mining only\n"
                      "  account list                           accounts with labels and balances\n"
                      "  account create -l LABEL                new account\n"
                      "  account balance -a ADDRESS [-e EXECER] balance of an address (coins, ticket, ...)\n"
                      "  seed generate [-l 0|1]                 new 15-word mnemonic (0 English, 1 Chinese)\n"
                      "  send -f FROM -t TO -a AMOUNT [-n NOTE] send coins (AMOUNT in coins)\n"
                      "  tx list [-f KEY] [-c COUNT] [-d 0|1]   wallet transactions\n"
                      "  net peer_info | net is_sync | net info | net time\n"
                      "  ticket count                           tickets mining\n"
                      "  ticket auto_mining -f 0|1              automatic ticket buying off or on\n"
                      "  ticket bind_miner -b BIND -o ORIGIN    unsigned bind-miner transaction\n"
                      "  rpc METHOD [JSON]                      any method, JSON as its one parameter\n"
                      "  fault [delayMs=N] [drop=N] [http500=N] [notJson=N] [method=M] [exit=true]\n"
                      "                                         development node: simulate faults\n"
                      "  make_blocks [N]                        development node: make N blocks now\n";

int fail(const QString& message, int code)
{
    fprintf(stderr, "%s\n", qUtf8Printable(message));
    return code;
}

// "-x value" pairs after the command words.
bool options(const QStringList& args, int from, QHash<QString, QString>* out)
{
    for (int i = from; i < args.size(); i += 2) {
        if (!args.at(i).startsWith(QLatin1Char('-')) || args.at(i).size() < 2 || i + 1 >= args.size())
            return false;
        out->insert(args.at(i).mid(1), args.at(i + 1));
    }
    return true;
}

QString printable(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented)).trimmed();
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented)).trimmed();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isString())
        return v.toString();
    return QStringLiteral("null");
}

struct Call
{
    QString method;
    QJsonValue param; // undefined: no parameters
};

int usageError(const QString& problem)
{
    return fail(QStringLiteral("korvane-cli: %1 (see korvane-cli help)").arg(problem), 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.at(0) == QLatin1String("help") || args.at(0) == QLatin1String("-h") ||
        args.at(0) == QLatin1String("--help")) {
        fputs(kUsage, stdout);
        return 0;
    }
    const QString cmd = args.value(0);
    const QString sub = args.value(1);
    QHash<QString, QString> opt;
    Call call;
    auto needOptions = [&](int from) { return options(args, from, &opt); };

    if (cmd == QLatin1String("close") && args.size() == 1) {
        call = {QStringLiteral("Korvane.CloseQueue"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("version") && args.size() == 1) {
        call = {QStringLiteral("Korvane.Version"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("wallet") && sub == QLatin1String("status") && args.size() == 2) {
        call = {QStringLiteral("Korvane.GetWalletStatus"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("wallet") && sub == QLatin1String("lock") && args.size() == 2) {
        call = {QStringLiteral("Korvane.Lock"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("wallet") && sub == QLatin1String("unlock")) {
        if (!needOptions(2) || !opt.contains(QStringLiteral("p")))
            return usageError(QStringLiteral("wallet unlock needs -p PASSPHRASE"));
        call = {
            QStringLiteral("Korvane.UnLock"),
            QJsonObject{{QStringLiteral("passwd"), opt.value(QStringLiteral("p"))},
                        {QStringLiteral("walletorticket"), opt.value(QStringLiteral("s")) == QLatin1String("ticket")},
                        {QStringLiteral("timeout"), opt.value(QStringLiteral("t"), QStringLiteral("0")).toInt()}}};
    } else if (cmd == QLatin1String("account") && sub == QLatin1String("list") && args.size() == 2) {
        call = {QStringLiteral("Korvane.GetAccounts"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("account") && sub == QLatin1String("create")) {
        if (!needOptions(2) || !opt.contains(QStringLiteral("l")))
            return usageError(QStringLiteral("account create needs -l LABEL"));
        call = {QStringLiteral("Korvane.NewAccount"),
                QJsonObject{{QStringLiteral("label"), opt.value(QStringLiteral("l"))}}};
    } else if (cmd == QLatin1String("account") && sub == QLatin1String("balance")) {
        if (!needOptions(2) || !opt.contains(QStringLiteral("a")))
            return usageError(QStringLiteral("account balance needs -a ADDRESS"));
        call = {QStringLiteral("Korvane.GetBalance"),
                QJsonObject{{QStringLiteral("addresses"), QJsonArray{opt.value(QStringLiteral("a"))}},
                            {QStringLiteral("execer"), opt.value(QStringLiteral("e"), QStringLiteral("coins"))}}};
    } else if (cmd == QLatin1String("seed") && sub == QLatin1String("generate")) {
        if (!needOptions(2))
            return usageError(QStringLiteral("seed generate takes -l 0|1"));
        call = {QStringLiteral("Korvane.GenSeed"),
                QJsonObject{{QStringLiteral("lang"), opt.value(QStringLiteral("l"), QStringLiteral("0")).toInt()}}};
    } else if (cmd == QLatin1String("send")) {
        bool ok = false;
        const double coins = opt.isEmpty() && needOptions(1) ? opt.value(QStringLiteral("a")).toDouble(&ok) : 0;
        if (!ok || !opt.contains(QStringLiteral("f")) || !opt.contains(QStringLiteral("t")))
            return usageError(QStringLiteral("send needs -f FROM -t TO -a AMOUNT"));
        call = {QStringLiteral("Korvane.SendToAddress"),
                QJsonObject{{QStringLiteral("amount"), double(std::llround(coins * 100000000.0))},
                            {QStringLiteral("from"), opt.value(QStringLiteral("f"))},
                            {QStringLiteral("note"), opt.value(QStringLiteral("n"))},
                            {QStringLiteral("to"), opt.value(QStringLiteral("t"))}}};
    } else if (cmd == QLatin1String("tx") && sub == QLatin1String("list")) {
        if (!needOptions(2))
            return usageError(QStringLiteral("tx list takes -f KEY -c COUNT -d 0|1"));
        call = {
            QStringLiteral("Korvane.WalletTxList"),
            QJsonObject{{QStringLiteral("fromTx"), opt.value(QStringLiteral("f"))},
                        {QStringLiteral("count"), opt.value(QStringLiteral("c"), QStringLiteral("15")).toInt()},
                        {QStringLiteral("direction"), opt.value(QStringLiteral("d"), QStringLiteral("0")).toInt()}}};
    } else if (cmd == QLatin1String("net") && args.size() == 2) {
        const QHash<QString, QString> methods{{QStringLiteral("peer_info"), QStringLiteral("Korvane.GetPeerInfo")},
                                              {QStringLiteral("is_sync"), QStringLiteral("Korvane.IsSync")},
                                              {QStringLiteral("info"), QStringLiteral("Korvane.GetNetInfo")},
                                              {QStringLiteral("time"), QStringLiteral("Korvane.GetTimeStatus")}};
        if (!methods.contains(sub))
            return usageError(QStringLiteral("unknown net command \"%1\"").arg(sub));
        call = {methods.value(sub), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("ticket") && sub == QLatin1String("count") && args.size() == 2) {
        call = {QStringLiteral("ticket.GetTicketCount"), QJsonValue::Undefined};
    } else if (cmd == QLatin1String("ticket") && sub == QLatin1String("auto_mining")) {
        if (!needOptions(2) || !opt.contains(QStringLiteral("f")))
            return usageError(QStringLiteral("ticket auto_mining needs -f 0|1"));
        call = {QStringLiteral("ticket.SetAutoMining"),
                QJsonObject{{QStringLiteral("flag"), opt.value(QStringLiteral("f")).toInt()}}};
    } else if (cmd == QLatin1String("ticket") && sub == QLatin1String("bind_miner")) {
        if (!needOptions(2) || !opt.contains(QStringLiteral("b")) || !opt.contains(QStringLiteral("o")))
            return usageError(QStringLiteral("ticket bind_miner needs -b BIND -o ORIGIN"));
        call = {QStringLiteral("ticket.CreateBindMiner"),
                QJsonObject{{QStringLiteral("amount"), 0},
                            {QStringLiteral("bindAddr"), opt.value(QStringLiteral("b"))},
                            {QStringLiteral("checkBalance"), false},
                            {QStringLiteral("originAddr"), opt.value(QStringLiteral("o"))}}};
    } else if (cmd == QLatin1String("rpc") && (args.size() == 2 || args.size() == 3)) {
        call.method = sub;
        call.param = QJsonValue::Undefined;
        if (args.size() == 3) {
            QJsonParseError err;
            const QJsonDocument doc = QJsonDocument::fromJson(args.at(2).toUtf8(), &err);
            if (!doc.isObject())
                return usageError(QStringLiteral("rpc takes one JSON object as its parameter"));
            call.param = doc.object();
        }
    } else if (cmd == QLatin1String("fault")) {
        QJsonObject p;
        for (int i = 1; i < args.size(); ++i) {
            const int eq = args.at(i).indexOf(QLatin1Char('='));
            if (eq <= 0)
                return usageError(QStringLiteral("fault takes NAME=VALUE pairs"));
            const QString name = args.at(i).left(eq);
            const QString value = args.at(i).mid(eq + 1);
            if (name == QLatin1String("method"))
                p.insert(name, value);
            else if (value == QLatin1String("true") || value == QLatin1String("false"))
                p.insert(name, value == QLatin1String("true"));
            else
                p.insert(name, value.toDouble());
        }
        call = {QStringLiteral("Dev.SetFault"), p};
    } else if (cmd == QLatin1String("make_blocks") && args.size() <= 2) {
        call = {QStringLiteral("Dev.MakeBlocks"),
                QJsonObject{{QStringLiteral("count"), args.size() == 2 ? args.at(1).toInt() : 1}}};
    } else {
        return usageError(QStringLiteral("unknown command \"%1\"").arg(args.join(QLatin1Char(' '))));
    }

    const ProgramConfig config = ProgramConfig::load(QCoreApplication::applicationDirPath());
    QJsonObject request{{QStringLiteral("id"), 1},
                        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                        {QStringLiteral("method"), call.method},
                        {QStringLiteral("params"), call.param.isUndefined() ? QJsonArray() : QJsonArray{call.param}}};
    QNetworkAccessManager manager;
    QNetworkRequest httpRequest(config.networkUrl);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    httpRequest.setTransferTimeout(30000);
    QNetworkReply* reply = manager.post(httpRequest, QJsonDocument(request).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        return fail(QStringLiteral("korvane-cli: no answer from the node at %1: %2")
                        .arg(config.networkUrl.toString(), reply->errorString()),
                    1);
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    if (!doc.isObject())
        return fail(QStringLiteral("korvane-cli: the node's answer is not JSON"), 1);
    const QJsonObject answer = doc.object();
    const QJsonValue error = answer.value(QStringLiteral("error"));
    if (error.isString() && !error.toString().isEmpty())
        return fail(error.toString(), 1);
    const QJsonValue result = answer.value(QStringLiteral("result"));
    const QJsonObject resultObject = result.toObject();
    if (resultObject.contains(QStringLiteral("isOK")) && !resultObject.value(QStringLiteral("isOK")).toBool())
        return fail(resultObject.value(QStringLiteral("msg")).toString(), 1);
    fprintf(stdout, "%s\n", qUtf8Printable(printable(result)));
    fflush(stdout);

    if (call.method == QLatin1String("Korvane.CloseQueue")) {
        // Return once the node has stopped listening, so "close" means closed.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QTcpSocket probe;
            probe.connectToHost(config.networkUrl.host(), quint16(config.networkUrl.port()));
            if (!probe.waitForConnected(500))
                break;
            probe.abort();
            QThread::msleep(100);
        }
    }
    return 0;
}
