#pragma once
// The special-character codec of the data XML: substitution rules read from "config.dat" in the
// library folder, section "specialcharacters_dataxml", keys "start", "middle", "end". Without the
// file both directions return their input unchanged. Each key holds rules "from=to" separated by
// single blanks; a rule without "=" or with an empty from-text does nothing. An edit of the file acts
// at the next call, or, inside a SpecialCharsScope, at the next operation. The result is never
// longer than 32 times the input plus 1024 characters: a rule that would take it further is
// skipped, and the first such rule of a call is logged.

#include <QString>

namespace mXMLUtils {

/// Applies every rule forwards (from-text to to-text), groups start, middle, end in list order.
QString EncodeSpecialChars(const QString& text);
/// Applies every rule backwards (to-text to from-text), in the same group and list order.
QString DecodeSpecialChars(const QString& text);

/// Holds the rules of "config.dat" for one operation that transcodes many values on this thread
/// (a whole chart converted between grid and data XML): the file is looked at once, when the
/// outermost scope begins, so every value of the operation goes through the same rules and a
/// value costs no file access. Scopes nest; an inner one uses the outer one's rules.
class SpecialCharsScope final {
public:
    SpecialCharsScope();
    ~SpecialCharsScope();
    SpecialCharsScope(const SpecialCharsScope&) = delete;
    SpecialCharsScope& operator=(const SpecialCharsScope&) = delete;
};

} // namespace mXMLUtils
