/*
 * Paints one kind of list row, chosen by m_type: history rows (amount, kind, date, address line)
 * or address rows (label, balance, address, details button). rowContent() reads the model roles
 * into texts and fonts. TxRowGeometry::forRow() places two text bands in the row, and
 * layoutTxRow() fits and elides each text into them. paint(), sizeHint(), helpEvent() and
 * editorEvent() all go through the same geometry and layout, so what is drawn, the tooltip for a
 * shortened text and the button hit test agree.
 */
#include "txviewitemdelegate.h"

#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "mainwindow/receiverequestdialog.h"
#include "widgets/guiutil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <algorithm>

namespace {

// Address model roles.
constexpr int AddrTypeRole = Qt::UserRole;
constexpr int AddrLabelRole = Qt::UserRole + 1;
constexpr int AddrBalanceRole = Qt::UserRole + 3;
constexpr int AddrAddressRole = Qt::UserRole + 4;

// Transaction model roles.
constexpr int TxAmountRole = Qt::UserRole + 1;
// These reuse the numbers of the address roles; rowContent picks which meaning applies from
// m_type.
constexpr int TxTypeRole = Qt::UserRole + 2;
constexpr int TxTypeNameRole = Qt::UserRole + 3;
constexpr int TxDateRole = Qt::UserRole + 4;
constexpr int TxFromLabelRole = Qt::UserRole + 5;
constexpr int TxFromAddressRole = Qt::UserRole + 6;
constexpr int TxToLabelRole = Qt::UserRole + 7;
constexpr int TxToAddressRole = Qt::UserRole + 8;

// Transaction kinds the painter tells apart.
constexpr int TxMined = 1;
// Sent and freeze-mining rows show the sender side of the transfer; txRowAddressText keys on these
// two.
constexpr int TxSent = 2;
constexpr int TxFreezeMining = 3;
constexpr int TxReceived = 4;
constexpr int TxMiningWithdraw = 5;
constexpr int TxFailed = 8;

// Only an address row whose type role equals this string gets a balance as corner text; see
// addressCornerText.
const QString kOwnAddressType = QStringLiteral("Receiveing");

// Starting height for rowHeightFor, and sizeHint's loop stops at four times this.
constexpr int kRowHeight = 51;
// Room between two texts on one line.
constexpr int kTextGap = 8;

} // namespace

// Style type 1 gets one colour set and every other value the other; both share the grey and the
// failure red.
TxRowColors TxRowColors::forStyle(int styleType)
{
    if (styleType == 1)
        return {QColor(0x3D, 0x3D, 0x3D), QColor(0x99, 0x99, 0x99), QColor(0xF2, 0xF3, 0xF5), QColor(0x2C, 0x77, 0xEF),
                QColor(0xEC, 0x51, 0x51)};
    return {QColor(0xFF, 0xFF, 0xFF), QColor(0x99, 0x99, 0x99), QColor(0x35, 0x35, 0x35), QColor(0xFF, 0xBA, 0x26),
            QColor(0xEC, 0x51, 0x51)};
}

TxRowGeometry TxRowGeometry::forRow(const QRect& row, int lineHeight, int buttonWidth)
{
    const int x = row.left();
    const int y = row.top();
    const int w = row.width();
    const int h = row.height();
    // Half of the height left after 20 px of margin; e.g. a 51 px row gives 15.
    const int line = (h - 20) / 2;
    const int band = qMax(line, lineHeight);
    int top = y + 10;
    // Example: a 51 px row with lineHeight 17 gives band 17, top y+10 and bottom max(y+30, y+27) =
    // y+30.
    int bottom = qMax(y + 15 + line, top + band);
    // The second line ends above the separator.
    const int overflow = bottom + band - (y + h - 2);
    // With lineHeight 22 the bottom is y+32 and overflow is 32+22-49 = 5, so both lines move up 5.
    // The shift is capped at 10, and rowHeightFor grows the row until no shift is needed.
    if (overflow > 0) {
        top -= qMin(overflow, 10);
        bottom -= qMin(overflow, 10);
    }
    TxRowGeometry g;
    g.topBand = QRect(x + 8, top, w - 20, band);
    g.bottomBand = QRect(x + 8, bottom, w - 10, band);
    g.typeNameBand = QRect(x + 210, top, w - 10, band);
    g.separator = QLine(x + 8, y + h - 2, x + w - 10, y + h - 2);
    g.focusFrame = QRect(x, y, w - 1, h - 2);
    // The button grows with a font too tall for its 25 px, so its label stays inside.
    const int button = qMax(25, lineHeight + 2);
    // Anchored 6 px from the right edge and 1 px from the bottom; it is computed for every row,
    // whether or not the row draws it.
    g.detailsButton = QRect(x + w - 6 - buttonWidth, y + h - 1 - button, buttonWidth, button);
    return g;
}

// Adds a pixel at a time until forRow no longer lifts the top line above 10. For lineHeight 22: at
// 56 px the overflow is 33+22-54 = 1, and at 57 px it is 0, so 57 is returned.
int TxRowGeometry::rowHeightFor(int lineHeight)
{
    int h = kRowHeight;
    while (TxRowGeometry::forRow(QRect(0, 0, 300, h), lineHeight).topBand.top() < 10)
        ++h;
    return h;
}

// The tallest of the font's height and the tight bounds of each non-empty text; the corner font
// only counts when there is a corner text.
int txRowLineHeight(const TxRowTexts& texts, const QFontMetrics& font, const QFontMetrics& cornerFont)
{
    int height = font.height();
    for (const QString* text : {&texts.main, &texts.typeName, &texts.second})
        if (!text->isEmpty())
            height = qMax(height, font.tightBoundingRect(*text).height());
    if (!texts.corner.isEmpty())
        height = std::max({height, cornerFont.height(), cornerFont.tightBoundingRect(texts.corner).height()});
    return height;
}

// Returns a copy of texts, shortened where needed and with each rectangle filled in. The corner
// text is placed first at the right end of the top band, then the main text up to it, then the
// kind, and last the address line on the bottom band.
TxRowTexts layoutTxRow(const QRect& row, const TxRowTexts& texts, const QFontMetrics& font,
                       const QFontMetrics& cornerFont, bool transactions, bool details, int detailsWidth)
{
    const TxRowGeometry g = TxRowGeometry::forRow(row, txRowLineHeight(texts, font, cornerFont), detailsWidth);
    TxRowTexts out = texts;
    // Fits `text` into [left, right) and returns its rectangle, as high as the text needs and
    // centred on its line.
    auto place = [](QString& text, const QFontMetrics& fm, int left, int right, const QRect& band,
                    Qt::TextElideMode mode) {
        // A negative span counts as no room. If even the ellipsis alone does not fit, the text is
        // dropped entirely.
        const int room = qMax(0, right - left);
        // Not QFontMetrics::elidedText, which leaves the "…" out in a Chinese desktop's font.
        if (fm.horizontalAdvance(text) > room)
            text = fm.horizontalAdvance(QChar(0x2026)) > room ? QString()
                   : mode == Qt::ElideMiddle                  ? GUIUtil::elideMiddle(text, fm, room)
                                                              : GUIUtil::elideRight(text, fm, room);
        const int height = qMax(fm.height(), fm.tightBoundingRect(text).height());
        // The width is capped at the room; e.g. a 15 px tall text in a 17 px band starts 1 px
        // below the band top.
        return QRect(left, band.top() + (band.height() - height) / 2, qMin(fm.horizontalAdvance(text), room), height);
    };

    const QRect& top = g.topBand;
    const int topEnd = top.left() + top.width();
    int topRight = topEnd;
    // With no corner text, the main text may use the whole top band.
    if (!out.corner.isEmpty()) {
        // A history row's amount and kind come first and its date takes the room they leave; an
        // address row's balance comes before the label.
        int width = qMin(cornerFont.horizontalAdvance(out.corner), top.width());
        if (transactions) {
            int before = out.main.isEmpty() ? 0 : font.horizontalAdvance(out.main) + kTextGap;
            if (!out.typeName.isEmpty())
                before += font.horizontalAdvance(out.typeName) + kTextGap;
            // Example: a 272 px band, a 60 px amount and a 40 px kind reserve 68+48 = 116 px, so
            // the date gets at most 156 px.
            width = qMin(width, qMax(0, top.width() - before));
        }
        out.cornerRect = place(out.corner, cornerFont, topEnd - width, topEnd, top, Qt::ElideRight);
        // The main text and the kind must both end a gap before the corner text.
        topRight = out.cornerRect.left() - kTextGap;
    }
    out.mainRect = place(out.main, font, top.left(), topRight, top, Qt::ElideRight);
    if (transactions && !out.typeName.isEmpty()) {
        // The kind stands at its column while it fits before the corner text, else moves left
        // towards the amount.
        const int width = font.horizontalAdvance(out.typeName);
        const int afterMain = out.mainRect.left() + out.mainRect.width() + kTextGap;
        // Starts at the kind's column (x+210) unless the amount already reaches past it. If it
        // would run into the corner text, it slides left, but never over the amount, and is elided
        // as a last resort.
        int left = qMax(g.typeNameBand.left(), afterMain);
        if (left + width > topRight)
            left = qMax(afterMain, topRight - width);
        out.typeNameRect = place(out.typeName, font, left, topRight, top, Qt::ElideRight);
    }

    // The address line keeps both ends of the address, by which people tell addresses apart.
    const QRect& bottom = g.bottomBand;
    // The address line stops a gap before the details button only when the row draws that button.
    const int bottomRight = details ? g.detailsButton.left() - kTextGap : bottom.left() + bottom.width();
    out.secondRect = place(out.second, font, bottom.left(), bottomRight, bottom, Qt::ElideMiddle);
    return out;
}

// Returns the full text of the first field that was shortened and whose rectangle holds pos, or an
// empty string, which helpEvent takes as "hide the tooltip".
QString txRowToolTip(const TxRowTexts& whole, const TxRowTexts& shown, const QPoint& pos)
{
    const struct
    {
        const QString& whole;
        const QString& shown;
        const QRect& rect;
    } texts[] = {{whole.main, shown.main, shown.mainRect},
                 {whole.typeName, shown.typeName, shown.typeNameRect},
                 {whole.corner, shown.corner, shown.cornerRect},
                 {whole.second, shown.second, shown.secondRect}};
    for (const auto& text : texts)
        if (text.shown != text.whole && text.rect.contains(pos))
            return text.whole;
    return QString();
}

QString txRowAddressText(int type, const QString& fromLabel, const QString& fromAddress, const QString& toLabel,
                         const QString& toAddress)
{
    // Any other type, including unknown values, shows the receiving side.
    const bool sender = type == TxSent || type == TxFreezeMining;
    const QString& label = sender ? fromLabel : toLabel;
    const QString& address = sender ? fromAddress : toAddress;
    if (label.isEmpty())
        return address;
    // Label L and address A become "L--A".
    return label + QStringLiteral("--") + address;
}

// Failed rows get the failure colour, and mined, received and withdrawn rows the plain text
// colour. All other kinds, including unknown ones, get the accent colour.
QColor txRowAmountColor(int type, const TxRowColors& colors)
{
    if (type == TxFailed)
        return colors.fail;
    if (type == TxMined || type == TxReceived || type == TxMiningWithdraw)
        return colors.text;
    return colors.accent;
}

QColor txRowTypeNameColor(int type, const TxRowColors& colors)
{
    return type == TxFailed ? colors.fail : colors.accent;
}

bool addressRowHasDetails(const QString& label)
{
    // Labels with either prefix get neither the details button nor the dialog; editorEvent checks
    // this again on a click.
    return !label.startsWith(QLatin1String("node award")) && !label.startsWith(QLatin1String("airdropaddr"));
}

// The colours are taken once, here, from the style type current at construction.
TxViewItemDelegate::TxViewItemDelegate(TypeList type, const PlatformStyle* platformStyle)
    : QAbstractItemDelegate(nullptr), m_type(type),
      m_colors(TxRowColors::forStyle(CStyleConfig::GetInstance()->GetStyleType())), m_platformStyle(platformStyle)
{
}

QString TxViewItemDelegate::addressCornerText(const QString& typeRole, double balance, const QString& coinSymbol)
{
    if (typeRole != kOwnAddressType)
        return QString();
    // The balance is shown with four decimals; 1.5 becomes 1.5000.
    return tr("可用") + coinSymbol + QStringLiteral(": ") + QString::number(balance, 'f', 4);
}

// Reads one row's texts from the roles of whichever model m_type names, and picks its fonts.
TxViewItemDelegate::RowContent TxViewItemDelegate::rowContent(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const
{
    RowContent row;
    const bool transactions = m_type == ListTransactions;
    TxRowTexts& t = row.texts;
    t.corner = transactions
                   ? index.data(TxDateRole).toString()
                   : addressCornerText(index.data(AddrTypeRole).toString(), index.data(AddrBalanceRole).toDouble(),
                                       CStyleConfig::GetInstance()->m_strCoinSymbol);
    // A corner text brings the row's own fonts; without one the row keeps the view's font.
    row.font = option.font;
    if (!t.corner.isEmpty()) {
        // Both fonts come from a default QFont, not the view's font: 10 pt for the corner text and
        // 12 pt for the rest.
        row.cornerFont = QFont();
        row.cornerFont.setPointSize(10);
        row.font = row.cornerFont;
        row.font.setPointSize(12);
    }
    if (transactions) {
        row.type = index.data(TxTypeRole).toInt();
        t.main = index.data(TxAmountRole).toString();
        t.typeName = index.data(TxTypeNameRole).toString();
        t.second =
            txRowAddressText(row.type, index.data(TxFromLabelRole).toString(), index.data(TxFromAddressRole).toString(),
                             index.data(TxToLabelRole).toString(), index.data(TxToAddressRole).toString());
    } else {
        t.main = index.data(AddrLabelRole).toString();
        t.second = index.data(AddrAddressRole).toString();
        row.details = addressRowHasDetails(t.main);
    }
    return row;
}

void TxViewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Saved and restored so the font and pen changes here do not leak to the view's other
    // painting.
    painter->save();

    const bool transactions = m_type == ListTransactions;
    const RowContent row = rowContent(option, index);
    const TxRowGeometry g = geometry(option, row);
    // Measured against the painter's device, so shortening matches the resolution the text is
    // drawn at.
    const TxRowTexts t = layout(option, row, painter->device());
    // Each rectangle holds its text; not clipping keeps the glyphs' overhang at the ends.
    const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;

    if (!t.corner.isEmpty()) {
        painter->setFont(row.cornerFont);
        painter->setPen(m_colors.grey);
        painter->drawText(t.cornerRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, t.corner);
    }
    painter->setFont(row.font);

    if (!transactions) {
        painter->setPen(m_colors.grey);
        painter->drawText(t.secondRect, left, t.second);
        painter->setPen(m_colors.text);
        painter->drawText(t.mainRect, left, t.main);

        if (row.details) {
            QStyleOptionButton button;
            button.rect = g.detailsButton;
            button.features = QStyleOptionButton::Flat;
            // Drawn in its mouse-over state in every row, with the label in the accent colour.
            button.state = QStyle::State_MouseOver;
            QPalette palette = button.palette;
            // Set for all three colour groups so the label keeps the accent colour whether or not
            // the window is active.
            palette.setColor(QPalette::Active, QPalette::ButtonText, m_colors.accent);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, m_colors.accent);
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, m_colors.accent);
            button.palette = palette;
            button.text = tr("详情");
            button.iconSize = QSize(16, 16);
            QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
        }
    } else {
        painter->setPen(m_colors.grey);
        painter->drawText(t.secondRect, left, t.second);
        painter->setPen(txRowAmountColor(row.type, m_colors));
        painter->drawText(t.mainRect, left, t.main);
        painter->setPen(txRowTypeNameColor(row.type, m_colors));
        painter->drawText(t.typeNameRect, left, t.typeName);
    }

    painter->setPen(m_colors.separator);
    painter->drawLine(g.separator);

    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(m_colors.grey);
        painter->drawRect(g.focusFrame);
    }

    painter->restore();
}

TxRowTexts TxViewItemDelegate::layout(const QStyleOptionViewItem& option, const RowContent& row,
                                      const QPaintDevice* device) const
{
    // QFontMetrics takes a non-const device but only reads its resolution.
    auto* paintDevice = const_cast<QPaintDevice*>(device);
    // With no device, the metrics use the default screen resolution.
    const QFontMetrics font = paintDevice ? QFontMetrics(row.font, paintDevice) : QFontMetrics(row.font);
    const QFontMetrics corner = paintDevice ? QFontMetrics(row.cornerFont, paintDevice) : QFontMetrics(row.cornerFont);
    return layoutTxRow(option.rect, row.texts, font, corner, m_type == ListTransactions, row.details,
                       detailsButtonWidth(font));
}

TxRowGeometry TxViewItemDelegate::geometry(const QStyleOptionViewItem& option, const RowContent& row) const
{
    const QFontMetrics font(row.font);
    return TxRowGeometry::forRow(option.rect, txRowLineHeight(row.texts, font, QFontMetrics(row.cornerFont)),
                                 detailsButtonWidth(font));
}

int TxViewItemDelegate::detailsButtonWidth(const QFontMetrics& font)
{
    // At least 61 px, otherwise the label's width plus 8.
    return qMax(61, font.horizontalAdvance(tr("详情")) + 8);
}

// The width hint is always 300. The height is the smallest that fits the two lines, grown further
// for address rows that show both a balance and the details button.
QSize TxViewItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowContent row = rowContent(option, index);
    const QFontMetrics font(row.font);
    const QFontMetrics corner(row.cornerFont);
    const int line = txRowLineHeight(row.texts, font, corner);
    int height = TxRowGeometry::rowHeightFor(line);
    if (row.details && !row.texts.corner.isEmpty()) {
        // The details button's label, in the row's font, stays below the balance.
        const int buttonWidth = detailsButtonWidth(font);
        QRect label(0, 0, font.horizontalAdvance(tr("详情")), font.height());
        // Capped at four base rows (204 px) in case the label never clears the balance.
        for (; height < 4 * kRowHeight; ++height) {
            const QRect rect(0, 0, qMax(option.rect.width(), 300), height);
            label.moveCenter(TxRowGeometry::forRow(rect, line, buttonWidth).detailsButton.center());
            const TxRowTexts texts =
                layoutTxRow(rect, row.texts, font, corner, m_type == ListTransactions, row.details, buttonWidth);
            // Stops at the first height where the centred button label begins below the balance
            // text.
            if (label.top() > texts.cornerRect.bottom())
                break;
        }
    }
    return QSize(300, height);
}

bool TxViewItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event && view && index.isValid() && event->type() == QEvent::ToolTip) {
        const RowContent row = rowContent(option, index);
        // Laid out against the viewport, as paint lays out against its device, so "shortened"
        // means the same here as on screen.
        const QString tip = txRowToolTip(row.texts, layout(option, row, view->viewport()), event->pos());
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
            return true;
        }
        QToolTip::hideText();
        // Ignored and reported unhandled when the pointer is not over a shortened text.
        event->ignore();
        return false;
    }
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
}

bool TxViewItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_type == ListAddresses) {
            const QPoint point = mouse->localPos().toPoint();
            if (geometry(option, rowContent(option, index)).detailsButton.contains(point)) {
                // The label is checked again because the button rectangle exists even on rows that
                // do not draw the button.
                if (addressRowHasDetails(index.data(AddrLabelRole).toString())) {
                    ReceiveRequestDialog dialog(g_lpMainUI, index.data(AddrAddressRole).toString(), false, QString());
                    dialog.exec();
                }
            }
        }
        // Presses always reach the base class as well, so the view's own handling of the press
        // continues.
        QAbstractItemDelegate::editorEvent(event, model, option, index);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            QAbstractItemDelegate::editorEvent(event, model, option, index);
    }
    // Always false, so the view goes on with its selection and double-click handling.
    return false;
}
