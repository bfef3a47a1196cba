#include "coinaddressvalidator.h"

namespace {

bool isBase58Char(QChar ch)
{
    const ushort c = ch.unicode();
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return alnum && c != '0' && c != 'I' && c != 'O' && c != 'l';
}

} // namespace

CoinAddressValidator::CoinAddressValidator(QObject* parent, int maxLength) : QValidator(parent), m_nMaxLength(maxLength)
{
}

QValidator::State CoinAddressValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);

    // Pasted addresses often carry blanks or zero-width characters: drop them silently.
    for (int idx = 0; idx < input.size();) {
        const QChar ch = input.at(idx);
        if (ch.unicode() == 0x200B || ch.unicode() == 0xFEFF || ch.isSpace())
            input.remove(idx, 1);
        else
            ++idx;
    }

    if (input.isEmpty())
        return QValidator::Intermediate;
    // Refused whole: the line edit then keeps its text as it was.
    if (m_nMaxLength >= 0 && input.size() > m_nMaxLength)
        return QValidator::Invalid;

    for (const QChar ch : qAsConst(input)) {
        if (!isBase58Char(ch))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}
