/*
 * Splits console lines into arguments. ParseCommandLine() is a shell-like state machine over bytes
 * with quotes and backslashes. ReadConsoleLine() reproduces the arguments the client is given and
 * records each one's typed span and inner blanks, so the echo can replace exactly the characters
 * typed. SplitArgumentAtBlanks() uses those records to break one argument at its blanks while
 * keeping typed positions. The remaining helpers reduce readings or output to plain text.
 */
#include "cliconsoleline.h"

// Appends to args without clearing it. Words finished before a failure stay appended.
bool ParseCommandLine(std::vector<std::string>& args, const std::string& strCommand)
{
    enum State
    {
        BetweenWords,
        InWord,
        SingleQuoted,
        DoubleQuoted,
        EscapeOutside,
        EscapeInDoubleQuotes
    };
    State state = BetweenWords;
    std::string word;
    for (const char ch : strCommand) {
        switch (state) {
        case BetweenWords:
        case InWord:
            switch (ch) {
            case '"':
                state = DoubleQuoted;
                break;
            case '\'':
                state = SingleQuoted;
                break;
            // Outside quotes, a backslash takes the next character literally, a blank included.
            case '\\':
                state = EscapeOutside;
                break;
            // Only space, tab and newline separate words.
            case ' ':
            case '\t':
            case '\n':
                if (state == InWord) {
                    args.push_back(word);
                    word.clear();
                }
                state = BetweenWords;
                break;
            default:
                word.push_back(ch);
                state = InWord;
                break;
            }
            break;
        // Inside single quotes nothing is escaped.
        case SingleQuoted:
            if (ch == '\'')
                state = InWord;
            else
                word.push_back(ch);
            break;
        case DoubleQuoted:
            if (ch == '"')
                state = InWord;
            else if (ch == '\\')
                state = EscapeInDoubleQuotes;
            else
                word.push_back(ch);
            break;
        case EscapeOutside:
            word.push_back(ch);
            state = InWord;
            break;
        // Inside double quotes a backslash escapes only " and \. Before any other character it
        // stays: "a\nb" keeps the backslash.
        case EscapeInDoubleQuotes:
            if (ch != '"' && ch != '\\')
                word.push_back('\\');
            word.push_back(ch);
            state = DoubleQuoted;
            break;
        }
    }
    // A line ending inside quotes or after a lone backslash fails. A trailing "" still yields one
    // empty argument.
    switch (state) {
    case BetweenWords:
        return true;
    case InWord:
        args.push_back(word);
        return true;
    default:
        return false;
    }
}

ConsoleReading ReadConsoleLine(const QString& line)
{
    ConsoleReading reading;
    // The exact line help yields no arguments.
    if (line == QLatin1String("help"))
        return reading;
    QVector<ConsoleArgument>& args = reading.arguments;
    // At single spaces, two spaces in a row give an empty argument: "a  b" gives a, an empty
    // argument, then b. An empty line gives one empty argument at 0..0.
    reading.atSingleSpaces = !line.contains(QLatin1Char('"')) || line.contains(QLatin1String("ticket bind_miner"));
    if (reading.atSingleSpaces) {
        for (int from = 0;;) {
            int to = line.indexOf(QLatin1Char(' '), from);
            if (to < 0)
                to = line.size();
            ConsoleArgument arg{line.mid(from, to - from), from, to, {}};
            for (int i = from; i < to; ++i) {
                // Only " " separates here, so a tab stays inside the argument, and its position is
                // recorded among the blanks.
                if (line.at(i).isSpace())
                    arg.blanks.append(i);
            }
            args.append(arg);
            if (to == line.size())
                return reading;
            from = to + 1;
        }
    }
    // QProcess::splitCommand() reads it so, but tells no places: a blank (QChar::isSpace()) outside
    // double quotes ends an argument, a double quote starts or ends the quoting, three in a row stand
    // for one, and no argument is empty.
    ConsoleArgument arg;
    bool started = false; // arg.from is set
    bool quoting = false;
    int quotes = 0;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == QLatin1Char('"')) {
            if (!started) {
                arg.from = i;
                started = true;
            }
            // Three quotes in a row give one literal quote. A quote run never adds to the text
            // otherwise, but it widens the argument's typed span.
            if (++quotes == 3) {
                quotes = 0;
                arg.text += ch;
            }
            arg.to = i + 1;
            continue;
        }
        // A run of exactly one quote toggles quoting. A run of two ("") is an empty quotation and
        // leaves it as it was.
        if (quotes == 1)
            quoting = !quoting;
        quotes = 0;
        if (!quoting && ch.isSpace()) {
            // Arguments with no text are dropped, so a "" pair alone gives none.
            if (!arg.text.isEmpty())
                args.append(arg);
            arg = ConsoleArgument();
            started = false;
            continue;
        }
        if (!started) {
            arg.from = i;
            started = true;
        }
        // Blanks inside quotes stay in the text, and each one's typed position is recorded for
        // SplitArgumentAtBlanks().
        if (ch.isSpace())
            arg.blanks.append(i);
        arg.text += ch;
        arg.to = i + 1;
    }
    if (!arg.text.isEmpty())
        args.append(arg);
    return reading;
}

QStringList ConsoleClientArguments(const QString& line)
{
    QStringList out;
    for (const ConsoleArgument& arg : ReadConsoleLine(line).arguments)
        out << arg.text;
    return out;
}

QString ConsoleClientText(const QByteArray& output)
{
    // Output stops at the first NUL byte.
    const int nul = output.indexOf('\0');
    QString text = QString::fromUtf8(nul < 0 ? output : output.left(nul));
    // Only a line end goes: a client that ends without one keeps its last character.
    if (text.size() > 1 && text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Relies on arg.blanks holding, in order, one typed position for each whitespace character of
// text, as ReadConsoleLine() records them. For "a b" typed with its quotes at 0..5, with the blank
// at 2, the parts are a at 0..2 and b at 3..5. The outer quotes fall into the first and last
// spans.
QVector<ConsoleArgument> SplitArgumentAtBlanks(const ConsoleArgument& arg)
{
    QVector<ConsoleArgument> parts;
    int start = 0; // in text
    int typedFrom = arg.from;
    int blank = 0;
    for (int i = 0; i <= arg.text.size(); ++i) {
        const bool end = i == arg.text.size();
        if (!end && !arg.text.at(i).isSpace())
            continue;
        const int typedTo = end ? arg.to : arg.blanks.at(blank);
        // Consecutive blanks give no empty part.
        if (i > start)
            parts.append({arg.text.mid(start, i - start), typedFrom, typedTo, {}});
        if (!end)
            typedFrom = arg.blanks.at(blank++) + 1;
        start = i + 1;
    }
    return parts;
}

// Splits at any whitespace and drops empty parts, keeping no positions.
QStringList SplitAtBlanks(const QString& text)
{
    QStringList parts;
    int from = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank && from < 0)
            from = i;
        if (blank && from >= 0) {
            parts.append(text.mid(from, i - from));
            from = -1;
        }
    }
    return parts;
}
