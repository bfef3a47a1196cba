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
#include <QString>

class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or does not come up in time.
    bool start(int timeoutMs = 20000);
    QString display() const { return m_display; } // ":<n>"
    QString errorString() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};
