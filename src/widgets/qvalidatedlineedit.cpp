#include "qvalidatedlineedit.h"

QValidatedLineEdit::QValidatedLineEdit(QWidget* parent) : QLineEdit(parent), valid(true)
{
    connect(this, &QLineEdit::textChanged, this, &QValidatedLineEdit::markValid);
}

void QValidatedLineEdit::setValid(bool _valid)
{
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
