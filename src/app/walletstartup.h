#pragma once

#include <QByteArrayList>
#include <QTranslator>

#include <array>

class ManageUI;
class MainUI;
class QApplication;
class QCoreApplication;
class UnixSignalWatcher;

// High-DPI pixmaps and scaling, by the factor the screen asks for (1.25 at 120 DPI, 1.75 at 168)
// rather than Qt 5's rounded one, which leaves a 120 DPI desktop unscaled with grown fonts and
// draws 144 and 168 DPI at twice the size, wider than the screen. Only a rounding policy of the
// user's own or high-DPI scaling turned off stops it; a scale factor the user set multiplies it.
// Call before the application object exists.
void SetEnvironmentDPI();

// Where Qt 5 will show the windows for this command line (arguments[0] the program), read as Qt
// reads it before it connects: -platform over QT_QPA_PLATFORM (unset: xcb), then, for xcb, the
// last -display that has a value over DISPLAY. "--" may stand for "-", and each of Qt's options
// that takes a value takes the next argument with it, whatever that is.
struct QtDisplayChoice
{
    bool xcb = true;    // Qt's xcb platform, the only one that reads X resources
    QByteArray display; // the X display it opens; empty: the one DISPLAY names
};
QtDisplayChoice ReadQtDisplayChoice(const QByteArrayList& arguments, const QByteArray& platformVariable);

// An X server whose resources state no Xft.dpi leaves Qt 5's xcb platform to take the monitor's
// measured density (100 DPI on Xvfb, so a factor of 1.04 that resamples every image); as Qt 6
// does, the wallet then takes 96 DPI (QT_FONT_DPI=96), unless the user set QT_FONT_DPI. The X
// server asked is the one Qt will open for the command line. Call before the application object
// exists; returns whether the choice was ours.
bool ChooseFontDpi(int argc, char** argv);
// Once the application object is built, puts the variable back as the user had it (a value Qt
// takes no density from, or none), so what the wallet starts reads the X server as the user's
// programs do.
void ForgetFontDpiChoice(bool ours);

// The wallet draws widgets only, so unless the user chose a GL integration for Qt's xcb platform
// (QT_XCB_GL_INTEGRATION set), it asks for none: no GLX, Mesa or its renderer is loaded at start.
// Call before the application object exists; returns whether the choice was ours.
bool ChooseNoGlIntegration();
// Once the application object is built: has the platform read the choice, then puts the variable
// back as the user had it (empty, or not set), so the node and what the wallet opens (a file
// manager) start as the user's would.
void ForgetGlIntegrationChoice(bool ours);

// Qt's own translations and the wallet's, for the system's language, installed while it lives.
class WalletTranslators
{
public:
    explicit WalletTranslators(QCoreApplication& app);
    ~WalletTranslators();
    WalletTranslators(const WalletTranslators&) = delete;
    WalletTranslators& operator=(const WalletTranslators&) = delete;

private:
    std::array<QTranslator, 4> m_translators;
};

// Everything main() builds once it knows it is the only wallet: the application set-up, the
// translators, the node manager (which starts and watches the node) and the hidden main window,
// wired to quit when the last of its own windows closes (the main window, the loading window, the
// first-start wizard; never the console, a message box or another dialog) and on SIGINT, SIGTERM
// and SIGHUP. Tests start the whole wallet through this as well.
class WalletStartup
{
public:
    explicit WalletStartup(QApplication& app);
    ~WalletStartup();
    WalletStartup(const WalletStartup&) = delete;
    WalletStartup& operator=(const WalletStartup&) = delete;

    ManageUI* manageUI() const { return m_manageUI; }
    MainUI* mainUI() const { return m_mainUI; }

private:
    void quitOnSignal(int signalNumber);

    WalletTranslators m_translators;
    ManageUI* m_manageUI = nullptr;
    MainUI* m_mainUI = nullptr;
    UnixSignalWatcher* m_signalWatcher = nullptr;
    QObject* m_secondaryWindows = nullptr;
    bool m_bBuilt = false;
};
