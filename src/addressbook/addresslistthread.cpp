#include "addresslistthread.h"

#include <QLoggingCategory>
#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcAddressList, "korvane.addresslist", QtInfoMsg)

AddressListThread::AddressListThread(int replyTimeoutMs, int pauseMs)
    : QThread(nullptr), m_nReplyTimeoutMs(replyTimeoutMs), m_nPauseMs(pauseMs)
{
}

AddressListThread::~AddressListThread()
{
    Stop();
}

bool AddressListThread::waitOrStop(int ms, bool forReply)
{
    QMutexLocker locker(&m_mutex);
    // A stop that came before the wait is seen here, so it is never slept through.
    if (!stopRequested) {
        m_bWaitingForReply = forReply;
        m_condition.wait(&m_mutex, ms);
        m_bWaitingForReply = false;
    }
    return stopRequested;
}

void AddressListThread::run()
{
    for (;;) {
        qCDebug(lcAddressList) << "requesting the accounts";
        emit PostMsgGetAccounts();
        if (waitOrStop(m_nReplyTimeoutMs, true))
            return;
        if (waitOrStop(m_nPauseMs, false))
            return;
    }
}

void AddressListThread::Wakeup()
{
    if (!isRunning())
        return;
    QMutexLocker locker(&m_mutex);
    m_condition.wakeOne();
}

void AddressListThread::ReplyLost()
{
    QMutexLocker locker(&m_mutex);
    if (m_bWaitingForReply)
        m_condition.wakeOne();
}

void AddressListThread::Stop()
{
    if (!isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        stopRequested = true;
        m_condition.wakeAll();
    }
    wait();
}

void AddressListThread::Resume()
{
    if (isRunning())
        return;
    {
        QMutexLocker locker(&m_mutex);
        stopRequested = false;
    }
    start(QThread::InheritPriority);
}
