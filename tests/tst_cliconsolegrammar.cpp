/*
 * Checks that the console's table of client commands agrees with the development client's own
 * command list. It first compares the two sets of command word sequences, then checks each client
 * command on its own: its option letters, its secret option letters, and that the client's build
 * step ignores every lowercase letter outside the named options. The two helpers support these
 * checks: one sorts a string's characters so option sets compare without regard to order, and one
 * finds a console entry by its exact words. The data function makes one row per client command, so
 * each command that disagrees fails under its own name.
 */
#include "consolelines.h"
#include "testmain.h"

#include "mainwindow/cliconsolegrammar.h"

#include <algorithm>

namespace {

// Takes the letters by value and sorts the copy, so "ba" and "ab" come out equal and option
// strings compare as sets of letters (a repeated letter still counts twice).
QString sorted(QString letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Returns a pointer into the vector clientCommands() returns, to the first entry whose word list
// equals the given one exactly, element by element; returns nullptr when no entry matches.
const ConsoleGrammar::ClientCommand* consoleCommand(const QStringList& words)
{
    const QVector<ConsoleGrammar::ClientCommand>& commands = ConsoleGrammar::clientCommands();
    const auto it =
        std::find_if(commands.begin(), commands.end(),
                     [&words](const ConsoleGrammar::ClientCommand& command) { return command.words == words; });
    return it == commands.end() ? nullptr : &*it;
}

} // namespace

// The console's table of the client's commands beside the development client's own parser: a
// command or an option added to korvane-cli and not to the console's table fails here, since the
// console would read the new option's value as a stray word's.
class TestCliConsoleGrammar : public QObject
{
    Q_OBJECT

private slots:
    void commandsAreTheClients();
    void optionsAreTheClients_data();
    void optionsAreTheClients();
};

// Each command becomes its words joined by single spaces, and both lists are sorted, so the two
// tables may list commands in any order; a command missing from either side, or repeated on one
// side only, still makes the lists differ.
void TestCliConsoleGrammar::commandsAreTheClients()
{
    QStringList client;
    for (const devnode::CliCommand& command : devnode::cliCommands())
        client << command.words.join(QLatin1Char(' '));
    QStringList console;
    for (const ConsoleGrammar::ClientCommand& command : ConsoleGrammar::clientCommands())
        console << command.words.join(QLatin1Char(' '));
    client.sort();
    console.sort();
    QCOMPARE(console, client);
}

void TestCliConsoleGrammar::optionsAreTheClients_data()
{
    QTest::addColumn<int>("index");
    // The row's name is the command's words; the row holds only the index into cliCommands(), and
    // the test reads the command again from that index.
    for (int i = 0; i < devnode::cliCommands().size(); ++i)
        QTest::newRow(qPrintable(devnode::cliCommands().at(i).words.join(QLatin1Char(' ')))) << i;
}

void TestCliConsoleGrammar::optionsAreTheClients()
{
    QFETCH(int, index);
    const devnode::CliCommand& command = devnode::cliCommands().at(index);
    // The console must know every client command; without an entry, the option checks below have
    // nothing to compare.
    const ConsoleGrammar::ClientCommand* console = consoleCommand(command.words);
    QVERIFY(console);
    const QString options = sorted(ConsoleLines::commandOptions(command));
    QCOMPARE(sorted(console->options), options);
    // The client keeps its secrets as a list of strings, joined here with nothing between them, so
    // they compare as one sorted string of letters with the console's secretOptions.
    QCOMPARE(sorted(console->secretOptions), sorted(command.secrets.join(QString())));
    // A command that reads free words of its own must name no options, and the build check below
    // does not apply to it.
    if (command.freeArguments) {
        QVERIFY2(options.isEmpty(), "takes words of its own, no options");
        return;
    }

    // The help line names every option the client reads: giving one it does not name changes
    // nothing in the call.
    devnode::CliOptions given;
    // Every named option gets the value "1", and a build with all of them must succeed; that call
    // becomes the baseline the extra letters are measured against.
    for (const QChar letter : options)
        given.insert(letter, QStringLiteral("1"));
    devnode::CliCall expected;
    QString problem;
    QVERIFY2(command.build(given, {}, &expected, &problem), qPrintable(problem));
    // Only the lowercase letters 'a' to 'z' are tried, each unnamed one with three values. If
    // adding one changes the call's method or param, or makes the build fail, the client reads an
    // option that the help text in command.arguments leaves out.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (options.contains(QLatin1Char(letter)))
            continue;
        for (const QString& value : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("ticket")}) {
            devnode::CliOptions more = given;
            more.insert(QString(QLatin1Char(letter)), value);
            devnode::CliCall call;
            const bool built = command.build(more, {}, &call, &problem);
            QVERIFY2(built && call.method == expected.method && call.param == expected.param,
                     qPrintable(QStringLiteral("-%1 %2 is read, but not named in \"%3\"")
                                    .arg(QLatin1Char(letter))
                                    .arg(value, command.arguments)));
        }
    }
}

WALLET_TEST_MAIN(TestCliConsoleGrammar)
#include "tst_cliconsolegrammar.moc"
