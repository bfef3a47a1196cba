/*
 * Holds korvane-cli's command table and turns argument lists into one JSON-RPC method and
 * parameter. The table is built once, on the first call to cliCommands, and each entry pairs its
 * command words with a build function. parseCliArguments picks the entry with the longest matching
 * run of words. It then either splits the remaining arguments into "-x value" options or keeps
 * them as positional arguments, and it lists the secret options that were not given. The caller
 * fills those in before buildCliCall runs the entry's build function. cliUsage renders the same
 * table as help text.
 */
#include "cliparse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace devnode {

namespace {

// The undefined parameter is what makes main send an empty params array.
CliCall noParams(const char* method)
{
    return CliCall{QString::fromLatin1(method), QJsonValue(QJsonValue::Undefined)};
}

// A whole number option; false when given and not a number.
bool intOption(const CliOptions& o, const char* key, int fallback, int* out)
{
    // An option that is absent, or given with an empty value, yields the fallback. A non-integer
    // such as "abc" or "1.5" returns false.
    const QString text = o.value(QLatin1String(key));
    if (text.isEmpty()) {
        *out = fallback;
        return true;
    }
    bool ok = false;
    *out = text.toInt(&ok);
    return ok;
}

using Build = std::function<bool(const CliOptions&, const QStringList&, CliCall*, QString*)>;

// Builds a command that ignores both options and positional arguments, so any extra "-x value"
// pairs are accepted and dropped.
Build simple(const char* method)
{
    return [method](const CliOptions&, const QStringList&, CliCall* call, QString*) {
        *call = noParams(method);
        return true;
    };
}

// Checks only that each key is present, so an option given with an empty value passes. On failure
// the problem text reads "needs" followed by the usage string.
bool require(const CliOptions& o, const QStringList& keys, const QString& usage, QString* problem)
{
    for (const QString& k : keys) {
        if (!o.contains(k)) {
            *problem = QStringLiteral("needs %1").arg(usage);
            return false;
        }
    }
    return true;
}

QVector<CliCommand> makeTable()
{
    QVector<CliCommand> t;
    // The secrets list defaults to empty and freeArguments to false. Only the last three commands
    // set freeArguments to true.
    auto add = [&t](QStringList words, QString arguments, QString summary, Build build, QStringList secrets = {},
                    bool freeArguments = false) {
        CliCommand c;
        c.words = std::move(words);
        c.arguments = std::move(arguments);
        c.summary = std::move(summary);
        c.build = std::move(build);
        c.secrets = std::move(secrets);
        c.freeArguments = freeArguments;
        t.append(c);
    };
    const auto S = [](const char* s) { return QString::fromLatin1(s); };

    // main answers "help" before parsing, so this entry, with its empty method, serves only the
    // usage listing.
    add({S("help")}, QString(), S("this list"), simple(""));
    add({S("close")}, QString(), S("stop the node"), simple("Korvane.CloseQueue"));
    add({S("version")}, QString(), S("node version"), simple("Korvane.Version"));

    add({S("wallet"), S("status")}, QString(), S("lock, seed and mining state"), simple("Korvane.GetWalletStatus"));
    add({S("wallet"), S("lock")}, QString(), S("lock the wallet"), simple("Korvane.Lock"));
    // "-p" is a secret and is read from standard input when left out. "-s ticket" sets
    // walletorticket to true, while any other -s value, or none, sets it to false.
    add({S("wallet"), S("unlock")}, S("[-p PASSPHRASE] [-s ticket] [-t SECONDS]"),
        S("unlock fully, or for ticket mining only"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            int timeout = 0;
            // A missing "-t" sends a timeout of 0; a negative or non-numeric value is a usage
            // error.
            if (!intOption(o, "t", 0, &timeout) || timeout < 0) {
                *problem = QStringLiteral("-t takes a number of seconds");
                return false;
            }
            *call = {
                QStringLiteral("Korvane.UnLock"),
                QJsonObject{{QStringLiteral("passwd"), o.value(QStringLiteral("p"))},
                            {QStringLiteral("walletorticket"), o.value(QStringLiteral("s")) == QLatin1String("ticket")},
                            {QStringLiteral("timeout"), timeout}}};
            return true;
        },
        {S("p")});
    // Both passphrases are secrets, read in the order old, then new, when they are left out.
    add({S("wallet"), S("set_pwd")}, S("[-o OLD] [-n NEW]"), S("change the passphrase"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString*) {
            *call = {QStringLiteral("Korvane.SetPasswd"),
                     QJsonObject{{QStringLiteral("newPass"), o.value(QStringLiteral("n"))},
                                 {QStringLiteral("oldPass"), o.value(QStringLiteral("o"))}}};
            return true;
        },
        {S("o"), S("n")});

    add({S("seed"), S("generate")}, S("[-l 0|1]"), S("new 15-word mnemonic (0 English, 1 Chinese)"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            int lang = 0;
            // Only a non-numeric value is rejected here; the number is sent to the node as given.
            if (!intOption(o, "l", 0, &lang)) {
                *problem = QStringLiteral("-l takes 0 or 1");
                return false;
            }
            *call = {QStringLiteral("Korvane.GenSeed"), QJsonObject{{QStringLiteral("lang"), lang}}};
            return true;
        });
    // With both left out, the mnemonic is read first and then the passphrase.
    add({S("seed"), S("save")}, S("[-s MNEMONIC] [-p PASSPHRASE]"), S("store a mnemonic under a passphrase"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString*) {
            *call = {QStringLiteral("Korvane.SaveSeed"),
                     QJsonObject{{QStringLiteral("passwd"), o.value(QStringLiteral("p"))},
                                 {QStringLiteral("seed"), o.value(QStringLiteral("s"))}}};
            return true;
        },
        {S("s"), S("p")});
    add({S("seed"), S("get")}, S("[-p PASSPHRASE]"), S("show the stored mnemonic (wallet unlocked)"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString*) {
            *call = {QStringLiteral("Korvane.GetSeed"),
                     QJsonObject{{QStringLiteral("passwd"), o.value(QStringLiteral("p"))}}};
            return true;
        },
        {S("p")});

    add({S("account"), S("list")}, QString(), S("accounts with labels and balances"), simple("Korvane.GetAccounts"));
    add({S("account"), S("create")}, S("-l LABEL"), S("new account"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            if (!require(o, {QStringLiteral("l")}, QStringLiteral("-l LABEL"), problem))
                return false;
            *call = {QStringLiteral("Korvane.NewAccount"),
                     QJsonObject{{QStringLiteral("label"), o.value(QStringLiteral("l"))}}};
            return true;
        });
    add({S("account"), S("set_label")}, S("-a ADDRESS -l LABEL"), S("label an account"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            if (!require(o, {QStringLiteral("a"), QStringLiteral("l")}, QStringLiteral("-a ADDRESS -l LABEL"), problem))
                return false;
            *call = {QStringLiteral("Korvane.SetLabl"),
                     QJsonObject{{QStringLiteral("addr"), o.value(QStringLiteral("a"))},
                                 {QStringLiteral("label"), o.value(QStringLiteral("l"))}}};
            return true;
        });
    // The address goes out as a one-element array, and the execer defaults to "coins".
    add({S("account"), S("balance")}, S("-a ADDRESS [-e EXECER]"), S("balance of an address (coins, ticket, ...)"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            if (!require(o, {QStringLiteral("a")}, QStringLiteral("-a ADDRESS"), problem))
                return false;
            *call = {QStringLiteral("Korvane.GetBalance"),
                     QJsonObject{{QStringLiteral("addresses"), QJsonArray{o.value(QStringLiteral("a"))}},
                                 {QStringLiteral("execer"), o.value(QStringLiteral("e"), QStringLiteral("coins"))}}};
            return true;
        });

    add({S("send")}, S("-f FROM -t TO -a AMOUNT [-n NOTE]"), S("send coins (AMOUNT in coins)"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            bool ok = false;
            // The amount must parse as a finite number no larger than 9e7 in magnitude, and -f and
            // -t must both be present.
            const double coins = o.value(QStringLiteral("a")).toDouble(&ok);
            if (!ok || !std::isfinite(coins) || std::fabs(coins) > 9.0e7 || !o.contains(QStringLiteral("f")) ||
                !o.contains(QStringLiteral("t"))) {
                *problem = QStringLiteral("needs -f FROM -t TO -a AMOUNT");
                return false;
            }
            *call = {QStringLiteral("Korvane.SendToAddress"),
                     QJsonObject{{QStringLiteral("amount"), double(std::llround(coins * 100000000.0))},
                                 {QStringLiteral("from"), o.value(QStringLiteral("f"))},
                                 {QStringLiteral("note"), o.value(QStringLiteral("n"))},
                                 {QStringLiteral("to"), o.value(QStringLiteral("t"))}}};
            return true;
        });
    add({S("tx"), S("list")}, S("[-f KEY] [-c COUNT] [-d 0|1]"), S("wallet transactions, newest first (-d 1: oldest)"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            int count = 0;
            int direction = 0;
            // The count defaults to 15 and the direction to 0; fromTx defaults to an empty string.
            if (!intOption(o, "c", 15, &count) || !intOption(o, "d", 0, &direction)) {
                *problem = QStringLiteral("-c and -d take numbers");
                return false;
            }
            *call = {QStringLiteral("Korvane.WalletTxList"),
                     QJsonObject{{QStringLiteral("fromTx"), o.value(QStringLiteral("f"))},
                                 {QStringLiteral("count"), count},
                                 {QStringLiteral("direction"), direction}}};
            return true;
        });

    add({S("net"), S("peer_info")}, QString(), S("peers and their heights"), simple("Korvane.GetPeerInfo"));
    add({S("net"), S("is_sync")}, QString(), S("whether the node is in sync"), simple("Korvane.IsSync"));
    add({S("net"), S("info")}, QString(), S("network service"), simple("Korvane.GetNetInfo"));
    add({S("net"), S("time")}, QString(), S("clock difference"), simple("Korvane.GetTimeStatus"));
    add({S("net"), S("last_header")}, QString(), S("the newest block header"), simple("Korvane.GetLastHeader"));

    add({S("ticket"), S("count")}, QString(), S("tickets mining"), simple("ticket.GetTicketCount"));
    add({S("ticket"), S("auto_mining")}, S("-f 0|1"), S("automatic ticket buying off or on"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            int flag = 0;
            // The contains check is needed because intOption alone would quietly default a missing
            // -f to 0.
            if (!o.contains(QStringLiteral("f")) || !intOption(o, "f", 0, &flag)) {
                *problem = QStringLiteral("needs -f 0|1");
                return false;
            }
            *call = {QStringLiteral("ticket.SetAutoMining"), QJsonObject{{QStringLiteral("flag"), flag}}};
            return true;
        });
    // The amount is always 0 and checkBalance always false; only the two addresses come from the
    // options.
    add({S("ticket"), S("bind_miner")}, S("-b BIND -o ORIGIN"), S("unsigned bind-miner transaction"),
        [](const CliOptions& o, const QStringList&, CliCall* call, QString* problem) {
            if (!require(o, {QStringLiteral("b"), QStringLiteral("o")}, QStringLiteral("-b BIND -o ORIGIN"), problem))
                return false;
            *call = {QStringLiteral("ticket.CreateBindMiner"),
                     QJsonObject{{QStringLiteral("amount"), 0},
                                 {QStringLiteral("bindAddr"), o.value(QStringLiteral("b"))},
                                 {QStringLiteral("checkBalance"), false},
                                 {QStringLiteral("originAddr"), o.value(QStringLiteral("o"))}}};
            return true;
        });

    add(
        {S("rpc")}, S("METHOD [JSON]"), S("any method, JSON as its one parameter"),
        [](const CliOptions&, const QStringList& rest, CliCall* call, QString* problem) {
            // The first positional argument is the method name, and an optional second one must be
            // a JSON object. Arrays and scalars are rejected. For example, "rpc Korvane.Version"
            // sends no parameters.
            if (rest.isEmpty() || rest.size() > 2) {
                *problem = QStringLiteral("takes METHOD and at most one JSON object");
                return false;
            }
            call->method = rest.at(0);
            call->param = QJsonValue(QJsonValue::Undefined);
            if (rest.size() == 2) {
                const QJsonDocument doc = QJsonDocument::fromJson(rest.at(1).toUtf8());
                if (!doc.isObject()) {
                    *problem = QStringLiteral("takes one JSON object as its parameter");
                    return false;
                }
                call->param = doc.object();
            }
            return true;
        },
        {}, true);
    add(
        {S("fault")}, S("[delayMs=N] [drop=N] [http500=N] [notJson=N] [cut=N] [method=M] [exit=true]"),
        S("development node: simulate faults"),
        [](const CliOptions&, const QStringList& rest, CliCall* call, QString* problem) {
            QJsonObject p;
            for (const QString& pair : rest) {
                const int eq = pair.indexOf(QLatin1Char('='));
                // An argument with no "=", or with "=" at the start such as "=5", is rejected.
                if (eq <= 0) {
                    *problem = QStringLiteral("takes NAME=VALUE pairs");
                    return false;
                }
                const QString name = pair.left(eq);
                const QString value = pair.mid(eq + 1);
                bool number = false;
                const double d = value.toDouble(&number);
                if (name == QLatin1String("method"))
                    p.insert(name, value);
                else if (value == QLatin1String("true") || value == QLatin1String("false"))
                    p.insert(name, value == QLatin1String("true"));
                else if (number)
                    p.insert(name, d);
                else {
                    *problem = QStringLiteral("%1 takes a number or true/false").arg(name);
                    return false;
                }
            }
            *call = {QStringLiteral("Dev.SetFault"), p};
            return true;
        },
        {}, true);
    add(
        {S("make_blocks")}, S("[N]"), S("development node: make N blocks now"),
        [](const CliOptions&, const QStringList& rest, CliCall* call, QString* problem) {
            // ok starts as true when there is at most one argument, so the no-argument case, which
            // makes 1 block, counts as valid without any parsing.
            bool ok = rest.size() <= 1;
            const int count = rest.isEmpty() ? 1 : rest.at(0).toInt(&ok);
            if (!ok || rest.size() > 1) {
                *problem = QStringLiteral("takes one number");
                return false;
            }
            *call = {QStringLiteral("Dev.MakeBlocks"), QJsonObject{{QStringLiteral("count"), count}}};
            return true;
        },
        {}, true);
    return t;
}

} // namespace

const QVector<CliCommand>& cliCommands()
{
    // A function-local static is built once, with initialization the language guarantees. Its
    // entries therefore stay at fixed addresses for the rest of the program, and CliParse::command
    // points into them.
    static const QVector<CliCommand> table = makeTable();
    return table;
}

QString cliUsage()
{
    QString text = QStringLiteral("usage: korvane-cli COMMAND [OPTIONS]\n\n");
    for (const CliCommand& c : cliCommands()) {
        QString left = QStringLiteral("  ") + c.words.join(QLatin1Char(' '));
        if (!c.arguments.isEmpty())
            left += QLatin1Char(' ') + c.arguments;
        // The left column is padded to 41 characters. When the text is longer than 40, the summary
        // moves to the next line, indented by 41 spaces.
        if (left.size() > 40)
            text += left + QLatin1Char('\n') + QString(41, QLatin1Char(' '));
        else
            text += left.leftJustified(41);
        text += c.summary + QLatin1Char('\n');
    }
    text += QStringLiteral("\nA passphrase or mnemonic left out of the arguments is read from standard input,\n"
                           "one line each, so that it does not show in the process list.\n");
    return text;
}

CliParse parseCliArguments(const QStringList& args)
{
    CliParse out;
    const CliCommand* best = nullptr;
    // Only an entry whose words are a prefix of the arguments can match, and a longer match
    // replaces a shorter one. Because the comparison is strict, of two equally long matches the
    // first in table order is kept.
    for (const CliCommand& c : cliCommands()) {
        if (args.size() >= c.words.size() && args.mid(0, c.words.size()) == c.words &&
            (!best || c.words.size() > best->words.size()))
            best = &c;
    }
    if (!best) {
        out.problem = QStringLiteral("unknown command \"%1\"").arg(args.join(QLatin1Char(' ')));
        return out;
    }
    out.command = best;
    const QStringList rest = args.mid(best->words.size());
    if (best->freeArguments) {
        out.rest = rest;
    } else {
        // Reads the arguments two at a time as a name and its value. The name must start with "-"
        // and have at least one more character. A trailing name with no value is an error. A value
        // may itself start with "-": "-n -5" stores "-5". A repeated option keeps its last value.
        for (int i = 0; i < rest.size(); i += 2) {
            const QString& name = rest.at(i);
            if (!name.startsWith(QLatin1Char('-')) || name.size() < 2 || i + 1 >= rest.size()) {
                out.problem = QStringLiteral("%1: unexpected \"%2\"").arg(best->words.join(QLatin1Char(' ')), name);
                return out;
            }
            // The key is stored without its leading dash, so "-pp x" is stored under "pp".
            out.options.insert(name.mid(1), rest.at(i + 1));
        }
    }
    // Secrets already given as options are skipped. The rest keep the table's order, which main
    // follows when reading them.
    for (const QString& s : best->secrets) {
        if (!out.options.contains(s))
            out.missing.append(s);
    }
    return out;
}

bool buildCliCall(const CliParse& parse, CliCall* call, QString* problem)
{
    if (!parse.command) {
        *problem = parse.problem;
        return false;
    }
    // The problem text is prefixed with the command words, giving, for example, "account create
    // needs -l LABEL".
    if (!parse.command->build(parse.options, parse.rest, call, problem)) {
        *problem = parse.command->words.join(QLatin1Char(' ')) + QStringLiteral(" ") + *problem;
        return false;
    }
    return true;
}

} // namespace devnode
