#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>
#include <vector>

// Reading a console line as the node's client gets it.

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
    QVector<int> blanks; // where each blank (QChar::isSpace()) of text was typed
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

// The parts of an argument between the blanks inside it, as a mistyped line is read, each with
// the part of the line it was read from: the first from the argument's start, the last to its end
// (quotes included), the others between the blanks around them.
QVector<ConsoleArgument> SplitArgumentAtBlanks(const ConsoleArgument& arg);

// The parts of a text between blanks (QChar::isSpace()).
QStringList SplitAtBlanks(const QString& text);
