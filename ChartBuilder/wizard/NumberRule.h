#pragma once
// What a number box of the wizard's screens and windows may hand to the chart: a number in C
// notation (digits, "." before decimals, an optional sign and exponent, blanks around), within the
// range its control can take, or nothing at all. A text it refuses never reaches the chart; the
// refusal says, for the user, what the box takes. A colour typed as text has its rule here too.

#include <QString>
#include <limits>

namespace NumberRule {

struct Rule {
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    /// Only whole numbers (counts).
    bool whole = false;
    /// Numbers separated by commas, each within the range (the divisions of the number scale).
    bool list = false;
    /// Numbers strictly above the minimum rather than from it.
    bool aboveMinimum = false;
};

/// Any number.
Rule anyNumber();
/// A number from `minimum` to `maximum`, both included; `whole` for counts.
Rule range(double minimum, double maximum, bool whole = false);

/// "" when `text` is blank or what the rule takes; otherwise one sentence for the user that names
/// what the box takes.
QString refusal(const QString& text, const Rule& rule);

/// The same for a colour typed as text: six hexadecimal digits RRGGBB (either case, blanks
/// around), or with `list` several such colours separated by commas (a gradient's colours).
QString colourRefusal(const QString& text, bool list = false);

} // namespace NumberRule
