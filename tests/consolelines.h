#pragma once

// Random console lines of the client's secret commands and of mistyped ones, with every blank Qt
// splits at and every quoting form, and the property they must keep: no value that korvane-cli
// receives as a secret, as its own parser reads its arguments, shows in the echo or in what the
// client repeats, and the line stays out of the history. Shared by tst_cliconsolerules and the
// console's fuzz target; the random source is theirs.

#include "cliparse.h"
#include "connector/jsonrpc.h"
#include "mainwindow/cliconsolerules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <functional>

namespace ConsoleLines {

// A number from 0 to bound - 1.
using Pick = std::function<int(int bound)>;

// The arguments the console starts the client with, as Qt splits them: none for "help"; as
// QProcess splits a command when the line holds a double quote (but for "ticket bind_miner"
// lines); else at each single space.
inline QStringList clientArguments(const QString& line)
{
    if (line == QLatin1String("help"))
        return {};
    if (line.contains(QLatin1Char('"')) && !line.contains(QLatin1String("ticket bind_miner")))
        return QProcess::splitCommand(line);
    return line.split(QLatin1Char(' '));
}

// The letters of the "-x VALUE" options that the client's help names for a command: "[-p PASSPHRASE]
// [-s ticket] [-t SECONDS]" gives "pst".
inline QString commandOptions(const devnode::CliCommand& command)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])-([a-z])(?![\\w-])"));
    QString letters;
    for (QRegularExpressionMatchIterator it = option.globalMatch(command.arguments); it.hasNext();)
        letters += it.next().captured(1);
    return letters;
}

// Of -p, -o, -n and -s, those the command does not take: their values are read as a mistyped
// line's are.
inline QString untakenSecretLetters(const devnode::CliCommand& command)
{
    QString letters;
    for (const QChar letter : QStringLiteral("pons")) {
        if (!commandOptions(command).contains(letter))
            letters += letter;
    }
    return letters;
}

// The JSON argument of "rpc METHOD JSON" as the client reads it: its secret members' strings, each
// time a member is given (QJsonObject would keep the last of a repeated one), as the generated JSON
// writes them: "name": "value", "name": ["value"], at any depth. A method that takes a secret
// (as the wallet's own requests of it do), given anything but one JSON object, is given a secret.
inline QStringList rpcSecrets(const devnode::CliParse& parse)
{
    static const QStringList secretMethods{"Korvane.UnLock", "Korvane.SetPasswd", "Korvane.SaveSeed", "Korvane.GetSeed",
                                           "Korvane.ImportPrivkey"};
    if (parse.rest.isEmpty())
        return {};
    const bool oneObject = parse.rest.size() == 2 && QJsonDocument::fromJson(parse.rest.at(1).toUtf8()).isObject();
    if (!oneObject)
        return secretMethods.contains(parse.rest.at(0), Qt::CaseInsensitive) ? parse.rest.mid(1) : QStringList();
    static const QRegularExpression member(
        QStringLiteral("\"([^\"\\\\]*)\"[ \\t\\r\\n]*:[ \\t\\r\\n]*\\[?[ \\t\\r\\n]*\"([^\"\\\\]*)\""));
    QStringList out;
    for (QRegularExpressionMatchIterator it = member.globalMatch(parse.rest.at(1)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (IsSecretJsonMember(m.captured(1)))
            out << m.captured(2);
    }
    return out;
}

// The values of -p, -o, -n and -s (of letters) in args as the client pairs "-x VALUE" options.
inline QStringList pairedValues(const QStringList& args, const QString& letters)
{
    const devnode::CliParse meant =
        devnode::parseCliArguments(QStringList{QStringLiteral("wallet"), QStringLiteral("unlock")} + args);
    QStringList out;
    for (const QChar letter : letters) {
        if (meant.options.contains(letter))
            out << meant.options.value(letter);
    }
    return out;
}

// What korvane-cli receives as a secret for the line, as its parser reads the arguments: the
// values of the command's secret options (as far as it reads them), and of a -p, -o, -n or -s it
// does not take; the secret members of an rpc JSON. A line it does not know (a mistyped command)
// is read as the command it was meant for, whose words end after its first or second argument: the
// values of -p, -o, -n and -s, or an rpc JSON.
inline QStringList clientSecrets(const QString& line)
{
    const QStringList args = clientArguments(line);
    const devnode::CliParse parse = devnode::parseCliArguments(args);
    QStringList out;
    if (parse.command) {
        if (parse.command->words == QStringList{QStringLiteral("rpc")})
            return rpcSecrets(parse);
        const QString untaken = untakenSecretLetters(*parse.command);
        if (parse.command->freeArguments)
            return pairedValues(args.mid(parse.command->words.size()), untaken);
        for (const QString& option : parse.command->secrets + untaken.split(QString(), Qt::SkipEmptyParts)) {
            if (parse.options.contains(option))
                out << parse.options.value(option);
        }
        return out;
    }
    // Its arguments are also read at the blanks inside them: a whole command pasted with its quotes.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList split;
    for (const QString& arg : args)
        split << arg.split(blanks, Qt::SkipEmptyParts);
    for (const QStringList& words : {args, split}) {
        for (int n = 1; n <= 2 && n < words.size(); ++n) {
            out << pairedValues(words.mid(n), QStringLiteral("pons"));
            out << rpcSecrets(devnode::parseCliArguments(QStringList{QStringLiteral("rpc")} + words.mid(n)));
        }
    }
    return out;
}

// The generated secrets in a text: "Zq", a serial number, "x" and letters, each unique to its line.
inline QStringList secretPieces(const QString& text)
{
    static const QRegularExpression piece(QStringLiteral("Zq[0-9]+x[a-z]+"));
    QStringList out;
    for (QRegularExpressionMatchIterator it = piece.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

class Generator
{
public:
    explicit Generator(Pick pick) : m_pick(std::move(pick)) {}

    QString line()
    {
        m_serial = 0;
        QStringList words;
        QString text;
        switch (m_pick(6)) {
        case 0:
            words = command({"wallet", "unlock"});
            words << option("p", secret());
            if (chance(50))
                words << option("s", QStringLiteral("ticket"));
            if (chance(50))
                words << option("t", QString::number(m_pick(20)));
            break;
        case 1:
            words = command({"wallet", "set_pwd"});
            words << option("o", secret()) << option("n", secret());
            break;
        case 2:
            words = command({"seed", "save"});
            words << option("s", mnemonic()) << option("p", secret());
            break;
        case 3:
            words = command({"seed", "get"});
            words << option("p", secret());
            break;
        case 4: {
            // A command of the client's with a -p, -o, -n or -s it does not take.
            const devnode::CliCommand& known = clientCommand();
            words = command(known.words);
            const QString own = commandOptions(known);
            if (!own.isEmpty() && chance(50))
                words << option(own.at(m_pick(own.size())), QString::number(m_pick(20)));
            const QString untaken = untakenSecretLetters(known);
            words << option(untaken.at(m_pick(untaken.size())), secret());
            break;
        }
        default:
            words = command({"rpc"});
            words << one({"Korvane.UnLock", "Korvane.SaveSeed", "Korvane.ImportPrivkey", "korvane.unlock"});
            // The JSON, or the passphrase itself where it belongs.
            words << (chance(80) ? json() : chance(50) ? secret() : mnemonic());
            break;
        }
        if (words.size() > 3 && chance(30))
            std::swap(words[words.size() - 1], words[words.size() - 2]);
        if (chance(15))
            words.insert(m_pick(words.size() + 1),
                         one({"-x", "extra", "-t", "\"a b\"", "'c d'", "\"\"", "ticket bind_miner"}));
        if (chance(15))
            words << option("l", one({"\"my label\"", "ticket bind_miner", "mine", "\"\"\"x\"\"\""}));
        // Now and then the command, or the whole line, pasted with quotes around it.
        const int quotedWords = chance(12) ? 1 + m_pick(words.size()) : 0;
        if (chance(10))
            text += blank();
        for (int i = 0; i < words.size(); ++i) {
            text +=
                (i ? blank() : QString()) + (i == 0 && quotedWords ? QStringLiteral("\"") : QString()) + words.at(i);
            if (i + 1 == quotedWords)
                text += '"';
        }
        if (chance(10))
            text += blank();
        return text;
    }

private:
    bool chance(int percent) { return m_pick(100) < percent; }

    QString one(std::initializer_list<const char*> texts)
    {
        return QString::fromUtf8(*(texts.begin() + m_pick(int(texts.size()))));
    }

    // Every blank QChar::isSpace() counts, the single space as often as all others.
    QString blank()
    {
        static const QVector<ushort> blanks{'\t',   '\n',   '\r',   '\v',   '\f',   0x85,   0xa0,   0x1680,
                                            0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                            0x2008, 0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000};
        QString out(chance(50) ? QChar(' ') : QChar(blanks.at(m_pick(blanks.size()))));
        if (chance(10))
            out += blank();
        return out;
    }

    QString piece()
    {
        QString letters;
        for (int i = 0; i < 3; ++i)
            letters += QChar('a' + m_pick(26));
        return QStringLiteral("Zq%1x%2").arg(++m_serial).arg(letters);
    }

    QString secret()
    {
        QString out = chance(10) ? QStringLiteral("-") : QString();
        out += piece();
        while (chance(25))
            out += (chance(50) ? blank() : one({"-", ".", "!", "@", "=", ",", "'", "\""})) + piece();
        return quoted(out);
    }

    QString mnemonic()
    {
        QString out = piece();
        for (int i = m_pick(4); i > 0; --i)
            out += blank() + piece();
        return quoted(out);
    }

    // The value in one of the quoting forms a user may type.
    QString quoted(const QString& value)
    {
        switch (m_pick(10)) {
        case 0:
            return '"' + value + '"';
        case 1:
            return '\'' + value + '\'';
        case 2:
            return "\"\"\"" + value + "\"\"\"";
        case 3:
            return '"' + value; // unclosed
        case 4:
            return "\"\"" + value;
        case 5:
            return '"' + value + '"' + piece();
        case 6:
            return value + "\"\"";
        default:
            return value;
        }
    }

    // The command's words, or a mistyped form of them.
    QStringList command(QStringList words)
    {
        if (chance(35)) {
            QString& word = words[m_pick(words.size())];
            switch (m_pick(4)) {
            case 0:
                word.remove(m_pick(word.size()), 1);
                break;
            case 1:
                word.insert(m_pick(word.size() + 1), QChar('a' + m_pick(26)));
                break;
            case 2:
                word = word.toUpper();
                break;
            default:
                word = '"' + word + '"'; // the client takes it off
                break;
            }
        }
        return words;
    }

    // Any of the client's commands but rpc, which reads its words its own way.
    const devnode::CliCommand& clientCommand()
    {
        static const QVector<const devnode::CliCommand*> commands = [] {
            QVector<const devnode::CliCommand*> out;
            for (const devnode::CliCommand& command : devnode::cliCommands()) {
                if (command.words != QStringList{QStringLiteral("rpc")})
                    out << &command;
            }
            return out;
        }();
        return *commands.at(m_pick(commands.size()));
    }

    // "-x VALUE" in the forms a user may type; the client takes only "-x" followed by its value.
    QStringList option(const QString& letter, const QString& value)
    {
        const QString name = QLatin1Char('-') + letter;
        switch (m_pick(12)) {
        case 0:
            return {'-' + name, value};
        case 1:
            return {name.toUpper(), value};
        case 2:
            return {name + '=' + value};
        case 3:
            return {name + value};
        case 4:
            return {'"' + name + '"', value};
        case 5:
            return {value}; // the option left out
        default:
            return {name, value};
        }
    }

    // A JSON object with secret members at any depth, written with the console's three double quotes
    // for one (or with single ones, which the client loses), blanks between its parts, and quoted
    // whole now and then so that blanks inside its strings stay.
    QString json()
    {
        const QString q = chance(80) ? QStringLiteral("\"\"\"") : QStringLiteral("\"");
        const bool whole = chance(30);
        const auto gap = [&]() { return chance(20) ? blank() : QString(); };
        const auto string = [&](const QString& text) { return q + text + q; };
        const auto member = [&](const QString& name, const QString& value) {
            return string(name) + gap() + ':' + gap() + value;
        };
        QStringList members;
        QStringList names;
        for (int i = 1 + m_pick(3); i > 0; --i) {
            QString value = piece();
            while (whole && chance(25))
                value += blank() + piece();
            // Now and then a member given again.
            const QString name = !names.isEmpty() && chance(30)
                                     ? names.at(m_pick(names.size()))
                                     : one({"passwd", "seed", "privkey", "oldPass", "newPass"});
            names << name;
            switch (m_pick(4)) {
            case 0:
                members << member(QStringLiteral("x"), '{' + member(name, string(value)) + '}');
                break;
            case 1:
                members << member(name, '[' + string(value) + ']');
                break;
            default:
                members << member(name, string(value));
                break;
            }
        }
        if (chance(50))
            members.insert(m_pick(members.size() + 1), member(QStringLiteral("timeout"), QStringLiteral("0")));
        QString out = '{' + members.join(',' + gap()) + '}';
        if (whole)
            out = '"' + out + '"';
        return out;
    }

    Pick m_pick;
    int m_serial = 0;
};

// Empty when the line keeps the property, else what went wrong.
inline QString checkLine(const QString& line)
{
    const QStringList args = clientArguments(line);
    if (ConsoleClientArguments(line) != args)
        return QStringLiteral("the client is started with other arguments than Qt splits");
    QStringList pieces;
    for (const QString& value : clientSecrets(line))
        pieces << secretPieces(value);
    if (pieces.isEmpty())
        return QString();
    if (!IsSecretCommandLine(line))
        return QStringLiteral("kept in the history");
    const QString echo = MaskedCommandLine(line);
    // What the client prints of its arguments: its usage error, and each argument alone.
    const QString repeated =
        MaskHiddenWords(devnode::parseCliArguments(args).problem + QLatin1Char('\n') + args.join(QLatin1Char('\n')),
                        HiddenConsoleWords(line));
    for (const QString& piece : qAsConst(pieces)) {
        if (echo.contains(piece))
            return QStringLiteral("%1 shown in the echo: %2").arg(piece, echo);
        if (repeated.contains(piece))
            return QStringLiteral("%1 shown in what the client repeats: %2").arg(piece, repeated);
    }
    return QString();
}

} // namespace ConsoleLines
