#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>
#include <vector>

// The node console's rules, apart from its window.

// Message categories of the console's rows.
enum ConsoleCategory
{
    ConsoleRequest = 2, // the echoed command line
    ConsoleReply = 3,   // the client's output, the welcome text
    ConsoleError = 4    // a parse error, a client that ran too long
};

// The style class of a category: "cmd-request", "cmd-reply", "cmd-error", else "misc".
QString CategoryClass(int category);

// Checks a command line the way a shell would split it: blanks (space, tab, line feed) separate
// words, single and double quotes group them, a backslash escapes the next character (inside
// double quotes only a double quote or a backslash). False for an unclosed quote or a trailing
// backslash; args then holds the words found so far.
bool ParseCommandLine(std::vector<std::string>& args, const std::string& strCommand);

// One argument of the client, and the part of the line it was read from, quotes included.
struct ConsoleArgument
{
    QString text;
    int from = 0;
    int to = 0;
};

// The one reading of a command line that the client's arguments, the echo, the history and the
// masking of the output all take: none for exactly "help"; the words as QProcess::splitCommand()
// splits a command when the line holds a double quote (unless it is a "ticket bind_miner" line):
// outside double quotes every blank that QChar::isSpace() counts separates, and three double quotes
// stand for one; otherwise the line split at each single space, empty parts kept. Single quotes
// group nothing.
struct ConsoleReading
{
    QVector<ConsoleArgument> arguments;
    bool atSingleSpaces = false;
};
ConsoleReading ReadConsoleLine(const QString& line);

// The arguments the client runs with for a command line, as ReadConsoleLine() reads them.
QStringList ConsoleClientArguments(const QString& line);

// The client's output as the console shows it: UTF-8 up to the first NUL byte, without its final
// line end. A single character stays as it is.
QString ConsoleClientText(const QByteArray& output);

// Secret lines. A line is secret when its echo hides something: a passphrase, a mnemonic or a
// private key, as the client's grammar (korvane-cli help) makes one.
// - Of the client's own commands, the values of the options that carry one: "wallet unlock -p",
//   "wallet set_pwd -o -n", "seed save -s -p", "seed get -p"; in "rpc METHOD JSON", the values of
//   the JSON members that the request log masks (SecretJsonMembers()). A word such a command takes
//   for neither an option nor a value ("wallet unlock hunter2") is hidden too. Every other option
//   keeps its value ("wallet unlock -p *** -s ticket -t 10", "tx list -c 1 --offset 2").
// - Of a line the client does not know (a mistyped command), the values of -p, -o, -n and -s; and
//   from a word that names a secret on (unlock, passwd, seed, privkey, ... standing whole, or as a
//   part between "." "=" ":" "," and brackets, never inside an address or a label), every word
//   but the command and its subcommand, option names and the name of a "name=value".
// - Of any line, the value of an option named after its secret ("-privkey", "--passphrase").
// An option is one of these only as itself: "-p", "--p", "-p=S", "--p=S" or, as a short option's
// value is read, "-pS", in any case; never a longer option ("--offset", "--pS"). Its value is the
// next word, the part after "=" or the letters glued on, and runs on over further words up to the
// next option name, since an unquoted mnemonic or a passphrase with blanks is more than one word.
// The words are the client's arguments (ReadConsoleLine()); of a line the client does not know that
// it reads at single spaces, every blank separates words. Whatever the client takes for a secret
// option's value ("-p VALUE" as it pairs them) is hidden whatever it looks like. Such lines stay
// out of the history. A quoted secret option is hidden with its value.
bool IsSecretCommandLine(const QString& line);

// The line as the console echoes it: "-p ***", "-p=***", "-p***", "name=***", a JSON member's
// value as "***" where it stands. A run of hidden words is one "***", so a mnemonic's length does
// not show. Every other word and blank shows as typed; other lines come back unchanged.
QString MaskedCommandLine(const QString& line);

// The texts that the echo of a secret line hides, in each form the client may repeat them in (as
// typed, unquoted, split into its arguments or at blanks, the strings of a JSON argument, a word
// with a glued value as a whole), longest first; empty for other lines.
QStringList HiddenConsoleWords(const QString& line);

// All three at once, from one reading of the line.
struct ConsoleLineMask
{
    QString echo;        // MaskedCommandLine()
    QStringList hidden;  // HiddenConsoleWords()
    bool secret = false; // IsSecretCommandLine()
};
ConsoleLineMask MaskConsoleLine(const QString& line);

// The client's output with each hidden text replaced by "***" where it stands whole: not next to
// a letter, digit or "_", nor to a ".", "," or "-" that joins it to one. So a hash, an address, a
// number (1.5, 1,000) or a longer word ("tickets", "ticket_x", "ticket-count") keeps a hidden "1"
// or "ticket" inside it, while "ticket" standing alone, quoted or before a full stop is replaced.
// The text is taken literally, punctuation included; at each place the longest one is replaced.
// Takes time in proportion to the text and the hidden texts' length.
QString MaskHiddenWords(const QString& text, const QStringList& hidden);

// One row of the scroll-back: a table of the time, the category's icon and the text (escaped
// unless html is true; its blanks and line ends stay, which the style sheet keeps).
QString ConsoleRowHtml(int category, const QString& text, bool html, const QString& time);

// The scroll-back's default style sheet for the theme (GetStyleType() 1 is blue); the message
// cell is set in fixedFamily, then "Monospace", and keeps its text's blanks and line ends
// (white-space: pre-wrap).
QString ConsoleStyleSheet(int styleType, const QString& fixedFamily);

// A font family with fixed pitch for the console's output in this locale. "Monospace" is the one
// when it resolves to such a font; under a Chinese locale fontconfig may resolve it to a
// proportional font that covers Chinese (Droid Sans Fallback), and then the first fixed-pitch
// family the font database holds for Latin text is. "Monospace" when there is none.
QString ConsoleFixedPitchFamily();

// The last 50 distinct command lines, oldest first, and the position the arrow keys move.
class ConsoleHistory
{
public:
    static constexpr int MaxEntries = 50;

    // Moves an equal earlier entry to the end, drops the oldest past 50, and sets the position
    // to the end.
    void add(const QString& line);
    // Moves the position by offset, held between 0 and the end, and returns what the input line
    // shows there: the entry, or an empty text at the end.
    QString browse(int offset);
    // Sets the position to the end, as after a line that is not kept.
    void moveToEnd() { m_position = m_entries.size(); }

    const QStringList& entries() const { return m_entries; }
    int position() const { return m_position; }

private:
    QStringList m_entries;
    int m_position = 0;
};
