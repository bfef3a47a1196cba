/*
 * Builds the console scroll-back's HTML rows and its style sheet, and keeps the command history
 * the arrow keys browse. ConsoleRowHtml takes the cell class and icon source from CategoryClass,
 * and ConsoleStyleSheet styles those same classes. ConsoleHistory holds the entries and a
 * position: add sets the position to the end, and browse moves it.
 */
#include "cliconsolestyle.h"

#include "widgets/guiutil.h"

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

QString ConsoleRowHtml(int category, const QString& text, bool html, const QString& time)
{
    const QString cls = CategoryClass(category);
    // The category class is both the icon's src and part of the message cell's class, so the icon
    // and the text colour always follow the same category.
    return QStringLiteral("<table><tr><td class=\"time\" width=\"65\">") + time +
           QStringLiteral("</td><td class=\"icon\" width=\"32\"><img src=\"") + cls +
           QStringLiteral("\"></td><td class=\"message ") + cls + QStringLiteral("\" valign=\"middle\">") +
           (html ? text : GUIUtil::HtmlEscape(text, false)) + QStringLiteral("</td></tr></table>");
}

QString ConsoleStyleSheet(int styleType, const QString& fixedFamily)
{
    // The message cell keeps the client's blanks and line ends (indented JSON, the columns of help);
    // a line end written as <br> as well would show twice.
    QString sheet = QStringLiteral("table { }td.time { color: #808080; padding-top: 3px; } td.message { font-family: "
                                   "\"%1\", Monospace; white-space: pre-wrap; } td.cmd-request { color: #2c77ef; } "
                                   "td.cmd-error { color: red; } b { color: #2c77ef; } ")
                        .arg(fixedFamily);
    // Any theme other than 1 gets the yellow accent: each #2c77ef, for request cells and bold text
    // alike, becomes #ffba26.
    if (styleType != 1)
        sheet.replace(QLatin1String("#2c77ef"), QLatin1String("#ffba26"));
    return sheet;
}

void ConsoleHistory::add(const QString& line)
{
    // Removing an equal entry first keeps the list distinct, so entering an old line again moves
    // it to the end instead of adding a copy.
    m_entries.removeAll(line);
    m_entries.append(line);
    while (m_entries.size() > MaxEntries)
        m_entries.removeFirst();
    m_position = m_entries.size();
}

QString ConsoleHistory::browse(int offset)
{
    // Example: with 3 entries at position 3, browse(-1) gives position 2 and that entry, while
    // browse(5) stops at 3 and returns an empty text.
    m_position = qBound(0, m_position + offset, int(m_entries.size()));
    return m_position < m_entries.size() ? m_entries.at(m_position) : QString();
}
