/*
 * Runs a private Xvfb server, and optionally an openbox window manager, for a test, each held as a
 * QProcess. start() launches Xvfb and reads the display number that Xvfb writes to standard
 * output. When a dpi is set and stating is on, it then writes Xft.dpi through xprop.
 * startWindowManager() uses the m_display that a successful start() leaves, then polls xprop until
 * openbox has taken over. Each failure leaves its reason in m_error for errorString().
 */
#include "xvfbserver.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // Gives the process five seconds to exit on terminate before killing it, and the second wait
    // bounds the kill the same way.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

XvfbServer::~XvfbServer()
{
    // Ends the window manager before the server it is connected to.
    endProcess(m_windowManager);
    endProcess(m_process);
}

void XvfbServer::setScreen(const QSize& size, int dpi)
{
    m_size = size;
    m_dpi = dpi;
}

bool XvfbServer::start(int timeoutMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed (scripts/deps.sh installs it)");
        return false;
    }
    // -displayfd picks a free display and writes its number to our standard output; -noreset keeps
    // the resources stated below when their writer disconnects, as a desktop's server keeps them.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{
        QStringLiteral("-displayfd"), QStringLiteral("1"),
        QStringLiteral("-nolisten"),  QStringLiteral("tcp"),
        QStringLiteral("-noreset"),   QStringLiteral("-screen"),
        QStringLiteral("0"),          QStringLiteral("%1x%2x24").arg(m_size.width()).arg(m_size.height())};
    if (m_dpi > 0)
        arguments << QStringLiteral("-dpi") << QString::number(m_dpi);
    m_process.start(program, arguments);
    QByteArray out;
    const QDeadlineTimer deadline(timeoutMs);
    // Reads until a whole line arrives, the deadline passes or Xvfb exits. qMax keeps each wait at
    // least 1 ms: remainingTime() is 0 once expired and -1 for a deadline that never expires, and
    // a wait of -1 would block without bound.
    while (!out.contains('\n') && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        out += m_process.readAllStandardOutput();
    }
    bool ok = false;
    // Output "99\n" trims to 99 and becomes the display ":99". Without a newline or a number,
    // start() fails and reports Xvfb's standard error.
    const int number = out.trimmed().toInt(&ok);
    if (!out.contains('\n') || !ok) {
        m_error =
            QStringLiteral("Xvfb did not come up: %1").arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        return false;
    }
    m_display = QLatin1Char(':') + QString::number(number);
    // With m_dpi 0 no -dpi was passed, so Xvfb keeps its own density and no Xft.dpi is written.
    if (m_dpi > 0 && m_statesFontDpi)
        return stateFontDpi();
    return true;
}

bool XvfbServer::stateFontDpi()
{
    // As xrdb leaves a desktop's resources: "Xft.dpi:<tab><dpi>" in the root window's RESOURCE_MANAGER.
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty()) {
        m_error = QStringLiteral("xprop is not installed (scripts/deps.sh installs it)");
        return false;
    }
    QProcess set;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    set.setProcessEnvironment(env);
    set.start(xprop, {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("RESOURCE_MANAGER"),
                      QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"),
                      QStringLiteral("Xft.dpi:\t%1\n").arg(m_dpi)});
    // Success needs three things: a finish within 20 seconds, a normal exit and exit code 0. A
    // crash or timeout counts as failure, like a non-zero code.
    if (!set.waitForFinished(20000) || set.exitStatus() != QProcess::NormalExit || set.exitCode() != 0) {
        m_error =
            QStringLiteral("xprop could not state Xft.dpi: %1").arg(QString::fromLocal8Bit(set.readAllStandardError()));
        return false;
    }
    return true;
}

bool XvfbServer::startWindowManager(int timeoutMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (program.isEmpty() || xprop.isEmpty()) {
        m_error = QStringLiteral("openbox or xprop is not installed (scripts/deps.sh installs them)");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start(program, {QStringLiteral("--sm-disable")});
    // It has taken over once it names its check window on the root window.
    const QDeadlineTimer deadline(timeoutMs);
    // Probes every 50 ms, each xprop run bounded by 5 seconds. The loop stops early if openbox
    // exits, and then the call fails.
    while (!deadline.hasExpired() && m_windowManager.state() != QProcess::NotRunning) {
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(5000);
        if (probe.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the window manager did not take over");
    return false;
}
