#pragma once

#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QString>

// Sorting proxy over the transaction model that carries the history's filter settings. Every
// row passes the filter whatever they say; only the row limit changes what a view sees.
class TransactionFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static const QDateTime MIN_DATE;
    static const QDateTime MAX_DATE;

    explicit TransactionFilterProxy(QObject* parent = nullptr);

    void setDateRange(const QDateTime& from, const QDateTime& to);
    void setAddressPrefix(const QString& addrPrefix);
    // Bit n stands for TransactionsType n.
    void setTypeFilter(quint32 modes);
    void setMinAmount(qint64 minimum);
    // -1 (any negative): no limit. Applies from the next rowCount on, without filtering again.
    void setLimit(int limit);
    void setShowInactive(bool showInactive);

    QDateTime dateFrom() const { return m_dateFrom; }
    QDateTime dateTo() const { return m_dateTo; }
    QString addressPrefix() const { return m_addrPrefix; }
    quint32 typeFilter() const { return m_typeFilter; }
    qint64 minAmount() const { return m_minAmount; }
    int limit() const { return m_limitRows; }
    bool showInactive() const { return m_showInactive; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

private:
    QDateTime m_dateFrom;
    QDateTime m_dateTo;
    QString m_addrPrefix;
    quint32 m_typeFilter;
    qint64 m_minAmount;
    int m_limitRows;
    bool m_showInactive;
};
