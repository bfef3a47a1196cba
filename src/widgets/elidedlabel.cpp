#include "elidedlabel.h"

#include "guiutil.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace {
const QChar kEllipsis(0x2026);
} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QRect ElidedLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

void ElidedLabel::setCaptionLength(int length)
{
    // Set again with every account list; the same length needs no repaint.
    if (length == m_nCaptionLength)
        return;
    m_nCaptionLength = length;
    update();
}

void ElidedLabel::setLineSample(const QString& sample)
{
    m_strLineSample = sample;
    updateGeometry();
}

int ElidedLabel::sampleHeight() const
{
    if (m_strLineSample.isEmpty())
        return 0;
    // As QLabel measures a plain text, with the frame and margins around it.
    const QRect line = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                  int(Qt::AlignLeft | Qt::TextSingleLine), m_strLineSample);
    return line.height() + 2 * margin() + height() - contentsRect().height();
}

QString ElidedLabel::shownText() const
{
    const QString whole = text();
    const QFontMetrics fm = fontMetrics();
    const int room = textRect().width();
    if (fm.horizontalAdvance(whole) <= room)
        return whole;
    if (m_nCaptionLength > 0 && m_nCaptionLength < whole.size()) {
        // The caption shortened, a blank, and the figure whole; with no room for that, the
        // caption's "…" and the figure shortened too, so neither goes without a mark.
        const QString figure = whole.mid(m_nCaptionLength).trimmed();
        const int captionRoom = room - fm.horizontalAdvance(QLatin1Char(' ') + figure);
        if (captionRoom >= fm.horizontalAdvance(kEllipsis))
            return GUIUtil::elideRight(whole.left(m_nCaptionLength).trimmed(), fm, captionRoom) + QLatin1Char(' ') +
                   figure;
        return GUIUtil::elideRight(kEllipsis + QLatin1Char(' ') + figure, fm, room);
    }
    return GUIUtil::elideRight(whole, fm, room);
}

bool ElidedLabel::isElided() const
{
    return shownText() != text();
}

QSize ElidedLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    return QSize(whole.width(), qMax(whole.height(), sampleHeight()));
}

QSize ElidedLabel::minimumSizeHint() const
{
    // As high as the whole text, as wide as the frame and an ellipsis.
    const QSize whole = QLabel::minimumSizeHint();
    const int high = qMax(whole.height(), sampleHeight());
    if (text().isEmpty())
        return QSize(whole.width(), high);
    const QFontMetrics fm = fontMetrics();
    const int chrome = qMax(0, whole.width() - fm.horizontalAdvance(text()));
    return QSize(qMin(whole.width(), chrome + fm.horizontalAdvance(kEllipsis)), high);
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && isElided()) {
        QString tip = text();
        if (!toolTip().isEmpty())
            tip += QLatin1Char('\n') + toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text, with the shortened one.
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), option.palette,
                          isEnabled(), shownText(), foregroundRole());
}
