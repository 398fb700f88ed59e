#pragma once
// The grid's numeric cleaning of value cells (paste, import, the editor's number check): drop what
// surrounds a number (currency signs, percent, stray letters), keep an exponent and read an
// accountant's brackets as a minus, and accept the result when it reads as one number; then tell
// the chart which decimal separator the text uses. A text is never turned into another number:
// one whose cleaning would join two numbers into one ("1/2", "10 to 20") is no number.
//
// Which of "," and "." is a number's decimal separator:
//   - both occur: the one that comes last ("1.234,5", "1,234.5");
//   - one of them occurs more than once: it groups thousands ("1,234,567");
//   - one occurs once: the user's decimal symbol is the decimal separator; the user's grouping
//     symbol groups thousands when three digits follow it ("2,000" in an English setting), and is
//     the decimal separator otherwise ("2,5"), as nothing else reads it.

#include "platform/vb/Number.h"
#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace GridNumberText {

/// The longest text that is cleaned; a longer one is no number.
constexpr qsizetype kMaxLength = 32767;

/// A value's number as the grid keeps it.
struct Number {
    QString text;  ///< digits, a sign, "," and "." and an exponent, as the value wrote them
    QChar decimal; ///< "," or "." (the other one groups thousands); null when the text holds neither
    friend bool operator==(const Number&, const Number&) = default;
};

/// The number `text` writes, read with `format` as above; nullopt when it is none (also for a text
/// without digits, and for one longer than kMaxLength).
std::optional<Number> cleanNumber(const QString& text, const vb::NumberFormat& format);

/// A number typed into a value cell, read with `format` as cleanNumber reads it, when the text
/// is a number alone: digits, a sign, "," and ".", an exponent, blanks and grouping marks. nullopt
/// for anything else (a word, "Q1", a unit), which stays as it was typed.
std::optional<Number> typedNumber(const QString& text, const vb::NumberFormat& format);

/// The decimal separator of a cleaned number text (null when it holds neither "," nor "."), or
/// nullopt when `kept` is no number. cleanNumber's text gives back its own decimal.
std::optional<QChar> decimalOf(QStringView kept, const vb::NumberFormat& format);

/// Whether a cleaned number text reads as a number both with "," and with "." as its decimal
/// separator: it holds one separator, between digits, with three digits after it, and the
/// grouping reading is one `format` takes ("3,000", "1.000"). A value such as "1.234,5" or "2,5"
/// reads one way only.
bool readsBothWays(QStringView kept, const vb::NumberFormat& format);

/// The value of `text` read with `format` (blanks around allowed); nullopt when it is no number.
/// The same answers as vb::parseNumber, without its copy for the common plain decimal text.
std::optional<double> numberValue(QStringView text, const vb::NumberFormat& format);

/// The form the chart bound to the grid writes its values in (ChartValues::formOf of what
/// `element` declares; "." with no grouping when it declares nothing or there is no element), or
/// `unbound` while the grid is bound to no chart (nullopt).
vb::NumberFormat chartForm(const std::optional<vb::AttributeDictionaryPtr>& element, const vb::NumberFormat& unbound);

/// The form a cleaned number is written in: its decimal separator, the other of "," and "."
/// grouping; "." with no grouping for a number that holds neither.
vb::NumberFormat formOf(const Number& number);

/// A cleaned number written in `form`, so that the chart reads the number that was given.
QString inForm(const Number& number, const vb::NumberFormat& form);

/// Adds or replaces, in this order, "indecimalseparator", "inthousandseparator",
/// "decimalseparator" and "thousandseparator": `decimal` for the decimal ones, the other of "," and
/// "." for the thousands ones.
void recordSeparators(vb::AttributeDictionary& chartElement, QChar decimal);

} // namespace GridNumberText
