/*
 * Gathers integer and fraction digits into one integer in a single forward walk, then places the
 * decimal point with one division.
 */
#include "platform/vb/ExactDecimal.h"

#include <cstdint>

namespace vb {

std::optional<double> exactDecimal(QStringView text, QChar decimal) {
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    // 10^22 is the largest power of ten a double holds exactly, and it is also the last index of
    // kPowers.
    constexpr int kLongestFraction = 22;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    if (p == end)
        return std::nullopt;
    const bool negative = *p == u'-';
    if (*p == u'+' || *p == u'-')
        ++p;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    uint64_t digits = 0;
    const char16_t* const integerStart = p;
    for (; p < end && isDigit(*p); ++p) {
        digits = digits * 10 + uint64_t(*p - u'0');
        // Testing after each digit keeps the sum from wrapping: a value that passed is at most
        // 2^53, and ten times that plus 9 still fits 64 bits.
        if (digits > kExactLimit)
            return std::nullopt;
    }
    if (p == integerStart)
        return std::nullopt;
    int fraction = 0;
    if (p < end && *p == decimal.unicode()) {
        const char16_t* const fractionStart = ++p;
        for (; p < end && isDigit(*p); ++p) {
            digits = digits * 10 + uint64_t(*p - u'0');
            if (digits > kExactLimit || ++fraction > kLongestFraction)
                return std::nullopt;
        }
        if (p == fractionStart)
            return std::nullopt;
    }
    if (p != end)
        return std::nullopt;
    // "-12.50" gathers 1250 with fraction 2, and 1250 / 100 gives 12.5 before the sign is put
    // back.
    const double value = double(digits) / kPowers[fraction];
    return negative ? -value : value;
}

} // namespace vb
