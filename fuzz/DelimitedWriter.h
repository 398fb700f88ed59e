#pragma once
// A delimited-text writer of the fuzz targets' own, so that a split is held to the fields that were
// written rather than to another reading of the same text: a table (rows of fields) written out with
// a delimiter, a qualifier and a line break, each field in qualifiers (every qualifier inside it
// doubled) wherever it holds a character of the three or nothing but spaces, as a sheet exports it.
// The table comes from the input's own text: rows at U+001E, fields at U+001D.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace DelimitedWriter {

/// A table and the text that writes it.
struct Written {
    std::vector<QStringList> rows; ///< the fields as a reader must give them back
    QString text;
};

/// Whether `text` has a proper prefix that is also its suffix (as "aba" has "a"): two such
/// qualifiers side by side could be counted either way.
inline bool overlapsItself(const QString& text) {
    for (qsizetype n = 1; n < text.size(); ++n)
        if (text.first(n) == text.last(n))
            return true;
    return false;
}

inline bool sharesCharacters(const QString& a, const QString& b) {
    for (const QChar c : a)
        if (b.contains(c))
            return true;
    return false;
}

/// `text` without `part` anywhere in it, also where a removal would join one anew.
inline QString without(QString text, const QString& part) {
    if (part.isEmpty())
        return text;
    while (text.contains(part))
        text.remove(part);
    return text;
}

/// The table of `source` written with the separators given, or nullopt where the separators leave
/// a written field open to two readings: an empty delimiter or qualifier, separators that share a
/// character, a qualifier that overlaps itself, or one of spaces alone (a field in it would be blank). A field loses each line break of the text it
/// holds (lines are cut before fields, so none can keep one), but keeps any other (a lone LF in a
/// text of CR LF lines), in qualifiers. With no line break the text is one line, and only the first
/// row is written.
inline std::optional<Written> write(const QString& source, const QString& newLine, const QString& delimiter,
                                    const QString& qualifier) {
    if (delimiter.isEmpty() || qualifier.count(u' ') == qualifier.size() || overlapsItself(qualifier) ||
        sharesCharacters(delimiter, qualifier) || sharesCharacters(newLine, qualifier) ||
        sharesCharacters(newLine, delimiter))
        return std::nullopt;
    Written out;
    QStringList lines;
    for (const QString& row : source.split(QChar(0x1E))) {
        QStringList fields;
        QStringList written;
        const QStringList cells = row.split(QChar(0x1D));
        const auto quoted = [&](const QString& field) {
            QString text = field;
            text.replace(qualifier, qualifier + qualifier);
            return qualifier + text + qualifier;
        };
        for (const QString& cell : cells) {
            const QString field = without(cell, newLine);
            bool blank = true;
            for (const QChar c : field)
                blank = blank && c == u' ';
            // An empty field beside others is nothing between two delimiters.
            const bool quote = (blank && !field.isEmpty()) || sharesCharacters(field, delimiter) ||
                               sharesCharacters(field, qualifier) || sharesCharacters(field, newLine);
            fields.append(field);
            written.append(quote ? quoted(field) : field);
        }
        // A line of nothing but spaces (an empty field alone, or empty fields between delimiters of
        // spaces) is a blank line, which no reader keeps: its first field goes in qualifiers.
        const QString line = written.join(delimiter);
        if (line.count(u' ') == line.size())
            written[0] = quoted(fields[0]);
        out.rows.push_back(fields);
        lines.append(written.join(delimiter));
        if (newLine.isEmpty())
            break;
    }
    out.text = lines.join(newLine);
    return out;
}

} // namespace DelimitedWriter
