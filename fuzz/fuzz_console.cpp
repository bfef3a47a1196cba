// The console's command-line parser, the client's argument list, secret masking and the
// decoding and escaping of the client's output; and, for lines of the client's secret commands
// made from the input, that nothing the client receives as a secret shows.

#include "consolelines.h"
#include "fuzzmain.h"

#include "mainwindow/cliconsolerules.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

#include <string>
#include <vector>

namespace {

QRegularExpression anchored(const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// The letters of the options whose values the echo hides, for the client's command that the words
// begin: its secret options and the -p, -o, -n and -s it does not take, as its help names them;
// "rpc" has its secrets in JSON members. False for a command the client does not know.
bool hiddenLetters(const QStringList& words, QString* letters, const devnode::CliCommand** command = nullptr)
{
    const devnode::CliParse parse = devnode::parseCliArguments(words);
    if (!parse.command)
        return false;
    *letters = parse.command->secrets.join(QString()) + ConsoleLines::untakenSecretLetters(*parse.command);
    if (command)
        *command = parse.command;
    return true;
}

// The echo's words as the console reads the line: the echo keeps the line's blanks and its quotes
// outside the hidden words, so it splits as the line does; a line the client does not know, also
// at every blank inside its arguments.
QStringList echoWords(const QString& line, const QString& echo)
{
    const ConsoleReading reading = ReadConsoleLine(line);
    QStringList args;
    for (const ConsoleArgument& arg : reading.arguments) {
        if (!arg.text.isEmpty())
            args << arg.text;
    }
    QString letters;
    const bool known = hiddenLetters(args, &letters);
    QStringList words;
    if (!reading.atSingleSpaces) {
        words = QProcess::splitCommand(echo);
        if (!known) {
            const QStringList quoted = words;
            words.clear();
            for (const QString& word : quoted)
                words << SplitAtBlanks(word);
        }
    } else if (known) {
        words = echo.split(QLatin1Char(' '));
    } else {
        words = SplitAtBlanks(echo);
    }
    words.removeAll(QString());
    return words;
}

// The echo of a secret line shows no secret value: between its "***" it is the line as typed; the
// word after a secret option is "***", and a secret option shows no letters glued on. The secret
// options are the client command's own and the -p, -o, -n and -s it does not take, or all four of
// a line the client does not know; an option named after its secret, of any line. Of a line the
// client does not know, from the word that names a secret on only option names, masked pairs and
// the client's seed subcommands show.
void checkEcho(const QString& line, const QString& echo)
{
    static const QRegularExpression masked = anchored("(--?[a-z]=?|[\\w.-]+=)\\*\\*\\*");
    static const QRegularExpression namedOption =
        anchored("--?(((old|new)[_-]?)?(passw(or)?d|passphrase|pwd)|(old|new)[_-]?pass|seed|mnemonic|(import[_-]?)?"
                 "priv(ate)?[_-]?key)(=.*)?");
    static const QRegularExpression optionName = anchored("--?[a-z][\\w-]*");
    static const QRegularExpression names = anchored(
        "-*(unlock|((old|new)[_-]?)?(passw(or)?d|passphrase|pwd)|(old|new)[_-]?pass|seed|mnemonic|(import[_-]?)?priv("
        "ate)?[_-]?key)");
    static const QRegularExpression separators(QStringLiteral("[.=:,{}\\[\\]]"));
    const QString mask = QStringLiteral("***");
    const QStringList typed = QString(echo).split(mask);
    FUZZ_CHECK(std::all_of(typed.begin(), typed.end(), [&line](const QString& part) { return line.contains(part); }));
    const QStringList words = echoWords(line, echo);
    QString letters = QStringLiteral("pons");
    const bool known = hiddenLetters(words, &letters);
    if (known && words.first() == QLatin1String("rpc"))
        return; // its JSON's members are checked by the unit tests
    // No letters: patterns that match nothing.
    const QString set = letters.isEmpty() ? QStringLiteral("(?!)") : QStringLiteral("[%1]").arg(letters);
    const QRegularExpression secretOption = anchored(qPrintable(QStringLiteral("--?%1").arg(set)));
    const QRegularExpression withValue = anchored(qPrintable(QStringLiteral("-%1.+|--%1=.*").arg(set)));
    bool named = false;
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        const bool isMasked = word == mask || masked.match(word).hasMatch();
        const QString unquoted = QString(word).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        const bool shownOption = unquoted == word;
        if (shownOption && (secretOption.match(word).hasMatch() || namedOption.match(word).hasMatch()) &&
            !word.contains(QLatin1Char('=')) && i + 1 < words.size())
            FUZZ_CHECK(words.at(i + 1) == mask);
        if (withValue.match(unquoted).hasMatch())
            FUZZ_CHECK(isMasked || namedOption.match(unquoted).hasMatch());
        if (known)
            continue;
        if (named) {
            const bool subcommand =
                i == 1 && words.at(0) == QLatin1String("seed") &&
                (word == QLatin1String("generate") || word == QLatin1String("save") || word == QLatin1String("get"));
            FUZZ_CHECK(isMasked || subcommand || optionName.match(word).hasMatch());
        }
        const QStringList parts = unquoted.split(separators, Qt::SkipEmptyParts);
        named = named || std::any_of(parts.begin(), parts.end(),
                                     [](const QString& part) { return names.match(part).hasMatch(); });
    }
}

// A line of a client's command that takes no secret keeps its echo and its place in the history,
// whatever its options but a -p, -o, -n or -s it does not take: "tx list -c 1 --offset 2",
// "account balance -a 1Kpwd..". Only lines split as the client splits them (single spaces, no
// quotes) are taken, so that the command is the same.
void checkPlainCommand(const QString& line)
{
    static const QRegularExpression namedOption =
        anchored("--?(((old|new)[_-]?)?(passw(or)?d|passphrase|pwd)|(old|new)[_-]?pass|seed|mnemonic|(import[_-]?)?"
                 "priv(ate)?[_-]?key)(=.*)?");
    static const QRegularExpression other(QStringLiteral("[\"'\\t\\n]|  |^ "));
    if (line.contains(other))
        return;
    const QStringList words = line.split(QLatin1Char(' '));
    QString letters;
    const devnode::CliCommand* command = nullptr;
    if (!hiddenLetters(words, &letters, &command) || !command->secrets.isEmpty() ||
        words.first() == QLatin1String("rpc"))
        return;
    const QRegularExpression hiddenOption = anchored(qPrintable(QStringLiteral("--?[%1](=.*)?|-[%1].*").arg(letters)));
    if (std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return namedOption.match(word).hasMatch() || hiddenOption.match(word).hasMatch();
        }))
        return;
    FUZZ_CHECK(!IsSecretCommandLine(line));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string command(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    (void)ParseCommandLine(args, command);

    const QString line = QString::fromUtf8(FuzzSupport::bytes(data, size));
    // The client gets the arguments Qt splits the line into.
    FUZZ_CHECK(ConsoleClientArguments(line) == ConsoleLines::clientArguments(line));
    if (IsSecretCommandLine(line)) {
        checkEcho(line, MaskedCommandLine(line));
    } else {
        FUZZ_CHECK(MaskedCommandLine(line) == line);
        FUZZ_CHECK(HiddenConsoleWords(line).isEmpty());
    }
    checkPlainCommand(line);

    // A line of the client's secret commands or a mistyped one, made from the input as from a
    // random source: every secret the client would receive stays hidden.
    size_t at = 0;
    ConsoleLines::Generator generator([&](int bound) {
        if (at + 2 > size)
            return bound - 1; // ends every optional part
        const int value = (data[at] << 8) | data[at + 1];
        at += 2;
        return value % bound;
    });
    const QString made = generator.line();
    const QString failure = ConsoleLines::checkLine(made);
    if (!failure.isEmpty())
        qFatal("%s: %s", qUtf8Printable(made), qUtf8Printable(failure));

    const QString text = ConsoleClientText(FuzzSupport::bytes(data, size));
    // Plain output is escaped: a tag of the client's never reaches the console as a tag.
    const QString marked = text + QStringLiteral("<i>");
    FUZZ_CHECK(!ConsoleRowHtml(ConsoleReply, marked, false, QStringLiteral("12:00:00")).contains(marked));
    return 0;
}
