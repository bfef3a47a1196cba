#include "cliconsolerules.h"

#include "widgets/guiutil.h"

#include <QProcess>
#include <QRegularExpression>

QString CategoryClass(int category)
{
    switch (category) {
    case ConsoleRequest:
        return QStringLiteral("cmd-request");
    case ConsoleReply:
        return QStringLiteral("cmd-reply");
    case ConsoleError:
        return QStringLiteral("cmd-error");
    default:
        return QStringLiteral("misc");
    }
}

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
            case '\\':
                state = EscapeOutside;
                break;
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
        case EscapeInDoubleQuotes:
            if (ch != '"' && ch != '\\')
                word.push_back('\\');
            word.push_back(ch);
            state = DoubleQuoted;
            break;
        }
    }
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

QStringList ConsoleClientArguments(const QString& line)
{
    if (line == QLatin1String("help"))
        return {};
    if (line.contains(QLatin1Char('"')) && !line.contains(QLatin1String("ticket bind_miner")))
        return QProcess::splitCommand(line);
    return line.split(QLatin1Char(' '));
}

QString ConsoleClientText(const QByteArray& output)
{
    const int nul = output.indexOf('\0');
    QString text = QString::fromUtf8(nul < 0 ? output : output.left(nul));
    // Only a line end goes: a client that ends without one keeps its last character.
    if (text.size() > 1 && text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

namespace {

QStringList blankSeparatedWords(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\n]+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

bool isOptionName(const QString& word)
{
    static const QRegularExpression option(QRegularExpression::anchoredPattern(QStringLiteral("--?[A-Za-z][\\w-]*")));
    return option.match(word).hasMatch();
}

} // namespace

bool IsSecretCommandLine(const QString& line)
{
    static const QRegularExpression secret(
        QStringLiteral("unlock|passw|pwd|passphrase|seed|mnemonic|priv(ate)?[_-]?key"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(line).hasMatch();
}

QString MaskedCommandLine(const QString& line)
{
    if (!IsSecretCommandLine(line))
        return line;
    const QStringList words = blankSeparatedWords(line);
    QStringList shown;
    bool lastMasked = false;
    bool valueNext = false; // the word after an option name is its value, whatever it looks like
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        // The command and its subcommand, up to the first option.
        const bool commandWord = i < 2 && shown.size() == i && !isOptionName(word) &&
                                 !word.contains(QLatin1Char('"')) && !word.contains(QLatin1Char('\''));
        if (commandWord || (!valueNext && isOptionName(word))) {
            shown << word;
            lastMasked = false;
            valueNext = !commandWord;
            continue;
        }
        if (!lastMasked)
            shown << QStringLiteral("***");
        lastMasked = true;
        valueNext = false;
    }
    return shown.join(QLatin1Char(' '));
}

QString ConsoleRowHtml(int category, const QString& text, bool html, const QString& time)
{
    const QString cls = CategoryClass(category);
    return QStringLiteral("<table><tr><td class=\"time\" width=\"65\">") + time +
           QStringLiteral("</td><td class=\"icon\" width=\"32\"><img src=\"") + cls +
           QStringLiteral("\"></td><td class=\"message ") + cls + QStringLiteral("\" valign=\"middle\">") +
           (html ? text : GUIUtil::HtmlEscape(text, true)) + QStringLiteral("</td></tr></table>");
}

QString ConsoleStyleSheet(int styleType)
{
    QString sheet = QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                   "Monospace; } td.cmd-request { color: #2c77ef; } td.cmd-error { color: red; } b { "
                                   "color: #2c77ef; } ");
    if (styleType != 1)
        sheet.replace(QLatin1String("#2c77ef"), QLatin1String("#ffba26"));
    return sheet;
}

void ConsoleHistory::add(const QString& line)
{
    m_entries.removeAll(line);
    m_entries.append(line);
    while (m_entries.size() > MaxEntries)
        m_entries.removeFirst();
    m_position = m_entries.size();
}

QString ConsoleHistory::browse(int offset)
{
    m_position = qBound(0, m_position + offset, int(m_entries.size()));
    return m_position < m_entries.size() ? m_entries.at(m_position) : QString();
}
