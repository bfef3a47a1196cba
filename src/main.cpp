#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/messagebox.h"
#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "manageui.h"
#include "resources.h"
#include "singleapplication.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

ManageUI* lpManageUI = nullptr;

static void SetEnvironmentDPI()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

int main(int argc, char** argv)
{
    SetEnvironmentDPI();

    SingleApplication app(argc, argv, QStringLiteral("korvane-qt"));
    InitWalletResources();
    WalletMessageBox::installFromEnvironment();

    if (app.IsRunning()) {
        WalletMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("钱包已经在运行"));
        return 0;
    }

    qDebug() << "\r\nIn Main\r\n";

    InitMainUI(app);

    std::array<QTranslator, 4> translators;
    const auto loads =
        TranslationLoads(QLocale::system().name(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (int i = 0; i < loads.size(); ++i) {
        if (translators[i].load(loads[i].fileName, loads[i].directory))
            app.installTranslator(&translators[i]);
    }

    lpManageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData());
    lpManageUI->show();

    auto* mainUI = new MainUI(nullptr);
    mainUI->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    mainUI->hide();

    QObject::connect(&app, &QGuiApplication::lastWindowClosed, lpManageUI, &ManageUI::CloseKorvane);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    const int result = app.exec();

    delete mainUI;
    delete lpManageUI;
    lpManageUI = nullptr;
    return result;
}
