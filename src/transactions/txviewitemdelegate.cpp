#include "txviewitemdelegate.h"

#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "mainwindow/receiverequestdialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Address model roles.
constexpr int AddrTypeRole = Qt::UserRole;
constexpr int AddrLabelRole = Qt::UserRole + 1;
constexpr int AddrBalanceRole = Qt::UserRole + 3;
constexpr int AddrAddressRole = Qt::UserRole + 4;

// Transaction model roles.
constexpr int TxAmountRole = Qt::UserRole + 1;
constexpr int TxTypeRole = Qt::UserRole + 2;
constexpr int TxTypeNameRole = Qt::UserRole + 3;
constexpr int TxDateRole = Qt::UserRole + 4;
constexpr int TxFromLabelRole = Qt::UserRole + 5;
constexpr int TxFromAddressRole = Qt::UserRole + 6;
constexpr int TxToLabelRole = Qt::UserRole + 7;
constexpr int TxToAddressRole = Qt::UserRole + 8;

// Transaction kinds the painter tells apart.
constexpr int TxMined = 1;
constexpr int TxSent = 2;
constexpr int TxFreezeMining = 3;
constexpr int TxReceived = 4;
constexpr int TxMiningWithdraw = 5;
constexpr int TxFailed = 8;

const QString kOwnAddressType = QStringLiteral("Receiveing");

constexpr int kRowHeight = 51;
// Room between two texts on one line.
constexpr int kTextGap = 8;

} // namespace

TxRowColors TxRowColors::forStyle(int styleType)
{
    if (styleType == 1)
        return {QColor(0x3D, 0x3D, 0x3D), QColor(0x99, 0x99, 0x99), QColor(0xF2, 0xF3, 0xF5), QColor(0x2C, 0x77, 0xEF),
                QColor(0xEC, 0x51, 0x51)};
    return {QColor(0xFF, 0xFF, 0xFF), QColor(0x99, 0x99, 0x99), QColor(0x35, 0x35, 0x35), QColor(0xFF, 0xBA, 0x26),
            QColor(0xEC, 0x51, 0x51)};
}

TxRowGeometry TxRowGeometry::forRow(const QRect& row, int lineHeight)
{
    const int x = row.left();
    const int y = row.top();
    const int w = row.width();
    const int h = row.height();
    const int line = (h - 20) / 2;
    const int band = qMax(line, lineHeight);
    int top = y + 10;
    int bottom = qMax(y + 15 + line, top + band);
    // The second line ends above the separator.
    const int overflow = bottom + band - (y + h - 2);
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
    g.detailsButton = QRect(x + w - 67, y + h - 26, 61, 25);
    return g;
}

int TxRowGeometry::rowHeightFor(int lineHeight)
{
    int h = kRowHeight;
    while (TxRowGeometry::forRow(QRect(0, 0, 300, h), lineHeight).topBand.top() < 10)
        ++h;
    return h;
}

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

TxRowTexts layoutTxRow(const QRect& row, const TxRowTexts& texts, const QFontMetrics& font,
                       const QFontMetrics& cornerFont, bool transactions, bool details)
{
    const TxRowGeometry g = TxRowGeometry::forRow(row, txRowLineHeight(texts, font, cornerFont));
    TxRowTexts out = texts;
    // Fits `text` into [left, right) and returns its rectangle, as high as the text needs and
    // centred on its line.
    auto place = [](QString& text, const QFontMetrics& fm, int left, int right, const QRect& band) {
        const int room = qMax(0, right - left);
        if (fm.horizontalAdvance(text) > room)
            text = fm.elidedText(text, Qt::ElideRight, room);
        const int height = qMax(fm.height(), fm.tightBoundingRect(text).height());
        return QRect(left, band.top() + (band.height() - height) / 2, qMin(fm.horizontalAdvance(text), room), height);
    };

    const QRect& top = g.topBand;
    int topRight = top.left() + top.width();
    if (!out.corner.isEmpty()) {
        const int width = qMin(cornerFont.horizontalAdvance(out.corner), top.width());
        out.cornerRect = place(out.corner, cornerFont, topRight - width, topRight, top);
        topRight = out.cornerRect.left() - kTextGap;
    }
    out.mainRect = place(out.main, font, top.left(), topRight, top);
    if (transactions && !out.typeName.isEmpty()) {
        // The kind stands at its column while it fits before the corner text, else moves left
        // towards the amount.
        const int width = font.horizontalAdvance(out.typeName);
        const int afterMain = out.mainRect.left() + out.mainRect.width() + kTextGap;
        int left = qMax(g.typeNameBand.left(), afterMain);
        if (left + width > topRight)
            left = qMax(afterMain, topRight - width);
        out.typeNameRect = place(out.typeName, font, left, topRight, top);
    }

    const QRect& bottom = g.bottomBand;
    const int bottomRight = details ? g.detailsButton.left() - kTextGap : bottom.left() + bottom.width();
    out.secondRect = place(out.second, font, bottom.left(), bottomRight, bottom);
    return out;
}

QString txRowAddressText(int type, const QString& fromLabel, const QString& fromAddress, const QString& toLabel,
                         const QString& toAddress)
{
    const bool sender = type == TxSent || type == TxFreezeMining;
    const QString& label = sender ? fromLabel : toLabel;
    const QString& address = sender ? fromAddress : toAddress;
    if (label.isEmpty())
        return address;
    return label + QStringLiteral("--") + address;
}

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
    return !label.startsWith(QLatin1String("node award")) && !label.startsWith(QLatin1String("airdropaddr"));
}

TxViewItemDelegate::TxViewItemDelegate(TypeList type, const PlatformStyle* platformStyle)
    : QAbstractItemDelegate(nullptr), m_type(type),
      m_colors(TxRowColors::forStyle(CStyleConfig::GetInstance()->GetStyleType())), m_platformStyle(platformStyle)
{
}

QString TxViewItemDelegate::addressCornerText(const QString& typeRole, double balance, const QString& coinSymbol)
{
    if (typeRole != kOwnAddressType)
        return QString();
    return tr("可用") + coinSymbol + QStringLiteral(": ") + QString::number(balance, 'f', 4);
}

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
    painter->save();

    const TxRowGeometry g = TxRowGeometry::forRow(option.rect);
    const bool transactions = m_type == ListTransactions;
    const RowContent row = rowContent(option, index);
    const TxRowTexts t = layoutTxRow(option.rect, row.texts, QFontMetrics(row.font, painter->device()),
                                     QFontMetrics(row.cornerFont, painter->device()), transactions, row.details);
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
            button.state = QStyle::State_MouseOver;
            QPalette palette = button.palette;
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

QSize TxViewItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowContent row = rowContent(option, index);
    const int line = txRowLineHeight(row.texts, QFontMetrics(row.font), QFontMetrics(row.cornerFont));
    return QSize(300, TxRowGeometry::rowHeightFor(line));
}

bool TxViewItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_type == ListAddresses) {
            const QPoint point = mouse->localPos().toPoint();
            if (TxRowGeometry::forRow(option.rect).detailsButton.contains(point)) {
                if (addressRowHasDetails(index.data(AddrLabelRole).toString())) {
                    ReceiveRequestDialog dialog(g_lpMainUI, index.data(AddrAddressRole).toString(), false, QString());
                    dialog.exec();
                }
            }
        }
        QAbstractItemDelegate::editorEvent(event, model, option, index);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            QAbstractItemDelegate::editorEvent(event, model, option, index);
    }
    return false;
}
