#pragma once

#include <QPointer>
#include <QWidget>

class ElidedLabel;
class QDoubleSpinBox;
class QPushButton;

// Amount entry of the send page: a spin box in coins, an "all" button that fills in the most
// that can be sent, and a label showing that amount.
class CoinAmountField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY textChanged USER true)

public:
    explicit CoinAmountField(QWidget* parent = nullptr);
    ~CoinAmountField() override;

    qint64 value(bool* valid = nullptr) const;
    void setValue(qint64 value);

    // Marks the spin box valid or red.
    void setValid(bool valid);
    // False for a zero amount or one the unit refuses; marks the field accordingly.
    bool validate();

    void clear();
    void setText(const QString& text);
    QString text() const;

    // Puts the spin box after prev in the tab order; returns the spin box.
    QWidget* setupTabChain(QWidget* prev);

    // The most that can be sent: the balance (in coins) less the proper fee, rounded down to what
    // the spin box shows. It is shown in the label and filled in by "all"; the spin box keeps its
    // own range, so what the user enters is never cut to it (the send page refuses more).
    void setAmountRange(double balance);
    // That maximum in base units; 0 until a balance is given.
    qint64 maximum() const;

    // The label showing that amount, taken out of the field's row for the caller to lay out where
    // the longest figure has room (the send page gives it a line of its own under the row).
    ElidedLabel* takeAvailableLabel();

    // The largest amount setAmountRange allows for a balance and a fee, in base units: balance
    // less fee (the balance alone when it is below the fee), rounded down to 4 decimals.
    static qint64 maximumFor(double balance, double fee);

Q_SIGNALS:
    void textChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPushButton* m_lpAllBtn;
    QDoubleSpinBox* amount;
    QPointer<ElidedLabel> m_lpLabel; // may be laid out, and so owned, outside the field
    int nUnit;
    // Kept in base units: rebuilt from coins held in a double, a large figure could come back one
    // unit above what "all" fills in.
    qint64 m_nMax;

private Q_SLOTS:
    void AllBtnClicked();
};
