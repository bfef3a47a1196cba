#pragma once

#include <QTranslator>

#include <array>

class ManageUI;
class MainUI;
class QApplication;
class UnixSignalWatcher;

// High-DPI pixmaps and scaling, by the factor the screen asks for (1.25 at 120 DPI, 1.75 at 168)
// rather than Qt 5's rounded one, which leaves a 120 DPI desktop unscaled with grown fonts and
// draws 144 and 168 DPI at twice the size, wider than the screen. A rounding policy or scale
// factor the user set is left to Qt. Call before the application object exists.
void SetEnvironmentDPI();

// The wallet draws widgets only, so unless the user chose a GL integration for Qt's xcb platform
// (QT_XCB_GL_INTEGRATION set), it asks for none: no GLX, Mesa or its renderer is loaded at start.
// Call before the application object exists; returns whether the choice was ours.
bool ChooseNoGlIntegration();
// Once the application object is built: has the platform read the choice, then takes it out of
// the environment again, so the node and what the wallet opens (a file manager) start as the
// user's would.
void ForgetGlIntegrationChoice(bool ours);

// Everything main() builds once it knows it is the only wallet: the application set-up, the
// translators, the node manager (which starts and watches the node) and the hidden main window,
// wired to quit with the last window and on SIGINT, SIGTERM and SIGHUP. Tests start the whole
// wallet through this as well.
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

    std::array<QTranslator, 4> m_translators;
    ManageUI* m_manageUI = nullptr;
    MainUI* m_mainUI = nullptr;
    UnixSignalWatcher* m_signalWatcher = nullptr;
    bool m_bBuilt = false;
};
