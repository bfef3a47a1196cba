// The console's command-line parser, the client's argument list, secret masking and the
// decoding and escaping of the client's output.

#include "fuzzmain.h"

#include "mainwindow/cliconsolerules.h"

#include <QRegularExpression>

#include <string>
#include <vector>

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
    if (IsSecretCommandLine(line)) {
        // Past the command and its subcommand only option names, and the names of name=value
        // words, are echoed as typed.
        static const QRegularExpression maskedPair(
            QRegularExpression::anchoredPattern(QStringLiteral("[\\w.-]+=\\*\\*\\*")));
        const QStringList words = MaskedCommandLine(line).split(QLatin1Char(' '));
        for (int i = 2; i < words.size(); ++i)
            FUZZ_CHECK(words.at(i) == QLatin1String("***") || words.at(i).startsWith(QLatin1Char('-')) ||
                       maskedPair.match(words.at(i)).hasMatch());
    }

    const QString text = ConsoleClientText(FuzzSupport::bytes(data, size));
    // Plain output is escaped: a tag of the client's never reaches the console as a tag.
    const QString marked = text + QStringLiteral("<i>");
    FUZZ_CHECK(!ConsoleRowHtml(ConsoleReply, marked, false, QStringLiteral("12:00:00")).contains(marked));
    return 0;
}
