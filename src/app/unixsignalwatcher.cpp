/*
 * Turns Unix signals into the received Qt signal: the handler writes each signal number as one
 * byte into a socket pair, a QSocketNotifier on the other end wakes the event loop, and
 * readSignals drains the bytes. The pair is process-wide, so only one watcher can work at a time;
 * destruction restores default handlers, then closes it.
 */
#include "unixsignalwatcher.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalFds[2] = {-1, -1};

void writeSignal(int signalNumber)
{
    // write may change errno, and the code the signal interrupted may still read it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Async-signal-safe; a full pipe only loses a repeat of a signal already on its way.
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[0], &byte, 1);
    errno = saved;
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent) : QObject(parent)
{
    // A second live watcher or a failed socketpair leaves m_notifier null, so isValid() is false.
    if (g_signalFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFds) != 0) {
        qWarning() << "Unable to watch termination signals";
        return;
    }
    ::fcntl(g_signalFds[0], F_SETFL, ::fcntl(g_signalFds[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_signalFds[1], F_SETFL, ::fcntl(g_signalFds[1], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::readSignals);

    struct sigaction action = {};
    action.sa_handler = &writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : signalNumbers) {
        if (::sigaction(signalNumber, &action, nullptr) == 0)
            m_signals << signalNumber;
    }
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : qAsConst(m_signals))
        ::sigaction(signalNumber, &action, nullptr);
    // A watcher whose setup failed owns no sockets and must not close another watcher's.
    if (m_notifier) {
        delete m_notifier;
        ::close(g_signalFds[0]);
        ::close(g_signalFds[1]);
        g_signalFds[0] = g_signalFds[1] = -1;
    }
}

void UnixSignalWatcher::readSignals()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once the pair is empty instead of blocking
    // the GUI thread.
    while (::read(g_signalFds[1], &byte, 1) == 1)
        emit received(byte);
}
