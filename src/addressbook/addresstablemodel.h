#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class AddressTableModel;
class QWidget;

// One row: an own account of the node (type 0) or a friend's address (type 1).
struct AddressTableEntry
{
    int type = 0;
    QString label;
    QString address;
    unsigned int status = 0;
    double balance = 0; // coins, cut to 4 decimals; 0 for friends
    double frozen = 0;

    AddressTableEntry() = default;
    AddressTableEntry(int type, const QString& label, const QString& address, unsigned int status = 0,
                      double balance = 0, double frozen = 0)
        : type(type), label(label), address(address), status(status), balance(balance), frozen(frozen)
    {
    }
};

// Orders entries by address; also compares an entry with a bare address, for the bounds searches.
struct AddressTableEntryLessThan
{
    bool operator()(const AddressTableEntry& a, const AddressTableEntry& b) const { return a.address < b.address; }
    bool operator()(const AddressTableEntry& a, const QString& b) const { return a.address < b; }
    bool operator()(const QString& a, const AddressTableEntry& b) const { return a < b.address; }
};

enum ChangeType
{
    ChangeNew = 0,
    ChangeUpdated = 1,
    ChangeDeleted = 2
};

enum AddressEditStatus
{
    EditOk = 0,
    EditNoChanges = 1,
    EditInvalidAddress = 2
};

// A label holding "Deleted" marks an own account the user hid.
bool IsHiddenLabel(const QString& label);

// The rows, ordered by address, one row per address.
class AddressTableCache
{
public:
    explicit AddressTableCache(AddressTableModel* parent) : parent(parent) {}

    void updateEntry(const AddressTableEntry& entry, ChangeType change);
    // Row number of the address, or -1.
    int find(const QString& address) const;

    QList<AddressTableEntry> cachedAddressTable;
    AddressTableModel* parent;

private:
    // Address to row, for the updates every account list brings; rebuilt after rows come or go.
    int indexedRow(const QString& address);

    QHash<QString, int> m_rowIndex;
    bool m_bIndexDirty = true;
};

// The rows of one address list, ordered by address; shown only through the row painter's roles.
class AddressTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum RoleIndex
    {
        TypeRole = Qt::UserRole,
        LabelRole,
        StatusRole,
        BalanceRole,
        AddressRole,
        FrozenRole
    };

    explicit AddressTableModel(QWidget* parent);
    ~AddressTableModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Inserts, updates or removes the row of the entry's address; hides labels holding "Deleted".
    void updateEntry(const AddressTableEntry& entry, ChangeType change);
    void RemoveALLEntry();
    void emitDataChanged(int row);

    // Row number of the address, or -1.
    int rowOfAddress(const QString& address) const;
    const AddressTableEntry* entryAt(int row) const;

    int nextEditField = 0;
    int editStatus = EditOk;

signals:
    void defaultAddressChanged(const QString& address);

private:
    friend class AddressTableCache;

    AddressTableCache* priv;
    QStringList columns;
};
