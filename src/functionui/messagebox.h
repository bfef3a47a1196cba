#pragma once

#include <QMessageBox>

#include <functional>

// Every message box of the wallet goes through here, so that a test can answer it.
//
// By default each call shows the QMessageBox it names. A test installs a handler that answers
// in place of the user; a process started with KORVANE_ANSWER_DIALOGS=1 in its environment
// answers every box with its default button (Ok when there is none) and writes
// "dialog: <title>: <text>" to standard error, so an end-to-end test can read what was shown.
namespace WalletMessageBox {

struct Request
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

using Handler = std::function<QMessageBox::StandardButton(const Request&)>;

// Replaces the handler; an empty one restores the real boxes. Returns the previous handler.
Handler setHandler(Handler handler);

// Reads KORVANE_ANSWER_DIALOGS; called once at start-up.
void installFromEnvironment();

QMessageBox::StandardButton show(QWidget* parent, const Request& request);

QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Runs an already built box (custom button texts, rich text); returns exec()'s result, or, when
// a handler answers, the handler's button.
int exec(QMessageBox& box);

} // namespace WalletMessageBox
