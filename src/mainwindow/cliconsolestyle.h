#pragma once

#include <QString>
#include <QStringList>

// The console window's rows, style and history.

// Message categories of the console's rows.
enum ConsoleCategory
{
    ConsoleRequest = 2, // the echoed command line
    ConsoleReply = 3,   // the client's output, the welcome text
    ConsoleError = 4    // a parse error, a client that ran too long
};

// The style class of a category: "cmd-request", "cmd-reply", "cmd-error", else "misc".
QString CategoryClass(int category);

// One row of the scroll-back: a table of the time, the category's icon and the text (escaped
// unless html is true; its blanks and line ends stay, which the style sheet keeps).
QString ConsoleRowHtml(int category, const QString& text, bool html, const QString& time);

// The scroll-back's default style sheet for the theme (GetStyleType() 1 is blue); the message
// cell is set in fixedFamily (GUIUtil::fixedPitchFamily()), then "Monospace", and keeps its
// text's blanks and line ends (white-space: pre-wrap).
QString ConsoleStyleSheet(int styleType, const QString& fixedFamily);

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
