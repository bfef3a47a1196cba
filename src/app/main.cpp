#include "functionui/basefuntion.h"
#include "functionui/messagebox.h"
#include "resources.h"
#include "singleapplication.h"
#include "walletstartup.h"

#include <QDebug>

int main(int argc, char** argv)
{
    SetEnvironmentDPI();
    const bool fontDpiIsOurs = ChooseFontDpi(argc, argv);
    const bool noGlIsOurs = ChooseNoGlIntegration();

    SingleApplication app(argc, argv, QStringLiteral("korvane-qt"));
    ForgetFontDpiChoice(fontDpiIsOurs);
    ForgetGlIntegrationChoice(noGlIsOurs);
    InitWalletResources();

    // Another wallet runs under this user's key, or on this data directory under another TMPDIR.
    if (app.IsRunning() || !app.LockDataDir(GetDefaultDataDir())) {
        // Told in the user's language, Qt's own button too.
        const WalletTranslators translators(app);
        WalletMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("钱包已经在运行"));
        return 0;
    }

    qDebug() << "\r\nIn Main\r\n";

    WalletStartup wallet(app);
    return app.exec();
}
