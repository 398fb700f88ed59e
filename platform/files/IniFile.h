#pragma once
// The old profile reader: one value of an INI file, read afresh at every call.
//
// Rules: LF ends a line (a CR before it is dropped), a UTF-8 BOM is skipped, bytes that are not
// UTF-8 are read as Windows-1252. Leading blanks are ignored; ";" at the start of a line is a
// comment; there are no inline comments. Section and key names match ignoring case, blanks around
// ignored; the first matching section and key win. The value is what follows the first "=",
// blanks around removed and one pair of enclosing matching quotes dropped, cut to 254 characters
// and then stripped of trailing blanks. A missing file, section or key, or an empty value, is "".

#include <QString>

class IniFile {
public:
    static constexpr int kMaxValueLength = 254;

    static QString read(const QString& path, const QString& section, const QString& key);
    /// Same rules over text already in memory.
    static QString readFromText(const QString& text, const QString& section, const QString& key);
    /// Reads a file as UTF-8 (BOM skipped), falling back to Windows-1252 for invalid bytes.
    static QString decodeFileText(const QByteArray& bytes);
};
