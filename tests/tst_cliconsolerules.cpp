#include "testmain.h"

#include "mainwindow/cliconsolerules.h"

#include <string>
#include <vector>

class TestCliConsoleRules : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void clientArguments_data();
    void clientArguments();
    void clientText_data();
    void clientText();
    void historyKeepsEachLineOnceAtTheEnd();
    void historyKeepsTheLast50();
    void historyBrowsingIsClamped();
    void secretLines_data();
    void secretLines();
    void rowHtml();
    void styleSheetFollowsTheTheme();
};

void TestCliConsoleRules::parse_data()
{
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
    QCOMPARE(ParseCommandLine(args, line.toUtf8().toStdString()), ok);
    QStringList got;
    for (const std::string& arg : args)
        got << QString::fromStdString(arg);
    QCOMPARE(got, words);
}

void TestCliConsoleRules::clientArguments_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");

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
    QCOMPARE(ConsoleClientArguments(line), arguments);
}

void TestCliConsoleRules::clientText_data()
{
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
    ConsoleHistory empty;
    QCOMPARE(empty.browse(-1), QString());
    QCOMPARE(empty.position(), 0);
    QCOMPARE(empty.browse(1), QString());
    QCOMPARE(empty.position(), 0);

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
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<QString>("echo");

    QTest::newRow("plain command") << "wallet status" << false << "wallet status";
    QTest::newRow("plain keeps its blanks") << "account  list " << false << "account  list ";
    QTest::newRow("unlock") << "wallet unlock -p hunter2 -s ticket" << true << "wallet unlock -p *** -s ***";
    QTest::newRow("unlock, passphrase in quotes")
        << "wallet unlock -p \"correct horse\"" << true << "wallet unlock -p ***";
    QTest::newRow("unlock, passphrase as a word") << "wallet unlock hunter2" << true << "wallet unlock ***";
    QTest::newRow("passphrase change") << "wallet passwd -o old1 -n new2" << true << "wallet passwd -o *** -n ***";
    QTest::newRow("set_pwd") << "wallet set_pwd -o old1 -n new2" << true << "wallet set_pwd -o *** -n ***";
    QTest::newRow("mnemonic words run together")
        << "seed save -s w1 w2 w3 w4 -p pw" << true << "seed save -s *** -p ***";
    QTest::newRow("seed without arguments") << "seed generate" << true << "seed generate";
    QTest::newRow("rpc unlock") << "rpc Korvane.UnLock {\"passwd\":\"pw\",\"timeout\":0}" << true
                                << "rpc Korvane.UnLock ***";
    QTest::newRow("rpc seed, case does not matter")
        << "rpc Korvane.GETSEED {\"passwd\":\"pw\"}" << true << "rpc Korvane.GETSEED ***";
    QTest::newRow("a value that looks like an option")
        << "wallet unlock -p -hunter2 -s ticket" << true << "wallet unlock -p *** -s ***";
    QTest::newRow("unbalanced quote is masked too") << "wallet unlock -p \"abc" << true << "wallet unlock -p ***";
    QTest::newRow("rpc ImportPrivkey") << "rpc Korvane.ImportPrivkey {\"privkey\":\"5Kb8k\",\"label\":\"a\"}" << true
                                       << "rpc Korvane.ImportPrivkey ***";
    QTest::newRow("privkey member in quotes")
        << "rpc Korvane.Import \"{\"\"\"privkey\"\"\":\"\"\"5Kb8k\"\"\"}\"" << true << "rpc Korvane.Import ***";
    QTest::newRow("privkey option") << "account import -privkey 5Kb8k -l mine" << true
                                    << "account import -privkey *** -l ***";
    QTest::newRow("priv_key option") << "account import --priv_key 5Kb8k" << true << "account import --priv_key ***";
    QTest::newRow("private key option, any case")
        << "wallet add --Private-Key 5Kb8k" << true << "wallet add --Private-Key ***";
}

void TestCliConsoleRules::secretLines()
{
    QFETCH(QString, line);
    QFETCH(bool, secret);
    QFETCH(QString, echo);
    QCOMPARE(IsSecretCommandLine(line), secret);
    QCOMPARE(MaskedCommandLine(line), echo);
}

void TestCliConsoleRules::rowHtml()
{
    QCOMPARE(ConsoleRowHtml(ConsoleReply, "ok", false, "12:00:00"),
             QStringLiteral("<table><tr><td class=\"time\" width=\"65\">12:00:00</td><td class=\"icon\" "
                            "width=\"32\"><img src=\"cmd-reply\"></td><td class=\"message cmd-reply\" "
                            "valign=\"middle\">ok</td></tr></table>"));
    const QString escaped = ConsoleRowHtml(ConsoleRequest, "<b>a&b</b>\nc", false, "t");
    QVERIFY2(escaped.contains("valign=\"middle\">&lt;b&gt;a&amp;b&lt;/b&gt;<br>\nc</td>"), qPrintable(escaped));
    QVERIFY(escaped.contains("class=\"message cmd-request\""));
    QVERIFY(ConsoleRowHtml(ConsoleReply, "<b>x</b>", true, "t")
                .contains(">"
                          "<b>x</b></td>"));
    QCOMPARE(CategoryClass(ConsoleError), QStringLiteral("cmd-error"));
    QCOMPARE(CategoryClass(1), QStringLiteral("misc"));
    QCOMPARE(CategoryClass(5), QStringLiteral("misc"));
}

void TestCliConsoleRules::styleSheetFollowsTheTheme()
{
    const QString blue = ConsoleStyleSheet(1);
    QCOMPARE(blue, QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                  "Monospace; } td.cmd-request { color: #2c77ef; } td.cmd-error { color: red; } b { "
                                  "color: #2c77ef; } "));
    QString yellow = blue;
    yellow.replace("#2c77ef", "#ffba26");
    QCOMPARE(ConsoleStyleSheet(0), yellow);
}

WALLET_TEST_MAIN(TestCliConsoleRules)
#include "tst_cliconsolerules.moc"
