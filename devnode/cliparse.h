#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace devnode {

// One request of korvane-cli.
struct CliCall
{
    QString method;
    QJsonValue param = QJsonValue(QJsonValue::Undefined); // undefined: no parameters
};

// "-x value" options after the command words.
using CliOptions = QHash<QString, QString>;

// One line of korvane-cli's command table.
struct CliCommand
{
    QStringList words;   // "wallet", "unlock"
    QString arguments;   // "[-p PASSPHRASE] [-s ticket] [-t SECONDS]"
    QString summary;     // one line for help
    QStringList secrets; // options read from standard input, one line each, when not given
    // Builds the call from the options; false with a problem text for a usage error.
    std::function<bool(const CliOptions&, const QStringList& rest, CliCall*, QString*)> build;
    bool freeArguments = false; // takes positional arguments instead of options
};

const QVector<CliCommand>& cliCommands();
// The help text: every command with its arguments and summary.
QString cliUsage();

// How the arguments resolve.
struct CliParse
{
    const CliCommand* command = nullptr; // null: unknown command
    CliOptions options;
    QStringList rest;    // positional arguments of a command with freeArguments
    QString problem;     // usage error, when set
    QStringList missing; // secrets to read from standard input, in this order
};
CliParse parseCliArguments(const QStringList& args);
// Builds the call once the missing secrets are in the options.
bool buildCliCall(const CliParse& parse, CliCall* call, QString* problem);

} // namespace devnode
