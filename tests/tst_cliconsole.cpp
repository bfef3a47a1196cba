/*
 * Runs the console window against a development node that DevNodeFixture starts once per test run,
 * using the command-line client whose path the fixture's program settings give. init builds and
 * shows a fresh console for each test; cleanup destroys it, puts back the client path that some
 * tests replace with a script, and clears any fault set on the node. run() types a line, presses
 * Return and waits for commandFinished, the console's signal that a command is done. Tests read
 * the scroll-back as plain text, the kept history and the node's own state through the fixture's
 * RPC calls, covering echo masking of secrets, history browsing, output layout and time limits.
 */
#include "devnodefixture.h"
#include "helpcolumns.h"
#include "testmain.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "mainwindow/cliconsole.h"
#include "mainwindow/cliconsolerules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// The passphrase the node is started with; tests search the output for it to prove it stays
// hidden.
const QString kPassphrase = QStringLiteral("password1");

} // namespace

// The console window running the development node's real command-line client.
class TestCliConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandOutputIsShown();
    void helpRunsTheClientWithoutArguments();
    void errorKeyIsShownAsItsText();
    void htmlInTheOutputIsEscaped();
    void parseErrorAndBlankLinesRunNothing();
    void arrowKeysBrowseTheHistory();
    void outputKeepsItsBlanksAndLineEnds_data();
    void outputKeepsItsBlanksAndLineEnds();
    void secretsAreMaskedAndKeptOutOfTheHistory();
    void secretsStayHiddenInWhatTheClientRepeats_data();
    void secretsStayHiddenInWhatTheClientRepeats();
    void slipsAreReadAsAMistypedLine_data();
    void slipsAreReadAsAMistypedLine();
    void blanksTheClientSplitsAtSeparateTheSecretToo_data();
    void blanksTheClientSplitsAtSeparateTheSecretToo();
    void outputIsSetInFixedPitch();
    void slowClientIsEndedWhileTheWindowStaysResponsive();
    void clearPrintsTheWelcomeAndKeepsTheHistory();

private:
    // Types the line, presses Return and waits for the client's rows.
    bool run(const QString& line, int timeoutMs = 20000);
    // Plain text, so markup the console escaped shows here as its literal characters.
    QString text() const { return m_console->findChild<QTextEdit*>("messagesWidget")->toPlainText(); }
    QLineEdit* input() const { return m_console->findChild<QLineEdit*>("lineEdit"); }

    // Shared by every test; the node keeps its wallet state between tests, so tests that unlock it
    // lock it again.
    std::unique_ptr<DevNodeFixture> m_fx;
    std::unique_ptr<CliConsole> m_console;
    // English translations are installed so console messages can be compared as English text.
    QTranslator m_translator;
    // The configured client path, restored after each test because some tests point the console at
    // a script.
    QString m_clientPath;
};

void TestCliConsole::initTestCase()
{
    m_fx = std::make_unique<DevNodeFixture>();
    QVERIFY2(m_fx->isValid(), qPrintable(m_fx->errorString()));
    // The node gets a seed and the passphrase; errorKeyIsShownAsItsText relies on its wallet being
    // locked at that point.
    QVERIFY2(m_fx->startNode({{"HasSeed", true}, {"Passphrase", kPassphrase}, {"SyncSeconds", 0}}),
             qPrintable(m_fx->errorString()));
    CStyleConfig::ResetForTest(m_fx->programDir());
    // Fills g_mapErrorCode, which errorKeyIsShownAsItsText uses to find the text shown for an
    // error key.
    InitErrorCode();
    m_clientPath = CStyleConfig::GetInstance()->m_strKorvanecliPath;
    QVERIFY(m_translator.load(":/translations/en"));
    QCoreApplication::installTranslator(&m_translator);
}

void TestCliConsole::init()
{
    m_console = std::make_unique<CliConsole>(nullptr);
    m_console->show();
    // Waits until the window is exposed so key clicks and focus changes reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_console.get()));
}

void TestCliConsole::cleanup()
{
    m_console.reset();
    CStyleConfig::GetInstance()->m_strKorvanecliPath = m_clientPath;
    // An empty object clears any fault, such as the delay set by the slow-client test.
    m_fx->call("Dev.SetFault", QJsonObject{});
}

bool TestCliConsole::run(const QString& line, int timeoutMs)
{
    // The spy exists before Return is pressed, so a signal emitted during the key click is
    // counted; a count of 1 then skips the wait, otherwise it waits up to timeoutMs and the call
    // returns false if nothing came.
    QSignalSpy finished(m_console.get(), &CliConsole::commandFinished);
    input()->setFocus();
    input()->setText(line);
    QTest::keyClick(input(), Qt::Key_Return);
    return finished.count() == 1 || finished.wait(timeoutMs);
}

void TestCliConsole::commandOutputIsShown()
{
    QVERIFY(run("wallet status"));
    const QString shown = text();
    // The console echoes the typed line before the client's output.
    QVERIFY2(shown.contains("wallet status"), qPrintable(shown));
    QVERIFY2(shown.contains("\"isHasSeed\": true"), qPrintable(shown));
    QVERIFY(input()->isEnabled());
    // After a command the input is enabled again and empty.
    QVERIFY(input()->text().isEmpty());
}

void TestCliConsole::helpRunsTheClientWithoutArguments()
{
    QVERIFY(run("help"));
    // help runs the client with no arguments, so its own usage text appears.
    QVERIFY2(text().contains("usage: korvane-cli"), qPrintable(text()));
    QVERIFY(text().contains("wallet status"));
}

void TestCliConsole::errorKeyIsShownAsItsText()
{
    // The wallet is locked, so the node refuses with its key on the client's standard error.
    const QString shownText = g_mapErrorCode.value("ErrWalletIsLocked");
    // A non-empty mapping is checked first so the test cannot pass on an empty string.
    QVERIFY(!shownText.isEmpty());
    // Creating an account needs an unlocked wallet, so the node refuses with its error key.
    QVERIFY(run("account create -l x"));
    QVERIFY2(text().contains(shownText), qPrintable(text()));
    QVERIFY(!text().contains("ErrWalletIsLocked"));
}

void TestCliConsole::htmlInTheOutputIsEscaped()
{
    QVERIFY(run("<b>bold</b>"));
    // The client's usage error names the command; as text, not as markup.
    QVERIFY2(text().contains("unknown command \"<b>bold</b>\""), qPrintable(text()));
}

void TestCliConsole::parseErrorAndBlankLinesRunNothing()
{
    QSignalSpy finished(m_console.get(), &CliConsole::commandFinished);
    input()->setText("wallet 'status");
    QTest::keyClick(input(), Qt::Key_Return);
    // The console catches the unbalanced quote itself, so no client is started.
    QVERIFY(text().contains("Parse error: unbalanced ' or \""));
    QVERIFY(!m_console->isRunning());

    input()->setText("   ");
    QTest::keyClick(input(), Qt::Key_Return);
    QVERIFY(!m_console->isRunning());
    // Time for any late signal; none may arrive, since neither line ran the client.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 0);
    // Both lines are in the history all the same.
    QCOMPARE(m_console->history().entries(), (QStringList{"wallet 'status", "   "}));
}

void TestCliConsole::arrowKeysBrowseTheHistory()
{
    QVERIFY(run("version"));
    QVERIFY(run("net is_sync"));
    QVERIFY(run("version"));
    // Running version again moves it to the end rather than adding a second entry.
    QCOMPARE(m_console->history().entries(), (QStringList{"net is_sync", "version"}));

    // Up walks back from the newest entry, stays on the oldest, and Down past the newest leaves an
    // empty line.
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QStringLiteral("version"));
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QStringLiteral("net is_sync"));
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QStringLiteral("net is_sync"));
    QTest::keyClick(input(), Qt::Key_Down);
    QCOMPARE(input()->text(), QStringLiteral("version"));
    QTest::keyClick(input(), Qt::Key_Down);
    QCOMPARE(input()->text(), QString());

    // Typing in the scroll-back goes to the input line.
    auto* messages = m_console->findChild<QTextEdit*>("messagesWidget");
    messages->setFocus();
    // Keys typed into the scroll-back are forwarded to the input line, which also takes the focus.
    QTest::keyClicks(messages, "ab");
    QTRY_COMPARE(input()->text(), QStringLiteral("ab"));
    QVERIFY(input()->hasFocus());
}

void TestCliConsole::outputKeepsItsBlanksAndLineEnds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("help's two columns") << "help" << QStringList{};
    QTest::newRow("indented JSON") << "wallet status" << QStringList{"wallet", "status"};
}

void TestCliConsole::outputKeepsItsBlanksAndLineEnds()
{
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);

    QProcess client;
    client.start(m_clientPath, arguments);
    QVERIFY(client.waitForFinished(20000));
    // The client is run directly and its output passed through ConsoleClientText, the same
    // conversion the console applies, so the console must show that text unchanged.
    const QString output = ConsoleClientText(client.readAllStandardOutput());
    // Guards the test: without indented lines the comparison below would prove nothing about
    // blanks.
    QVERIFY2(output.contains("\n    "), qPrintable(output)); // indented lines, or columns padded with blanks

    QVERIFY(run(line));
    QVERIFY2(text().contains(output), qPrintable(text()));
}

void TestCliConsole::secretsAreMaskedAndKeptOutOfTheHistory()
{
    QVERIFY(run("version"));
    QVERIFY(run("net is_sync"));
    // Browsed back to the first line; the next line moves the position to the end all the same.
    QTest::keyClick(input(), Qt::Key_Up);
    QTest::keyClick(input(), Qt::Key_Up);
    // The line runs even though Up left an old entry in the field, because run replaces the text.
    QVERIFY(run("wallet unlock -p " + kPassphrase));
    QVERIFY2(text().contains("wallet unlock -p ***"), qPrintable(text()));
    QVERIFY(!text().contains(kPassphrase));
    QVERIFY2(text().contains("\"isOK\": true"), qPrintable(text()));
    // The node is unlocked, so the client received the real passphrase while the echo hid it.
    QVERIFY(!m_fx->call("Korvane.GetWalletStatus").result.toObject().value("isWalletLock").toBool());
    // A line holding a secret is left out of the history.
    QCOMPARE(m_console->history().entries(), (QStringList{"version", "net is_sync"}));
    // A private key, here through rpc, likewise.
    const QString key = QStringLiteral("5Kb8kLf9zgWQnogidDA76MzPL6TsZZY36hWXMssSzNydYXYB9KF");
    QVERIFY(run("rpc Korvane.ImportPrivkey {\"privkey\":\"" + key + "\",\"label\":\"k\"}"));
    // The client loses the single quotes and gets no JSON object: the parameter is hidden whole.
    QVERIFY2(text().split('\n').contains("rpc Korvane.ImportPrivkey ***"), qPrintable(text()));
    QVERIFY(!text().contains(key));
    QCOMPARE(m_console->history().entries(), (QStringList{"version", "net is_sync"}));
    // Nor can undoing bring it back into the input line.
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(input()->text().isEmpty(), qPrintable(input()->text()));
    QTest::keyClick(input(), Qt::Key_Up);
    // Up reaches only the last kept entry.
    QCOMPARE(input()->text(), QStringLiteral("net is_sync"));
    // Locks the wallet again so later tests start from the locked state.
    QVERIFY(m_fx->call("Korvane.Lock").ok());
}

void TestCliConsole::secretsStayHiddenInWhatTheClientRepeats_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<QStringList>("secrets"); // the words the echo hides, shown nowhere
    QTest::addColumn<bool>("kept");           // in the history
    QTest::addColumn<QString>("repeated");    // the client's error as shown, when not the echo
    // Columns: the typed line, the echo expected in the scroll-back, the words that must appear
    // nowhere, whether the line enters the history, the client's error when it differs from the
    // echo, and a line the client prints that must pass through unchanged.
    QTest::addColumn<QString>("exact");       // a line the client prints, shown as printed

    QTest::newRow("mistyped command") << "wallet unlok -p MySecretPass9"
                                      << "wallet unlok -p ***" << QStringList{"MySecretPass9"} << false << QString()
                                      << QString();
    QTest::newRow("mistyped wallet") << "walet unlock -p Sq1"
                                     << "walet unlock -p ***" << QStringList{"Sq1"} << false << QString() << QString();
    QTest::newRow("second word") << "unlock hunter2"
                                 << "unlock ***" << QStringList{"hunter2"} << false << QString() << QString();
    QTest::newRow("private key, second word")
        << "importprivkey 5Kb8k"
        << "importprivkey ***" << QStringList{"5Kb8k"} << false << QString() << QString();
    QTest::newRow("name=value") << "import --privkey=5Kb8k"
                                << "import --privkey=***" << QStringList{"5Kb8k"} << false << QString() << QString();
    QTest::newRow("quoted mnemonic") << "seed sav -s \"w1 w2\" -p Sq1"
                                     << "seed *** -s *** -p ***" << QStringList{"sav", "w1", "w2", "Sq1"} << false
                                     << QString() << QString();
    QTest::newRow("extra word") << "wallet set_pwd -o Sq1 -n Sq2 extra"
                                << "wallet set_pwd -o *** -n ***" << QStringList{"Sq1", "Sq2", "extra"} << false
                                << QString() << QString();
    // The tripled quotes reach the client as single ones, so its error repeats {"passwd":"***"}
    // while the echo keeps the typed quoting.
    QTest::newRow("rpc") << "rpc korvane.unlock {\"\"\"passwd\"\"\":\"\"\"Sq1\"\"\"}"
                         << "rpc korvane.unlock {\"\"\"passwd\"\"\":\"\"\"***\"\"\"}" << QStringList{"Sq1"} << false
                         << "rpc korvane.unlock {\"passwd\":\"***\"}" << QString();
    QTest::newRow("option without a value")
        << "wallet unlock -p Sq1 -x"
        << "wallet unlock -p *** -x" << QStringList{"Sq1"} << false << QString() << QString();
    // Only the secret values are hidden, and only where they stand whole in what the client prints.
    QTest::newRow("note of a mistyped transfer")
        << "sned -f A -t B -a 1 -n rent"
        << "sned -f A -t B -a 1 -n ***" << QStringList{"rent"} << false << QString()
        << "{\"hash\": \"0x7c441ae8b1\", \"to\": \"B\", \"amount\": 1}";
    // The exact line contains 0 inside 0x70a0; only whole secret values are hidden, so the timeout
    // value 0 leaves it alone.
    QTest::newRow("unlock with a time-out") << "wallet unlock -p Sq1 -t 0"
                                            << "wallet unlock -p *** -t 0" << QStringList{"Sq1"} << false << QString()
                                            << "{\"hash\": \"0x70a0\", \"fee\": \"0.0010\", \"height\": 10}";
    QTest::newRow("unlock for ticket mining, for a while")
        << "wallet unlock -p Sq1 -s ticket -t 10"
        << "wallet unlock -p *** -s ticket -t 10" << QStringList{"Sq1"} << false << QString()
        << "tickets: 2, ticket_x, ticket-count; ticket for 10 s";
    // --offset is not read as -o, so nothing is hidden and the line is kept in the history.
    QTest::newRow("a longer option is no -o")
        << "tx list -c 1 --offset 2"
        << "tx list -c 1 --offset 2" << QStringList{} << true << QString() << "[{\"ty\": 2, \"height\": 12}]";
    // For bind_miner, -o takes an address, not a password, so 1Origin is shown and the line is
    // kept.
    QTest::newRow("bind_miner") << "ticket bind_miner -b 1Bind -o 1Origin"
                                << "ticket bind_miner -b 1Bind -o 1Origin" << QStringList{} << true << QString()
                                << "origin 1Origin";
    // Glued to its option, the secret is masked in the echo as -p***, while the client's joined
    // error hides the whole argument: wallet unlock ***.
    QTest::newRow("glued -p") << "wallet unlock -pSECRET9"
                              << "wallet unlock -p***" << QStringList{"SECRET9"} << false << "wallet unlock ***"
                              << QString();
    QTest::newRow("glued -P") << "wallet unlock -PSECRET9"
                              << "wallet unlock -P***" << QStringList{"SECRET9"} << false << "wallet unlock ***"
                              << QString();
    QTest::newRow("glued, mistyped command")
        << "wallet unlok -pSECRET9"
        << "wallet unlok -p***" << QStringList{"SECRET9"} << false << "wallet unlok ***" << QString();
    // A line with no secret, showing that masking and history exclusion do not touch ordinary
    // commands.
    QTest::newRow("control") << "version"
                             << "version" << QStringList{} << true << QString() << QString();
}

void TestCliConsole::secretsStayHiddenInWhatTheClientRepeats()
{
    QFETCH(QString, line);
    QFETCH(QString, echo);
    QFETCH(QStringList, secrets);
    QFETCH(bool, kept);
    QFETCH(QString, repeated);
    QFETCH(QString, exact);

    // A client that repeats its arguments as korvane-cli does: one by one on standard output,
    // joined in its error on standard error; and prints a line of its own.
    const QString client = QDir(m_fx->tmpDir()).filePath("repeating-cli");
    QFile script(client);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\n"
                 "printf 'arguments:'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo\n"
                 "cat <<'END'\n" +
                 exact.toUtf8() +
                 "\nEND\n"
                 "echo \"korvane-cli: unknown command \\\"$*\\\" (see korvane-cli help)\" >&2\n"
                 "exit 2\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Points the console at the script; cleanup restores the real client path.
    CStyleConfig::GetInstance()->m_strKorvanecliPath = client;

    QVERIFY(run(line));
    const QStringList rows = text().split('\n');
    QVERIFY2(rows.contains(echo), qPrintable(text()));
    // The client ran and repeated the line, as far as the echo shows it.
    const QString error = "korvane-cli: unknown command \"" + (repeated.isEmpty() ? echo : repeated) + "\"";
    QVERIFY2(text().contains(error), qPrintable(text()));
    QVERIFY2(text().contains("arguments: ["), qPrintable(text()));
    QVERIFY2(text().contains(exact), qPrintable(text()));
    for (const QString& secret : secrets)
        QVERIFY2(!text().contains(secret), qPrintable(secret + " shown in\n" + text()));
    // A line is kept in the history only when it holds no secret, and Up brings back only kept
    // lines.
    QCOMPARE(m_console->history().entries(), kept ? QStringList{line} : QStringList{});
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), kept ? line : QString());
}

// Where the client's grammar gives a word no place, the console reads it as in a mistyped line:
// the real client runs, and the passphrase shows neither in the echo nor in what it prints, nor
// does Up bring the line back.
void TestCliConsole::slipsAreReadAsAMistypedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<QStringList>("secrets");

    QTest::newRow("an option the command does not take") << "wallet lock -p Lk9Secret"
                                                         << "wallet lock -p ***" << QStringList{"Lk9Secret"};
    // With the whole command inside one quoted word, everything after the words the console can
    // place is hidden.
    QTest::newRow("a whole command pasted with its quotes")
        << "\"wallet set_pwd -o Old7Pass -n New7Pass\""
        << "\"wallet set_pwd ***" << QStringList{"Old7Pass", "New7Pass"};
    // Repeated members are each masked, not only the first.
    QTest::newRow("a repeated rpc member")
        << "rpc Korvane.SetPasswd {\"\"\"oldPass\"\"\":\"\"\"Rp1Old\"\"\",\"\"\"oldPass\"\"\":\"\"\"Rp2Old\"\"\","
           "\"\"\"newPass\"\"\":\"\"\"Rp3New\"\"\"}"
        << "rpc Korvane.SetPasswd {\"\"\"oldPass\"\"\":\"\"\"***\"\"\",\"\"\"oldPass\"\"\":\"\"\"***\"\"\","
           "\"\"\"newPass\"\"\":\"\"\"***\"\"\"}"
        << QStringList{"Rp1Old", "Rp2Old", "Rp3New"};
    QTest::newRow("a bare rpc parameter") << "rpc Korvane.UnLock Bare9Secret"
                                          << "rpc Korvane.UnLock ***" << QStringList{"Bare9Secret"};
}

void TestCliConsole::slipsAreReadAsAMistypedLine()
{
    QFETCH(QString, line);
    QFETCH(QString, echo);
    QFETCH(QStringList, secrets);

    // A kept line is run first, so Up has something to show and the secret line can be seen to be
    // missing from the history.
    QVERIFY(run("version"));
    QVERIFY(run(line));
    QVERIFY2(text().split('\n').contains(echo), qPrintable(text()));
    for (const QString& secret : secrets)
        QVERIFY2(!text().contains(secret), qPrintable(secret + " shown in\n" + text()));
    QCOMPARE(m_console->history().entries(), QStringList{"version"});
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QStringLiteral("version"));
}

void TestCliConsole::blanksTheClientSplitsAtSeparateTheSecretToo_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("echo");
    // Whether the real client receives the passphrase and unlocks the wallet; the mistyped rows
    // run no unlock command.
    QTest::addColumn<bool>("unlocks");

    // A Chinese input method types U+3000 in full-width mode; the client splits there as the echo does.
    QTest::newRow("full-width blanks") << QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000\"password1\"")
                                       << QString::fromUtf8("wallet unlock -t 0\u3000-p\u3000***") << true;
    QTest::newRow("no-break space") << QString::fromUtf8("wallet unlock\u00a0-p \"password1\"")
                                    << QString::fromUtf8("wallet unlock\u00a0-p ***") << true;
    QTest::newRow("rpc") << QString::fromUtf8("rpc Korvane.UnLock\u3000{\"\"\"passwd\"\"\":\"\"\"password1\"\"\","
                                              "\"\"\"walletorticket\"\"\":false,\"\"\"timeout\"\"\":0}")
                         << QString::fromUtf8("rpc Korvane.UnLock\u3000{\"\"\"passwd\"\"\":\"\"\"***\"\"\","
                                              "\"\"\"walletorticket\"\"\":false,\"\"\"timeout\"\"\":0}")
                         << true;
    // The client repeats the mistyped line in its error.
    QTest::newRow("mistyped command") << QString::fromUtf8("walet unlock\u3000-p\u3000\"password1\"")
                                      << QString::fromUtf8("walet unlock\u3000-p\u3000***") << false;
    QTest::newRow("mistyped command, no quotes") << QString::fromUtf8("walet unlock\u3000-p\u3000password1")
                                                 << QString::fromUtf8("walet unlock\u3000-p\u3000***") << false;
}

void TestCliConsole::blanksTheClientSplitsAtSeparateTheSecretToo()
{
    QFETCH(QString, line);
    QFETCH(QString, echo);
    QFETCH(bool, unlocks);

    // Locks the wallet first so the unlock check below observes only this run.
    QVERIFY(m_fx->call("Korvane.Lock").ok());
    QVERIFY(run(line));
    // toPlainText() gives a no-break space as a space.
    QVERIFY2(text().split('\n').contains(QString(echo).replace(QChar(0xa0), ' ')), qPrintable(text()));
    QVERIFY2(!text().contains(kPassphrase), qPrintable(text()));
    // The client got the passphrase: it is the very argument the echo hid.
    QCOMPARE(!m_fx->call("Korvane.GetWalletStatus").result.toObject().value("isWalletLock").toBool(), unlocks);
    // None of these lines is kept, whether or not it unlocked the wallet.
    QVERIFY(m_console->history().entries().isEmpty());
    QTest::keyClick(input(), Qt::Key_Up);
    QVERIFY(input()->text().isEmpty());
    // Locks the wallet again for the next row and test.
    QVERIFY(m_fx->call("Korvane.Lock").ok());
}

void TestCliConsole::outputIsSetInFixedPitch()
{
    QVERIFY(run("help"));
    // helpColumns measures where each command's summary starts in the laid-out document and
    // collects any text not set in a fixed-pitch font.
    const HelpColumns columns = helpColumns(m_console->findChild<QTextEdit*>("messagesWidget")->document());
    // At least 20 rows, so the alignment check covers the real help list.
    QVERIFY2(columns.summaries.size() >= 20, qPrintable(QString::number(columns.summaries.size())));
    QVERIFY2(columns.proportional.isEmpty(), qPrintable(columns.proportional));
    const auto [least, most] = std::minmax_element(columns.summaries.begin(), columns.summaries.end());
    // All summaries must start less than one unit apart, which a fixed-pitch font and padded
    // blanks give.
    QVERIFY2(*most - *least < 1,
             qPrintable(QStringLiteral("summaries start between %1 and %2").arg(*least).arg(*most)));
}

void TestCliConsole::slowClientIsEndedWhileTheWindowStaysResponsive()
{
    // 30 s to start, then 30 s to finish; shortened here, each to its own value.
    QCOMPARE(m_console->startLimitMs(), 30000);
    QCOMPARE(m_console->finishLimitMs(), 30000);
    // The node delays its replies by 20 s, so the client is still running when the limit is
    // reached.
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{{"delayMs", 20000}}).ok());
    // 4 s to start and 2 s to finish, so the finish limit is the one that fires.
    m_console->setTimeLimits(4000, 2000);

    int ticks = 0;
    // Ticks every 50 ms while the client runs; a ticker that keeps counting shows the event loop
    // was not blocked.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);

    QSignalSpy finished(m_console.get(), &CliConsole::commandFinished);
    QElapsedTimer clock;
    clock.start();
    input()->setText("version");
    QTest::keyClick(input(), Qt::Key_Return);
    // Back in the event loop at once, with the input closed while the client runs.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(m_console->isRunning());
    QVERIFY(!input()->isEnabled());
    QVERIFY(!m_console->findChild<QPushButton*>("SendBtn")->isEnabled());

    QVERIFY(finished.wait(10000));
    // Ended by the finishing limit, which runs from the client's start (a coarse timer may fire
    // up to 5 % early).
    QVERIFY2(clock.elapsed() >= 1900 && clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    // About 2 s at 50 ms would give some 40 ticks; 10 is a loose floor that still proves the loop
    // ran.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY2(text().contains("The client did not finish within 2 seconds and was ended."), qPrintable(text()));
    QVERIFY(input()->isEnabled());
    QVERIFY(!m_console->isRunning());

    // The next command runs as usual.
    QVERIFY(m_fx->call("Dev.SetFault", QJsonObject{}).ok());
    QVERIFY(run("net is_sync"));
    QVERIFY2(text().trimmed().endsWith("true"), qPrintable(text()));
}

void TestCliConsole::clearPrintsTheWelcomeAndKeepsTheHistory()
{
    QVERIFY(text().contains("Welcome to the korvane-qt console."));
    QVERIFY(run("version"));
    // Clear empties the scroll-back and prints the welcome again, but leaves the history as it
    // was.
    QTest::mouseClick(m_console->findChild<QPushButton*>("ClearBtn"), Qt::LeftButton);
    QVERIFY(!text().contains("version"));
    QVERIFY(text().contains("Welcome to the korvane-qt console."));
    QVERIFY(text().contains("Type help for an overview of available commands."));
    QCOMPARE(m_console->history().entries(), QStringList{"version"});
}

WALLET_TEST_MAIN(TestCliConsole)
#include "tst_cliconsole.moc"
