#pragma once

#include "functionui/messagebox.h"

#include <QStringList>

// Answers every box with its default button (Ok where it has none), recording "title: text",
// for as long as it lives; the handler before it comes back after.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        m_previous = WalletMessageBox::setHandler([this](const WalletMessageBox::Request& r) {
            shown << r.title + QStringLiteral(": ") + r.text;
            return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
        });
    }
    ~BoxRecorder() { WalletMessageBox::setHandler(m_previous); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QStringList shown;

private:
    WalletMessageBox::Handler m_previous;
};
