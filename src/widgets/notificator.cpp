/*
 * Routes notifications to one of two places. The constructor picks tray balloons only when a tray
 * icon is given and the platform can show its messages. notify then either forwards to
 * notifySystray or, in any other mode, shows Critical notifications as a modal box through
 * WalletMessageBox and drops the rest.
 */
#include "notificator.h"

#include "functionui/messagebox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

Notificator::Notificator(const QString& _programName, QSystemTrayIcon* _trayIcon, QWidget* _parent)
    : QObject(_parent), parent(_parent), programName(_programName), mode(None), trayIcon(_trayIcon)
{
    // The mode is fixed here and a null tray icon keeps None, so notifySystray never dereferences
    // a null trayIcon.
    if (_trayIcon && QSystemTrayIcon::supportsMessages())
        mode = QSystemTray;
}

Notificator::~Notificator() = default;

void Notificator::notifySystray(Class cls, const QString& title, const QString& text, int millisTimeout)
{
    QSystemTrayIcon::MessageIcon sicon = QSystemTrayIcon::NoIcon;
    switch (cls) {
    case Information:
        sicon = QSystemTrayIcon::Information;
        break;
    case Warning:
        sicon = QSystemTrayIcon::Warning;
        break;
    case Critical:
        sicon = QSystemTrayIcon::Critical;
        break;
    }
    trayIcon->showMessage(title, text, sicon, millisTimeout);
}

void Notificator::notify(Class cls, const QString& title, const QString& text, const QIcon& icon, int millisTimeout)
{
    // The icon is ignored in every mode; balloons show the standard icon matching cls.
    Q_UNUSED(icon);
    switch (mode) {
    case QSystemTray:
        notifySystray(cls, title, text, millisTimeout);
        break;
    default:
        if (cls == Critical) {
            // Without a tray only critical notifications reach the user.
            QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
            box.button(QMessageBox::Ok)->setText(tr("确定"));
            WalletMessageBox::exec(box);
        }
        break;
    }
}
