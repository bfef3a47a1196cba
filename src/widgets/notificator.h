#pragma once

#include <QIcon>
#include <QObject>

class QSystemTrayIcon;
class QWidget;

// Shows notifications as tray balloons; without a tray that can show them, only critical ones
// are shown, as a message box.
class Notificator : public QObject
{
    Q_OBJECT

public:
    Notificator(const QString& programName, QSystemTrayIcon* trayIcon, QWidget* parent);
    ~Notificator() override;

    enum Class
    {
        Information,
        Warning,
        Critical
    };

public Q_SLOTS:
    void notify(Class cls, const QString& title, const QString& text, const QIcon& icon = QIcon(),
                int millisTimeout = 10000);

private:
    enum Mode
    {
        None = 0,
        QSystemTray = 2
    };

    QWidget* parent;
    QString programName;
    int mode;
    QSystemTrayIcon* trayIcon;

    void notifySystray(Class cls, const QString& title, const QString& text, int millisTimeout);
};
