#pragma once

#include <QWidget>

// Placeholder for the send page; keeps the operations other windows call.
class WalletSendUI : public QWidget
{
    Q_OBJECT

public:
    explicit WalletSendUI(QWidget* parent = nullptr);

    // Refreshes the fee and coin-unit texts once symbol and fee are known.
    void UpDataUnitNameMinFee();
};
