#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

// Whether the layout, or one it holds, places the widget.
inline bool laysOut(QLayout* layout, QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && laysOut(item->layout(), widget)))
            return true;
    }
    return false;
}

// Widgets of `window` that a layout out of room has laid over one another.
inline QStringList overlappingWidgets(QWidget* window)
{
    QStringList over;
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    parents.prepend(window);
    for (QWidget* parent : parents) {
        if (!parent->layout() || !(parent == window || parent->isVisibleTo(window)))
            continue;
        QList<QWidget*> placed;
        for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window) && !child->isWindow() && laysOut(parent->layout(), child))
                placed << child;
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                if (placed[i]->geometry().intersects(placed[j]->geometry()))
                    over << QStringLiteral("%1 lies over %2 in %3")
                                .arg(placed[i]->objectName(), placed[j]->objectName(), parent->objectName());
    }
    return over;
}

// The labels of `window` whose text runs out of the room they are given: wider or higher than
// the label, the label itself cut by a parent or the window's edge, or lying over another widget;
// the buttons and tabs narrower than their text; and the widgets laid over one another.
inline QStringList cutLabels(QWidget* window)
{
    QStringList cut = overlappingWidgets(window);
    // A style sheet's fixed width keeps a button's size hint at that width, so the text is measured.
    auto textWidth = [](const QWidget* widget, QString text) {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return widget->fontMetrics().horizontalAdvance(text);
    };
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        if (button->isVisibleTo(window) && !button->text().isEmpty() && button->icon().isNull() &&
            textWidth(button, button->text()) > button->width())
            cut << QStringLiteral("button %1 \"%2\" needs %3, has %4")
                       .arg(button->objectName(), button->text())
                       .arg(textWidth(button, button->text()))
                       .arg(button->width());
    const QList<QTabBar*> tabBars = window->findChildren<QTabBar*>();
    for (QTabBar* bar : tabBars)
        for (int i = 0; bar->isVisibleTo(window) && i < bar->count(); ++i)
            if (textWidth(bar, bar->tabText(i)) > bar->tabRect(i).width())
                cut << QStringLiteral("tab \"%1\" needs %2, has %3")
                           .arg(bar->tabText(i))
                           .arg(textWidth(bar, bar->tabText(i)))
                           .arg(bar->tabRect(i).width());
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
