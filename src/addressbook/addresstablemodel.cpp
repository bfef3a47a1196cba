/*
 * Keeps one address list's rows in a list sorted by address and shows them to Qt views as a flat
 * table whose fields come out through custom roles rather than columns. Every change goes through
 * AddressTableCache::updateEntry, which finds the row by binary search (or, for plain updates,
 * through a hash rebuilt only when rows move), wraps inserts and removals in the model's row
 * notifications and emits dataChanged only when a row really differs. Own accounts (type 0) whose
 * label holds "Deleted" are removed instead of shown. setData follows the editor's two submits
 * through nextEditField, label first and address second, and records in editStatus why a value was
 * refused.
 */
#include "addresstablemodel.h"

#include "functionui/base58.h"

#include <QWidget>

#include <algorithm>

namespace {

const QString kOwnType = QStringLiteral("Receiveing");
const QString kFriendType = QStringLiteral("Sending");

} // namespace

bool IsHiddenLabel(const QString& label)
{
    return label.contains(QLatin1String("Deleted"));
}

// Needs the list sorted by address; an address held by no row lands on the next larger one, whose
// address differs, so the result is -1.
int AddressTableCache::find(const QString& address) const
{
    const auto lower =
        std::lower_bound(cachedAddressTable.begin(), cachedAddressTable.end(), address, AddressTableEntryLessThan());
    if (lower == cachedAddressTable.end() || lower->address != address)
        return -1;
    return int(lower - cachedAddressTable.begin());
}

int AddressTableCache::indexedRow(const QString& address)
{
    // Only inserts and removals set the flag, since they shift later rows; updates keep every row
    // in place, so the hash stays right between them.
    if (m_bIndexDirty) {
        m_rowIndex.clear();
        m_rowIndex.reserve(cachedAddressTable.size());
        for (int row = 0; row < cachedAddressTable.size(); ++row)
            m_rowIndex.insert(cachedAddressTable.at(row).address, row);
        m_bIndexDirty = false;
    }
    return m_rowIndex.value(address, -1);
}

void AddressTableCache::updateEntry(const AddressTableEntry& entry, ChangeType change)
{
    // The common case, a known account in an account list: found without the ordered search.
    if (change == ChangeUpdated && !(entry.type == 0 && IsHiddenLabel(entry.label))) {
        // An update for an address with no row is dropped, not inserted: only ChangeNew adds rows.
        const int row = indexedRow(entry.address);
        if (row < 0)
            return;
        AddressTableEntry& rec = cachedAddressTable[row];
        // Working on a copy leaves the old values in rec for the comparison below.
        AddressTableEntry updated = rec;
        updated.type = entry.type;
        updated.label = entry.label;
        if (entry.type == 0) {
            updated.status = entry.status;
            // A negative balance or frozen amount means the value was not given and the stored one
            // stays; friends' rows keep theirs whatever the entry carries.
            if (entry.balance >= 0)
                updated.balance = entry.balance;
            if (entry.frozen >= 0)
                updated.frozen = entry.frozen;
        }
        // Replies repeat every account every two seconds: tell the views only what changed.
        if (updated.type == rec.type && updated.label == rec.label && updated.status == rec.status &&
            updated.balance == rec.balance && updated.frozen == rec.frozen)
            return;
        rec = updated;
        // Only non-key fields changed, so the row keeps its place in the address order.
        parent->emitDataChanged(row);
        return;
    }

    // Reached by ChangeNew, ChangeDeleted and updates that give an own account a hiding label.
    auto lower = std::lower_bound(cachedAddressTable.begin(), cachedAddressTable.end(), entry.address,
                                  AddressTableEntryLessThan());
    // At most one row per address: the upper bound is the next row or the lower bound itself.
    auto upper = (lower != cachedAddressTable.end() && lower->address == entry.address) ? lower + 1 : lower;
    const int lowerIndex = int(lower - cachedAddressTable.begin());
    const int upperIndex = int(upper - cachedAddressTable.begin());
    const bool inModel = lower != upper;

    // Only own accounts carry the hiding mark; a friend may be labelled anything.
    if ((entry.type == 0 && IsHiddenLabel(entry.label)) || change == ChangeDeleted) {
        // Deleting or hiding an address with no row changes nothing.
        if (!inModel)
            return;
        parent->beginRemoveRows(QModelIndex(), lowerIndex, upperIndex - 1);
        cachedAddressTable.erase(lower, upper);
        // Rows after the removed one move up, so the address hash must be rebuilt before its next
        // use.
        m_bIndexDirty = true;
        parent->endRemoveRows();
        return;
    }

    switch (change) {
    case ChangeNew:
        if (inModel)
            return;
        // The lower bound keeps the order: with rows "A" and "C", inserting "B" gives lowerIndex
        // 1.
        parent->beginInsertRows(QModelIndex(), lowerIndex, lowerIndex);
        cachedAddressTable.insert(lower, entry);
        m_bIndexDirty = true;
        parent->endInsertRows();
        break;
    default:
        break;
    }
}

// One header column; the other fields are read through roles.
AddressTableModel::AddressTableModel(QWidget* parent)
    : QAbstractTableModel(parent), priv(new AddressTableCache(this)), columns{tr("Label")}
{
}

AddressTableModel::~AddressTableModel()
{
    delete priv;
}

// A flat table: rows have no children, or views would descend forever.
int AddressTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : priv->cachedAddressTable.size();
}

int AddressTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns.size();
}

QModelIndex AddressTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount())
        return QModelIndex();
    // Any column is accepted: the editor's mapper and the CSV export address the roles by column.
    return createIndex(row, column, const_cast<AddressTableEntry*>(&priv->cachedAddressTable.at(row)));
}

const AddressTableEntry* AddressTableModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &priv->cachedAddressTable.at(row);
}

int AddressTableModel::rowOfAddress(const QString& address) const
{
    return priv->find(address);
}

QVariant AddressTableModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const AddressTableEntry* rec = entryAt(index.row());
    if (!rec)
        return QVariant();
    switch (role) {
    case TypeRole:
        // Type numbers other than 0 and 1 have no type name.
        if (rec->type == 0)
            return kOwnType;
        if (rec->type == 1)
            return kFriendType;
        return QVariant();
    case LabelRole:
        return rec->label;
    case StatusRole:
        return rec->status;
    case BalanceRole:
        return rec->balance;
    case AddressRole:
        return rec->address;
    case FrozenRole:
        return rec->frozen;
    default:
        return QVariant();
    }
}

bool AddressTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    editStatus = EditOk;
    const AddressTableEntry* found = entryAt(index.row());
    if (role != Qt::EditRole || !found)
        return false;
    const AddressTableEntry rec = *found;

    // The first call of an editor's submit carries the label; for an own account the row is left
    // as it is and true is returned, since its new label goes to the node and comes back with the
    // reply.
    if (nextEditField == 0) {
        nextEditField = 1;
        if (value.toString() == rec.label) {
            editStatus = EditNoChanges;
            return false;
        }
        if (rec.type == 1)
            updateEntry(AddressTableEntry(1, value.toString(), rec.address, 0, rec.balance, rec.frozen), ChangeUpdated);
        return true;
    }
    if (nextEditField == 1) {
        // rec was copied after the label step updated the row, so a friend moved to a new address
        // keeps the new label.
        const QString newAddress = value.toString();
        if (newAddress == rec.address) {
            editStatus = EditNoChanges;
            return false;
        }
        if (!IsAddrValid(newAddress.toUtf8().constData())) {
            editStatus = EditInvalidAddress;
            return false;
        }
        if (rec.type == 1) {
            // The address is the sort key, so a changed address means removing the row and
            // inserting it again at its new place.
            updateEntry(AddressTableEntry(1, QString(), rec.address), ChangeDeleted);
            updateEntry(AddressTableEntry(1, rec.label, newAddress), ChangeNew);
        }
        return true;
    }
    // Calls after the second one change nothing and still succeed.
    return true;
}

QVariant AddressTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns.size())
        return columns.at(section);
    return QVariant();
}

Qt::ItemFlags AddressTableModel::flags(const QModelIndex& index) const
{
    const AddressTableEntry* rec = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!rec)
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Own accounts are editable only in column 0; friends' rows in any column.
    if (rec->type == 1 || (rec->type == 0 && index.column() == 0))
        return base | Qt::ItemIsEditable;
    return base;
}

bool AddressTableModel::removeRows(int row, int count, const QModelIndex&)
{
    const AddressTableEntry* rec = entryAt(row);
    // Only a single friend's row can be removed; own accounts belong to the node and are refused.
    if (count != 1 || !rec || rec->type == 0)
        return false;
    updateEntry(AddressTableEntry(1, QString(), rec->address), ChangeDeleted);
    return true;
}

void AddressTableModel::updateEntry(const AddressTableEntry& entry, ChangeType change)
{
    priv->updateEntry(entry, change);
}

void AddressTableModel::RemoveALLEntry()
{
    // Going from the last row down, each removal leaves the rows still to visit where they were.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (row >= rowCount())
            continue;
        updateEntry(AddressTableEntry(1, QString(), priv->cachedAddressTable.at(row).address), ChangeDeleted);
    }
}

void AddressTableModel::emitDataChanged(int row)
{
    // The whole row across all columns, with an empty role list meaning every role may have
    // changed.
    emit dataChanged(index(row, 0), index(row, columns.size() - 1), QVector<int>());
}
