// korvane-cli: sends one command to the node named by "StyleConfig.ini" beside this program.
#include "cliparse.h"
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

#include <cstdio>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace devnode;

namespace {

// How long a pipe may take to deliver a secret before the client gives up.
constexpr int kStdinWaitMs = 5000;

// Prints the message and a newline to standard error, then hands back the exit code so a caller
// can end with a single return statement.
int fail(const QString& message, int code)
{
    fprintf(stderr, "%s\n", qUtf8Printable(message));
    return code;
}

// Usage problems exit with code 2, while node and network failures below exit with code 1.
int usageError(const QString& problem)
{
    return fail(QStringLiteral("korvane-cli: %1 (see korvane-cli help)").arg(problem), 2);
}

// Objects and arrays print as indented JSON without the trailing newline, numbers keep 17
// significant digits so a double reads back unchanged, and null or undefined print as "null".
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

// One line of standard input without its line end: typed without echo on a terminal, else
// from the pipe, waiting a little for it.
bool readSecretLine(const QString& name, QString* out)
{
    // Whether input is a terminal decides two things: echo is switched off, and the pipe path
    // waits on poll with a time limit.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved = {};
    if (terminal) {
        fprintf(stderr, "%s: ", qUtf8Printable(name));
        fflush(stderr);
        // If the terminal settings cannot be read, the line is still read, only with echo left on.
        if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    QByteArray line;
    bool ended = false;
    for (;;) {
        if (!terminal) {
            pollfd p = {STDIN_FILENO, POLLIN, 0};
            // Each byte from a pipe may wait up to kStdinWaitMs. A timeout or poll error returns
            // false, even when part of a line has already arrived.
            if (::poll(&p, 1, kStdinWaitMs) <= 0)
                break; // nothing came
        }
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        // End of input or a read error. A partial line counts as a line, but nothing at all counts
        // as no line.
        if (n <= 0) {
            ended = !line.isEmpty(); // a last line without its line end
            break;
        }
        if (c == '\n') {
            ended = true;
            break;
        }
        line.append(c);
    }
    // Restores the saved settings and prints the newline that the silenced Enter key did not echo.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        fputc('\n', stderr);
    }
    // Accepts CRLF line ends as well as LF.
    if (line.endsWith('\r'))
        line.chop(1);
    *out = QString::fromUtf8(line);
    // Only the byte buffer is overwritten; the converted text in *out stays.
    line.fill('\0');
    // An empty line ended by a newline returns true with empty text.
    return ended;
}

// Any letter other than s, o and n, including "p", is named "passphrase" in the prompt and the
// error.
QString secretName(const QString& option)
{
    if (option == QLatin1String("s"))
        return QStringLiteral("mnemonic");
    if (option == QLatin1String("o"))
        return QStringLiteral("old passphrase");
    if (option == QLatin1String("n"))
        return QStringLiteral("new passphrase");
    return QStringLiteral("passphrase");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // No arguments at all also print the help text and exit 0. This means "help" never reaches
    // parseCliArguments.
    if (args.isEmpty() || args.at(0) == QLatin1String("help") || args.at(0) == QLatin1String("-h") ||
        args.at(0) == QLatin1String("--help")) {
        fputs(qUtf8Printable(cliUsage()), stdout);
        return 0;
    }
    CliParse parse = parseCliArguments(args);
    if (!parse.problem.isEmpty())
        return usageError(parse.problem);
    // Secrets are read in the order of the command's table entry. For example, "wallet set_pwd"
    // with neither option reads the old passphrase first, then the new one.
    for (const QString& option : qAsConst(parse.missing)) {
        QString secret;
        if (!readSecretLine(secretName(option), &secret))
            return usageError(QStringLiteral("%1 needs -%2 or the %3 on standard input")
                                  .arg(parse.command->words.join(QLatin1Char(' ')), option, secretName(option)));
        parse.options.insert(option, secret);
    }
    CliCall call;
    QString problem;
    if (!buildCliCall(parse, &call, &problem))
        return usageError(problem);

    const ProgramConfig config = ProgramConfig::load(QCoreApplication::applicationDirPath());
    // When the call has no parameter, params is an empty array; otherwise it is a one-element
    // array. For example, "version" sends params [].
    QJsonObject request{{QStringLiteral("id"), 1},
                        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                        {QStringLiteral("method"), call.method},
                        {QStringLiteral("params"), call.param.isUndefined() ? QJsonArray() : QJsonArray{call.param}}};
    QNetworkAccessManager manager;
    QNetworkRequest httpRequest(config.networkUrl);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A 30-second transfer timeout makes a silent node end as a reply error instead of blocking
    // forever.
    httpRequest.setTransferTimeout(30000);
    QNetworkReply* reply = manager.post(httpRequest, QJsonDocument(request).toJson(QJsonDocument::Compact));
    request = QJsonObject(); // holds the passphrase of some commands
    parse.options.clear();
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks in a local event loop until the reply has finished, whether it succeeded or failed.
    loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        return fail(QStringLiteral("korvane-cli: no answer from the node at %1: %2")
                        .arg(config.networkUrl.toString(), reply->errorString()),
                    1);
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    if (!doc.isObject())
        return fail(QStringLiteral("korvane-cli: the node's answer is not JSON"), 1);
    const QJsonObject answer = doc.object();
    // A node error: its key alone on standard error, which the wallet's console turns into a text.
    const QJsonValue error = answer.value(QStringLiteral("error"));
    // Only a non-empty string counts as a node error; an error of any other JSON type falls
    // through to the result checks.
    if (error.isString() && !error.toString().isEmpty())
        return fail(error.toString(), 1);
    const QJsonValue result = answer.value(QStringLiteral("result"));
    const QJsonObject resultObject = result.toObject();
    // A result without an "isOK" field passes through. A result that is not an object becomes an
    // empty object here, so it passes too.
    if (resultObject.contains(QStringLiteral("isOK")) && !resultObject.value(QStringLiteral("isOK")).toBool())
        return fail(resultObject.value(QStringLiteral("msg")).toString(), 1);
    fprintf(stdout, "%s\n", qUtf8Printable(printable(result)));
    fflush(stdout);

    if (call.method == QLatin1String("Korvane.CloseQueue")) {
        // Return once the node has stopped listening, so "close" means closed.
        QElapsedTimer clock;
        clock.start();
        // Tries to connect every 100 ms or so, for up to 10 seconds. The loop stops at the first
        // attempt that fails to connect within 500 ms. The exit code is 0 either way.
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
