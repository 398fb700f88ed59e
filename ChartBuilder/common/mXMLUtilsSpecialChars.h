#pragma once
// The special-character codec of the data XML: substitution rules read from "config.dat" in the
// library folder, section "specialcharacters_dataxml", keys "start", "middle", "end". Without the
// file both directions return their input unchanged. Each key holds rules "from=to" separated by
// single blanks; a rule without "=" or with an empty from-text does nothing. An edit of the file acts
// at the next call. The result is never longer than 32 times the input plus 1024 characters: a rule
// that would take it further is skipped, and the first such rule of a call is logged.

#include <QString>

namespace mXMLUtils {

/// Applies every rule forwards (from-text to to-text), groups start, middle, end in list order.
QString EncodeSpecialChars(const QString& text);
/// Applies every rule backwards (to-text to from-text), in the same group and list order.
QString DecodeSpecialChars(const QString& text);

} // namespace mXMLUtils
