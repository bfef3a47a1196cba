// The console's command-line parser, the client's argument list, secret masking and the
// decoding and escaping of the client's output.

#include "fuzzmain.h"

#include "mainwindow/cliconsolerules.h"

#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

QRegularExpression anchored(const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// The echo's words: a quoted part, blanks and all, stays inside its word as the console keeps it.
QStringList echoWords(const QString& echo)
{
    QStringList words{QString()};
    QChar quote;
    for (const QChar ch : echo) {
        if (quote.isNull() && ch == QLatin1Char(' ')) {
            words << QString();
            continue;
        }
        if (quote.isNull() && (ch == QLatin1Char('"') || ch == QLatin1Char('\'')))
            quote = ch;
        else if (ch == quote)
            quote = QChar();
        words.last() += ch;
    }
    return words;
}

// The echo of a secret line shows no secret value: each word is one of the line as typed, "***",
// or a name with its value masked; the word after -p, -o, -n or -s is "***", none of them shows
// letters glued on, and from the word that names a secret on only option names, masked pairs and
// the client's seed subcommands show.
void checkEcho(const QString& line, const QString& echo)
{
    static const QRegularExpression masked = anchored("(--?[pons]=?|[\\w.-]+=)\\*\\*\\*");
    static const QRegularExpression secretOption = anchored("--?[pons]");
    static const QRegularExpression withValue = anchored("--?[pons].+");
    static const QRegularExpression namedOption =
        anchored("--?((old|new)[_-]?)?(passw(or)?d|passphrase|pwd|seed|mnemonic|priv(ate)?[_-]?key)(=.*)?");
    static const QRegularExpression optionName = anchored("--?[a-z][\\w-]*");
    static const QRegularExpression names(
        QStringLiteral("unlock|passw|pwd|passphrase|seed|mnemonic|priv(ate)?[_-]?key"),
        QRegularExpression::CaseInsensitiveOption);
    const QString mask = QStringLiteral("***");
    const QStringList words = echoWords(echo);
    bool named = false;
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        const bool isMasked = word == mask || masked.match(word).hasMatch();
        FUZZ_CHECK(isMasked || line.contains(word));
        const QString unquoted = QString(word).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        if (secretOption.match(unquoted).hasMatch() && i + 1 < words.size())
            FUZZ_CHECK(words.at(i + 1) == mask);
        if (withValue.match(unquoted).hasMatch())
            FUZZ_CHECK(isMasked || namedOption.match(unquoted).hasMatch());
        if (named) {
            const bool subcommand =
                i == 1 && words.at(0) == QLatin1String("seed") &&
                (word == QLatin1String("generate") || word == QLatin1String("save") || word == QLatin1String("get"));
            FUZZ_CHECK(isMasked || subcommand || optionName.match(word).hasMatch());
        }
        named = named || names.match(unquoted).hasMatch();
    }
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
    (void)ConsoleClientArguments(line);
    if (IsSecretCommandLine(line))
        checkEcho(line, MaskedCommandLine(line));
    else
        FUZZ_CHECK(MaskedCommandLine(line) == line);

    const QString text = ConsoleClientText(FuzzSupport::bytes(data, size));
    // Plain output is escaped: a tag of the client's never reaches the console as a tag.
    const QString marked = text + QStringLiteral("<i>");
    FUZZ_CHECK(!ConsoleRowHtml(ConsoleReply, marked, false, QStringLiteral("12:00:00")).contains(marked));
    return 0;
}
