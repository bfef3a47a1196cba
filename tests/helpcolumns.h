#pragma once

// Where the summaries of korvane-cli's help start in the console's scroll-back, as laid out: its
// command rows have the summary from the 42nd character on, after the command or a row of blanks.
// Columns that line up need a fixed-pitch font.

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVector>

struct HelpColumns
{
    QVector<qreal> summaries; // x of each summary's first character
    QString proportional;     // a font of those rows without fixed pitch: requested -> resolved
};

inline HelpColumns helpColumns(QTextDocument* document)
{
    HelpColumns out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block); // lays the block out
        int start = 0;
        for (const QString& row : block.text().split(QChar::LineSeparator)) {
            if (row.startsWith(QLatin1String("  ")) && row.size() > 41 && row.at(40) == QLatin1Char(' ') &&
                row.at(41) != QLatin1Char(' ')) {
                const QTextLine line = block.layout()->lineForTextPosition(start + 41);
                if (line.isValid())
                    out.summaries << line.cursorToX(start + 41);
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QFont font = it.fragment().charFormat().font();
                    if (!QFontInfo(font).fixedPitch())
                        out.proportional = font.family() + QLatin1String(" -> ") + QFontInfo(font).family();
                }
            }
            start += row.size() + 1;
        }
    }
    return out;
}
