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
        for (const ConsoleArgument& part : SplitAtBlanks(form))
            hidden << part.text;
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

QVector<Word> readWords(const QString& line, const QVector<ConsoleArgument>& args, bool splitAtEveryBlank)
{
    QVector<Word> words;
    for (int i = 0; i < args.size(); ++i) {
        const ConsoleArgument& arg = args.at(i);
        const QVector<ConsoleArgument> parts =
            splitAtEveryBlank ? SplitAtBlanks(arg.text, arg.from) : QVector<ConsoleArgument>{arg};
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
        places.append({word.from, word.to, name + kConsoleMask});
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
            places.append({word.from, word.to, kConsoleMask});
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
