#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

// One line the wallet logged: when it came (ms since the capture began or restarted), from which
// thread, and its text.
struct LogLine
{
    qint64 ms;
    QThread* thread;
    QString text;
};

// Everything the wallet logs while a capture lives, from any thread; one capture at a time. With
// debug, the debug lines are switched on and kept but, as they are many, not passed on to the
// test's output; every other line still reaches it.
class LogCapture
{
public:
    enum Level
    {
        AsFiltered, // what the logging rules let through
        WithDebug,
    };

    explicit LogCapture(Level level) : m_bDebug(level == WithDebug)
    {
        m_clock.start();
        s_self = this;
        if (m_bDebug)
            QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        if (m_bDebug)
            QLoggingCategory::setFilterRules(QString());
        s_self = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Forgets the lines so far; times count from now.
    void restart()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
        m_clock.restart();
    }
    qint64 elapsed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_clock.elapsed();
    }

    QList<LogLine> lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QString text() const
    {
        QStringList texts;
        for (const LogLine& line : lines())
            texts << line.text;
        return texts.join(QLatin1Char('\n'));
    }
    bool contains(const QString& text) const { return !holding(text).isEmpty(); }
    QList<LogLine> holding(const QString& text) const
    {
        QList<LogLine> found;
        for (const LogLine& line : lines()) {
            if (line.text.contains(text))
                found << line;
        }
        return found;
    }
    // When the first line holding text came; -1 when none did.
    qint64 firstTime(const QString& text) const
    {
        const QList<LogLine> found = holding(text);
        return found.isEmpty() ? -1 : found.first().ms;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* self = s_self;
        if (!self)
            return;
        {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines << LogLine{self->m_clock.elapsed(), QThread::currentThread(), message};
        }
        if (self->m_previous && !(self->m_bDebug && type == QtDebugMsg))
            self->m_previous(type, context, message);
    }

    static inline LogCapture* s_self = nullptr;
    const bool m_bDebug;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QList<LogLine> m_lines;
};
