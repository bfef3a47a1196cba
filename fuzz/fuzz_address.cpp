// The address codec and the address entry's validator.

#include "fuzzmain.h"

#include "functionui/base58.h"
#include "widgets/coinaddressvalidator.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* psz = text.c_str(); // stops at the first NUL, as the callers' texts do

    std::vector<unsigned char> decoded{0xAA};
    const bool ok = DecodeBase58(psz, decoded);
    if (!ok)
        FUZZ_CHECK(decoded == std::vector<unsigned char>{0xAA}); // a failure keeps what it held
    const bool valid = IsAddrValid(psz);
    FUZZ_CHECK(!valid || ok);
    if (valid)
        FUZZ_CHECK(decoded.size() == 25);

    CoinAddressValidator validator(nullptr);
    const QString text16 = QString::fromUtf8(FuzzSupport::bytes(data, size));
    QString input = text16;
    int pos = input.size();
    (void)validator.validate(input, pos);

    // As the address fields have it: nothing longer than the limit passes, once blanks are gone.
    CoinAddressValidator limited(nullptr, 35);
    QString limitedInput = text16;
    pos = limitedInput.size();
    if (limited.validate(limitedInput, pos) != QValidator::Invalid)
        FUZZ_CHECK(limitedInput.size() <= 35 && limitedInput == input);
    return 0;
}
