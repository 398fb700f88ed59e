#pragma once
// Text rules of the old runtime. Text is UTF-16 (QString), so lengths and positions count the same
// units the old strings did. Positions are 1-based where the old functions were.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vb {

/// Removes U+0020 blanks only, at both ends; tab, CR and LF stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

/// Splits at every occurrence of `delimiter`. "" gives no items; empty items stay ("a||" by "||"
/// gives "a", ""). With `limit` > 0 at most `limit` items result, the last one holding the rest.
/// An empty delimiter gives the whole text as one item.
QStringList Split(const QString& text, const QString& delimiter, int limit = -1);

/// One left-to-right, non-overlapping, case-sensitive pass; an empty `find` changes nothing.
QString Replace(const QString& text, const QString& find, const QString& replacement);

/// 1-based position of `find` in `text` from `start`, 0 when absent ("" is found at `start`).
int InStr(const QString& text, const QString& find, int start = 1, Qt::CaseSensitivity cs = Qt::CaseSensitive);

/// 1-based substring; `length` < 0 means to the end. Out-of-range starts give "".
QString Mid(const QString& text, int start, int length = -1);

/// ASCII-only case folding, for XML and attribute names.
QString LCaseAscii(const QString& text);
QString UCaseAscii(const QString& text);
/// True when the texts are equal but for the case of ASCII letters; no text is made.
bool EqualAsciiFolded(QStringView a, QStringView b);

/// Upper-cases the first letter after NUL, tab, LF, VT, FF, CR or blank and lower-cases the rest.
QString ProperCase(const QString& text);

/// The text before the first NUL, or the whole text.
QString TrimAtNull(const QString& text);

} // namespace vb
