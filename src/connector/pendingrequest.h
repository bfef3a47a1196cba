#pragma once

#include <QObject>
#include <QTimer>

// One request the user started, from its post until its reply. The window asks begin() before it
// posts, so the action cannot go twice; shows that it waits while isOut(); and tells the user when
// overdue() comes that the node has not answered yet and may have done it. The request itself
// stays out (the connector never gives an action up), so its reply, however late, still ends it
// and is applied as any reply is.
class PendingRequest : public QObject
{
    Q_OBJECT

public:
    // giveUpMs < 0: BaseJsonConnector::requestTimeLimit() as it is when the request begins.
    explicit PendingRequest(QObject* parent, int giveUpMs = -1);

    // Marks a request of kind id as out and starts its give-up time. Returns false, and changes
    // nothing, while another one is out.
    bool begin(int id);
    // Its reply came, or it was lost.
    void end();

    bool isOut() const { return m_nId >= 0; }
    // The give-up time has passed and no reply came yet.
    bool isOverdue() const { return m_bOverdue; }
    // The kind of the request that is out; -1 when none is.
    int id() const { return m_nId; }

    // What a window tells when its request is overdue, unless it has something more exact.
    static QString overdueText();

signals:
    void outChanged(bool out);
    void overdue();

private:
    QTimer m_giveUp;
    int m_nGiveUpMs;
    int m_nId = -1;
    bool m_bOverdue = false;
};
