#pragma once
// Number rules of the old runtime: one parser for every "is it a number" question, integer
// conversions that round half to even and fail instead of wrapping, and the hexadecimal forms.

#include <QString>
#include <cstdint>
#include <optional>

namespace vb {

/// The symbols a number text may use. c() is "." with no grouping and serves every number the
/// code converts; system() takes the user's regional symbols and allows loose grouping.
struct NumberFormat {
    QChar decimal = u'.';
    QChar group = QChar(); ///< null: no grouping accepted
    static NumberFormat c() { return {}; }
    static NumberFormat system();
    static NumberFormat with(QChar decimal, QChar group) { return {decimal, group}; }
};

/// Blanks around, one leading sign, digits with optional grouping in the integer part, one decimal
/// symbol, optional exponent. Refuses "", blanks, ".", "-", a trailing sign, parentheses,
/// currency and "&H"/"&O" forms.
std::optional<double> parseNumber(const QString& text, const NumberFormat& format = NumberFormat::c());

/// Banker's rounding (half to even), as the old integer conversions did.
double roundHalfEven(double value);

/// 16-bit conversion: parse, round half to even, then range-check; nullopt on failure.
std::optional<int16_t> CInt(const QString& text);
std::optional<int16_t> CInt(double value);
/// 32-bit conversion with the same rules.
std::optional<int32_t> CLng(const QString& text);
std::optional<int32_t> CLng(double value);
/// A number (0 is False) or "True"/"False" in any case; nullopt otherwise.
std::optional<bool> CBool(const QString& text);

/// Drops blanks, tabs and LFs, then reads the longest numeric prefix with "."; 0 when none.
double Val(const QString& text);

/// Shortest "." text that reads back the same, at most 15 significant digits, no grouping.
QString CStr(double value);
/// CStr with a leading blank for a non-negative value.
QString Str(double value);

/// Upper-case hexadecimal without leading zeros; a negative value as its 32-bit two's complement.
QString Hex(int32_t value);

/// The value of a text's leading hexadecimal digits (lenient: "1G" is 1, "" or "G" is 0).
int32_t leadingHexValue(const QString& text);

} // namespace vb
