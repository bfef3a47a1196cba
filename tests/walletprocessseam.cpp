// Linked only into korvane-qt-test, the wallet's own main() built for process tests: every
// message box is answered with its default button (Ok when it has none) and its title and
// text go to standard error as "dialog: <title>: <text>", then its buttons as the box labels them
// as "dialog buttons: <text> | <text>", so a test can read what was shown.

#include "functionui/messagebox.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace {

QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons & bit)
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton answer(const WalletMessageBox::Request& request)
{
    const QByteArray line = "dialog: " + request.title.toUtf8() + ": " + request.text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    // Labelled by the translations installed now, as the box would be.
    const QMessageBox box(request.icon, request.title, request.text, request.buttons);
    QStringList labels;
    for (const QAbstractButton* button : box.buttons())
        labels << button->text();
    const QByteArray buttons = "dialog buttons: " + labels.join(QLatin1String(" | ")).toUtf8() + '\n';
    std::fwrite(buttons.constData(), 1, size_t(buttons.size()), stderr);
    std::fflush(stderr);
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    return request.buttons & QMessageBox::Ok ? QMessageBox::Ok : firstButton(request.buttons);
}

// Installed before main() runs, so even the single-instance box is answered.
const struct Installer
{
    Installer() { WalletMessageBox::setHandler(&answer); }
} installer;

} // namespace
