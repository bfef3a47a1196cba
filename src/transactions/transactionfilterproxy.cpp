/*
 * Stores the history's filter settings on a sort proxy and calls invalidateFilter() after every
 * change except the row limit. rowCount caps the row count at that limit.
 */
#include "transactionfilterproxy.h"

#include <algorithm>

// The default range runs from the epoch to the largest time a 32-bit unsigned count of seconds can
// hold.
const QDateTime TransactionFilterProxy::MIN_DATE = QDateTime::fromSecsSinceEpoch(0);
const QDateTime TransactionFilterProxy::MAX_DATE = QDateTime::fromSecsSinceEpoch(0xFFFFFFFFLL);

// The defaults let everything through: every type bit set, a minimum of zero, no row limit and
// inactive rows shown.
TransactionFilterProxy::TransactionFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent), m_dateFrom(MIN_DATE), m_dateTo(MAX_DATE), m_typeFilter(0xFFFFFFFF), m_minAmount(0),
      m_limitRows(-1), m_showInactive(true)
{
}

void TransactionFilterProxy::setDateRange(const QDateTime& from, const QDateTime& to)
{
    m_dateFrom = from;
    m_dateTo = to;
    invalidateFilter();
}

void TransactionFilterProxy::setAddressPrefix(const QString& addrPrefix)
{
    m_addrPrefix = addrPrefix;
    invalidateFilter();
}

void TransactionFilterProxy::setTypeFilter(quint32 modes)
{
    m_typeFilter = modes;
    invalidateFilter();
}

void TransactionFilterProxy::setMinAmount(qint64 minimum)
{
    m_minAmount = minimum;
    invalidateFilter();
}

void TransactionFilterProxy::setLimit(int limit)
{
    // No invalidateFilter() here, because rowCount reads the limit directly on each call.
    m_limitRows = limit;
}

void TransactionFilterProxy::setShowInactive(bool showInactive)
{
    m_showInactive = showInactive;
    invalidateFilter();
}

int TransactionFilterProxy::rowCount(const QModelIndex& parent) const
{
    const int rows = QSortFilterProxyModel::rowCount(parent);
    // Any negative limit means none: a row count is never negative.
    return m_limitRows < 0 ? rows : std::min(rows, m_limitRows);
}
