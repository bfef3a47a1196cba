#pragma once

#include <QValidator>

// Keeps typed address text to the Base58 alphabet: strips blanks and zero-width characters and
// refuses anything else outside the alphabet, and a text longer than maxLength once stripped (no
// limit when it is negative). The full address check lives in functionui/base58.
class CoinAddressValidator : public QValidator
{
    Q_OBJECT

public:
    explicit CoinAddressValidator(QObject* parent, int maxLength = -1);

    State validate(QString& input, int& pos) const override;

private:
    int m_nMaxLength;
};
