#pragma once
// The grid's numeric cleaning of value cells (paste, import, the editor's number check): keep the
// characters a number is written with, accept the result when it reads as a number in the user's
// regional format, and tell the chart which decimal separator the text used.

#include "platform/vb/Number.h"
#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace GridNumberText {

/// The longest text that is cleaned; a longer one is no number.
constexpr qsizetype kMaxLength = 32767;

/// The characters 0-9, "+", ",", "-" and "." of `text`, in order, when they read as a number with
/// `format`; nullopt otherwise (also for "" and for a text longer than kMaxLength).
std::optional<QString> cleanNumber(const QString& text, const vb::NumberFormat& format);

/// The value of `text` read with `format` (blanks around allowed); nullopt when it is no number.
/// The same answers as vb::parseNumber, without its copy for the common plain decimal text.
std::optional<double> numberValue(QStringView text, const vb::NumberFormat& format);

/// The decimal separator of a kept number text: when both "," and "." occur, the one that comes
/// last; "," alone gives ","; otherwise ".".
QChar decimalSeparatorOf(QStringView kept);

/// Adds or replaces, in this order, "indecimalseparator", "inthousandseparator",
/// "decimalseparator" and "thousandseparator": `decimal` for the decimal ones, the other of "," and
/// "." for the thousands ones.
void recordSeparators(vb::AttributeDictionary& chartElement, QChar decimal);

} // namespace GridNumberText
