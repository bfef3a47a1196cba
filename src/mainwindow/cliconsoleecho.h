#pragma once

#include <QString>
#include <QStringList>

// The echo of a console line: what it hides, and whether the line stays out of the history.

// Secret lines. A line is secret when its echo hides something: a passphrase, a mnemonic or a
// private key, as the client's grammar (korvane-cli help) makes one.
// - Of the client's own commands, the values of the options that carry one: "wallet unlock -p",
//   "wallet set_pwd -o -n", "seed save -s -p", "seed get -p"; in "rpc METHOD JSON", the values of
//   the JSON members that the request log masks (SecretJsonMembers()), each time one is given, and
//   a parameter other than one JSON object, as the client gets it, to a method that takes a secret
//   (takesSecretParameters()) whole ("rpc Korvane.UnLock ***"). A word such a command takes for
//   neither an option nor a value ("wallet unlock hunter2") is hidden too. An option the command
//   does not take is read as a mistyped line's ("wallet lock -p ***"); every other option keeps its
//   value ("wallet unlock -p *** -s ticket -t 10", "tx list -c 1 --offset 2").
// - Of a line the client does not know (a mistyped command), the values of -p, -o, -n and -s; and
//   from a word that names a secret on (unlock, passwd, seed, privkey, ... standing whole, or as a
//   part between "." "=" ":" "," and brackets, never inside an address or a label; a method that
//   takes a secret), every word but the command and its subcommand, option names and the name of
//   a "name=value"; after such a method, every word.
// - Of any line, the value of an option named after its secret ("-privkey", "--passphrase").
// An option is one of these only as itself: "-p", "--p", "-p=S", "--p=S" or, as a short option's
// value is read, "-pS", in any case; never a longer option ("--offset", "--pS"). Its value is the
// next word, the part after "=" or the letters glued on, and runs on over further words up to the
// next option name, since an unquoted mnemonic or a passphrase with blanks is more than one word.
// The words are the client's arguments (ReadConsoleLine()); of a line the client does not know,
// every blank separates words, also inside an argument, so that a whole command pasted with its
// quotes hides what it hides unquoted. Whatever the client takes for a secret option's value ("-p
// VALUE" as it pairs them) is hidden whatever it looks like. Such lines stay out of the history.
// A quoted secret option is hidden with its value, as is a quoted option of a mistyped line.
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
