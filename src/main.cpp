/*
 * Starts the wallet: turns on high-DPI scaling, shows a notice and quits if an instance is already
 * running, otherwise hands startup to WalletStartup and runs the event loop.
 */
#include "functionui/messagebox.h"
#include "resources.h"
#include "singleapplication.h"
#include "walletstartup.h"

#include <QDebug>

static void SetEnvironmentDPI()
{
    // Set before the application object is built, as Qt requires.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

int main(int argc, char** argv)
{
    SetEnvironmentDPI();

    SingleApplication app(argc, argv, QStringLiteral("korvane-qt"));
    InitWalletResources();

    if (app.IsRunning()) {
        WalletMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("钱包已经在运行"));
        return 0;
    }

    qDebug() << "\r\nIn Main\r\n";

    WalletStartup wallet(app);
    return app.exec();
}
