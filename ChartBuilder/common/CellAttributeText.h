#pragma once
// The grid's cell attribute text: lines of name, "=", value, each ended by CR LF. A value never
// holds a line break, so a value can never add a line of its own. Every reader splits a line at its
// first "=" (a value may hold "=") and compares names lower-cased.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace CellAttributeText {

/// Appends one line to `text`: the name, "=", the value with every line break (CR LF, a lone CR or
/// a lone LF) made one blank, and CR LF.
void appendLine(QString& text, QStringView name, QStringView value);

/// The text of a dictionary: one line per entry in the dictionary's order, the key lower-cased.
/// An empty dictionary gives "".
QString fromAttributes(const vb::AttributeDictionary& attributes);

/// Which reading of a text: an item's attribute text leaves out `label`, `value` and `seriesname`
/// and decodes each value with the data XML's special-character rules; a vertical line's text keeps
/// every name and takes values as they stand.
enum class Variant { Item, VerticalLine };

/// A new dictionary (lower-case keys) from a text: pieces cut at CR LF, empty pieces, pieces
/// without "=" and pieces with a blank name skipped, a later line of a name replacing an earlier one. "" gives an empty dictionary.
vb::AttributeDictionaryPtr toAttributes(const QString& text, Variant variant);

/// The value of the first line whose name (trimmed, lower-cased) is `key` lower-cased, undecoded;
/// "" when the text is blank or has no such line.
QString headerValue(const QString& text, const QString& key);

/// The text with `key` (lower-cased) set to `value`: a blank text becomes that single line; the
/// first line of the key gets the new value in place, everything else unchanged; otherwise the line
/// is appended, after a CR LF when the text does not end with one.
QString withHeaderValue(const QString& text, const QString& key, const QString& value);

/// Takes out of `text` every line whose name (trimmed) `matches`, every other byte kept; whether
/// one went.
bool removeLines(QString& text, const std::function<bool(QStringView name)>& matches);

/// The cell's own attributes with the window's changes set in (lower-cased keys, in the changes'
/// order; an existing key keeps its place, a new one goes last), as text.
QString applyChanges(vb::AttributeDictionary cellAttributes, const vb::AttributeDictionary& changes);

} // namespace CellAttributeText
