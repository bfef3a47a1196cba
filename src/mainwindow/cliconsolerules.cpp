#include "cliconsolerules.h"

#include "connector/jsonrpc.h"
#include "widgets/guiutil.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <functional>

QString CategoryClass(int category)
{
    switch (category) {
    case ConsoleRequest:
        return QStringLiteral("cmd-request");
    case ConsoleReply:
        return QStringLiteral("cmd-reply");
    case ConsoleError:
        return QStringLiteral("cmd-error");
    default:
        return QStringLiteral("misc");
    }
}

bool ParseCommandLine(std::vector<std::string>& args, const std::string& strCommand)
{
    enum State
    {
        BetweenWords,
        InWord,
        SingleQuoted,
        DoubleQuoted,
        EscapeOutside,
        EscapeInDoubleQuotes
    };
    State state = BetweenWords;
    std::string word;
    for (const char ch : strCommand) {
        switch (state) {
        case BetweenWords:
        case InWord:
            switch (ch) {
            case '"':
                state = DoubleQuoted;
                break;
            case '\'':
                state = SingleQuoted;
                break;
            case '\\':
                state = EscapeOutside;
                break;
            case ' ':
            case '\t':
            case '\n':
                if (state == InWord) {
                    args.push_back(word);
                    word.clear();
                }
                state = BetweenWords;
                break;
            default:
                word.push_back(ch);
                state = InWord;
                break;
            }
            break;
        case SingleQuoted:
            if (ch == '\'')
                state = InWord;
            else
                word.push_back(ch);
            break;
        case DoubleQuoted:
            if (ch == '"')
                state = InWord;
            else if (ch == '\\')
                state = EscapeInDoubleQuotes;
            else
                word.push_back(ch);
            break;
        case EscapeOutside:
            word.push_back(ch);
            state = InWord;
            break;
        case EscapeInDoubleQuotes:
            if (ch != '"' && ch != '\\')
                word.push_back('\\');
            word.push_back(ch);
            state = DoubleQuoted;
            break;
        }
    }
    switch (state) {
    case BetweenWords:
        return true;
    case InWord:
        args.push_back(word);
        return true;
    default:
        return false;
    }
}

ConsoleReading ReadConsoleLine(const QString& line)
{
    ConsoleReading reading;
    if (line == QLatin1String("help"))
        return reading;
    QVector<ConsoleArgument>& args = reading.arguments;
    reading.atSingleSpaces = !line.contains(QLatin1Char('"')) || line.contains(QLatin1String("ticket bind_miner"));
    if (reading.atSingleSpaces) {
        for (int from = 0;;) {
            int to = line.indexOf(QLatin1Char(' '), from);
            if (to < 0)
                to = line.size();
            args.append({line.mid(from, to - from), from, to});
            if (to == line.size())
                return reading;
            from = to + 1;
        }
    }
    // QProcess::splitCommand() reads it so, but tells no places: a blank (QChar::isSpace()) outside
    // double quotes ends an argument, a double quote starts or ends the quoting, three in a row stand
    // for one, and no argument is empty.
    ConsoleArgument arg;
    bool started = false; // arg.from is set
    bool quoting = false;
    int quotes = 0;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == QLatin1Char('"')) {
            if (!started) {
                arg.from = i;
                started = true;
            }
            if (++quotes == 3) {
                quotes = 0;
                arg.text += ch;
            }
            arg.to = i + 1;
            continue;
        }
        if (quotes == 1)
            quoting = !quoting;
        quotes = 0;
        if (!quoting && ch.isSpace()) {
            if (!arg.text.isEmpty())
                args.append(arg);
            arg = ConsoleArgument();
            started = false;
            continue;
        }
        if (!started) {
            arg.from = i;
            started = true;
        }
        arg.text += ch;
        arg.to = i + 1;
    }
    if (!arg.text.isEmpty())
        args.append(arg);
    return reading;
}

QStringList ConsoleClientArguments(const QString& line)
{
    QStringList out;
    for (const ConsoleArgument& arg : ReadConsoleLine(line).arguments)
        out << arg.text;
    return out;
}

QString ConsoleClientText(const QByteArray& output)
{
    const int nul = output.indexOf('\0');
    QString text = QString::fromUtf8(nul < 0 ? output : output.left(nul));
    // Only a line end goes: a client that ends without one keeps its last character.
    if (text.size() > 1 && text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

namespace {

const QString kMask = QStringLiteral("***");

// The parts of a text between blanks (QChar::isSpace()), with where each stands in it.
QVector<ConsoleArgument> splitAtBlanks(const QString& text, int offset = 0)
{
    QVector<ConsoleArgument> parts;
    int from = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank && from < 0)
            from = i;
        if (blank && from >= 0) {
            parts.append({text.mid(from, i - from), offset + from, offset + i});
            from = -1;
        }
    }
    return parts;
}

QString withoutQuotes(QString word)
{
    return word.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
}

bool isOptionName(const QString& word)
{
    static const QRegularExpression option(QRegularExpression::anchoredPattern(QStringLiteral("--?[A-Za-z][\\w-]*")));
    return option.match(word).hasMatch();
}

// A word that can only be a command word: nothing quoted, no "=".
bool isPlainWord(const QString& word)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[\\w.-]+")));
    return plain.match(word).hasMatch();
}

// Names of a passphrase, a mnemonic or a private key, as option and member names spell them.
const QLatin1String kSecretValueNames(
    "((old|new)[_-]?)?(passw(or)?d|passphrase|pwd)|(old|new)[_-]?pass|seed|mnemonic|(import[_-]?)?priv(ate)?[_-]?key");

// A word that names a secret: the whole word, or one of its parts between blanks, ".", "=", ":",
// ",", brackets and braces (a method, a name=value, a JSON member), without its quotes and dashes.
// A secret's name inside an address or a label ("1Kpwd7", "myseed", "seed_box") is none.
bool namesSecret(const QString& word)
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("-*(unlock|%1)").arg(kSecretValueNames)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[.=:,{}\\[\\] ]"));
    QString unquoted = withoutQuotes(word);
    for (QChar& ch : unquoted) {
        if (ch.isSpace())
            ch = QLatin1Char(' ');
    }
    const QStringList parts = unquoted.split(separators, Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return name.match(part).hasMatch(); });
}

enum class SecretOption
{
    None,
    Alone,    // "-p": the value is the next word
    WithValue // "-p=VALUE", "-pVALUE": the value is in the word
};

// Whether the word is one of the secret options: an option named after its secret (-privkey,
// --passphrase, -oldpasswd) whatever the command, or one whose letter is in letters: "-p", "--p",
// "-p=VALUE", "--p=VALUE" or, as a short option's are read, "-pVALUE", in any case. A longer
// option with two dashes ("--offset") is an option of its own. prefix gets what the echo keeps of
// a word with its value ("-p", "-p=").
SecretOption secretOption(const QString& word, const QString& letters, QString* prefix = nullptr,
                          QString* value = nullptr)
{
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    static const QRegularExpression named(
        QRegularExpression::anchoredPattern(
            QStringLiteral("(?<name>--?(%1))(?<eq>=(?<value>.*))?").arg(kSecretValueNames)),
        options);
    static const QRegularExpression longOption(
        QRegularExpression::anchoredPattern(QStringLiteral("(--([a-z]))(=(.*))?")), options);
    static const QRegularExpression shortOption(
        QRegularExpression::anchoredPattern(QStringLiteral("(-([a-z]))(=?)(.*)")), options);
    const QString unquoted = withoutQuotes(word);
    QString kept;
    QString rest;
    if (const QRegularExpressionMatch m = named.match(unquoted); m.hasMatch()) {
        if (m.capturedLength(QStringLiteral("eq")) == 0)
            return SecretOption::Alone;
        kept = m.captured(QStringLiteral("name")) + QLatin1Char('=');
        rest = m.captured(QStringLiteral("value"));
    } else if (const QRegularExpressionMatch m = longOption.match(unquoted);
               m.hasMatch() && letters.contains(m.captured(2).toLower())) {
        if (m.capturedLength(3) == 0)
            return SecretOption::Alone;
        kept = m.captured(1) + QLatin1Char('=');
        rest = m.captured(4);
    } else if (const QRegularExpressionMatch m = shortOption.match(unquoted);
               m.hasMatch() && letters.contains(m.captured(2).toLower())) {
        if (m.capturedLength(3) == 0 && m.capturedLength(4) == 0)
            return SecretOption::Alone;
        kept = m.captured(1) + m.captured(3);
        rest = m.captured(4);
    } else {
        return SecretOption::None;
    }
    if (prefix)
        *prefix = kept;
    if (value)
        *value = rest;
    return SecretOption::WithValue;
}

// The client's own subcommands after a command word that names a secret; they cannot hold one.
bool isClientSubcommand(const QString& command, const QString& word)
{
    return command == QLatin1String("seed") &&
           (word == QLatin1String("generate") || word == QLatin1String("save") || word == QLatin1String("get"));
}

// The forms in which the client may print a hidden word: as typed, without its quotes, as the
// shell and as QProcess split it, each also in its blank-separated parts, and the strings of a
// JSON argument.
void addHiddenForms(QStringList& hidden, const QString& word)
{
    QStringList forms{word, withoutQuotes(word), QProcess::splitCommand(word).join(QLatin1Char(' '))};
    std::vector<std::string> shellWords;
    ParseCommandLine(shellWords, word.toUtf8().toStdString());
    QStringList shellForm;
    for (const std::string& w : shellWords)
        shellForm << QString::fromStdString(w);
    forms << shellForm.join(QLatin1Char(' '));

    const std::function<void(const QJsonValue&)> addStrings = [&](const QJsonValue& value) {
        if (value.isString())
            hidden << value.toString();
        if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                addStrings(v);
        } else if (value.isObject()) {
            for (const QJsonValue& v : value.toObject())
                addStrings(v);
        }
    };
    for (const QString& form : qAsConst(forms)) {
        hidden << form;
        for (const ConsoleArgument& part : splitAtBlanks(form))
            hidden << part.text;
        const QJsonDocument json = QJsonDocument::fromJson(form.toUtf8());
        addStrings(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()));
    }
}

// The client's commands (korvane-cli help) and the letters of their options that carry a
// passphrase or a mnemonic. "rpc" carries its secrets in JSON members instead.
struct ClientCommand
{
    QStringList words;
    QString secretOptions;
};

const QVector<ClientCommand>& clientCommands()
{
    static const QVector<ClientCommand> commands = [] {
        const struct
        {
            const char* words;
            const char* secretOptions;
        } table[] = {{"help", ""},
                     {"close", ""},
                     {"version", ""},
                     {"wallet status", ""},
                     {"wallet lock", ""},
                     {"wallet unlock", "p"},
                     {"wallet set_pwd", "on"},
                     {"seed generate", ""},
                     {"seed save", "sp"},
                     {"seed get", "p"},
                     {"account list", ""},
                     {"account create", ""},
                     {"account set_label", ""},
                     {"account balance", ""},
                     {"send", ""},
                     {"tx list", ""},
                     {"net peer_info", ""},
                     {"net is_sync", ""},
                     {"net info", ""},
                     {"net time", ""},
                     {"net last_header", ""},
                     {"ticket count", ""},
                     {"ticket auto_mining", ""},
                     {"ticket bind_miner", ""},
                     {"rpc", ""},
                     {"fault", ""},
                     {"make_blocks", ""}};
        QVector<ClientCommand> out;
        for (const auto& row : table)
            out.append(
                {QString::fromLatin1(row.words).split(QLatin1Char(' ')), QString::fromLatin1(row.secretOptions)});
        return out;
    }();
    return commands;
}

// The command the client runs for its arguments, as it picks one: the longest whose words begin
// them. Null for a line the client does not know (a mistyped command).
const ClientCommand* clientCommand(const QStringList& args)
{
    const ClientCommand* best = nullptr;
    for (const ClientCommand& command : clientCommands()) {
        const int n = command.words.size();
        if (args.size() >= n && args.mid(0, n) == command.words && (!best || best->words.size() < n))
            best = &command;
    }
    return best;
}

void finish(ConsoleLineMask& out)
{
    out.hidden.removeAll(QString());
    out.hidden.removeDuplicates();
    // The longest first, so that a word is replaced whole before its parts.
    std::stable_sort(out.hidden.begin(), out.hidden.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

// The values of the secret members of a JSON text at any depth, as the node reads them; false
// when the text is no JSON.
bool secretJsonValues(const QString& text, QStringList* values)
{
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
    if (json.isNull())
        return false;
    const std::function<void(const QJsonValue&, bool)> collect = [&](const QJsonValue& value, bool secret) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                collect(it.value(), secret || IsSecretJsonMember(it.key()));
        } else if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                collect(v, secret);
        } else if (secret) {
            *values << (value.isString()
                            ? value.toString()
                            : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                                  .mid(1)
                                  .chopped(1));
        }
    };
    collect(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()), false);
    return true;
}

// A word of the line as the masking reads it: the client's argument (or, of a line the client does
// not know, a part of one between blanks), where it was typed, and which argument it belongs to.
struct Word
{
    QString text; // as the client gets it
    int from = 0; // typed: line.mid(from, to - from), quotes included
    int to = 0;
    int arg = 0;
    bool quoted = false;
};

QVector<Word> readWords(const QString& line, const QVector<ConsoleArgument>& args, bool splitAtEveryBlank)
{
    QVector<Word> words;
    for (int i = 0; i < args.size(); ++i) {
        const ConsoleArgument& arg = args.at(i);
        const QVector<ConsoleArgument> parts =
            splitAtEveryBlank ? splitAtBlanks(arg.text, arg.from) : QVector<ConsoleArgument>{arg};
        for (const ConsoleArgument& part : parts) {
            if (part.text.isEmpty())
                continue;
            const QStringRef typed = line.midRef(part.from, part.to - part.from);
            const bool quoted = typed.contains(QLatin1Char('"')) || typed.contains(QLatin1Char('\'')) ||
                                part.text.contains(QLatin1Char('"')) || part.text.contains(QLatin1Char('\''));
            words.append({part.text, part.from, part.to, i, quoted});
        }
    }
    return words;
}

// Marks the arguments the client takes for a secret option's value: after the command's words it
// reads "-x VALUE" pairs up to the first that is none, and "-x" is one of letters.
void markSecretValues(const QStringList& args, int first, const QString& letters, QVector<bool>& marked)
{
    for (int i = first; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        if (!name.startsWith(QLatin1Char('-')) || name.size() < 2)
            return;
        if (name.size() == 2 && letters.contains(name.at(1)))
            marked[i + 1] = true;
    }
}

// The echo: the line as typed, with the places of hidden words replaced.
struct Place
{
    int from;
    int to;
    QString shown; // null: as typed
};

QString echoOf(const QString& line, const QVector<Place>& places)
{
    QString echo;
    echo.reserve(line.size());
    int at = 0;
    for (const Place& place : places) {
        echo += line.midRef(at, place.from - at);
        echo += place.shown.isNull() ? line.midRef(place.from, place.to - place.from) : QStringRef(&place.shown);
        at = place.to;
    }
    echo += line.midRef(at);
    return echo;
}

// "rpc METHOD JSON": the values of the JSON's secret members are hidden where they stand, in the
// JSON as typed or as the client gets it. When that cannot be told for sure (a value written with
// escapes, a JSON that does not parse but names such a member), the JSON is hidden as a whole.
ConsoleLineMask maskRpcLine(const QString& line, const QVector<Word>& words)
{
    if (words.size() < 3)
        return {line, {}, false};
    const int jsonFrom = words.at(2).from;
    const int jsonTo = words.last().to;
    const QString json = line.mid(jsonFrom, jsonTo - jsonFrom);
    // The JSON as typed, and as the client gets it: its arguments after the method, joined and each.
    const auto forms = [&](const QString& typed) {
        const QString masked = line.left(jsonFrom) + typed;
        const ConsoleReading reading = ReadConsoleLine(masked);
        QStringList client;
        for (const Word& word : readWords(masked, reading.arguments, false).mid(2))
            client << word.text;
        QStringList out{typed, client.join(QLatin1Char(' '))};
        if (client.size() > 1)
            out << client;
        return out;
    };
    QStringList values;
    const QStringList typed = forms(json);
    QVector<bool> parsed;
    for (const QString& form : typed)
        parsed << secretJsonValues(form, &values);
    values.removeAll(QString());

    ConsoleLineMask out;
    QString shown = json;
    if (!values.isEmpty()) {
        for (const QString& value : qAsConst(values))
            addHiddenForms(out.hidden, value);
        finish(out);
        shown = MaskHiddenWords(json, out.hidden);
        // Each form that the node could read must now read "***" in each secret member.
        const QStringList masked = forms(shown);
        if (masked.size() != typed.size())
            shown = kMask;
        for (int i = 0; i < masked.size() && shown != kMask; ++i) {
            QStringList left;
            const bool ok = secretJsonValues(masked.at(i), &left);
            left.removeAll(QString());
            left.removeAll(kMask);
            if ((parsed.at(i) && !ok) || !left.isEmpty())
                shown = kMask;
        }
    } else if (!parsed.contains(true)) {
        static const QRegularExpression member(
            QStringLiteral("(?<![\\w])(%1)(?![\\w])").arg(SecretJsonMembers().join(QLatin1Char('|'))),
            QRegularExpression::CaseInsensitiveOption);
        if (json.contains(member))
            shown = kMask;
    }
    if (shown == json)
        return {line, {}, false};
    if (shown == kMask) {
        for (const QString& form : typed)
            addHiddenForms(out.hidden, form);
    }
    finish(out);
    out.echo = echoOf(line, {{jsonFrom, jsonTo, shown}});
    out.secret = true;
    return out;
}

// See MaskedCommandLine() for what stays.
ConsoleLineMask maskLine(const QString& line)
{
    const ConsoleReading reading = ReadConsoleLine(line);
    QStringList args;
    for (const ConsoleArgument& arg : reading.arguments)
        args << arg.text;
    const ClientCommand* command = clientCommand(args);
    // A line the client does not know is read with every blank as a separator, as the user may
    // have meant one where the client split at single spaces only.
    const QVector<Word> words = readWords(line, reading.arguments, !command && reading.atSingleSpaces);
    if (command && command->words == QStringList{QStringLiteral("rpc")})
        return maskRpcLine(line, words);
    // A command of the client's hides its own secret options' values; a line it does not know,
    // those of any -p, -o, -n or -s, and all but option names from a word that names a secret on.
    const QString letters = command ? command->secretOptions : QStringLiteral("pons");
    const int commandWords = command ? int(command->words.size()) : 0;
    const int naming =
        command
            ? int(words.size())
            : int(std::find_if(words.begin(), words.end(), [](const Word& word) { return namesSecret(word.text); }) -
                  words.begin());
    // What the client takes for a secret value is hidden whatever else the words look like; a
    // mistyped command's words may end after its first argument or its second.
    QVector<bool> secretValue(args.size(), false);
    if (command) {
        markSecretValues(args, commandWords, letters, secretValue);
    } else {
        markSecretValues(args, 1, letters, secretValue);
        markSecretValues(args, 2, letters, secretValue);
    }

    static const QRegularExpression nameValue(QRegularExpression::anchoredPattern(QStringLiteral("([\\w.-]+)=(.*)")),
                                              QRegularExpression::DotMatchesEverythingOption);
    QVector<Place> places;
    ConsoleLineMask out;
    bool lastMasked = false;
    bool allTyped = true;        // every word so far shown as typed
    bool valueNext = false;      // the word after an option whose value is hidden, whatever it looks like
    bool inValue = false;        // and further words up to the next option (an unquoted mnemonic)
    bool plainValueNext = false; // the word after another option of a client's command
    auto show = [&](const Word& word) {
        lastMasked = false;
        places.append({word.from, word.to, QString()});
    };
    auto showMasked = [&](const Word& word, const QString& name) {
        places.append({word.from, word.to, name + kMask});
        lastMasked = true;
        allTyped = false;
        out.secret = true;
    };
    auto hide = [&](const Word& word) {
        addHiddenForms(out.hidden, line.mid(word.from, word.to - word.from));
        addHiddenForms(out.hidden, word.text);
        // A run of hidden words, and the blanks between them, is one "***".
        if (lastMasked)
            places.last().to = word.to;
        else
            places.append({word.from, word.to, kMask});
        lastMasked = true;
        allTyped = false;
        out.secret = true;
    };
    for (int i = 0; i < words.size(); ++i) {
        const Word& word = words.at(i);
        if (i < commandWords) {
            show(word);
            continue;
        }
        if (valueNext || secretValue.at(word.arg)) {
            valueNext = false;
            plainValueNext = false;
            inValue = true;
            hide(word);
            continue;
        }
        QString prefix;
        QString value;
        const SecretOption secret = secretOption(word.text, letters, &prefix, &value);
        const bool option = secret != SecretOption::None || (!word.quoted && isOptionName(word.text));
        if (plainValueNext) {
            plainValueNext = false;
            if (!option) {
                show(word);
                continue;
            }
        }
        if (inValue && !option) {
            hide(word);
            continue;
        }
        inValue = false;
        if (secret != SecretOption::None) {
            if (word.quoted) {
                hide(word);
            } else if (secret == SecretOption::Alone) {
                show(word);
            } else {
                showMasked(word, prefix);
                addHiddenForms(out.hidden, value);
                if (!prefix.endsWith(QLatin1Char('=')))
                    out.hidden << word.text; // as the client repeats a word it does not take
            }
            valueNext = secret == SecretOption::Alone;
            inValue = !valueNext;
            continue;
        }
        if (command) {
            // Another option shows with its value; a word the client takes for neither may be a
            // passphrase typed without its option, when the command takes one.
            if (option) {
                show(word);
                plainValueNext = true;
            } else if (letters.isEmpty()) {
                show(word);
            } else {
                hide(word);
            }
            continue;
        }
        // Before the word that names a secret nothing is hidden but the secret options' values.
        if (i < naming) {
            show(word);
            continue;
        }
        // From it on, the option names, the name of a name=value, the command and its subcommand
        // show; an option's value, a word after the name and anything quoted are hidden.
        if (option) {
            show(word);
            valueNext = true;
            continue;
        }
        // The name as typed, so that the echo shows nothing but what was typed.
        const QRegularExpressionMatch pair = nameValue.match(line.mid(word.from, word.to - word.from));
        if (pair.hasMatch()) {
            addHiddenForms(out.hidden, pair.captured(2));
            showMasked(word, pair.captured(1) + QLatin1Char('='));
            continue;
        }
        const bool commandWord = i < 2 && allTyped && !word.quoted && isPlainWord(word.text) &&
                                 (i == naming || isClientSubcommand(words.at(0).text, word.text));
        if (commandWord) {
            show(word);
            continue;
        }
        hide(word);
    }
    if (!out.secret)
        return {line, {}, false};
    out.echo = echoOf(line, places);
    finish(out);
    return out;
}

// Letters, digits and "_" make up words; ".", "," and "-" between two of them join a longer one
// (1.5, 1,000, ticket-count).
bool isWordChar(QChar ch)
{
    // Chinese and Japanese run their words together without blanks: a value among such letters
    // still stands whole, or a passphrase in a sentence of them would show.
    switch (ch.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return false;
    default:
        return ch.isLetterOrNumber() || ch.isMark() || ch == QLatin1Char('_');
    }
}

bool isJoiner(QChar ch)
{
    return ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-');
}

// True when text[from, from + length) is not part of a longer word, number, hash or address.
bool standsWhole(const QString& text, int from, int length)
{
    const int end = from + length;
    if (from > 0) {
        const QChar before = text.at(from - 1);
        if (isWordChar(before) || (isJoiner(before) && from > 1 && isWordChar(text.at(from - 2))))
            return false;
    }
    if (end < text.size()) {
        const QChar after = text.at(end);
        if (isWordChar(after) || (isJoiner(after) && end + 1 < text.size() && isWordChar(text.at(end + 1))))
            return false;
    }
    return true;
}

} // namespace

ConsoleLineMask MaskConsoleLine(const QString& line)
{
    return maskLine(line);
}

bool IsSecretCommandLine(const QString& line)
{
    return maskLine(line).secret;
}

QString MaskedCommandLine(const QString& line)
{
    return maskLine(line).echo;
}

QStringList HiddenConsoleWords(const QString& line)
{
    return maskLine(line).hidden;
}

QString MaskHiddenWords(const QString& text, const QStringList& hidden)
{
    // One pass over the text with an Aho-Corasick automaton of the hidden texts finds, at each end,
    // every hidden text that ends there; the longest that stands whole at each start is replaced.
    struct Node
    {
        int fail = 0;
        int length = 0; // of the hidden text that ends here, 0 for none
        int output = 0; // the nearest node on the fail chain where one ends, 0 for none
        int depth = 0;
    };
    QVector<Node> nodes(1);
    QHash<quint64, int> edges;
    const auto edge = [&edges](int node, QChar ch) { return edges.value((quint64(node) << 16) | ch.unicode(), -1); };
    for (const QString& word : hidden) {
        int node = 0;
        for (const QChar ch : word) {
            int next = edge(node, ch);
            if (next < 0) {
                next = nodes.size();
                Node child;
                child.depth = nodes.at(node).depth + 1;
                nodes.append(child);
                edges.insert((quint64(node) << 16) | ch.unicode(), next);
            }
            node = next;
        }
        if (node)
            nodes[node].length = word.size();
    }
    if (nodes.size() == 1)
        return text;
    // Fail links, parents before children.
    QVector<QPair<int, QChar>> byDepth; // (node, the character that leads to it), from its parent
    QVector<int> parentOf(nodes.size(), 0);
    for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
        parentOf[it.value()] = int(it.key() >> 16);
        byDepth.append({it.value(), QChar(ushort(it.key() & 0xffff))});
    }
    std::sort(byDepth.begin(), byDepth.end(), [&nodes](const QPair<int, QChar>& a, const QPair<int, QChar>& b) {
        return nodes.at(a.first).depth < nodes.at(b.first).depth;
    });
    for (const auto& [node, ch] : byDepth) {
        const int parent = parentOf.at(node);
        int fail = 0;
        if (parent) {
            for (int f = nodes.at(parent).fail;; f = nodes.at(f).fail) {
                const int next = edge(f, ch);
                if (next >= 0) {
                    fail = next;
                    break;
                }
                if (!f)
                    break;
            }
        }
        nodes[node].fail = fail;
        nodes[node].output = nodes.at(fail).length ? fail : nodes.at(fail).output;
    }

    QVector<int> longest(text.size(), 0); // at each start
    int state = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        for (;;) {
            const int next = edge(state, ch);
            if (next >= 0) {
                state = next;
                break;
            }
            if (!state)
                break;
            state = nodes.at(state).fail;
        }
        for (int n = nodes.at(state).length ? state : nodes.at(state).output; n; n = nodes.at(n).output) {
            const int length = nodes.at(n).length;
            const int from = i + 1 - length;
            if (length > longest.at(from) && standsWhole(text, from, length))
                longest[from] = length;
        }
    }
    QString masked;
    masked.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (longest.at(i)) {
            masked += kMask;
            i += longest.at(i);
        } else {
            masked += text.at(i);
            ++i;
        }
    }
    return masked;
}

QString ConsoleRowHtml(int category, const QString& text, bool html, const QString& time)
{
    const QString cls = CategoryClass(category);
    return QStringLiteral("<table><tr><td class=\"time\" width=\"65\">") + time +
           QStringLiteral("</td><td class=\"icon\" width=\"32\"><img src=\"") + cls +
           QStringLiteral("\"></td><td class=\"message ") + cls + QStringLiteral("\" valign=\"middle\">") +
           (html ? text : GUIUtil::HtmlEscape(text, false)) + QStringLiteral("</td></tr></table>");
}

QString ConsoleStyleSheet(int styleType, const QString& fixedFamily)
{
    // The message cell keeps the client's blanks and line ends (indented JSON, the columns of help);
    // a line end written as <br> as well would show twice.
    QString sheet = QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                   "\"%1\", Monospace; white-space: pre-wrap; } td.cmd-request { color: #2c77ef; } "
                                   "td.cmd-error { color: red; } b { color: #2c77ef; } ")
                        .arg(fixedFamily);
    if (styleType != 1)
        sheet.replace(QLatin1String("#2c77ef"), QLatin1String("#ffba26"));
    return sheet;
}

QString ConsoleFixedPitchFamily()
{
    // fontconfig is asked for "Monospace" with the locale's language, and ranks a font that covers
    // it above the fixed-pitch ones.
    QFont generic(QStringLiteral("Monospace"));
    generic.setStyleHint(QFont::Monospace);
    const QFontInfo resolved(generic);
    if (resolved.fixedPitch())
        return resolved.family();
    QFontDatabase database;
    for (const QString& family : database.families(QFontDatabase::Latin)) {
        if (database.isPrivateFamily(family) || !database.isFixedPitch(family))
            continue;
        // "Monospace" itself is listed as fixed-pitch, and resolves as above.
        const QFontInfo info{QFont(family)};
        if (info.fixedPitch() && family.startsWith(info.family()))
            return family;
    }
    return QStringLiteral("Monospace");
}

void ConsoleHistory::add(const QString& line)
{
    m_entries.removeAll(line);
    m_entries.append(line);
    while (m_entries.size() > MaxEntries)
        m_entries.removeFirst();
    m_position = m_entries.size();
}

QString ConsoleHistory::browse(int offset)
{
    m_position = qBound(0, m_position + offset, int(m_entries.size()));
    return m_position < m_entries.size() ? m_entries.at(m_position) : QString();
}
