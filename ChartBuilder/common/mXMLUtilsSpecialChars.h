#pragma once
// The special-character codec of the data XML: substitution rules read from "config.dat" in the
// library folder, section "specialcharacters_dataxml", keys "start", "middle", "end". Without the
// file both directions return their input unchanged. Each key holds rules "from=to" separated by
// single blanks; a rule without "=" or with an empty from-text does nothing. An edit of the file acts
// at the next call, or, inside a SpecialCharsScope, at the next operation. The result is never
// longer than 32 times the input plus 1024 characters: a rule that would take it further is
// skipped, and the first such rule of a call is logged.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace mXMLUtils {

/// Applies every rule forwards (from-text to to-text), groups start, middle, end in list order.
QString EncodeSpecialChars(const QString& text);
/// Applies every rule backwards (to-text to from-text), in the same group and list order.
QString DecodeSpecialChars(const QString& text);

/// How many times this thread has looked at "config.dat" (a stat, and a read when it changed);
/// tests and benchmarks count the looks of an operation.
quint64 rulesFileLooks();

/// The rules of "config.dat" as they were at one moment, for an object that transcodes many values
/// over several calls (the data-XML generator, from its first value to its text): taken once, they
/// are applied through a SpecialCharsScope opened on them, with no further look at the file.
class SpecialCharsRules final {
public:
    /// The rules in force now: those of a scope open on this thread, else the file's as it is now.
    static SpecialCharsRules current();
    /// True when there is no rule: both directions give every text back as it is.
    bool isEmpty() const { return !m_rules || m_rules->empty(); }

private:
    friend class SpecialCharsScope;
    std::shared_ptr<const std::vector<std::pair<QString, QString>>> m_rules;
};

/// Holds the rules of "config.dat" for one operation that transcodes many values on this thread
/// (a whole chart converted between grid and data XML): the file is looked at once, when the
/// outermost scope begins, so every value of the operation goes through the same rules and a
/// value costs no file access. Scopes nest; an inner one uses the outer one's rules.
class SpecialCharsScope final {
public:
    SpecialCharsScope();
    /// A scope on rules taken earlier: the file is not looked at. Inside another scope, that
    /// scope's rules stay in force.
    explicit SpecialCharsScope(const SpecialCharsRules& rules);
    ~SpecialCharsScope();
    SpecialCharsScope(const SpecialCharsScope&) = delete;
    SpecialCharsScope& operator=(const SpecialCharsScope&) = delete;
};

} // namespace mXMLUtils
