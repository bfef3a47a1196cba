/*
 * Tests the console's rules for reading typed lines, keeping their history and hiding their
 * secrets. They cover a shell-style parser, the split of a line into the client's arguments
 * (checked against QProcess::splitCommand), the decoding of the client's output bytes, the input
 * history, the masked echo of a line and of the client's output, and the HTML and style sheet of
 * console rows. Each table-driven slot reads the columns that its _data function adds. The
 * randomized slots use QRandomGenerator with a fixed seed, so a failing line comes back on every
 * run, and print that line through escaped() so invisible characters show. ConsoleLines supplies a
 * second reading of each line, which the rules must agree with.
 */
#include "consolelines.h"
#include "testmain.h"

#include "mainwindow/cliconsolerules.h"

#include <QRandomGenerator>

#include <string>
#include <vector>

namespace {

// The line with every character outside printable ASCII as \uXXXX, so a failure shows its blanks.
QString escaped(const QString& line)
{
    QString out;
    for (const QChar ch : line)
        out += ch.unicode() >= 0x20 && ch.unicode() < 0x7f
                   ? QString(ch)
                   : QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

} // namespace

// Table-driven slots come in pairs: name_data() adds rows and name() fetches each row's columns by
// the names given to addColumn.
class TestCliConsoleRules : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void clientArguments_data();
    void clientArguments();
    void readingIsQtsSplitWithPlaces();
    void clientText_data();
    void clientText();
    void historyKeepsEachLineOnceAtTheEnd();
    void historyKeepsTheLast50();
    void historyBrowsingIsClamped();
    void secretLines_data();
    void secretLines();
    void hiddenWordsLeaveTheClientsOutput_data();
    void hiddenWordsLeaveTheClientsOutput();
    void maskingMatchesAPlainScan();
    void secretsStayHiddenAsTheClientReadsTheLine();
    void rowHtml();
    void styleSheetFollowsTheTheme();
};

void TestCliConsoleRules::parse_data()
{
    // Each row gives the line, whether ParseCommandLine reports success, and the words it leaves
    // behind even on failure. The blanks here are space, tab and newline, while a carriage return
    // stays inside the word. Inside double quotes a backslash escapes only a quote or a backslash,
    // so \n stays two characters; inside single quotes a backslash is literal. After an unclosed
    // single quote the word finished before it ("a") remains, but the unclosed double quote and
    // trailing backslash rows leave nothing.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("one word") << "help" << true << QStringList{"help"};
    QTest::newRow("several blanks") << "  wallet \t status\n " << true << QStringList{"wallet", "status"};
    QTest::newRow("line of blanks") << " \t \n" << true << QStringList{};
    QTest::newRow("empty") << "" << true << QStringList{};
    QTest::newRow("double quotes group") << "a \"b c\"" << true << QStringList{"a", "b c"};
    QTest::newRow("single quotes group") << "a 'b \"c\" d'" << true << QStringList{"a", "b \"c\" d"};
    QTest::newRow("quotes inside a word") << "ab\"c d\"e" << true << QStringList{"abc de"};
    QTest::newRow("empty double quotes") << "a \"\" b" << true << QStringList{"a", "", "b"};
    QTest::newRow("empty single quotes") << "''" << true << QStringList{""};
    QTest::newRow("escaped blank") << "a\\ b" << true << QStringList{"a b"};
    QTest::newRow("escaped quote outside") << "\\\"x" << true << QStringList{"\"x"};
    QTest::newRow("escapes in double quotes") << "\"a\\\"b\\\\c\\n\"" << true << QStringList{"a\"b\\c\\n"};
    QTest::newRow("backslash in single quotes") << "'a\\b'" << true << QStringList{"a\\b"};
    QTest::newRow("control bytes are characters") << "a\rb" << true << QStringList{"a\rb"};
    QTest::newRow("UTF-8 word") << "标签 x" << true << QStringList{"标签", "x"};
    QTest::newRow("unclosed single quote") << "a 'b" << false << QStringList{"a"};
    QTest::newRow("unclosed double quote") << "\"a b" << false << QStringList{};
    QTest::newRow("trailing backslash") << "a\\" << false << QStringList{};
    QTest::newRow("trailing backslash in quotes") << "\"a\\" << false << QStringList{};
}

void TestCliConsoleRules::parse()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QStringList, words);

    std::vector<std::string> args;
    // The parser works on UTF-8 bytes and fromStdString reads them back as UTF-8, so the Chinese
    // word in the data round-trips unchanged.
    QCOMPARE(ParseCommandLine(args, line.toUtf8().toStdString()), ok);
    QStringList got;
    for (const std::string& arg : args)
        got << QString::fromStdString(arg);
    QCOMPARE(got, words);
}

void TestCliConsoleRules::clientArguments_data()
{
    // This is the client's split, not ParseCommandLine's. A line without double quotes is cut at
    // each single space: two spaces give an empty argument, a tab separates nothing, and single
    // quotes stay as characters. Double quotes group as in QProcess::splitCommand, where three
    // quotes in a row give one literal quote; for example "{"""addresses""":[]}" becomes
    // {"addresses":[]}. The bind_miner row is cut at spaces despite its quotes.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");

    // Only the bare word help, with nothing after it, gives an empty list; one trailing blank
    // already gives two arguments.
    QTest::newRow("help alone runs without arguments") << "help" << QStringList{};
    QTest::newRow("help and a blank") << "help " << QStringList{"help", ""};
    QTest::newRow("help is case-sensitive") << "Help" << QStringList{"Help"};
    QTest::newRow("single spaces") << "wallet status" << QStringList{"wallet", "status"};
    QTest::newRow("two spaces give an empty argument") << "wallet  status" << QStringList{"wallet", "", "status"};
    QTest::newRow("tabs do not separate") << "wallet\tstatus" << QStringList{"wallet\tstatus"};
    QTest::newRow("double quotes group") << "a \"b c\"" << QStringList{"a", "b c"};
    QTest::newRow("three double quotes are one") << "a \"\"\"b\"\"\"" << QStringList{"a", "\"b\""};
    QTest::newRow("rpc with JSON in quotes") << "rpc Korvane.GetBalance \"{\"\"\"addresses\"\"\":[]}\""
                                             << QStringList{"rpc", "Korvane.GetBalance", "{\"addresses\":[]}"};
    QTest::newRow("bind_miner keeps its quotes")
        << "ticket bind_miner -b \"x y\"" << QStringList{"ticket", "bind_miner", "-b", "\"x", "y\""};
    QTest::newRow("single quotes are kept") << "a 'b c'" << QStringList{"a", "'b", "c'"};
}

void TestCliConsoleRules::clientArguments()
{
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    // The rows are compared as whole lists, so an extra empty argument at either end fails.
    QCOMPARE(ConsoleClientArguments(line), arguments);
}

void TestCliConsoleRules::readingIsQtsSplitWithPlaces()
{
    // Short lines of blanks, quotes and letters: each argument is what QProcess::splitCommand() (or
    // the split at single spaces) gives, read alone from where it stands, and between two
    // arguments stands nothing the client would take for one.
    const QVector<QChar> alphabet{'a',           'b',           '"',           '"',          '\'',        ' ',
                                  ' ',           '\t',          '\n',          '\r',         QChar(0x85), QChar(0xa0),
                                  QChar(0x2003), QChar(0x200b), QChar(0x3000), QChar(0x2028)};
    // bounded(12) gives 0 to 11 characters per line. The quote and the space appear twice in the
    // alphabet, so they are drawn twice as often, and the other entries are blanks that Qt may or
    // may not split at.
    QRandomGenerator random(7);
    for (int n = 0; n < 100000; ++n) {
        QString line;
        for (int i = random.bounded(12); i > 0; --i)
            line += alphabet.at(random.bounded(alphabet.size()));
        // About one line in twenty ends with " ticket bind_miner", which exercises the split at
        // single spaces that this command takes.
        if (random.bounded(20) == 0)
            line += QStringLiteral(" ticket bind_miner");
        const ConsoleReading reading = ReadConsoleLine(line);
        QStringList texts;
        int at = 0;
        // Arguments must come in order and must not overlap, each span lying within the line; at
        // marks where the previous one ended.
        for (const ConsoleArgument& arg : reading.arguments) {
            texts << arg.text;
            QVERIFY2(arg.from >= at && arg.to >= arg.from && arg.to <= line.size(), qPrintable(escaped(line)));
            const QString typed = line.mid(arg.from, arg.to - arg.from);
            const QString between = line.mid(at, arg.from - at);
            // When split at single spaces, the typed span is the argument's text itself. Otherwise
            // QProcess::splitCommand of the span alone must give exactly that text, and the gap
            // before it must split to nothing, so no blank the reading skipped could form an
            // argument of its own.
            if (reading.atSingleSpaces) {
                QCOMPARE(typed, arg.text);
            } else {
                QVERIFY2(QProcess::splitCommand(typed) == QStringList{arg.text}, qPrintable(escaped(line)));
                QVERIFY2(QProcess::splitCommand(between).isEmpty(), qPrintable(escaped(line)));
            }
            at = arg.to;
        }
        // Three readings must agree on the texts: the spans' texts, ConsoleLines::clientArguments
        // and ConsoleClientArguments.
        QVERIFY2(texts == ConsoleLines::clientArguments(line), qPrintable(escaped(line)));
        QCOMPARE(ConsoleClientArguments(line), texts);
    }
}

void TestCliConsoleRules::clientText_data()
{
    // The bytes are read as UTF-8 up to the first NUL, and one final line end is dropped when
    // something comes before it. So "a\nb\n\n" keeps "a\nb\n", "\n" alone stays, and "ab\n\0cd"
    // gives "ab".
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("one character") << QByteArray("x") << "x";
    QTest::newRow("a line end alone") << QByteArray("\n") << "\n";
    QTest::newRow("two letters and a line end") << QByteArray("ok\n") << "ok";
    QTest::newRow("only the last line end goes") << QByteArray("a\nb\n\n") << "a\nb\n";
    QTest::newRow("no line end keeps the last letter") << QByteArray("ok") << "ok";
    QTest::newRow("up to the first NUL") << QByteArray("ab\n\0cd", 6) << "ab";
    QTest::newRow("UTF-8") << QByteArray("钱包\n") << "钱包";
}

void TestCliConsoleRules::clientText()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, text);
    QCOMPARE(ConsoleClientText(output), text);
}

void TestCliConsoleRules::historyKeepsEachLineOnceAtTheEnd()
{
    // Adding a line that is already kept moves it to the end instead of keeping it twice. The
    // position after an add is the entry count, one past the last entry.
    ConsoleHistory history;
    history.add("a");
    history.add("b");
    history.add("a");
    QCOMPARE(history.entries(), (QStringList{"b", "a"}));
    QCOMPARE(history.position(), 2);
}

void TestCliConsoleRules::historyKeepsTheLast50()
{
    ConsoleHistory history;
    // Fifty-one adds of "1" to "51" keep fifty, so the oldest, "1", is the one dropped.
    for (int i = 1; i <= 51; ++i)
        history.add(QString::number(i));
    QCOMPARE(history.entries().size(), 50);
    QCOMPARE(history.entries().first(), QStringLiteral("2"));
    QCOMPARE(history.entries().last(), QStringLiteral("51"));
    QCOMPARE(history.position(), 50);
    // Repeating a kept line does not drop another one.
    history.add("10");
    QCOMPARE(history.entries().size(), 50);
    QCOMPARE(history.entries().first(), QStringLiteral("2"));
    QCOMPARE(history.entries().last(), QStringLiteral("10"));
}

void TestCliConsoleRules::historyBrowsingIsClamped()
{
    // With no entries, browsing either way returns an empty string and the position stays 0.
    ConsoleHistory empty;
    QCOMPARE(empty.browse(-1), QString());
    QCOMPARE(empty.position(), 0);
    QCOMPARE(empty.browse(1), QString());
    QCOMPARE(empty.position(), 0);

    // With two entries the position runs from 0 to 2: up stops at the first entry, and down stops
    // at 2, where the input is empty. One step up from there gives the last entry again.
    ConsoleHistory history;
    history.add("first");
    history.add("second");
    QCOMPARE(history.browse(-1), QStringLiteral("second"));
    QCOMPARE(history.browse(-1), QStringLiteral("first"));
    QCOMPARE(history.browse(-1), QStringLiteral("first")); // Up at the first entry stays there
    QCOMPARE(history.position(), 0);
    QCOMPARE(history.browse(1), QStringLiteral("second"));
    QCOMPARE(history.browse(1), QString()); // Down past the last entry empties the input
    QCOMPARE(history.browse(1), QString());
    QCOMPARE(history.position(), 2);
    QCOMPARE(history.browse(-1), QStringLiteral("second"));
}

void TestCliConsoleRules::secretLines_data()
{
    // Each row gives the line, whether IsSecretCommandLine flags it, and the echo
    // MaskedCommandLine makes. A value that runs to the next option, however many words it has,
    // becomes a single ***, while option names and the blanks between arguments stay as typed. For
    // example, "wallet unlock -p my pass -t 10" echoes as "wallet unlock -p *** -t 10".
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<QString>("echo");

    // A line with no secret echoes exactly as typed, repeated and trailing blanks included.
    QTest::newRow("plain command") << "wallet status" << false << "wallet status";
    QTest::newRow("plain keeps its blanks") << "account  list " << false << "account  list ";
    // Unlock is one of the client's commands: only -p's value is hidden, and -s ticket shows
    // because this command's grammar keeps no secret in -s.
    QTest::newRow("unlock") << "wallet unlock -p hunter2 -s ticket" << true << "wallet unlock -p *** -s ticket";
    QTest::newRow("unlock, passphrase in quotes")
        << "wallet unlock -p \"correct horse\"" << true << "wallet unlock -p ***";
    // A free word after unlock is taken as the passphrase.
    QTest::newRow("unlock, passphrase as a word") << "wallet unlock hunter2" << true << "wallet unlock ***";
    QTest::newRow("passphrase change") << "wallet passwd -o old1 -n new2" << true << "wallet passwd -o *** -n ***";
    QTest::newRow("set_pwd") << "wallet set_pwd -o old1 -n new2" << true << "wallet set_pwd -o *** -n ***";
    // The -s value runs over every mnemonic word up to -p, and the whole run becomes one ***.
    QTest::newRow("mnemonic words run together")
        << "seed save -s w1 w2 w3 w4 -p pw" << true << "seed save -s *** -p ***";
    QTest::newRow("seed without arguments") << "seed generate" << false << "seed generate";
    // The JSON as typed, with tripled quotes: only the secret member's value between its quotes is
    // masked, and the member name and other members stay.
    QTest::newRow("rpc unlock") << "rpc Korvane.UnLock {\"\"\"passwd\"\"\":\"\"\"pw\"\"\",\"\"\"timeout\"\"\":0}"
                                << true
                                << "rpc Korvane.UnLock {\"\"\"passwd\"\"\":\"\"\"***\"\"\",\"\"\"timeout\"\"\":0}";
    // Single quotes go on the way: the client gets no JSON, so the method's parameter is hidden whole.
    QTest::newRow("rpc unlock, quotes the client loses")
        << "rpc Korvane.UnLock {\"passwd\":\"pw\",\"timeout\":0}" << true << "rpc Korvane.UnLock ***";
    QTest::newRow("rpc seed") << "rpc Korvane.GETSEED {\"\"\"passwd\"\"\":\"\"\"pw\"\"\"}" << true
                              << "rpc Korvane.GETSEED {\"\"\"passwd\"\"\":\"\"\"***\"\"\"}";
    // A word after -p counts as its value even when it starts with a dash.
    QTest::newRow("a value that looks like an option")
        << "wallet unlock -p -hunter2 -s ticket" << true << "wallet unlock -p *** -s ticket";
    // A quote that is never closed still gives a value to hide, masked to the end of the line.
    QTest::newRow("unbalanced quote is masked too") << "wallet unlock -p \"abc" << true << "wallet unlock -p ***";
    QTest::newRow("rpc ImportPrivkey")
        << "rpc Korvane.ImportPrivkey {\"\"\"privkey\"\"\":\"\"\"5Kb8k\"\"\",\"\"\"label\"\"\":\"\"\"a\"\"\"}" << true
        << "rpc Korvane.ImportPrivkey {\"\"\"privkey\"\"\":\"\"\"***\"\"\",\"\"\"label\"\"\":\"\"\"a\"\"\"}";
    QTest::newRow("a privkey member, quotes the client loses")
        << "rpc Korvane.Import {\"privkey\":\"5Kb8k\",\"label\":\"a\"}" << true
        << "rpc Korvane.Import {\"privkey\":\"***\",\"label\":\"a\"}";
    QTest::newRow("privkey member in quotes") << "rpc Korvane.Import \"{\"\"\"privkey\"\"\":\"\"\"5Kb8k\"\"\"}\""
                                              << true << "rpc Korvane.Import \"{\"\"\"privkey\"\"\":\"\"\"***\"\"\"}\"";
    // -privkey names the secret, so every value after it is hidden, -l's included, while the
    // option names show.
    QTest::newRow("privkey option") << "account import -privkey 5Kb8k -l mine" << true
                                    << "account import -privkey *** -l ***";
    QTest::newRow("priv_key option") << "account import --priv_key 5Kb8k" << true << "account import --priv_key ***";
    QTest::newRow("private key option, any case")
        << "wallet add --Private-Key 5Kb8k" << true << "wallet add --Private-Key ***";
    // Nothing after the word that names the secret, but option names, whatever the command.
    QTest::newRow("mistyped command, -p") << "wallet unlok -p MySecretPass9" << true << "wallet unlok -p ***";
    QTest::newRow("mistyped command, unlock") << "walet unlock -p S" << true << "walet unlock -p ***";
    // Unlock as the second word is enough for the words after it to be hidden.
    QTest::newRow("secret as the second word") << "unlock hunter2" << true << "unlock ***";
    QTest::newRow("words after the secret's name") << "unlock wallet hunter2" << true << "unlock ***";
    QTest::newRow("private key as the second word") << "importprivkey 5Kb8k" << true << "importprivkey ***";
    QTest::newRow("name=value shows the name") << "import --privkey=5Kb8k" << true << "import --privkey=***";
    QTest::newRow("member=value") << "wallet unlok passwd=S" << true << "wallet unlok passwd=***";
    QTest::newRow("quoted member=value") << "wallet unlok \"passwd=S 1\"" << true << "wallet unlok ***";
    // Under seed, a subcommand word the client does not know is hidden too, as well as the option
    // values after it.
    QTest::newRow("mistyped seed subcommand") << "seed sav -s \"w1 w2\" -p S" << true << "seed *** -s *** -p ***";
    QTest::newRow("seed subcommand of the client") << "seed get -p S" << true << "seed get -p ***";
    // A word left over after the last option's value is hidden.
    QTest::newRow("extra word after the values")
        << "wallet set_pwd -o S -n S2 extra" << true << "wallet set_pwd -o *** -n ***";
    QTest::newRow("rpc, lower case, JSON in quotes") << "rpc korvane.unlock {\"\"\"passwd\"\"\":\"\"\"S\"\"\"}" << true
                                                     << "rpc korvane.unlock {\"\"\"passwd\"\"\":\"\"\"***\"\"\"}";
    QTest::newRow("option without a value") << "wallet unlock -p S -x" << true << "wallet unlock -p *** -x";
    // Send is a client command whose grammar makes -n a note, so nothing is hidden; the mistyped
    // sned below hides -n's value.
    QTest::newRow("-n of a transfer is its note")
        << "send -f A -t B -a 1 -n rent" << false << "send -f A -t B -a 1 -n rent";
    QTest::newRow("-n of an unknown command, the rest shows")
        << "sned -f A -t B -a 1 -n rent" << true << "sned -f A -t B -a 1 -n ***";
    QTest::newRow("-o of any command") << "x -o S" << true << "x -o ***";
    QTest::newRow("-s of any command") << "x y -s S" << true << "x y -s ***";
    QTest::newRow("two dashes") << "wallet unlok --p S" << true << "wallet unlok --p ***";
    QTest::newRow("upper case") << "wallet unlok -P S" << true << "wallet unlok -P ***";
    QTest::newRow("-p=value") << "wallet unlok -p=S" << true << "wallet unlok -p=***";
    // Quoting the option makes that whole argument a ***, and what follows it is gone from the
    // echo.
    QTest::newRow("quoted option") << "wallet unlok \"-p\" S" << true << "wallet unlok ***";
    QTest::newRow("option names inside quotes are no options")
        << "unlock \"my -x pass\" 'or -y'" << true << "unlock ***";
    QTest::newRow("values before the secret's name show")
        << "account import mine -l x -privkey K" << true << "account import mine -l x -privkey ***";
    QTest::newRow("unlock with a time-out") << "wallet unlock -p X -t 0" << true << "wallet unlock -p *** -t 0";
    QTest::newRow("bind_miner shows both addresses")
        << "ticket bind_miner -b B -o ORIGIN" << false << "ticket bind_miner -b B -o ORIGIN";
    // A single dash with p glued to its value keeps the option letter and hides the rest of the
    // argument.
    QTest::newRow("glued -p") << "wallet unlock -pSECRET9" << true << "wallet unlock -p***";
    QTest::newRow("glued -P") << "wallet unlock -PSECRET9" << true << "wallet unlock -P***";
    QTest::newRow("glued, mistyped command") << "wallet unlok -pSECRET9" << true << "wallet unlok -p***";
    // Two dashes followed by letters form a long option name, not -p with a glued value, so
    // nothing is hidden.
    QTest::newRow("two dashes and letters are a long option")
        << "wallet unlok --pSECRET9" << false << "wallet unlok --pSECRET9";
    QTest::newRow("two dashes, =") << "wallet unlok --P=S" << true << "wallet unlok --P=***";
    QTest::newRow("glued -n of an unknown command")
        << "sned -f A -t B -a 1 -nrent" << true << "sned -f A -t B -a 1 -n***";
    QTest::newRow("glued -o and -N") << "wallet set_pwd -oOLD1 -NNEW2" << true << "wallet set_pwd -o*** -N***";
    QTest::newRow("glued, then the rest") << "wallet unlock -pS -t 0" << true << "wallet unlock -p*** -t 0";
    QTest::newRow("glued value naming a secret") << "wallet unlok -pMySeed1" << true << "wallet unlok -p***";
    QTest::newRow("glued value with =") << "x -pS=T" << true << "x -p***";
    QTest::newRow("-P=value") << "wallet unlok -P=S" << true << "wallet unlok -P=***";
    QTest::newRow("quoted glued option") << "wallet unlok \"-pS 1\" -t 2" << true << "wallet unlok *** -t 2";
    QTest::newRow("option named after its secret")
        << "wallet unlok -password S" << true << "wallet unlok -password ***";
    QTest::newRow("old passphrase option")
        << "wallet chg -oldpasswd S -t 2" << true << "wallet chg -oldpasswd *** -t ***";
    // -n's value runs over "my rent" and stops at -a, whose value shows.
    QTest::newRow("value runs to the next option") << "sned -f A -n my rent -a 1" << true << "sned -f A -n *** -a 1";
    QTest::newRow("passphrase with blanks runs to the next option")
        << "wallet unlock -p my pass -t 10" << true << "wallet unlock -p *** -t 10";
    QTest::newRow("unquoted mnemonic of any command") << "x -s w1 w2 w3 -l a" << true << "x -s *** -l a";
    QTest::newRow("glued value runs to the next option") << "x -sw1 w2 -l a" << true << "x -s*** -l a";
    // Option letters other than p, o, n and s show their values.
    QTest::newRow("options of other letters") << "tx list -f K -c 5 -d 1" << false << "tx list -f K -c 5 -d 1";
    QTest::newRow("long option of another letter") << "x --list 5" << false << "x --list 5";
    QTest::newRow("control") << "version" << false << "version";
    QTest::newRow("other options are harmless") << "account create -l x" << false << "account create -l x";
    // A NAME=VALUE pair hides its value only when the name is a secret's, as passwd= is above.
    QTest::newRow("NAME=VALUE pairs of a harmless line") << "fault delayMs=5" << false << "fault delayMs=5";
    // The client's own commands: only what its grammar makes a secret.
    QTest::newRow("a longer option is no -o") << "tx list -c 1 --offset 2" << false << "tx list -c 1 --offset 2";
    QTest::newRow("a longer option is no -o, unknown command")
        << "tx lst -c 1 --offset 2" << false << "tx lst -c 1 --offset 2";
    QTest::newRow("unlock for mining, for a while")
        << "wallet unlock -p P -s ticket -t 10" << true << "wallet unlock -p *** -s ticket -t 10";
    QTest::newRow("unlock, -p in other forms")
        << "wallet unlock --P S -s ticket" << true << "wallet unlock --P *** -s ticket";
    QTest::newRow("unlock, -p=") << "wallet unlock -p=S -t 10" << true << "wallet unlock -p=*** -t 10";
    // An option the command does not take is read as a mistyped line's are: -p, -o, -n and -s hide
    // their values, others show them.
    QTest::newRow("unlock, -o it does not take") << "wallet unlock -o O -p S" << true << "wallet unlock -o *** -p ***";
    QTest::newRow("lock takes no -p") << "wallet lock -p SECRET" << true << "wallet lock -p ***";
    QTest::newRow("lock takes no -p, glued") << "wallet lock -pSECRET" << true << "wallet lock -p***";
    QTest::newRow("lock takes no -p, a passphrase with blanks")
        << "wallet lock --P my pass -x 1" << true << "wallet lock --P *** -x 1";
    QTest::newRow("a transfer takes no -s")
        << "send -f A -t B -a 1 -n rent -s w1 w2" << true << "send -f A -t B -a 1 -n rent -s ***";
    // A command that reads free words still hides -p's value.
    QTest::newRow("free words take no -p") << "make_blocks -p S" << true << "make_blocks -p ***";
    QTest::newRow("other options it does not take show")
        << "wallet lock -x 1 --offset 2" << false << "wallet lock -x 1 --offset 2";
    QTest::newRow("set_pwd, -o and -n") << "wallet set_pwd -n N -o O" << true << "wallet set_pwd -n *** -o ***";
    QTest::newRow("seed save, -s and -p") << "seed save -p P -s S" << true << "seed save -p *** -s ***";
    // The free word after -t's value is taken as the passphrase.
    QTest::newRow("a word after another option's value")
        << "wallet unlock -t 10 hunter2" << true << "wallet unlock -t 10 ***";
    // -t's value would be due next, but -p is read as an option and its own value is hidden.
    QTest::newRow("a secret option where a value was due")
        << "wallet unlock -t -p S" << true << "wallet unlock -t -p ***";
    QTest::newRow("option named after its secret, client's command")
        << "account create -l x --privkey K" << true << "account create -l x --privkey ***";
    // Secret words found inside a value, such as an address or a label, make nothing secret.
    QTest::newRow("pwd inside an address")
        << "account balance -a 1Kz9pwdQe4" << false << "account balance -a 1Kz9pwdQe4";
    QTest::newRow("seed inside a label") << "account set_label -a A -l myseed" << false
                                         << "account set_label -a A -l myseed";
    QTest::newRow("unlock inside an address, unknown command")
        << "account balanse -a 1unlockQ -l seed_box" << false << "account balanse -a 1unlockQ -l seed_box";
    QTest::newRow("rpc without a secret member") << "rpc Korvane.GetBalance {\"addresses\":[\"1Seedq\"]}" << false
                                                 << "rpc Korvane.GetBalance {\"addresses\":[\"1Seedq\"]}";
    // Secret members are found at any depth of nesting, in arrays and objects alike.
    QTest::newRow("rpc, secret member at depth")
        << "rpc M [{\"x\":{\"seed\":\"w1 w2\"}}]" << true << "rpc M [{\"x\":{\"seed\":\"***\"}}]";
    // An escape inside a secret value hides the method's whole parameter, not only part of the
    // string.
    QTest::newRow("rpc, value with an escape is hidden whole")
        << "rpc Korvane.UnLock {\"passwd\":\"p\\u0077\"}" << true << "rpc Korvane.UnLock ***";
    // JSON that cannot be read but names a secret member also hides the whole parameter.
    QTest::newRow("rpc, broken JSON naming a member")
        << "rpc Korvane.UnLock {passwd:pw}" << true << "rpc Korvane.UnLock ***";
    // A method with no parameter has nothing to hide.
    QTest::newRow("rpc, no JSON") << "rpc Korvane.Version" << false << "rpc Korvane.Version";
    // Every time a secret member is given, and a parameter other than one JSON object to a method
    // that takes a secret.
    QTest::newRow("rpc, a repeated member")
        << "rpc Korvane.SetPasswd "
           "{\"\"\"oldPass\"\"\":\"\"\"A1\"\"\",\"\"\"oldPass\"\"\":\"\"\"B1\"\"\",\"\"\"newPass\"\"\":\"\"\"C1\"\"\"}"
        << true
        << "rpc Korvane.SetPasswd "
           "{\"\"\"oldPass\"\"\":\"\"\"***\"\"\",\"\"\"oldPass\"\"\":\"\"\"***\"\"\",\"\"\"newPass\"\"\":\"\"\"***"
           "\"\"\"}";
    // Every repetition of a secret member is masked, at each depth.
    QTest::newRow("rpc, a member repeated at depth")
        << "rpc M {\"seed\":\"w1\",\"x\":{\"seed\":\"w2\",\"seed\":[\"w3\"]},\"seed\":\"w4\"}" << true
        << "rpc M {\"seed\":\"***\",\"x\":{\"seed\":\"***\",\"seed\":[\"***\"]},\"seed\":\"***\"}";
    // A member name written with an escape counts as the name it spells, so both values are
    // masked.
    QTest::newRow("rpc, a repeated member written with an escape")
        << "rpc M {\"passwd\":\"A1\",\"pass\\u0077d\":\"B1\"}" << true
        << "rpc M {\"passwd\":\"***\",\"pass\\u0077d\":\"***\"}";
    // A parameter to a secret-taking method that is not one JSON object is hidden whole, however
    // many words it spans.
    QTest::newRow("rpc, a bare passphrase") << "rpc Korvane.UnLock SECRET" << true << "rpc Korvane.UnLock ***";
    QTest::newRow("rpc, a bare passphrase with blanks, any case")
        << "rpc korvane.unlock my pass" << true << "rpc korvane.unlock ***";
    QTest::newRow("rpc, an array to a method that takes a secret")
        << "rpc Korvane.SaveSeed [\"w1 w2\",\"S1\"]" << true << "rpc Korvane.SaveSeed ***";
    QTest::newRow("rpc, a word after the object")
        << "rpc Korvane.GetSeed {\"timeout\":0} S1" << true << "rpc Korvane.GetSeed ***";
    // A secret-taking method whose object holds no secret member shows the object unchanged.
    QTest::newRow("rpc, an object without a secret")
        << "rpc Korvane.UnLock {\"\"\"timeout\"\"\":0}" << false << "rpc Korvane.UnLock {\"\"\"timeout\"\"\":0}";
    QTest::newRow("rpc, a bare word to a method that takes no secret")
        << "rpc Korvane.GetBalance 1Addr" << false << "rpc Korvane.GetBalance 1Addr";
    // On a mistyped rpc word the method's parameter is hidden whole, options included.
    QTest::newRow("mistyped rpc, a bare mnemonic")
        << "rcp Korvane.SaveSeed w1 w2 -p S1" << true << "rcp Korvane.SaveSeed ***";
    // The rpc word need not come first for its parameter to be hidden.
    QTest::newRow("mistyped rpc, a bare name=value") << "x rpc korvane.unlock a=b" << true << "x rpc ***";
    // The secret-taking method with nothing after it is not flagged.
    QTest::newRow("rpc, a secret method without a parameter")
        << "rpc Korvane.ImportPrivkey" << false << "rpc Korvane.ImportPrivkey";
    QTest::newRow("mistyped rpc") << "rcp Korvane.UnLock {\"passwd\":\"pw\"}" << true << "rcp Korvane.UnLock ***";
    // The words are the client's arguments: every blank Qt splits at separates them, single quotes
    // group nothing, and the echo keeps the blanks as typed.
    QTest::newRow("full-width blanks") << QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000\"password1\"") << true
                                       << QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000***");
    QTest::newRow("no-break space") << QString::fromUtf8("wallet unlock\u00a0-p \"password1\"") << true
                                    << QString::fromUtf8("wallet unlock\u00a0-p ***");
    QTest::newRow("full-width blanks, mistyped command") << QString::fromUtf8("walet unlock\u3000-p\u3000\"S3cretX\"")
                                                         << true << QString::fromUtf8("walet unlock\u3000-p\u3000***");
    QTest::newRow("full-width blank before the JSON")
        << QString::fromUtf8("rpc Korvane.UnLock\u3000{\"\"\"passwd\"\"\":\"\"\"password1\"\"\",\"\"\"timeout\"\"\":0}")
        << true
        << QString::fromUtf8("rpc Korvane.UnLock\u3000{\"\"\"passwd\"\"\":\"\"\"***\"\"\",\"\"\"timeout\"\"\":0}");
    // The quoted first word still names the command. Carriage return, U+2003, U+205F and vertical
    // tab all separate arguments here, and each stays in the echo.
    QTest::newRow("other blanks, quoted command word")
        << QString::fromUtf8("\"wallet\"\u2003unlock\r-p\u205fS1 -t\u000b0") << true
        << QString::fromUtf8("\"wallet\"\u2003unlock\r-p\u205f*** -t\u000b0");
    // A lone single quote groups nothing, so the words after it are still read as options and
    // values.
    QTest::newRow("a single quote groups nothing")
        << "wallet unlock -l Bob's -p password1" << true << "wallet unlock -l Bob's -p ***";
    QTest::newRow("blanks kept as typed") << "wallet unlock  -p  S1  -t 0 " << true << "wallet unlock  -p  ***  -t 0 ";
    QTest::newRow("mistyped, blanks the client does not split at")
        << QString::fromUtf8("walet unlock\u3000-p\u3000S3cretX") << true
        << QString::fromUtf8("walet unlock\u3000-p\u3000***");
    // Everything after the first -p is hidden, including words shaped like options.
    QTest::newRow("what the client pairs with -p, whatever it looks like")
        << "wallet unlock -t -p -p -Sq1" << true << "wallet unlock -t -p ***";
    // On a mistyped command, the quoted JSON argument is read at its inner blank, and the echo
    // hides everything from the secret member onward.
    QTest::newRow("a secret member named among blanks, mistyped command")
        << QString::fromUtf8("x rpc M \"{\"\"\"a\"\"\":1,\u3000\"\"\"seed\"\"\":\"\"\"w1 w2\"\"\"}\"") << true
        << QString::fromUtf8("x rpc M \"{\"\"\"a\"\"\":1,\u3000***");
    // The arguments of a mistyped line are read at their inner blanks too: a whole command pasted
    // with its quotes hides what the unquoted one hides.
    QTest::newRow("quoted whole set_pwd") << "\"wallet set_pwd -o OLD1 -n NEW2\"" << true << "\"wallet set_pwd ***";
    // Split at its inner blanks, the quoted line reads as wallet unlock, so everything after
    // wallet is masked.
    QTest::newRow("quoted whole unlock") << "\"wallet unlock -p S1\"" << true << "\"wallet ***";
    QTest::newRow("quoted whole seed save") << "\"seed save -s w1 w2 -p S1\" -l x" << true << "*** -l ***";
    QTest::newRow("quoted mistyped command and its passphrase")
        << "\"walet unlok\" \"-t 0 -p S1\"" << true << "\"walet unlok\" \"-t 0 ***";
    // Quoted words that hold no secret keep their quotes and their inner blanks.
    QTest::newRow("quoted words of no secret show") << "\"wallet lock\" \"a b\"" << false << "\"wallet lock\" \"a b\"";
}

void TestCliConsoleRules::secretLines()
{
    QFETCH(QString, line);
    QFETCH(bool, secret);
    QFETCH(QString, echo);
    // Both functions read the same line, so a row checks the flag and the echo together.
    QCOMPARE(IsSecretCommandLine(line), secret);
    QCOMPARE(MaskedCommandLine(line), echo);
}

void TestCliConsoleRules::hiddenWordsLeaveTheClientsOutput_data()
{
    // HiddenConsoleWords lists the texts to hide, and MaskHiddenWords replaces each occurrence
    // that stands whole in the client's output. An occurrence fails to stand whole when it touches
    // a letter, digit, mark or underscore, or a dot, comma or dash that is itself next to one; Han
    // characters do not count as letters here. Where several hidden texts match at one place, the
    // longest wins.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("shown");

    // The client repeats its arguments: joined, one by one, or a JSON argument printed anew.
    QTest::newRow("unknown command") << "wallet unlok -p MySecretPass9"
                                     << "korvane-cli: unknown command \"wallet unlok -p MySecretPass9\""
                                     << "korvane-cli: unknown command \"wallet unlok -p ***\"";
    QTest::newRow("second word") << "unlock hunter2"
                                 << "unknown command \"unlock hunter2\""
                                 << "unknown command \"unlock ***\"";
    QTest::newRow("name=value") << "import --privkey=5Kb8k"
                                << "unknown command \"import --privkey=5Kb8k\""
                                << "unknown command \"import --privkey=***\"";
    // The hidden texts include the value as passed ("w1 w2") and each of its words, so "[w1 w2]"
    // becomes one *** and "[w1]" another.
    QTest::newRow("quotes taken off by the client") << "seed sav -s \"w1 w2\" -p Sq1"
                                                    << "unknown command \"seed sav -s w1 w2 -p Sq1\" [w1 w2] [w1]"
                                                    << "unknown command \"seed *** -s *** -p ***\" [***] [***]";
    QTest::newRow("the extra word") << "wallet set_pwd -o Sq1 -n Sq2 extra"
                                    << "wallet set_pwd: unexpected \"extra\""
                                    << "wallet set_pwd: unexpected \"***\"";
    // "w1 w2" follows the 'a' directly, so neither it nor "w1" stands whole, but "w2" after the
    // blank does; the output keeps "aw1" and masks "w2".
    QTest::newRow("a part after a longer text") << "seed save -s \"w1 w2\" -p Sq1"
                                                << "aw1 w2"
                                                << "aw1 ***";
    // Single quotes are kept by the client, so the hidden words are 'a1 and b1' with their quotes.
    QTest::newRow("quoted words split at blanks") << "wallet unlock -p 'a1 b1'"
                                                  << "unexpected \"'a1\" \"b1'\""
                                                  << "unexpected \"***\" \"***\"";
    // The hidden texts cover the JSON as typed, as passed to the client, and as printed anew with
    // a blank after the colon.
    QTest::newRow("JSON as typed, as passed, as printed anew")
        << "rpc korvane.unlock {\"\"\"passwd\"\"\":\"\"\"Sq1\"\"\"}"
        << "{\"\"\"passwd\"\"\":\"\"\"Sq1\"\"\"} {\"passwd\":\"Sq1\"} {\"passwd\": \"Sq1\"}"
        << "{\"\"\"passwd\"\"\":\"\"\"***\"\"\"} {\"passwd\":\"***\"} {\"passwd\": \"***\"}";
    // Only where a hidden value stands whole: a hash, an address, a number or a longer word keeps it.
    QTest::newRow("note inside longer words")
        << "sned -f A -t B -a 1 -n rent"
        << "{\"note\": \"rent\", \"hash\": \"0x7c441ae\", \"to\": \"B\"} torrent rental rent_x rent-free rent."
        << "{\"note\": \"***\", \"hash\": \"0x7c441ae\", \"to\": \"B\"} torrent rental rent_x rent-free ***.";
    // The hidden 1 and 0 never stand whole in this output: in 0x70a1, 1Me7fp6, 0.0010 and 1,000,
    // each touches a digit or letter, or a joiner followed by one.
    QTest::newRow("hash, address and amount stay exact")
        << "wallet unlock -p 1 -t 0"
        << "{\"hash\": \"0x70a1\", \"addr\": \"1Me7fp6\", \"fee\": \"0.0010\", \"n\": 1,000, \"timeout\": 0}"
        << "{\"hash\": \"0x70a1\", \"addr\": \"1Me7fp6\", \"fee\": \"0.0010\", \"n\": 1,000, \"timeout\": 0}";
    // Han characters are not word characters, so the value is masked even with Chinese text on
    // both sides.
    QTest::newRow("among Chinese letters") << "wallet unlock -p 口令甲乙"
                                           << "错误：口令甲乙不对；密码口令甲乙丙"
                                           << "错误：***不对；密码***丙";
    // On a mistyped command -s ticket's value is hidden, so only the last, whole ticket is masked.
    QTest::newRow("-s ticket") << "wallet unlok -p X -s ticket"
                               << "tickets: 3, ticket_x, ticket-count; ticket"
                               << "tickets: 3, ticket_x, ticket-count; ***";
    // Both the glued argument and the value alone are hidden, so each is masked where the client
    // repeats it.
    QTest::newRow("glued -p repeated by the client") << "wallet unlock -pSECRET9"
                                                     << "wallet unlock: unexpected \"-pSECRET9\" SECRET9"
                                                     << "wallet unlock: unexpected \"***\" ***";
    QTest::newRow("glued -P repeated by the client") << "wallet unlok -PSECRET9"
                                                     << "unknown command \"wallet unlok -PSECRET9\""
                                                     << "unknown command \"wallet unlok ***\"";
    // Punctuation inside the value is part of the text matched; the final dot after it is followed
    // by nothing, so it still stands whole.
    QTest::newRow("punctuation in the value") << "wallet unlock -p p@ss.w0rd!"
                                              << "unexpected \"p@ss.w0rd!\"; p@ss.w0rd!."
                                              << "unexpected \"***\"; ***.";
    QTest::newRow("the JSON's secret value") << "rpc Korvane.SaveSeed {\"seed\":\"w1 w2\",\"passwd\":\"Sq1\"}"
                                             << "{\"passwd\": \"Sq1\", \"seed\": \"w1 w2\", \"isOK\": false}"
                                             << "{\"passwd\": \"***\", \"seed\": \"***\", \"isOK\": false}";
    QTest::newRow("nothing hidden, nothing masked") << "tx list -c 1 --offset 2"
                                                    << "[{\"ty\": 2, \"count\": 1}]"
                                                    << "[{\"ty\": 2, \"count\": 1}]";
    QTest::newRow("mining unlock keeps its options") << "wallet unlock -p Sq1 -s ticket -t 10"
                                                     << "ticket 10 Sq1"
                                                     << "ticket 10 ***";
    // Split at its inner blanks, the quoted line hides everything after set_pwd, and the client's
    // repeated line is masked from there to its end.
    QTest::newRow("quoted whole command") << "\"wallet set_pwd -o Sq1 -n Sq2\""
                                          << "korvane-cli: unknown command \"wallet set_pwd -o Sq1 -n Sq2\""
                                          << "korvane-cli: unknown command \"wallet set_pwd ***";
    QTest::newRow("quoted mnemonic, read at its blanks")
        << "\"walet\" seed save -s \"w1 w2\" -p Sq1"
        << "unknown command \"walet seed save -s w1 w2 -p Sq1\" [w1 w2]"
        << "unknown command \"walet seed *** -s *** -p ***\" [***]";
    QTest::newRow("rpc, a bare passphrase") << "rpc Korvane.UnLock Sq1"
                                            << "korvane-cli: rpc takes one JSON object as its parameter (Sq1)"
                                            << "korvane-cli: rpc takes one JSON object as its parameter (***)";
    QTest::newRow("rpc, each of a repeated member") << "rpc Korvane.SetPasswd {\"oldPass\":\"Sq1\",\"oldPass\":\"Sq2\"}"
                                                    << "[Sq1] [Sq2]"
                                                    << "[***] [***]";
    // An option the command does not take still hides its value in the output.
    QTest::newRow("an option the command does not take") << "wallet lock -p Sq1"
                                                         << "wallet lock: locked; Sq1"
                                                         << "wallet lock: locked; ***";
    QTest::newRow("harmless line") << "version"
                                   << "unknown command \"version\""
                                   << "unknown command \"version\"";
}

void TestCliConsoleRules::hiddenWordsLeaveTheClientsOutput()
{
    QFETCH(QString, line);
    QFETCH(QString, output);
    QFETCH(QString, shown);
    const QStringList hidden = HiddenConsoleWords(line);
    // A line has hidden words exactly when IsSecretCommandLine flags it.
    QCOMPARE(hidden.isEmpty(), !IsSecretCommandLine(line));
    QCOMPARE(MaskHiddenWords(output, hidden), shown);
}

void TestCliConsoleRules::maskingMatchesAPlainScan()
{
    // A scan of one place at a time, each hidden text tried there: the longest that stands whole is
    // replaced. The one pass must find the same.
    const auto wordChar = [](QChar ch) {
        // Word characters are letters, digits, marks and underscore, except Han characters, so a
        // secret next to Chinese text can still stand whole.
        return ch.script() != QChar::Script_Han && (ch.isLetterOrNumber() || ch.isMark() || ch == '_');
    };
    // A dot, comma or dash joins words when a word character is on its far side, as in 1,000 or
    // rent-free.
    const auto joiner = [](QChar ch) { return ch == '.' || ch == ',' || ch == '-'; };
    // Checks the character just before and just after the match; the text's start or end always
    // counts as a boundary.
    const auto standsWhole = [&](const QString& text, int from, int length) {
        const int end = from + length;
        if (from > 0 &&
            (wordChar(text.at(from - 1)) || (joiner(text.at(from - 1)) && from > 1 && wordChar(text.at(from - 2)))))
            return false;
        return end == text.size() || !(wordChar(text.at(end)) ||
                                       (joiner(text.at(end)) && end + 1 < text.size() && wordChar(text.at(end + 1))));
    };
    const auto plainMask = [&](const QString& text, const QStringList& hidden) {
        QString masked;
        // At each place, the longest hidden word that matches there and stands whole becomes ***,
        // and the scan jumps past it; otherwise one character is copied. Empty hidden words never
        // pass the size test against 0. Whole-standing is judged on the unmasked text, so a match
        // right after a replaced one is still checked against the original characters.
        for (int i = 0; i < text.size();) {
            int longest = 0;
            for (const QString& word : hidden) {
                if (word.size() > longest && text.midRef(i).startsWith(word) && standsWhole(text, i, word.size()))
                    longest = word.size();
            }
            masked += longest ? QStringLiteral("***") : QString(text.at(i));
            i += longest ? longest : 1;
        }
        return masked;
    };
    // The alphabet draws 'a' twice and mixes letters, a digit, underscore, the three joiners, a
    // blank, a quote and one Han character, so every boundary case can occur.
    const QString alphabet = QString::fromUtf8("aab1_.,- \"密");
    QRandomGenerator random(11);
    const auto randomText = [&](int most) {
        QString text;
        for (int i = random.bounded(most); i > 0; --i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    for (int n = 0; n < 20000; ++n) {
        const QString text = randomText(30);
        QStringList hidden;
        // Up to five hidden words per text. Half the time a word is cut from the text itself (one
        // to six characters, fewer near the end), so matches happen; otherwise it is random text
        // of up to four characters, possibly empty.
        for (int i = random.bounded(6); i > 0; --i)
            hidden << (random.bounded(2) && !text.isEmpty()
                           ? text.mid(random.bounded(text.size()), 1 + random.bounded(6))
                           : randomText(5));
        QCOMPARE(MaskHiddenWords(text, hidden), plainMask(text, hidden));
    }
}

void TestCliConsoleRules::secretsStayHiddenAsTheClientReadsTheLine()
{
    // A fixed seed, so that a failure comes back with the same line.
    QRandomGenerator random(20250611);
    // The generator receives a function that returns a number from 0 to bound - 1, taken from the
    // fixed-seed random source.
    ConsoleLines::Generator generator([&random](int bound) { return int(random.bounded(quint32(bound))); });
    int secretLines = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString line = generator.line();
        // checkLine returns an empty string when the line passes; otherwise the line and the
        // returned text are printed, both escaped.
        const QString failure = ConsoleLines::checkLine(line);
        QVERIFY2(failure.isEmpty(), qPrintable(escaped(line) + QStringLiteral(" -> ") + escaped(failure)));
        secretLines += !ConsoleLines::clientSecrets(line).isEmpty();
    }
    // Most lines give the client a secret, so the property is tested where it matters.
    QVERIFY2(secretLines > 5000, qPrintable(QString::number(secretLines)));
}

void TestCliConsoleRules::rowHtml()
{
    // The time cell is 65 wide and the icon cell 32, and the message cell's classes are "message"
    // followed by the category's class.
    QCOMPARE(ConsoleRowHtml(ConsoleReply, "ok", false, "12:00:00"),
             QStringLiteral("<table><tr><td class=\"time\" width=\"65\">12:00:00</td><td class=\"icon\" "
                            "width=\"32\"><img src=\"cmd-reply\"></td><td class=\"message cmd-reply\" "
                            "valign=\"middle\">ok</td></tr></table>"));
    // With false as the third argument the message is HTML-escaped: <, > and & become entities.
    const QString escaped = ConsoleRowHtml(ConsoleRequest, "<b>a&b</b>\nc", false, "t");
    // The line end stays as it is: the cell's white-space keeps it, and a <br> too would double it.
    QVERIFY2(escaped.contains("valign=\"middle\">&lt;b&gt;a&amp;b&lt;/b&gt;\nc</td>"), qPrintable(escaped));
    QVERIFY(escaped.contains("class=\"message cmd-request\""));
    // With true the message goes in as HTML, unescaped; the two adjoining literals read
    // "><b>x</b></td>".
    QVERIFY(ConsoleRowHtml(ConsoleReply, "<b>x</b>", true, "t")
                .contains(">"
                          "<b>x</b></td>"));
    QCOMPARE(CategoryClass(ConsoleError), QStringLiteral("cmd-error"));
    // Category numbers with no class of their own, 1 and 5 here, get "misc".
    QCOMPARE(CategoryClass(1), QStringLiteral("misc"));
    QCOMPARE(CategoryClass(5), QStringLiteral("misc"));
}

void TestCliConsoleRules::styleSheetFollowsTheTheme()
{
    // The font family is quoted and followed by Monospace. Theme 1's colour is used for both the
    // request cell and bold text.
    const QString blue = ConsoleStyleSheet(1, "DejaVu Sans Mono");
    QCOMPARE(blue, QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                  "\"DejaVu Sans Mono\", Monospace; white-space: pre-wrap; } td.cmd-request { color: "
                                  "#2c77ef; } td.cmd-error { color: red; } b { color: #2c77ef; } "));
    // Replacing every occurrence of theme 1's colour must give theme 0's sheet exactly, so the
    // themes differ in that one colour and in nothing else.
    QString yellow = blue;
    yellow.replace("#2c77ef", "#ffba26");
    QCOMPARE(ConsoleStyleSheet(0, "DejaVu Sans Mono"), yellow);
}

WALLET_TEST_MAIN(TestCliConsoleRules)
#include "tst_cliconsolerules.moc"
