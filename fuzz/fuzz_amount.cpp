// Amount parsing and formatting, and the amount field's text.

#include "fuzzmain.h"

#include "widgets/coinamountfield.h"
#include "widgets/coinunits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));

    for (const CoinUnits::Unit unit : CoinUnits::availableUnits()) {
        qint64 amount = -1;
        if (CoinUnits::parse(unit, text, &amount)) {
            // A sign is accepted. What parses, formats back to a text that parses to the same amount.
            qint64 again = -1;
            FUZZ_CHECK(CoinUnits::parse(unit, CoinUnits::format(unit, amount), &again));
            FUZZ_CHECK(again == amount);
        }
    }

    static CoinAmountField* field = new CoinAmountField(nullptr);
    field->clear();
    field->setText(text);
    bool valid = false;
    const qint64 value = field->value(&valid);
    if (!valid)
        FUZZ_CHECK(value == 0);
    (void)field->validate();
    return 0;
}
