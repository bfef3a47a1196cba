#pragma once

#include <QAbstractItemDelegate>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QFontMetrics;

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

// Where the parts of a row go, from the row rectangle. The two text lines are at least
// `lineHeight` high, so a font taller than the row's standard bands keeps its descenders; when
// the row is too low for them, both lines move up into the top margin.
struct TxRowGeometry
{
    QRect topBand;
    QRect bottomBand;
    QRect typeNameBand;
    QLine separator;
    QRect focusFrame;
    QRect detailsButton;

    // The details button is `buttonWidth` wide: more than its standard 61 px where its label needs it.
    static TxRowGeometry forRow(const QRect& row, int lineHeight = 0, int buttonWidth = 61);
    // The height of a row whose two lines of `lineHeight` fit with the standard margins.
    static int rowHeightFor(int lineHeight);
};

// The texts of one row and where each is drawn: as high as its font and as wide as its text,
// none over another; a text the row is too narrow for is elided.
struct TxRowTexts
{
    QString main;     // amount or label, at the left of the top line
    QString typeName; // transaction rows: the kind, after the amount
    QString corner;   // date or balance, at the right of the top line
    QString second;   // the address line
    QRect mainRect;
    QRect typeNameRect;
    QRect cornerRect;
    QRect secondRect;
};

// The line height the texts need: the fonts' own height, or more where a text's ink (a
// fallback font's glyphs, say) reaches further.
int txRowLineHeight(const TxRowTexts& texts, const QFontMetrics& font, const QFontMetrics& cornerFont);
// Places the texts in the row; `details` keeps the second line clear of the details button.
TxRowTexts layoutTxRow(const QRect& row, const TxRowTexts& texts, const QFontMetrics& font,
                       const QFontMetrics& cornerFont, bool transactions, bool details, int detailsWidth = 61);

// The whole text of the text that `shown` shortened at `pos`, or empty where none was shortened:
// what a row's tooltip shows.
QString txRowToolTip(const TxRowTexts& whole, const TxRowTexts& shown, const QPoint& pos);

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
    // A text the row shortened shows whole as the tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text at the top right of an address row: the available balance of an own account,
    // nothing for a friend.
    static QString addressCornerText(const QString& typeRole, double balance, const QString& coinSymbol);

    // What a row shows and in which fonts: the texts, the font of the main texts (12 pt beside a
    // corner text, else the view's) and whether it has a details button.
    struct RowContent
    {
        TxRowTexts texts;
        QFont font;
        QFont cornerFont;
        int type = 0;
        bool details = false;
    };
    RowContent rowContent(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the separator, the focus frame and the details button go for the row's fonts.
    TxRowGeometry geometry(const QStyleOptionViewItem& option, const RowContent& row) const;
    // Where the row's texts go in `option.rect`, measured for `device` (the screen when null).
    TxRowTexts layout(const QStyleOptionViewItem& option, const RowContent& row,
                      const QPaintDevice* device = nullptr) const;

private:
    // The details button's width: 61 px, or its label's width where that needs more.
    static int detailsButtonWidth(const QFontMetrics& font);

    TypeList m_type;
    TxRowColors m_colors;
    const PlatformStyle* m_platformStyle;
};
