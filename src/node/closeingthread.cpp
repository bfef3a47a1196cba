#include "closeingthread.h"

#include "functionui/basefuntion.h"
#include "manageui.h"

#include <QElapsedTimer>

namespace {
// How often the node is looked for between two close commands.
constexpr qint64 kCheckMs = 500;
} // namespace

CloseingThread::CloseingThread(int retryMs, RuningThread::ProcessCheck isNodeRunning, bool stopFirst)
    : m_nRetryMs(retryMs),
      m_isNodeRunning(isNodeRunning ? std::move(isNodeRunning) : RuningThread::ProcessCheck(&GetProcessidFromName)),
      m_bStopFirst(stopFirst)
{
}

void CloseingThread::run()
{
    auto stop = [] {
        if (g_lpManageUI)
            g_lpManageUI->CloseKorvaneTemp();
    };
    if (m_bStopFirst)
        stop();
    while (m_isNodeRunning()) {
        stop();
        // The close command goes again every retry interval; the node is looked for more often, so
        // the dialog goes soon after the node does.
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < m_nRetryMs && m_isNodeRunning())
            msleep(static_cast<unsigned long>(qBound<qint64>(1, m_nRetryMs - since.elapsed(), kCheckMs)));
    }
    emit KorvaneClosed();
}
