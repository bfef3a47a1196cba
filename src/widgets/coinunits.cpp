/*
 * Converts between integer base-unit amounts and plain decimal text for three units, and lists
 * those units as a flat model. factor gives how many base units one unit holds, and decimals gives
 * how many fraction digits it uses; format and parse both rely on the two matching, for example
 * 100000000 with 8 digits for Coin. Each model row exposes a unit's name, its description as the
 * tooltip, and its enum value under UserRole.
 */
#include "coinunits.h"

#include <QStringList>

CoinUnits::CoinUnits(QObject* parent) : QAbstractListModel(parent), unitlist(availableUnits()) {}

QList<CoinUnits::Unit> CoinUnits::availableUnits()
{
    return {Coin, mCoin, uCoin};
}

bool CoinUnits::valid(int unit)
{
    return unit == Coin || unit == mCoin || unit == uCoin;
}

QString CoinUnits::name(int unit)
{
    switch (unit) {
    case Coin:
        return QStringLiteral("coin");
    case mCoin:
        return QStringLiteral("mcoin");
    case uCoin:
        return QChar(0x03BC) + QStringLiteral("coin");
    default:
        return QStringLiteral("???");
    }
}

QString CoinUnits::description(int unit)
{
    switch (unit) {
    case Coin:
        return QStringLiteral("korvane-qt");
    case mCoin:
        return QStringLiteral("Milli-korvane-qt (1 / 1,000)");
    case uCoin:
        return QStringLiteral("Micro-korvane-qt (1 / 1,000,000)");
    default:
        return QStringLiteral("???");
    }
}

qint64 CoinUnits::factor(int unit)
{
    switch (unit) {
    case mCoin:
        return 100000;
    case uCoin:
        return 100;
    default:
        return 100000000;
    }
}

int CoinUnits::decimals(int unit)
{
    switch (unit) {
    case Coin:
        return 8;
    case mCoin:
        return 5;
    case uCoin:
        return 2;
    default:
        return 0;
    }
}

int CoinUnits::amountDigits(int unit)
{
    switch (unit) {
    case Coin:
        return 8;
    case mCoin:
        return 11;
    case uCoin:
        return 14;
    default:
        return 0;
    }
}

QString CoinUnits::format(int unit, qint64 amount, bool plussign)
{
    if (!valid(unit))
        return QString();

    // Unsigned magnitude, so the most negative amount has one too.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    // The whole part is magnitude / factor and the remainder is padded to the unit's digits: Coin
    // 150000000 gives "1" and "50000000".
    const quint64 coin = quint64(factor(unit));
    const QString whole = QString::number(magnitude / coin);
    QString fraction = QString::number(magnitude % coin).rightJustified(decimals(unit), QLatin1Char('0'));

    // Trailing zeros are dropped only down to index 2, so two fraction digits remain: "50000000"
    // loses six and "1.50" results, while 5 base units stay "0.00000005".
    int trim = 0;
    for (int i = fraction.size() - 1; i >= 2 && fraction.at(i) == QLatin1Char('0'); --i)
        ++trim;
    fraction.chop(trim);

    QString sign;
    if (amount < 0)
        sign = QStringLiteral("-");
    else if (plussign && amount > 0)
        sign = QStringLiteral("+");
    return sign + whole + QLatin1Char('.') + fraction;
}

QString CoinUnits::formatWithUnit(int unit, qint64 amount, bool plussign)
{
    return format(unit, amount, plussign) + QLatin1Char(' ') + name(unit);
}

bool CoinUnits::parse(int unit, const QString& value, qint64* val_out)
{
    if (!valid(unit) || value.isEmpty())
        return false;

    const int num_decimals = decimals(unit);
    const QStringList parts = value.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    const QString whole = parts.at(0);
    const QString fraction = parts.size() > 1 ? parts.at(1) : QString();
    if (fraction.size() > num_decimals)
        return false;

    // More than 18 digits could overflow a qint64.
    const QString joined = whole + fraction.leftJustified(num_decimals, QLatin1Char('0'));
    if (joined.size() > 18)
        return false;

    bool ok = false;
    const qint64 result = joined.toLongLong(&ok);
    // Written even when conversion fails, in which case it holds 0.
    if (val_out)
        *val_out = result;
    return ok;
}

int CoinUnits::rowCount(const QModelIndex& parent) const
{
    // A list: only the root has rows.
    return parent.isValid() ? 0 : unitlist.size();
}

QVariant CoinUnits::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= unitlist.size())
        return QVariant();
    const Unit unit = unitlist.at(row);
    switch (role) {
    case Qt::EditRole:
    case Qt::DisplayRole:
        return name(unit);
    case Qt::ToolTipRole:
        return description(unit);
    case Qt::UserRole:
        return int(unit);
    default:
        return QVariant();
    }
}
