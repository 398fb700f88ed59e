#pragma once
// What a number box of the wizard's screens and windows may hand to the chart: a number within
// the range its control can take, or nothing at all. The number is read as the user wrote it, as a
// number typed into a grid cell is ("7,75", "1.000,5", "7.75"; GridNumberText::typedNumber with the
// user's setting), and handed to the chart in C notation ("." before decimals, no grouping), the
// form in which the chart reads its number options. A text it refuses never reaches the chart;
// the refusal says, for the user, what the box takes. A colour typed as text has its rule here too.

#include <QString>
#include <limits>
#include <optional>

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

/// What the chart takes for `text`: "" for a blank box, else the number written in C notation
/// with the digits as typed ("7,75" gives "7.75", "1.000,5" "1000.5"; a list item by item, joined
/// by commas), a whole number in plain digits ("5e1" gives "50", "3.0" "3"); nullopt when the rule
/// refuses the text.
std::optional<QString> chartText(const QString& text, const Rule& rule);

/// "" when `text` is blank or what the rule takes; otherwise one sentence for the user that names
/// what the box takes.
QString refusal(const QString& text, const Rule& rule);

/// The same for a colour typed as text: six hexadecimal digits RRGGBB (either case, blanks
/// around), or with `list` several such colours separated by commas (a gradient's colours).
QString colourRefusal(const QString& text, bool list = false);

} // namespace NumberRule
