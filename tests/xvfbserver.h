#pragma once

// XvfbServer: a virtual X server of one test's or benchmark's own, on the first free display,
// ended when the object goes. For running the wallet on Qt's xcb platform where no display is.
//
//   XvfbServer x;
//   if (!x.start())
//       QSKIP(qPrintable(x.errorString()));
//   env.insert("QT_QPA_PLATFORM", "xcb");
//   env.insert("DISPLAY", x.display());

#include <QProcess>
#include <QSize>
#include <QString>

class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The screen's size in pixels and its density, which Qt's xcb platform scales by (dpi / 96) as
    // a desktop set to that density does: the server measures it and its resources state it as
    // Xft.dpi. Before start(). 1280x1024 at Xvfb's own density (100 DPI) if unset.
    void setScreen(const QSize& size, int dpi);
    // A bare X server, measuring the density but stating no Xft.dpi (Xvfb's own way); before start().
    void setStatesFontDpi(bool states) { m_statesFontDpi = states; }
    // False when Xvfb is not installed or does not come up in time.
    bool start(int timeoutMs = 60000);
    // A window manager on the display, so windows get frames and a work area as on a desktop;
    // false when none is installed or it does not take over in time (a bound for a busy machine).
    bool startWindowManager(int timeoutMs = 60000);
    QString display() const { return m_display; } // ":<n>"
    QString errorString() const { return m_error; }

private:
    bool stateFontDpi();

    QProcess m_process;
    QProcess m_windowManager;
    QSize m_size{1280, 1024};
    int m_dpi = 0;
    bool m_statesFontDpi = true;
    QString m_display;
    QString m_error;
};
