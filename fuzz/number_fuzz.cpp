// Number texts. Input: the text, then (after the field separator) a decimal and a grouping
// symbol. The integer conversions agree with the parser (half to even, in range or refused), a
// number's text reads back as the same text, Val reads a number's text as the parser does, and
// Hex reads back for values from 0 up.

#include "FuzzInput.h"
#include "platform/vb/Number.h"

#include <cmath>
#include <limits>

namespace {

template <typename T>
void requireInteger(const char* rule, const QString& text, std::optional<double> value, std::optional<T> converted) {
    std::optional<T> expected;
    if (value) {
        const double r = vb::roundHalfEven(*value);
        if (r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max()))
            expected = T(r);
    }
    if (converted != expected)
        FuzzInput::fail(rule, {text});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 2);
    const QString& text = in[0];
    const QString& symbols = in[1];

    const auto value = vb::parseNumber(text);
    requireInteger("CInt rounds half to even within 16 bits", text, value, vb::CInt(text));
    requireInteger("CLng rounds half to even within 32 bits", text, value, vb::CLng(text));
    if (value && vb::CBool(text) != (*value != 0.0))
        FuzzInput::fail("a number is true when not zero", {text});
    if (!std::isfinite(vb::Val(text)))
        FuzzInput::fail("Val gives a finite number", {text});

    if (value) {
        const QString written = vb::CStr(*value);
        const auto again = vb::parseNumber(written);
        if (!again || vb::CStr(*again) != written)
            FuzzInput::fail("a number's text reads back as the same text", {text, written});
        if (vb::Val(written) != *again)
            FuzzInput::fail("Val reads a number's text as the parser does", {text, written});
        if (vb::Str(*value).trimmed() != written)
            FuzzInput::fail("Str is CStr with a blank for the sign", {text, written});
    }
    if (const auto n = vb::CLng(text); n && *n >= 0 && vb::leadingHexValue(vb::Hex(*n)) != *n)
        FuzzInput::fail("Hex reads back", {text, vb::Hex(*n)});
    vb::leadingHexValue(text);

    if (symbols.size() >= 2)
        vb::parseNumber(text, vb::NumberFormat::with(symbols[0], symbols[1]));
    vb::parseNumber(text, vb::NumberFormat::system());
    return 0;
}
