#pragma once
// The fast path of reading a plain decimal number.

#include <QChar>
#include <QStringView>
#include <optional>

namespace vb {

/// The value of `text` when it is a sign, digits and optionally `decimal` with digits (no blanks),
/// whose digits make an integer of at most 2^53 and whose fraction has at most 22 digits; nullopt
/// for anything else. Both parts are then exact doubles, so their quotient is the correctly
/// rounded value that parseNumber gives, in one pass and at a fraction of the cost.
std::optional<double> exactDecimal(QStringView text, QChar decimal);

} // namespace vb
