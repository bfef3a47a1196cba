#include "coinamountfield.h"

#include "coinunits.h"
#include "elidedlabel.h"
#include "functionui/styleconfig.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace {

// The spin box shows 4 decimals: 10000 base units.
constexpr qint64 kShownStep = 10000;
constexpr double kBaseUnitsPerCoin = 100000000.0;

// Coins in whole base units; a figure past the 64-bit range is held at its ends, one that is not
// a number counts as none.
qint64 toBaseUnits(double coins)
{
    constexpr double limit = 9.2e18;
    const double units = std::round(coins * kBaseUnitsPerCoin);
    if (std::isnan(units))
        return 0;
    return qint64(std::clamp(units, -limit, limit));
}

// Qt's spin box reads a comma as the C locale's thousands separator, so a pasted "1,5" would be
// taken as 15. A typed comma arrives as a period (see eventFilter); a text holding one is refused.
class AmountSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& input, int& pos) const override
    {
        if (input.contains(QLatin1Char(',')))
            return QValidator::Invalid;
        return QDoubleSpinBox::validate(input, pos);
    }
};

} // namespace

CoinAmountField::CoinAmountField(QWidget* parent)
    : QWidget(parent), m_lpAllBtn(nullptr), amount(nullptr), m_lpLabel(nullptr), nUnit(CoinUnits::Coin), m_nMax(0)
{
    m_lpAllBtn = new QPushButton(tr("全部"), this);
    if (CStyleConfig::GetInstance()->GetStyleType() == 1)
        m_lpAllBtn->setStyleSheet(QStringLiteral("QPushButton { color: #37383C; }"));

    amount = new AmountSpinBox(this);
    amount->setLocale(QLocale::c());
    amount->setDecimals(4);
    amount->setRange(0, 1e10);
    amount->installEventFilter(this);
    amount->setMinimumWidth(210);
    amount->setMaximumWidth(210);
    amount->setSingleStep(0.1);
    amount->setContextMenuPolicy(Qt::NoContextMenu);

    // Shortened, its caption first, rather than widening the page when the amount grows long.
    m_lpLabel = new ElidedLabel(this);
    m_lpLabel->setObjectName(QStringLiteral("labelAvailable"));
    m_lpLabel->setLineSample(tr("可发送: ") + QStringLiteral("0.0000"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(amount);
    layout->addWidget(m_lpAllBtn);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_lpLabel);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(amount);

    connect(m_lpAllBtn, &QPushButton::clicked, this, &CoinAmountField::AllBtnClicked);
}

CoinAmountField::~CoinAmountField() = default;

void CoinAmountField::setText(const QString& text)
{
    if (text.isEmpty())
        amount->clear();
    else
        amount->setValue(text.toDouble());
}

void CoinAmountField::clear()
{
    amount->clear();
}

void CoinAmountField::setValid(bool valid)
{
    if (valid)
        amount->setStyleSheet(QString());
    else
        amount->setStyleSheet(QStringLiteral("background:#FF8080"));
}

QString CoinAmountField::text() const
{
    if (amount->text().isEmpty())
        return QString();
    return amount->text();
}

bool CoinAmountField::validate()
{
    bool valid = true;
    if (amount->value() == 0.0)
        valid = false;
    else if (!CoinUnits::parse(nUnit, text(), nullptr))
        valid = false;
    setValid(valid);
    return valid;
}

QWidget* CoinAmountField::setupTabChain(QWidget* prev)
{
    QWidget::setTabOrder(prev, amount);
    return amount;
}

qint64 CoinAmountField::maximumFor(double balance, double fee)
{
    // In whole base units, so that no binary fraction can round the result up. Both figures come
    // from the node: a fee below nothing is none, so the maximum never exceeds the balance.
    const qint64 balanceUnits = toBaseUnits(balance);
    const qint64 feeUnits = std::max<qint64>(0, toBaseUnits(fee));
    qint64 maximum = balanceUnits >= feeUnits ? balanceUnits - feeUnits : balanceUnits;
    // Down to what the spin box shows; rounding up would offer more than can be sent.
    if (maximum > 0)
        maximum -= maximum % kShownStep;
    return maximum;
}

void CoinAmountField::setAmountRange(double balance)
{
    const CStyleConfig* config = CStyleConfig::GetInstance();
    // Only shown and offered through "all": the spin box keeps its own range, so that no digit the
    // user enters is dropped for passing the maximum; the send page refuses such an amount.
    m_nMax = maximumFor(balance, config->m_dProperFee);
    const QString caption = tr("可发送: ");
    if (!m_lpLabel)
        return;
    m_lpLabel->setText(caption + QString::number(double(m_nMax) / kBaseUnitsPerCoin, 'f', 4) + QLatin1Char(' ') +
                       config->m_strCoinSymbol);
    m_lpLabel->setCaptionLength(caption.size());
}

qint64 CoinAmountField::maximum() const
{
    return m_nMax;
}

ElidedLabel* CoinAmountField::takeAvailableLabel()
{
    layout()->removeWidget(m_lpLabel);
    return m_lpLabel;
}

qint64 CoinAmountField::value(bool* valid_out) const
{
    qint64 val_out = 0;
    const bool valid = CoinUnits::parse(nUnit, text(), &val_out);
    if (valid_out)
        *valid_out = valid;
    return val_out;
}

void CoinAmountField::setValue(qint64 value)
{
    setText(CoinUnits::format(nUnit, value, false));
}

void CoinAmountField::AllBtnClicked()
{
    amount->setValue(double(m_nMax) / kBaseUnitsPerCoin);
}

bool CoinAmountField::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Clear the invalid mark once the user returns to the field.
        setValid(true);
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Comma) {
            // A comma typed as decimal separator arrives as the period the spin box expects.
            QKeyEvent periodKeyEvent(event->type(), Qt::Key_Period, keyEvent->modifiers(), QStringLiteral("."),
                                     keyEvent->isAutoRepeat(), keyEvent->count());
            QApplication::sendEvent(amount, &periodKeyEvent);
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}
