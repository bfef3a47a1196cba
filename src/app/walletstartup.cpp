#include "walletstartup.h"

#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "unixsignalwatcher.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QOpenGLContext>
#include <QTimer>

#include <csignal>

namespace {
const char* const kGlIntegration = "QT_XCB_GL_INTEGRATION";
}

void SetEnvironmentDPI()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Qt reads a policy of the user's own from QT_SCALE_FACTOR_ROUNDING_POLICY over this one.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool ChooseNoGlIntegration()
{
    // Set but empty counts as unset, as the platform reads it.
    if (!qEnvironmentVariableIsEmpty(kGlIntegration))
        return false;
    qputenv(kGlIntegration, "none");
    return true;
}

void ForgetGlIntegrationChoice(bool ours)
{
    if (!ours)
        return;
    // The xcb platform reads the choice the first time it is asked what GL it can do, which the
    // first window would do; ask now, so it is read before it goes. Other platforms never read it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegration);
}

WalletStartup::WalletStartup(QApplication& app)
{
    // A terminal's Ctrl+C, a kill or the end of the desktop session quits as the Quit action does,
    // so no node is left behind. Caught from before the node starts: one that comes while the
    // windows are built is taken once the event loop runs, when they all stand.
    m_signalWatcher = new UnixSignalWatcher({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(m_signalWatcher, &UnixSignalWatcher::received, m_signalWatcher,
                     [this](int signalNumber) { quitOnSignal(signalNumber); });

    InitMainUI(app);

    const auto loads =
        TranslationLoads(QLocale::system().name(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (int i = 0; i < loads.size() && i < int(m_translators.size()); ++i) {
        if (m_translators[i].load(loads[i].fileName, loads[i].directory))
            app.installTranslator(&m_translators[i]);
    }

    m_manageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData());
    m_manageUI->show();

    m_mainUI = new MainUI(nullptr);
    m_mainUI->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    m_mainUI->hide();

    QObject::connect(&app, &QGuiApplication::lastWindowClosed, m_manageUI, &ManageUI::CloseKorvane);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    m_bBuilt = true;
}

void WalletStartup::quitOnSignal(int signalNumber)
{
    // One that comes while the windows are built waits until the event loop runs, which a quit
    // can end.
    if (!m_bBuilt) {
        QTimer::singleShot(10, m_signalWatcher, [this, signalNumber] { quitOnSignal(signalNumber); });
        return;
    }
    // Quitting already: the closing dialog ends the loop itself once the node is gone.
    if (m_manageUI->IsClosing())
        return;
    qInfo() << "Quitting on signal" << signalNumber;
    m_manageUI->CloseKorvane();
    QCoreApplication::quit();
}

WalletStartup::~WalletStartup()
{
    delete m_signalWatcher;
    // Nothing after the wallet's end needs the passphrase.
    ForgetPassphrase();
    delete m_mainUI;
    delete m_manageUI;
    for (auto& translator : m_translators)
        QCoreApplication::removeTranslator(&translator);
}
