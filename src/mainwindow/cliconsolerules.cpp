#include "cliconsolerules.h"

#include "connector/jsonrpc.h"
#include "widgets/guiutil.h"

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

QStringList ConsoleClientArguments(const QString& line)
{
    if (line == QLatin1String("help"))
        return {};
    if (line.contains(QLatin1Char('"')) && !line.contains(QLatin1String("ticket bind_miner")))
        return QProcess::splitCommand(line);
    return line.split(QLatin1Char(' '));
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

bool isBlank(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n');
}

// The line's words for masking: blanks separate them, and a quoted part (single or double quotes,
// unclosed up to the end) stays inside its word, so that nothing quoted can pass for an option name.
QStringList echoWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (const QChar ch : line) {
        if (quote.isNull() && isBlank(ch)) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        if (quote.isNull() && (ch == QLatin1Char('"') || ch == QLatin1Char('\'')))
            quote = ch;
        else if (ch == quote)
            quote = QChar();
        word += ch;
        inWord = true;
    }
    if (inWord)
        words << word;
    return words;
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

// A word that names a secret: the whole word, or one of its parts between ".", "=", ":", ",",
// brackets and braces (a method, a name=value, a JSON member), without its quotes and dashes. A
// secret's name inside an address or a label ("1Kpwd7", "myseed", "seed_box") is none.
bool namesSecret(const QString& word)
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("-*(unlock|%1)").arg(kSecretValueNames)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[.=:,{}\\[\\]]"));
    const QStringList parts = withoutQuotes(word).split(separators, Qt::SkipEmptyParts);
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
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\n]+"));
    for (const QString& form : qAsConst(forms)) {
        hidden << form;
        hidden << form.split(blanks, Qt::SkipEmptyParts);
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

// The command the client runs for the line, as it picks one: the longest whose words begin its
// arguments. Null for a line the client does not know (a mistyped command); the line's own first
// words must be the command's too, so that no quoting makes a command of other words.
const ClientCommand* clientCommand(const QString& line, const QStringList& words)
{
    const QStringList args = line == QLatin1String("help") ? QStringList{line} : ConsoleClientArguments(line);
    const ClientCommand* best = nullptr;
    for (const ClientCommand& command : clientCommands()) {
        const int n = command.words.size();
        if (args.size() < n || words.size() < n || args.mid(0, n) != command.words || (best && best->words.size() >= n))
            continue;
        bool same = true;
        for (int i = 0; i < n; ++i)
            same = same && withoutQuotes(words.at(i)) == command.words.at(i);
        if (same)
            best = &command;
    }
    return best;
}

struct MaskedLine
{
    QString echo;
    QStringList hidden;
    bool secret = false;
};

void finish(MaskedLine& out)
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

// "rpc METHOD JSON": the values of the JSON's secret members are hidden where they stand, in the
// JSON as typed or as the client gets it. When that cannot be told for sure (a value written with
// escapes, a JSON that does not parse but names such a member), the JSON is hidden as a whole.
MaskedLine maskRpcLine(const QString& line, const QStringList& words)
{
    if (words.size() < 3)
        return {line, {}, false};
    const QString json = words.mid(2).join(QLatin1Char(' '));
    const auto forms = [&words](const QString& typed) {
        const QString masked = words.mid(0, 2).join(QLatin1Char(' ')) + QLatin1Char(' ') + typed;
        return QStringList{typed, ConsoleClientArguments(masked).mid(2).join(QLatin1Char(' '))};
    };
    QStringList values;
    const QStringList typed = forms(json);
    QVector<bool> parsed;
    for (const QString& form : typed)
        parsed << secretJsonValues(form, &values);
    values.removeAll(QString());

    MaskedLine out;
    QString shown = json;
    if (!values.isEmpty()) {
        for (const QString& value : qAsConst(values))
            addHiddenForms(out.hidden, value);
        finish(out);
        shown = MaskHiddenWords(json, out.hidden);
        // Each form that the node could read must now read "***" in each secret member.
        const QStringList masked = forms(shown);
        for (int i = 0; i < masked.size(); ++i) {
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
    if (shown == kMask)
        addHiddenForms(out.hidden, json);
    finish(out);
    out.echo = words.mid(0, 2).join(QLatin1Char(' ')) + QLatin1Char(' ') + shown;
    out.secret = true;
    return out;
}

// See MaskedCommandLine() for what stays.
MaskedLine maskLine(const QString& line)
{
    const QStringList words = echoWords(line);
    const ClientCommand* command = clientCommand(line, words);
    if (command && command->words == QStringList{QStringLiteral("rpc")})
        return maskRpcLine(line, words);
    // A command of the client's hides its own secret options' values; a line it does not know,
    // those of any -p, -o, -n or -s, and all but option names from a word that names a secret on.
    const QString letters = command ? command->secretOptions : QStringLiteral("pons");
    const int commandWords = command ? int(command->words.size()) : 0;
    const int naming =
        command ? int(words.size()) : int(std::find_if(words.begin(), words.end(), namesSecret) - words.begin());

    static const QRegularExpression nameValue(QRegularExpression::anchoredPattern(QStringLiteral("([\\w.-]+)=(.*)")),
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList shown;
    MaskedLine out;
    bool lastMasked = false;
    bool allTyped = true;        // every word so far shown as typed
    bool valueNext = false;      // the word after an option whose value is hidden, whatever it looks like
    bool inValue = false;        // and further words up to the next option (an unquoted mnemonic)
    bool plainValueNext = false; // the word after another option of a client's command
    auto show = [&](const QString& word) {
        shown << word;
        lastMasked = false;
    };
    auto showMasked = [&](const QString& name) {
        shown << name + kMask;
        lastMasked = true;
        allTyped = false;
        out.secret = true;
    };
    auto hide = [&](const QString& word) {
        addHiddenForms(out.hidden, word);
        if (!lastMasked)
            shown << kMask;
        lastMasked = true;
        allTyped = false;
        out.secret = true;
    };
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (i < commandWords) {
            show(word);
            continue;
        }
        if (valueNext) {
            valueNext = false;
            inValue = true;
            hide(word);
            continue;
        }
        const bool quoted = word != withoutQuotes(word);
        QString prefix;
        QString value;
        const SecretOption secret = secretOption(word, letters, &prefix, &value);
        const bool option = secret != SecretOption::None || (!quoted && isOptionName(word));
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
            if (quoted) {
                hide(word);
            } else if (secret == SecretOption::Alone) {
                show(word);
            } else {
                showMasked(prefix);
                addHiddenForms(out.hidden, value);
                if (!prefix.endsWith(QLatin1Char('=')))
                    out.hidden << word; // as the client repeats a word it does not take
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
        const QRegularExpressionMatch pair = nameValue.match(word);
        if (pair.hasMatch()) {
            addHiddenForms(out.hidden, pair.captured(2));
            showMasked(pair.captured(1) + QLatin1Char('='));
            continue;
        }
        const bool commandWord =
            i < 2 && allTyped && isPlainWord(word) && (i == naming || isClientSubcommand(words.at(0), word));
        if (commandWord) {
            show(word);
            continue;
        }
        hide(word);
    }
    if (!out.secret)
        return {line, {}, false};
    out.echo = shown.join(QLatin1Char(' '));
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
    if (hidden.isEmpty())
        return text;
    QString masked;
    masked.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        int longest = 0;
        for (const QString& word : hidden) {
            if (word.size() > longest && text.midRef(i).startsWith(word) && standsWhole(text, i, word.size()))
                longest = word.size();
        }
        if (longest > 0) {
            masked += kMask;
            i += longest;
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

QString ConsoleStyleSheet(int styleType)
{
    // The message cell keeps the client's blanks and line ends (indented JSON, the columns of help);
    // a line end written as <br> as well would show twice.
    QString sheet = QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                   "Monospace; white-space: pre-wrap; } td.cmd-request { color: #2c77ef; } "
                                   "td.cmd-error { color: red; } b { color: #2c77ef; } ");
    if (styleType != 1)
        sheet.replace(QLatin1String("#2c77ef"), QLatin1String("#ffba26"));
    return sheet;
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
