#pragma once

#include <QAbstractItemDelegate>
#include <QColor>
#include <QRect>
#include <QString>

class PlatformStyle;

// The kind of row a painter draws.
enum TypeList
{
    ListTransactions = 0,
    ListAddresses = 1
};

// The five colours of a row in one theme (CStyleConfig::GetStyleType(): 1 blue, else yellow).
struct TxRowColors
{
    QColor text;      // income amounts, address labels
    QColor grey;      // corner text, second line, focus frame
    QColor separator; // the line under every row
    QColor accent;    // other amounts, type names, the details button
    QColor fail;      // failed transactions

    static TxRowColors forStyle(int styleType);
};

// Where the parts of a row go, from the row rectangle.
struct TxRowGeometry
{
    QRect topBand;
    QRect bottomBand;
    QRect typeNameBand;
    QLine separator;
    QRect focusFrame;
    QRect detailsButton;

    static TxRowGeometry forRow(const QRect& row);
};

// Transaction rows show the sender for sent and frozen coins, the recipient for every other type:
// "label--address", or the address alone without a label.
QString txRowAddressText(int type, const QString& fromLabel, const QString& fromAddress, const QString& toLabel,
                         const QString& toAddress);
QColor txRowAmountColor(int type, const TxRowColors& colors);
QColor txRowTypeNameColor(int type, const TxRowColors& colors);

// Airdrop and node-award accounts get no details button.
bool addressRowHasDetails(const QString& label);

// Draws the two-line cards of the transaction list and of the address lists from the models'
// roles; an address row's details button opens the QR receive dialog.
class TxViewItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    TxViewItemDelegate(TypeList type, const PlatformStyle* platformStyle);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The text at the top right of an address row: the available balance of an own account,
    // nothing for a friend.
    static QString addressCornerText(const QString& typeRole, double balance, const QString& coinSymbol);

private:
    TypeList m_type;
    TxRowColors m_colors;
    const PlatformStyle* m_platformStyle;
};
