/*
 * Tracks one user request at a time. begin() records its kind and starts a single-shot give-up
 * timer whose timeout only flags it overdue and emits overdue(). end() stops the timer and clears
 * the state.
 */
#include "pendingrequest.h"

#include "jsonconnector.h"

PendingRequest::PendingRequest(QObject* parent, int giveUpMs) : QObject(parent), m_nGiveUpMs(giveUpMs)
{
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        m_bOverdue = true;
        emit overdue();
    });
}

bool PendingRequest::begin(int id)
{
    if (isOut())
        return false;
    // A negative kind is stored as 0, so isOut() still holds for it.
    m_nId = id < 0 ? 0 : id;
    m_bOverdue = false;
    m_giveUp.start(m_nGiveUpMs >= 0 ? m_nGiveUpMs : BaseJsonConnector::requestTimeLimit());
    emit outChanged(true);
    return true;
}

void PendingRequest::end()
{
    if (!isOut())
        return;
    m_giveUp.stop();
    m_nId = -1;
    m_bOverdue = false;
    emit outChanged(false);
}

QString PendingRequest::overdueText()
{
    return tr("节点还没有回复，这项操作可能已经完成。回复到达后钱包会照常处理，请不要重复操作。");
}
