#pragma once
// The old profile reader: one value of an INI file, read afresh at every call; and the edit of one
// value in such a text, which the reader then reads back as given.
//
// Rules: LF ends a line (a CR before it is dropped), a UTF-8 BOM is skipped, bytes that are not
// UTF-8 are read as Windows-1252. Leading blanks are ignored; ";" at the start of a line is a
// comment; there are no inline comments. Section and key names match ignoring case, blanks around
// ignored; the first matching section and key win. The value is what follows the first "=",
// blanks around removed and one pair of enclosing matching quotes dropped, cut to 254 characters
// and then stripped of trailing blanks. A missing file, section or key, or an empty value, is "".

#include <QString>
#include <optional>

class IniFile {
public:
    static constexpr int kMaxValueLength = 254;

    static QString read(const QString& path, const QString& section, const QString& key);
    /// Same rules over text already in memory.
    static QString readFromText(const QString& text, const QString& section, const QString& key);
    /// The value by the same rules but not cut to a length; nullopt when the section or the key is
    /// missing (a key line without "=" holds "").
    static std::optional<QString> find(const QString& text, const QString& section, const QString& key);
    /// `text` with `key` set to `value` where find() reads it: the key's line in the first section
    /// of that name is replaced, else the key goes last in that section, else a new section goes
    /// at the end. Every other line stays as it was. A value with blanks at either end or within
    /// a pair of quotes is written quoted, so it reads back as given. nullopt for what no line can
    /// hold: a line break in any of the three, a section name with "]", a key with "=", a blank
    /// name, or a key starting with ";" or "[".
    static std::optional<QString> withValue(const QString& text, const QString& section, const QString& key,
                                            const QString& value);
    /// Reads a file as UTF-8 (BOM skipped), falling back to Windows-1252 for invalid bytes.
    static QString decodeFileText(const QByteArray& bytes);
};
