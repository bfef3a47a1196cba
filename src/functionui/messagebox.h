#pragma once

#include <QMessageBox>

#include <functional>

// Every message box of the wallet goes through here, so that a test can answer it.
//
// Each call shows the QMessageBox it names unless a handler is installed; only test code installs
// one (in-process tests directly, process tests through the test-only build korvane-qt-test).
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
