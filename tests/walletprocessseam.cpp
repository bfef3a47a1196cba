// Linked only into korvane-qt-test, the wallet's own main() built for process tests: every
// message box is answered with its default button (Ok when it has none) and its title and
// text go to standard error as "dialog: <title>: <text>", so a test can read what was shown.

#include "functionui/messagebox.h"

#include <QByteArray>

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
