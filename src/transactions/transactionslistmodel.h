#pragma once

#include "transactionrules.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantList>

// One transaction of the history as every reader sees it: its kind, signed amount and fee texts
// with the coin symbol, the local date and the own labels of both addresses (a snapshot taken
// when the entry is built).
class TransactionsListEntry
{
public:
    // From a WalletTxList element; amount and fee in base units, receiptTy 2 when executed.
    TransactionsListEntry(const unsigned int& blockTime, const QString& toAddress, const QString& fromAddress,
                          const QString& txHash, const double& amount, const double& fee, const QString& execer,
                          const QString& actionName, int receiptTy, QString note, QString errorLog);
    // An entry of a given kind.
    TransactionsListEntry(const unsigned int& blockTime, const QString& toAddress, const QString& fromAddress,
                          const QString& txHash, const double& amount, const double& fee, const TransactionsType& type,
                          const QString& extraText);

    QString dateText;
    QString toLabel;
    QString toAddress;
    QString fromLabel;
    QString fromAddress;
    QString txHash;
    QString amountText;
    TransactionsType type = TxOther;
    QString extraText;
    QString feeText;
    unsigned int blockTime = 0;
    QString execer;
    QString actionName;
    QString note;
    QString errorLog;

    bool operator==(const TransactionsListEntry& other) const;

private:
    void fillCommon(double fee);
};

// Orders entries by hash; compares with bare hash texts too, for bound searches.
struct TransactionsListEntryLessThan
{
    bool operator()(const TransactionsListEntry& a, const TransactionsListEntry& b) const
    {
        return a.txHash < b.txHash;
    }
    bool operator()(const TransactionsListEntry& a, const QString& b) const { return a.txHash < b; }
    bool operator()(const QString& a, const TransactionsListEntry& b) const { return a < b.txHash; }
};

// The entries of the page on show, in hash order, each hash once. No display text but the block
// time (the sort key of the list's proxy); the row painter reads the custom roles.
class TransactionsListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum RoleIndex
    {
        AmountRole = Qt::UserRole + 1,
        TypeRole,
        TypeNameRole,
        DateRole,
        FromLabelRole,
        FromAddressRole,
        ToLabelRole,
        ToAddressRole,
        TxHashRole,
        FeeRole,
        ExecerRole,
        ActionNameRole,
        NoteRole,
        ErrorLogRole
    };

    explicit TransactionsListModel(QWidget* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reset();
    QString formatTxType(const TransactionsListEntry* entry) const;
    static QString typeName(int type);

    // Inserts a copy at its place in hash order; a hash already present changes nothing.
    void AdddateEntry(const TransactionsListEntry& entry);
    // Removes every row, the last first, each with a notice of its own.
    void RemoveALLEntry();
    // Whether adding these entries to an empty model would give exactly the rows it holds.
    bool wouldHoldOnly(const QList<TransactionsListEntry>& entries) const;

signals:
    void defaultAddressChanged(QString address);

private:
    QList<TransactionsListEntry> m_entries;
};

// Replaces the model's rows by the elements of a WalletTxList reply, in reply order; rows that
// would come back exactly as they are stay, with no notice.
void FillTransactionsModel(TransactionsListModel& model, const QVariantList& details);
