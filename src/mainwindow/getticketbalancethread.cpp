#include "getticketbalancethread.h"

#include <QMutexLocker>

GetTicketBalanceThread::GetTicketBalanceThread(QObject* parent, int idlePollMs, int replyTimeoutMs)
    : QThread(parent), m_nIdlePollMs(idlePollMs), m_nReplyTimeoutMs(replyTimeoutMs)
{
}

GetTicketBalanceThread::~GetTicketBalanceThread()
{
    Stop();
}

void GetTicketBalanceThread::setIntervals(int idlePollMs, int replyTimeoutMs)
{
    m_nIdlePollMs.store(idlePollMs);
    m_nReplyTimeoutMs.store(replyTimeoutMs);
}

void GetTicketBalanceThread::SetTicketBalanceCmd(QString cmd)
{
    if (!isRunning())
        return;
    QMutexLocker locker(&m_mutex);
    // An empty text must still count as a pending command.
    m_strCmd = cmd.isNull() ? QString(QLatin1String("")) : cmd;
}

void GetTicketBalanceThread::Wakeup()
{
    if (!isRunning())
        return;
    QMutexLocker locker(&m_mutex);
    m_condition.wakeOne();
}

void GetTicketBalanceThread::Stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = true;
        m_condition.wakeOne();
    }
    wait();
}

void GetTicketBalanceThread::Resume()
{
    if (isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = false;
    }
    start(QThread::InheritPriority);
}

void GetTicketBalanceThread::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        // The idle poll is a timed wait on the condition, so Stop() cuts it short.
        while (!m_bStop && m_strCmd.isNull())
            m_condition.wait(&m_mutex, static_cast<unsigned long>(qMax(0, m_nIdlePollMs.load())));
        if (m_bStop)
            return;

        const QString cmd = m_strCmd;
        m_strCmd = QString();
        // The mutex stays held until the wait starts, so the reply's Wakeup() cannot slip in
        // before it and be lost.
        emit PostMsgGetTicketBalance(cmd);
        if (!m_bStop)
            m_condition.wait(&m_mutex, static_cast<unsigned long>(qMax(0, m_nReplyTimeoutMs.load())));
        if (m_bStop)
            return;
    }
}
