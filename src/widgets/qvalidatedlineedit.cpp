/*
 * Adds an invalid mark and an elided placeholder to QLineEdit. setValid swaps a red background
 * stylesheet in and out, only on a real change of state; typing (via textChanged), focusing and
 * clear() each reset it. The placeholder's full text is kept apart and elided again to the current
 * content width on every resize, font or style change.
 */
#include "qvalidatedlineedit.h"

#include "guiutil.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// The room QLineEdit leaves on either side of its text.
constexpr int kLineEditHorizontalMargin = 2;
} // namespace

QValidatedLineEdit::QValidatedLineEdit(QWidget* parent) : QLineEdit(parent), valid(true)
{
    connect(this, &QLineEdit::textChanged, this, &QValidatedLineEdit::markValid);
}

void QValidatedLineEdit::setValid(bool _valid)
{
    // Returning early leaves the stylesheet alone when nothing changes, so the setValid(true) that
    // each keystroke triggers does no work while the field is already valid.
    if (_valid == this->valid)
        return;

    if (_valid)
        setStyleSheet(QString());
    else
        setStyleSheet(QStringLiteral("background:#FF8080"));
    this->valid = _valid;
}

void QValidatedLineEdit::focusInEvent(QFocusEvent* evt)
{
    // Focusing the field takes the mark away.
    setValid(true);
    QLineEdit::focusInEvent(evt);
}

void QValidatedLineEdit::markValid()
{
    setValid(true);
}

void QValidatedLineEdit::clear()
{
    setValid(true);
    QLineEdit::clear();
}

void QValidatedLineEdit::setElidedPlaceholderText(const QString& text)
{
    m_strPlaceholder = text;
    elidePlaceholder();
}

void QValidatedLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    elidePlaceholder();
}

void QValidatedLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elidePlaceholder();
}

void QValidatedLineEdit::elidePlaceholder()
{
    // With no elided placeholder set, a placeholder given through setPlaceholderText stays
    // untouched.
    if (m_strPlaceholder.isEmpty())
        return;
    // The room QLineEdit gives its placeholder; a text that fits it is drawn as it stands.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    // For example, contents 200 px wide leave 196 px for the placeholder.
    const int room = contents.width() - 2 * kLineEditHorizontalMargin;
    setPlaceholderText(GUIUtil::elideRight(m_strPlaceholder, fontMetrics(), room));
}
