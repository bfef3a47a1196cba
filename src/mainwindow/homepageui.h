#pragma once

#include <QPointer>
#include <QWidget>

class WalletSendUI;

// Placeholder for the home page; keeps the accessor other windows use.
class HomepageUI : public QWidget
{
    Q_OBJECT

public:
    explicit HomepageUI(QWidget* parent = nullptr);

    WalletSendUI* walletSendUI() const;

private:
    QPointer<WalletSendUI> m_lpWalletSendUI;
};
