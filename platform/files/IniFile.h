#pragma once
// The old profile reader: one value of an INI file, read afresh at every call; and the edit of one
// value in such a text, which the reader then reads back as given.
//
// Rules: LF, CR LF and a lone CR each end a line; a UTF-8 BOM is skipped, bytes that are not
// UTF-8 are read as Windows-1252 (a whole text by read(); each line for itself by findInFile). Leading blanks are ignored; ";" at the start of a line is a
// comment; there are no inline comments. Section and key names match ignoring case, blanks around
// ignored; the first matching section and key win. The value is what follows the first "=",
// blanks around removed and one pair of enclosing matching quotes dropped, cut to 254 characters
// and then stripped of trailing blanks. A missing file, section or key, or an empty value, is "".

#include <QByteArray>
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

    // The same over a file's bytes, edited as bytes: every line is read for itself, UTF-8 where
    // its bytes are UTF-8, else Windows-1252; a file with a UTF-16 mark (or starting with an ASCII
    // character and a zero byte, UTF-16 without one) is read in UTF-16 of its byte order, one with
    // a UTF-32 mark in UTF-32.

    /// find() over a file's bytes.
    static std::optional<QString> findInFile(const QByteArray& bytes, const QString& section, const QString& key);
    /// withValue() over a file's bytes: only the bytes of the key's line (its line end kept) change,
    /// or new lines go in (in UTF-8, or in the file's UTF-16), ending as the file's first line
    /// does (else LF); every other byte, the byte-order mark and the line ends included, stays as
    /// it was. nullopt, with `why`, where withValue() gives nullopt, for a UTF-32 file, in which
    /// no line is written, and where the edited bytes would not read the value back as written.
    static std::optional<QByteArray> withValueInFile(const QByteArray& bytes, const QString& section,
                                                     const QString& key, const QString& value, QString* why = nullptr);
};
