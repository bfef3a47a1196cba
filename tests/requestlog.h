#pragma once

// What the wallet sent to the node and got back, read from its request log (the connector's debug
// lines "Post 内容" and "Post 结果", captured with LogCapture::WithDebug): a test that lets the node
// itself hold an answer back sees what went out, and in which order.

#include "logcapture.h"

#include <QList>
#include <QString>

// Places in log.lines() of the requests posted with this method ("Korvane.SaveSeed").
inline QList<int> PostedLines(const LogCapture& log, const QString& method)
{
    QList<int> at;
    const QList<LogLine> lines = log.lines();
    const QString quoted = QStringLiteral("\"%1\"").arg(method);
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).text.contains(QStringLiteral("Post 内容")) &&
            QString(lines.at(i).text).remove(QLatin1Char('\\')).contains(quoted))
            at << i;
    return at;
}

// Places in log.lines() of the replies that carry this request id.
inline QList<int> ReplyLines(const LogCapture& log, int id)
{
    QList<int> at;
    const QList<LogLine> lines = log.lines();
    const QString member = QStringLiteral("\"id\":%1,").arg(id);
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).text.contains(QStringLiteral("Post 结果")) &&
            QString(lines.at(i).text).remove(QLatin1Char('\\')).contains(member))
            at << i;
    return at;
}
