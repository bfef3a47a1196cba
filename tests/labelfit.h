#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The labels of `window` whose text runs out of the room they are given: wider or higher than
// the label, the label itself cut by a parent or the window's edge, or lying over another widget.
inline QStringList cutLabels(QWidget* window)
{
    QStringList cut;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
            continue;
        const QSize need = label->wordWrap()
                               ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                               : label->sizeHint();
        const QRect whole(label->mapTo(window, QPoint()), label->size());
        QRect shown = whole & window->rect();
        for (QWidget* parent = label->parentWidget(); parent && parent != window; parent = parent->parentWidget())
            shown &= QRect(parent->mapTo(window, QPoint()), parent->size());
        if (need.width() > label->width() || need.height() > label->height() || shown != whole)
            cut << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6 of which %7x%8 shown")
                       .arg(label->objectName(), label->text().left(40))
                       .arg(need.width())
                       .arg(need.height())
                       .arg(label->width())
                       .arg(label->height())
                       .arg(shown.width())
                       .arg(shown.height());
        // A layout out of room lays its widgets over one another.
        const QList<QWidget*> siblings =
            label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* sibling : siblings)
            if (sibling != label && sibling->isVisibleTo(window) && !sibling->isWindow() &&
                sibling->geometry().intersects(label->geometry()))
                cut << QStringLiteral("%1 \"%2\" lies over %3")
                           .arg(label->objectName(), label->text().left(40), sibling->objectName());
    }
    return cut;
}
