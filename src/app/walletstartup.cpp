#include "walletstartup.h"

#include "functionui/basefuntion.h"
#include "functionui/language.h"
#include "functionui/styleconfig.h"
#include "functionui/walletstate.h"
#include "mainwindow/mainui.h"
#include "node/manageui.h"
#include "seed/seedui.h"
#include "unixsignalwatcher.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QOpenGLContext>
#include <QTimer>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {
const char* const kGlIntegration = "QT_XCB_GL_INTEGRATION";
const char* const kFontDpi = "QT_FONT_DPI";

// The user's own value of a variable that the wallet sets for Qt before the application object
// exists: put back as it was (a value, empty, or not set) once Qt has read the wallet's choice, so
// that what the wallet starts gets the user's environment.
struct UserValue
{
    bool set = false;
    QByteArray value;
};
UserValue g_userFontDpi;
UserValue g_userGlIntegration;

UserValue ReadUserValue(const char* name)
{
    return {qEnvironmentVariableIsSet(name), qgetenv(name)};
}

void PutBack(const char* name, const UserValue& user)
{
    if (user.set)
        qputenv(name, user.value);
    else
        qunsetenv(name);
}

// Whether the X server's resources state a font density, read as Qt's xcb platform reads them:
// a line "Xft.dpi:<tab><number>" in the RESOURCE_MANAGER property of the display's screen.
// Without a display there is nothing to tell, and the answer is yes. An empty name: DISPLAY's.
bool XServerStatesFontDpi(const QByteArray& display)
{
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return true;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && roots.rem > 0; ++i)
        xcb_screen_next(&roots);
    if (roots.rem <= 0)
        return true;
    const auto cookie = xcb_get_property(connection.get(), 0, roots.data->root, XCB_ATOM_RESOURCE_MANAGER,
                                         XCB_ATOM_STRING, 0, 16 * 1024 * 1024);
    const std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> reply(
        xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING)
        return false;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    const QByteArray key("Xft.dpi:\t");
    for (const QByteArray& line : resources.split('\n')) {
        bool ok = false;
        if (line.startsWith(key) && line.mid(key.size()).toInt(&ok) > 0 && ok)
            return true;
    }
    return false;
}

// Marks every window but the wallet's own as one whose closing does not end the program, as it is
// shown: Qt ends it when the last visible window closes, and with the main window hidden in the
// tray that is the console or a message box. The windows that do end it: the main window, the
// loading window and the first-start wizard.
class SecondaryWindows : public QObject
{
public:
    explicit SecondaryWindows(const WalletStartup& wallet) : m_wallet(wallet) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !isWalletWindow(widget))
                widget->setAttribute(Qt::WA_QuitOnClose, false);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isWalletWindow(const QWidget* widget) const
    {
        return widget == m_wallet.mainUI() || widget == m_wallet.manageUI() || qobject_cast<const SeedUi*>(widget);
    }

    const WalletStartup& m_wallet;
};

} // namespace

void SetEnvironmentDPI()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Qt reads a policy of the user's own from QT_SCALE_FACTOR_ROUNDING_POLICY over this one, and
    // QT_AUTO_SCREEN_SCALE_FACTOR=0 or QT_ENABLE_HIGHDPI_SCALING=0 turns the screen's factor off.
    // A QT_SCALE_FACTOR multiplies the screen's factor, which this policy leaves unrounded; a
    // QT_SCREEN_SCALE_FACTORS entry replaces it for the screen it names. Either set or not, the
    // screens they leave alone keep Qt's unrounded factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QtDisplayChoice ReadQtDisplayChoice(const QByteArrayList& arguments, const QByteArray& platformVariable)
{
    const auto option = [](QByteArray argument) {
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        return argument;
    };
    // The application takes its own options out first, each with its value; the window options
    // of X programs only when the platform is xcb by then.
    static const QByteArrayList qtOptions{"-platformpluginpath", "-platformtheme", "-qwindowgeometry", "-qwindowtitle",
                                          "-qwindowicon"};
    static const QByteArrayList x11Options{"-geometry", "-title", "-icon"};
    QByteArray platform = platformVariable.isEmpty() ? QByteArray("xcb") : platformVariable;
    QByteArrayList left;
    for (int i = 1; i < arguments.size(); ++i) {
        const QByteArray argument = option(arguments[i]);
        if (argument == "-platform") {
            if (++i < arguments.size())
                platform = arguments[i];
        } else if (qtOptions.contains(argument) || (platform.startsWith("xcb") && x11Options.contains(argument))) {
            ++i;
        } else {
            left << arguments[i];
        }
    }
    QtDisplayChoice choice;
    choice.xcb = platform.startsWith("xcb");
    if (!choice.xcb)
        return choice;
    // Then the xcb platform reads its own from what is left.
    for (int i = 0; i + 1 < left.size(); ++i) {
        const QByteArray argument = option(left[i]);
        if (argument == "-display")
            choice.display = left[++i];
        else if (argument == "-name" || argument == "-visual")
            ++i;
    }
    return choice;
}

bool ChooseFontDpi(int argc, char** argv)
{
    if (qEnvironmentVariableIntValue(kFontDpi) != 0)
        return false;
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // Only Qt's xcb platform reads X resources, and only the X server it opens counts.
    const QtDisplayChoice choice = ReadQtDisplayChoice(arguments, qgetenv("QT_QPA_PLATFORM"));
    if (!choice.xcb || XServerStatesFontDpi(choice.display))
        return false;
    // A value Qt takes no density from (empty, 0, no number) is no choice of the user's; it goes
    // back as it was once Qt has read the wallet's.
    g_userFontDpi = ReadUserValue(kFontDpi);
    qputenv(kFontDpi, "96");
    return true;
}

void ForgetFontDpiChoice(bool ours)
{
    // Qt has read it once the application object, and so its screens, exist.
    if (ours)
        PutBack(kFontDpi, g_userFontDpi);
}

bool ChooseNoGlIntegration()
{
    // Set but empty counts as unset, as the platform reads it.
    if (!qEnvironmentVariableIsEmpty(kGlIntegration))
        return false;
    g_userGlIntegration = ReadUserValue(kGlIntegration);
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
    PutBack(kGlIntegration, g_userGlIntegration);
}

WalletTranslators::WalletTranslators(QCoreApplication& app)
{
    const auto loads =
        TranslationLoads(QLocale::system().name(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (int i = 0; i < loads.size() && i < int(m_translators.size()); ++i) {
        if (m_translators[i].load(loads[i].fileName, loads[i].directory))
            app.installTranslator(&m_translators[i]);
    }
}

WalletTranslators::~WalletTranslators()
{
    for (auto& translator : m_translators)
        QCoreApplication::removeTranslator(&translator);
}

WalletStartup::WalletStartup(QApplication& app) : m_translators(app)
{
    // A terminal's Ctrl+C, a kill or the end of the desktop session quits as the Quit action does,
    // so no node is left behind. Caught from before the node starts: one that comes while the
    // windows are built is taken once the event loop runs, when they all stand.
    m_signalWatcher = new UnixSignalWatcher({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(m_signalWatcher, &UnixSignalWatcher::received, m_signalWatcher,
                     [this](int signalNumber) { quitOnSignal(signalNumber); });

    InitMainUI(app);
    m_secondaryWindows = new SecondaryWindows(*this);
    app.installEventFilter(m_secondaryWindows);

    m_manageUI = new ManageUI(nullptr, CStyleConfig::GetInstance()->m_strStyleSheet.toUtf8().constData());
    m_manageUI->show();

    m_mainUI = new MainUI(nullptr);
    m_mainUI->setStyleSheet(CStyleConfig::GetInstance()->m_strMainStyleSheet);
    m_mainUI->hide();

    QObject::connect(&app, &QGuiApplication::lastWindowClosed, m_manageUI, &ManageUI::Quit);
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
    m_manageUI->Quit();
}

WalletStartup::~WalletStartup()
{
    delete m_signalWatcher;
    delete m_secondaryWindows;
    // Nothing after the wallet's end needs the passphrase.
    ForgetPassphrase();
    delete m_mainUI;
    delete m_manageUI;
}
