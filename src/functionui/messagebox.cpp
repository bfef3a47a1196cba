/*
 * Sends every wallet message box through one process-wide handler slot; once a handler is
 * installed, it answers each request instead of a modal dialog. The four icon functions build a
 * Request and forward it to show. exec rebuilds a Request from an already prepared box. setHandler
 * swaps the slot and returns the old handler, so a test can put it back.
 */
#include "messagebox.h"

#include <QPushButton>

namespace WalletMessageBox {
namespace {

// A function-local static is created on first use, so the slot exists before any caller needs it
// whatever the static initialisation order. Access to it is not locked.
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}

} // namespace

Handler setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

QMessageBox::StandardButton show(QWidget* parent, const Request& request)
{
    // An empty std::function tests false, so the real box runs only when no handler is set.
    if (const Handler& handler = currentHandler())
        return handler(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, {QMessageBox::Information, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, {QMessageBox::Warning, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, {QMessageBox::Critical, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(parent, {QMessageBox::Question, title, text, buttons, defaultButton});
}

int exec(QMessageBox& box)
{
    const Handler& handler = currentHandler();
    if (!handler)
        return box.exec();
    QMessageBox::StandardButtons buttons;
    // Folds each button's standard role into one flag set. A custom button maps to NoButton and
    // adds nothing.
    for (QAbstractButton* button : box.buttons())
        buttons |= box.standardButton(button);
    QPushButton* def = box.defaultButton();
    const auto defaultButton = def ? box.standardButton(def) : QMessageBox::NoButton;
    return handler({box.icon(), box.windowTitle(), box.text(), buttons, defaultButton});
}

} // namespace WalletMessageBox
