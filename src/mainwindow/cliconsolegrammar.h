#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The node client's grammar (korvane-cli help) as far as the console's masking needs it: its
// commands, the options that carry a secret, and the words that name one.
namespace ConsoleGrammar {

QString withoutQuotes(QString word);

bool isOptionName(const QString& word);

// A word that can only be a command word: nothing quoted, no "=".
bool isPlainWord(const QString& word);

// A word that names a secret: the whole word, or one of its parts between blanks, ".", "=", ":",
// ",", brackets and braces (a method, a name=value, a JSON member), without its quotes and dashes;
// or a method that takes a secret (takesSecretParameters()). A secret's name inside an address or
// a label ("1Kpwd7", "myseed", "seed_box") is none.
bool namesSecret(const QString& word);

enum class SecretOption
{
    None,
    Alone,    // "-p": the value is the next word
    WithValue // "-p=VALUE", "-pVALUE": the value is in the word
};

// Whether the word is one of the secret options: an option named after its secret (-privkey,
// --passphrase, -oldpasswd) whatever the command, or one whose letter is in letters: "-p", "--p",
// "-p=VALUE", "--p=VALUE" or, as a short option's are read, "-pVALUE", in any case. A longer
// option with two dashes ("--offset") is an option of its own. prefix gets what the echo keeps of
// a word with its value ("-p", "-p="), value the value.
SecretOption secretOption(const QString& word, const QString& letters, QString* prefix = nullptr,
                          QString* value = nullptr);

// The client's own subcommands after a command word that names a secret; they cannot hold one.
bool isClientSubcommand(const QString& command, const QString& word);

// The client's commands (korvane-cli help), the letters of their "-x VALUE" options and of those
// that carry a passphrase or a mnemonic. "rpc" carries its secrets in JSON members instead; it,
// "fault" and "make_blocks" take words of their own rather than options.
struct ClientCommand
{
    QStringList words;
    QString options;
    QString secretOptions;
};

const QVector<ClientCommand>& clientCommands();

// The command the client runs for its arguments, as it picks one: the longest whose words begin
// them. Null for a line the client does not know (a mistyped command).
const ClientCommand* clientCommand(const QStringList& args);

// The letters of the options whose values the echo hides: a command's own secret options and,
// of -p, -o, -n and -s, those it does not take, as a mistyped line's are read; of a line the client
// does not know (null), all four.
QString hiddenOptions(const ClientCommand* command);

// Whether "rpc METHOD" sends a passphrase, a mnemonic or a private key in its parameters, as the
// wallet's own requests of that method do (whose request log masks them), in any case.
bool takesSecretParameters(const QString& method);

// The values of the secret members of a JSON text at any depth, every occurrence of a repeated
// one; false when the text is no JSON. isObject tells whether it is a JSON object.
bool secretJsonValues(const QString& text, QStringList* values, bool* isObject = nullptr);

// Marks the arguments the client takes for a secret option's value: after the command's words it
// reads "-x VALUE" pairs up to the first that is none, and "-x" is one of letters.
void markSecretValues(const QStringList& args, int first, const QString& letters, QVector<bool>& marked);

} // namespace ConsoleGrammar
