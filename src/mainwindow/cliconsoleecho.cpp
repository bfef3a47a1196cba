#include "cliconsoleecho.h"

#include "cliconsolegrammar.h"
#include "cliconsoleline.h"
#include "cliconsoleoutput.h"

#include "connector/jsonrpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace ConsoleGrammar;

namespace {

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
        hidden << SplitAtBlanks(form);
        const QJsonDocument json = QJsonDocument::fromJson(form.toUtf8());
        addStrings(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()));
    }
}

void finish(ConsoleLineMask& out)
{
    out.hidden.removeAll(QString());
    out.hidden.removeDuplicates();
    // The longest first, so that a word is replaced whole before its parts.
    std::stable_sort(out.hidden.begin(), out.hidden.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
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

bool holdsQuote(const QStringRef& text)
{
    return text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\''));
}

QVector<Word> readWords(const QString& line, const ConsoleReading& reading, bool splitAtEveryBlank)
{
    QVector<Word> words;
    for (int i = 0; i < reading.arguments.size(); ++i) {
        const ConsoleArgument& arg = reading.arguments.at(i);
        const QVector<ConsoleArgument> parts =
            splitAtEveryBlank ? SplitArgumentAtBlanks(arg) : QVector<ConsoleArgument>{arg};
        // Split as QProcess reads it, an argument keeps blanks only inside quotes: each of its parts
        // is quoted.
        const bool quotedArgument = !reading.atSingleSpaces && (holdsQuote(line.midRef(arg.from, arg.to - arg.from)) ||
                                                                holdsQuote(QStringRef(&arg.text)));
        for (const ConsoleArgument& part : parts) {
            if (part.text.isEmpty())
                continue;
            const bool quoted = quotedArgument || holdsQuote(line.midRef(part.from, part.to - part.from)) ||
                                holdsQuote(QStringRef(&part.text));
            words.append({part.text, part.from, part.to, i, quoted});
        }
    }
    return words;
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

// The echo of a line as it is built word by word, and the texts the client may repeat of what it
// hides.
class EchoBuilder
{
public:
    explicit EchoBuilder(const QString& line) : m_line(line) {}

    // The word as typed.
    void show(const Word& word)
    {
        endRun();
        m_places.append({word.from, word.to, QString()});
    }
    // The word as kept ("-p", "passwd=") and "***".
    void showMasked(const Word& word, const QString& kept)
    {
        endRun();
        m_places.append({word.from, word.to, kept + kConsoleMask});
    }
    // The word as "***"; a run of hidden words, and the blanks between them, is one.
    void hide(const Word& word)
    {
        addHidden(m_line.mid(word.from, word.to - word.from));
        addHidden(word.text);
        if (!m_places.isEmpty() && !m_places.last().shown.isNull()) {
            m_places.last().to = word.to;
            m_runOfWords = true;
        } else {
            endRun();
            m_places.append({word.from, word.to, kConsoleMask});
        }
    }
    // A hidden text, in each form the client may print it in.
    void addHidden(const QString& text) { addHiddenForms(m_hidden, text); }
    void addHiddenAsIs(const QString& text) { m_hidden << text; }
    // Whether a word so far was hidden, in part or whole.
    bool hidesAny() const
    {
        return std::any_of(m_places.begin(), m_places.end(), [](const Place& place) { return !place.shown.isNull(); });
    }

    ConsoleLineMask result()
    {
        endRun();
        if (!hidesAny())
            return {m_line, {}, false};
        ConsoleLineMask out{echoOf(m_line, m_places), m_hidden, true};
        finish(out);
        return out;
    }

private:
    // The client may print a run of hidden words whole, as it joins its arguments: "w1 w2" of
    // -s "w1 w2" is one "***" there too, so that a mnemonic's length does not show.
    void endRun()
    {
        if (m_runOfWords)
            addHidden(m_line.mid(m_places.last().from, m_places.last().to - m_places.last().from));
        m_runOfWords = false;
    }

    const QString& m_line;
    QVector<Place> m_places;
    QStringList m_hidden;
    bool m_runOfWords = false; // the last place is a run of more than one hidden word
};

// What the next word is to the client, as the words before it tell.
enum class Expect
{
    Anything,        // a command word, an option or a stray word
    SecretValue,     // the value of a secret option: hidden, whatever it looks like
    MoreSecretValue, // and its further words up to the next option (an unquoted mnemonic)
    OptionValue      // the value of another option of the client's command: shown
};

// "rpc METHOD JSON": the values of the JSON's secret members, each time one is given, are hidden
// where they stand, in the JSON as typed or as the client gets it. When that cannot be told for
// sure (a value written with escapes, a JSON that does not parse but names such a member), the JSON
// is hidden as a whole, as is a parameter other than one JSON object given to a method that takes
// a secret.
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
        for (const Word& word : readWords(masked, reading, false).mid(2))
            client << word.text;
        QStringList out{typed, client.join(QLatin1Char(' '))};
        if (client.size() > 1)
            out << client;
        return out;
    };
    QStringList values;
    const QStringList typed = forms(json);
    QVector<bool> parsed;
    bool oneObject = false; // as the client gets it, the parameter is one JSON object
    for (int i = 0; i < typed.size(); ++i) {
        bool isObject = false;
        parsed << secretJsonValues(typed.at(i), &values, &isObject);
        oneObject = oneObject || (i == 1 && isObject);
    }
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
            shown = kConsoleMask;
        for (int i = 0; i < masked.size() && shown != kConsoleMask; ++i) {
            QStringList left;
            const bool ok = secretJsonValues(masked.at(i), &left);
            left.removeAll(QString());
            left.removeAll(kConsoleMask);
            if ((parsed.at(i) && !ok) || !left.isEmpty())
                shown = kConsoleMask;
        }
    } else if (!parsed.contains(true)) {
        static const QRegularExpression member(
            QStringLiteral("(?<![\\w])(%1)(?![\\w])").arg(SecretJsonMembers().join(QLatin1Char('|'))),
            QRegularExpression::CaseInsensitiveOption);
        if (json.contains(member))
            shown = kConsoleMask;
    }
    // A method that takes a secret in its parameter object, given something else, may have been
    // given the passphrase itself.
    if (!oneObject && takesSecretParameters(words.at(1).text))
        shown = kConsoleMask;
    if (shown == json)
        return {line, {}, false};
    if (shown == kConsoleMask) {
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
    // have meant one where the client split at single spaces only, or have quoted a whole command.
    const QVector<Word> words = readWords(line, reading, !command);
    if (command && command->words == QStringList{QStringLiteral("rpc")})
        return maskRpcLine(line, words);
    // A command of the client's hides its own secret options' values, and those of a -p, -o, -n or
    // -s it does not take; a line it does not know, those of any of the four, and all but option
    // names from a word that names a secret on.
    const QString letters = hiddenOptions(command);
    const int commandWords = command ? int(command->words.size()) : 0;
    const int naming =
        command
            ? int(words.size())
            : int(std::find_if(words.begin(), words.end(), [](const Word& word) { return namesSecret(word.text); }) -
                  words.begin());
    const bool secretMethod =
        !command && naming < words.size() && takesSecretParameters(withoutQuotes(words.at(naming).text));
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
    EchoBuilder echo(line);
    Expect expect = Expect::Anything;
    for (int i = 0; i < words.size(); ++i) {
        const Word& word = words.at(i);
        if (i < commandWords) {
            echo.show(word);
            continue;
        }
        if (expect == Expect::SecretValue || secretValue.at(word.arg)) {
            echo.hide(word);
            expect = Expect::MoreSecretValue;
            continue;
        }
        // What follows a method that takes a secret is a mistyped rpc's parameter.
        if (i > naming && secretMethod) {
            echo.hide(word);
            continue;
        }
        QString prefix;
        QString value;
        const SecretOption secret = secretOption(word.text, letters, &prefix, &value);
        const bool option = secret != SecretOption::None || (!word.quoted && isOptionName(word.text));
        if (expect == Expect::OptionValue && !option) {
            echo.show(word);
            expect = Expect::Anything;
            continue;
        }
        if (expect == Expect::MoreSecretValue && !option) {
            echo.hide(word);
            continue;
        }
        expect = Expect::Anything;
        if (secret != SecretOption::None) {
            if (word.quoted) {
                echo.hide(word);
            } else if (secret == SecretOption::Alone) {
                echo.show(word);
            } else {
                echo.showMasked(word, prefix);
                echo.addHidden(value);
                if (!prefix.endsWith(QLatin1Char('=')))
                    echo.addHiddenAsIs(word.text); // as the client repeats a word it does not take
            }
            expect = secret == SecretOption::Alone ? Expect::SecretValue : Expect::MoreSecretValue;
            continue;
        }
        if (command) {
            // Another option shows with its value; a word the client takes for neither may be a
            // passphrase typed without its option, when the command takes one.
            if (option) {
                echo.show(word);
                expect = Expect::OptionValue;
            } else if (command->secretOptions.isEmpty()) {
                echo.show(word);
            } else {
                echo.hide(word);
            }
            continue;
        }
        // Before the word that names a secret nothing is hidden but the secret options' values.
        if (i < naming) {
            echo.show(word);
            continue;
        }
        // From it on, the option names, the name of a name=value, the command and its subcommand
        // show; an option's value, a word after the name and anything quoted are hidden.
        if (option) {
            echo.show(word);
            expect = Expect::SecretValue;
            continue;
        }
        // The name as typed, so that the echo shows nothing but what was typed.
        const QRegularExpressionMatch pair = nameValue.match(line.mid(word.from, word.to - word.from));
        if (pair.hasMatch()) {
            echo.addHidden(pair.captured(2));
            echo.showMasked(word, pair.captured(1) + QLatin1Char('='));
            continue;
        }
        const bool commandWord = i < 2 && !echo.hidesAny() && !word.quoted && isPlainWord(word.text) &&
                                 (i == naming || isClientSubcommand(words.at(0).text, word.text));
        if (commandWord) {
            echo.show(word);
            continue;
        }
        echo.hide(word);
    }
    return echo.result();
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
