/*
 * Sets up the wallet's windows at start and takes them down at exit. The constructor installs the
 * translations it can load, shows the management window with its style sheet and keeps the main
 * window hidden. The destructor forgets the passphrase, deletes both windows and removes the
 * translators.
 */
#include "walletstartup.h"

#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "manageui.h"
#include <QApplication>

#include <QLibraryInfo>
#include <QLocale>

WalletStartup::WalletStartup(QApplication& app)
{
    InitMainUI(app);

    const auto loads =
        TranslationLoads(QLocale::system().name(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    // Bounded by both counts: loads beyond the available translators are skipped, and a translator
    // whose file fails to load is never installed.
    for (int i = 0; i < loads.size() && i < int(m_translators.size()); ++i) {
        if (m_translators[i].load(loads[i].fileName, loads[i].directory))
            app.installTranslator(&m_translators[i]);
    }

    m_manageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData());
    m_manageUI->show();

    m_mainUI = new MainUI(nullptr);
    m_mainUI->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    m_mainUI->hide();

    // Connected before quit, so when the last window closes, CloseKorvane runs before the
    // application quits.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, m_manageUI, &ManageUI::CloseKorvane);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
}

WalletStartup::~WalletStartup()
{
    // Nothing after the wallet's end needs the passphrase.
    ForgetPassphrase();
    delete m_mainUI;
    delete m_manageUI;
    for (auto& translator : m_translators)
        QCoreApplication::removeTranslator(&translator);
}
