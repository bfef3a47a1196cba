#include "txviewitemdelegate.h"

#include "functionui/styleconfig.h"
#include "mainwindow/mainui.h"
#include "mainwindow/receiverequestdialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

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

} // namespace

TxRowColors TxRowColors::forStyle(int styleType)
{
    if (styleType == 1)
        return {QColor(0x3D, 0x3D, 0x3D), QColor(0x99, 0x99, 0x99), QColor(0xF2, 0xF3, 0xF5), QColor(0x2C, 0x77, 0xEF),
                QColor(0xEC, 0x51, 0x51)};
    return {QColor(0xFF, 0xFF, 0xFF), QColor(0x99, 0x99, 0x99), QColor(0x35, 0x35, 0x35), QColor(0xFF, 0xBA, 0x26),
            QColor(0xEC, 0x51, 0x51)};
}

TxRowGeometry TxRowGeometry::forRow(const QRect& row)
{
    const int x = row.left();
    const int y = row.top();
    const int w = row.width();
    const int h = row.height();
    const int line = (h - 20) / 2;
    TxRowGeometry g;
    g.topBand = QRect(x + 8, y + 10, w - 20, line);
    g.bottomBand = QRect(x + 8, y + 15 + line, w - 10, line);
    g.typeNameBand = QRect(x + 210, y + 10, w - 10, line);
    g.separator = QLine(x + 8, y + h - 2, x + w - 10, y + h - 2);
    g.focusFrame = QRect(x, y, w - 1, h - 2);
    g.detailsButton = QRect(x + w - 67, y + h - 26, 61, 25);
    return g;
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

void TxViewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();

    const TxRowGeometry g = TxRowGeometry::forRow(option.rect);
    const bool transactions = m_type == ListTransactions;
    const int vleft = Qt::AlignLeft | Qt::AlignVCenter;

    const QString corner =
        transactions ? index.data(TxDateRole).toString()
                     : addressCornerText(index.data(AddrTypeRole).toString(), index.data(AddrBalanceRole).toDouble(),
                                         CStyleConfig::GetInstance()->m_strCoinSymbol);
    if (!corner.isEmpty()) {
        QFont font;
        font.setPointSize(10);
        painter->setFont(font);
        painter->setPen(m_colors.grey);
        painter->drawText(g.topBand, Qt::AlignRight | Qt::AlignVCenter, corner);
        font.setPointSize(12);
        painter->setFont(font);
    }

    if (!transactions) {
        const QString label = index.data(AddrLabelRole).toString();
        painter->setPen(m_colors.grey);
        painter->drawText(g.bottomBand, vleft, index.data(AddrAddressRole).toString());
        painter->setPen(m_colors.text);
        painter->drawText(g.topBand, vleft, label);

        if (addressRowHasDetails(label)) {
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
        const int type = index.data(TxTypeRole).toInt();
        painter->setPen(m_colors.grey);
        painter->drawText(
            g.bottomBand, vleft,
            txRowAddressText(type, index.data(TxFromLabelRole).toString(), index.data(TxFromAddressRole).toString(),
                             index.data(TxToLabelRole).toString(), index.data(TxToAddressRole).toString()));
        painter->setPen(txRowAmountColor(type, m_colors));
        painter->drawText(g.topBand, vleft, index.data(TxAmountRole).toString());
        painter->setPen(txRowTypeNameColor(type, m_colors));
        painter->drawText(g.typeNameBand, vleft, index.data(TxTypeNameRole).toString());
    }

    painter->setPen(m_colors.separator);
    painter->drawLine(g.separator);

    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(m_colors.grey);
        painter->drawRect(g.focusFrame);
    }

    painter->restore();
}

QSize TxViewItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(300, 51);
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
