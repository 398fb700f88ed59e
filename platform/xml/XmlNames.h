#pragma once
// Names and character rules of XML 1.0, shared by the DOM wrapper and by every piece of code that
// builds XML text by concatenation.

#include <QString>
#include <QStringView>

namespace XmlNames {

/// True for a non-empty XML 1.0 name without ":" (an NCName).
bool isNCName(QStringView name);
/// True for a non-empty XML 1.0 name; ":" allowed (a qualified name as the old DOM took it).
bool isName(QStringView name);
/// True for an attribute name that a namespace-aware reader takes as more than a plain name: a
/// namespace declaration (`xmlns`, `xmlns:p`) or a prefixed name (`p:local`).
bool isNamespaceName(QStringView name);

/// True for a character XML 1.0 allows in a document (tab, LF, CR, U+0020 and above but the
/// surrogate-free non-characters U+FFFE/U+FFFF; surrogate pairs are allowed when paired).
bool isAllowedChar(char32_t c);
/// The text with every character XML 1.0 forbids removed (lone surrogates included).
QString removeForbiddenChars(const QString& text);
/// What the user is told when `count` characters that XML forbids were left out of a text typed or
/// pasted (a text box, the grid's cells): the same sentence wherever it happens.
QString forbiddenCharsLeftOut(qsizetype count);

/// Repairs a value that goes between `quote` characters of text built by concatenation: a bare
/// "&" becomes "&amp;", "<" becomes "&lt;", the delimiting quote becomes "&apos;" or "&quot;",
/// forbidden characters are dropped. Everything else stays, so well-formed input keeps its bytes
/// and a valid reference ("&amp;", "&#10;", "&lt;") passes unchanged (nothing is escaped twice).
QString repairQuotedValue(const QString& value, QChar quote = u'\'');

} // namespace XmlNames
