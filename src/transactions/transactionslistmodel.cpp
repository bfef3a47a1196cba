/*
 * Turns WalletTxList elements into history rows and keeps them in a one-column table model ordered
 * by transaction hash. Each entry works out its display texts once, when it is built: fillCommon
 * sets the date, the own labels of both addresses and the fee text, then the kind is classified
 * from those labels, and the signed amount text follows from the kind. The model inserts by binary
 * search with TransactionsListEntryLessThan, so m_entries stays sorted by hash with each hash
 * once. FillTransactionsModel first asks wouldHoldOnly and rebuilds the rows only when the new
 * ones differ.
 */
#include "transactionslistmodel.h"

#include "functionui/styleconfig.h"
#include "mainwindow/addressui.h"

#include <QDateTime>
#include <QWidget>

#include <algorithm>

TransactionsListEntry::TransactionsListEntry(const unsigned int& blockTime, const QString& toAddress,
                                             const QString& fromAddress, const QString& txHash, const double& amount,
                                             const double& fee, const QString& execer, const QString& actionName,
                                             int receiptTy, QString note, QString errorLog)
    : toAddress(toAddress), fromAddress(fromAddress), txHash(txHash), blockTime(blockTime), execer(execer),
      actionName(actionName), note(std::move(note)), errorLog(std::move(errorLog))
{
    // Must run before the classifier: the rules read fromLabel and toLabel, which are still empty
    // until fillCommon fills them, so every address would otherwise count as not ours.
    fillCommon(fee);
    type = ClassifyTransaction({execer, actionName, receiptTy, fromAddress, toAddress, fromLabel, toLabel},
                               CurrentTxExecutors());
    // The sign depends on the kind, so this has to follow the classification; TxMined, for
    // example, comes out as "+ ".
    amountText = TxAmountText(type, amount, CStyleConfig::GetInstance()->m_strCoinSymbol);
}

// No classification here: execer, actionName, note and errorLog stay empty, and extraText is set
// only by this constructor.
TransactionsListEntry::TransactionsListEntry(const unsigned int& blockTime, const QString& toAddress,
                                             const QString& fromAddress, const QString& txHash, const double& amount,
                                             const double& fee, const TransactionsType& type, const QString& extraText)
    : toAddress(toAddress), fromAddress(fromAddress), txHash(txHash), type(type), extraText(extraText),
      blockTime(blockTime)
{
    fillCommon(fee);
    // The signing rules differ from TxAmountText: TxToSelf, for example, reads "+ " here but "- "
    // through the other constructor.
    amountText = TxAmountTextForGivenType(type, amount, CStyleConfig::GetInstance()->m_strCoinSymbol);
}

void TransactionsListEntry::fillCommon(double fee)
{
    // Block time in Unix seconds, shown in local time; a blockTime of 0 shows the epoch in the
    // local zone.
    dateText = QDateTime::fromSecsSinceEpoch(blockTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A copy of the own list's labels; without the list there are none.
    const QMap<QString, QString> labels = MyAddressLabels();
    // value() gives an empty text for an address missing from the map, and the classifier reads an
    // empty label as not one of ours.
    toLabel = labels.value(toAddress);
    fromLabel = labels.value(fromAddress);
    feeText = TxFeeText(fee, CStyleConfig::GetInstance()->m_strCoinSymbol);
}

bool TransactionsListEntry::operator==(const TransactionsListEntry& other) const
{
    // Every field counts, the derived texts too: a relabelled own address or a new coin symbol
    // makes otherwise equal rows differ, which forces FillTransactionsModel to rebuild.
    return dateText == other.dateText && toLabel == other.toLabel && toAddress == other.toAddress &&
           fromLabel == other.fromLabel && fromAddress == other.fromAddress && txHash == other.txHash &&
           amountText == other.amountText && type == other.type && extraText == other.extraText &&
           feeText == other.feeText && blockTime == other.blockTime && execer == other.execer &&
           actionName == other.actionName && note == other.note && errorLog == other.errorLog;
}

TransactionsListModel::TransactionsListModel(QWidget* parent) : QAbstractTableModel(parent)
{
    std::sort(m_entries.begin(), m_entries.end(), TransactionsListEntryLessThan());
}

QModelIndex TransactionsListModel::index(int row, int column, const QModelIndex&) const
{
    // The column is checked only against the lower bound.
    if (row < 0 || row >= m_entries.size() || column < 0)
        return QModelIndex();
    // Any column of an existing row: the export reads column 1.
    return createIndex(row, column, const_cast<TransactionsListEntry*>(&m_entries.at(row)));
}

int TransactionsListModel::rowCount(const QModelIndex& parent) const
{
    // A table: rows under the root only (the model tester asks for children of rows too).
    return parent.isValid() ? 0 : m_entries.size();
}

int TransactionsListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TransactionsListModel::data(const QModelIndex& index, int role) const
{
    // Only the row selects the entry; the column is ignored, like in index().
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= m_entries.size())
        return QVariant();
    const TransactionsListEntry& e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The proxy sorts on this value, so the view orders rows by block time while the model
        // itself stays in hash order.
        return e.blockTime;
    case AmountRole:
        return e.amountText;
    case TypeRole:
        return int(e.type);
    case TypeNameRole:
        return formatTxType(&e);
    case DateRole:
        return e.dateText;
    case FromLabelRole:
        return e.fromLabel;
    case FromAddressRole:
        return e.fromAddress;
    case ToLabelRole:
        return e.toLabel;
    case ToAddressRole:
        return e.toAddress;
    case TxHashRole:
        return e.txHash;
    case FeeRole:
        return e.feeText;
    case ExecerRole:
        return e.execer;
    case ActionNameRole:
        return e.actionName;
    case NoteRole:
        return e.note;
    case ErrorLogRole:
        return e.errorLog;
    default:
        return QVariant();
    }
}

bool TransactionsListModel::setData(const QModelIndex&, const QVariant&, int)
{
    // Ignores index, value and role, stores nothing, and makes every view read all rows again.
    reset();
    return true;
}

Qt::ItemFlags TransactionsListModel::flags(const QModelIndex& index) const
{
    if (index.row() >= 0 && index.column() >= 0 && index.model())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

void TransactionsListModel::reset()
{
    // Nothing changes between the two calls: the views drop their rows and selection and read
    // everything again.
    beginResetModel();
    endResetModel();
}

QString TransactionsListModel::typeName(int type)
{
    // TxOther and any number outside the enum fall to the default name.
    switch (type) {
    case TxMined:
        return tr("挖矿所得");
    case TxSent:
        return tr("发送");
    case TxFreezeMining:
        return tr("冻结挖矿");
    case TxReceived:
        return tr("接收");
    case TxMiningWithdraw:
        return tr("挖矿取回");
    case TxToSelf:
        return tr("到自己");
    case TxBackNotify:
        return tr("钱包找回通知");
    case TxFailed:
        return tr("失败");
    case TxTicketBought:
        return tr("购票成功");
    case TxTicketClosed:
        return tr("关闭选票");
    default:
        return tr("其他");
    }
}

QString TransactionsListModel::formatTxType(const TransactionsListEntry* entry) const
{
    // A null entry gets the TxOther name.
    return typeName(entry ? int(entry->type) : int(TxOther));
}

void TransactionsListModel::AdddateEntry(const TransactionsListEntry& entry)
{
    // Both searches use the mixed comparators with the bare hash; a non-empty range means the hash
    // is already held.
    const auto lower =
        std::lower_bound(m_entries.begin(), m_entries.end(), entry.txHash, TransactionsListEntryLessThan());
    const auto upper =
        std::upper_bound(m_entries.begin(), m_entries.end(), entry.txHash, TransactionsListEntryLessThan());
    if (lower != upper)
        return; // the first entry of a hash stays
    // The insertion point that keeps hash order: with rows "a" and "c", a new "b" gets row 1.
    const int row = int(lower - m_entries.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(row, entry);
    endInsertRows();
}

void TransactionsListModel::RemoveALLEntry()
{
    // Each pass removes the run of rows sharing this row's hash; since each hash is held once,
    // that is the single row, e.g. with 3 rows: row 2 goes, row becomes 2, the loop decrement
    // makes it 1.
    for (int row = m_entries.size() - 1; row >= 0; --row) {
        const QString hash = m_entries.at(row).txHash;
        const auto lower = std::lower_bound(m_entries.begin(), m_entries.end(), hash, TransactionsListEntryLessThan());
        const auto upper = std::upper_bound(m_entries.begin(), m_entries.end(), hash, TransactionsListEntryLessThan());
        const int first = int(lower - m_entries.begin());
        const int last = int(upper - m_entries.begin()) - 1;
        beginRemoveRows(QModelIndex(), first, last);
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + last + 1);
        endRemoveRows();
        row = first; // the loop steps on from the row before the removed ones
    }
}

bool TransactionsListModel::wouldHoldOnly(const QList<TransactionsListEntry>& entries) const
{
    // As AdddateEntry orders them: by hash, the first entry of a hash kept.
    QList<TransactionsListEntry> rows = entries;
    // A stable sort keeps reply order among equal hashes, so unique keeps the first of each, as
    // AdddateEntry does by rejecting later ones.
    std::stable_sort(rows.begin(), rows.end(), TransactionsListEntryLessThan());
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const TransactionsListEntry& a, const TransactionsListEntry& b) {
                               return a.txHash == b.txHash;
                           }),
               rows.end());
    // Element by element through operator==, so both order and every field must match.
    return rows == m_entries;
}

void FillTransactionsModel(TransactionsListModel& model, const QVariantList& details)
{
    QList<TransactionsListEntry> entries;
    entries.reserve(details.size());
    for (const QVariant& element : details) {
        const TxDetail d = ParseTxDetail(element.toMap());
        // The 64-bit fee goes in as a double.
        entries << TransactionsListEntry(d.blockTime, d.toAddress, d.fromAddress, d.txHash, d.amount, double(d.fee),
                                         d.execer, d.actionName, d.receiptTy, d.note, d.errorLog);
    }
    // The history poll brings the same page again every few seconds: emptying and refilling the
    // model for it would lay out and paint every row again and drop the user's selection.
    if (model.wouldHoldOnly(entries))
        return;
    // Duplicate hashes after the first are dropped by AdddateEntry.
    model.RemoveALLEntry();
    for (const TransactionsListEntry& entry : qAsConst(entries))
        model.AdddateEntry(entry);
}
