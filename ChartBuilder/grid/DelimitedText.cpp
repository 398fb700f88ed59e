#include "DelimitedText.h"

#include "platform/vb/Text.h"

#include <algorithm>

namespace DelimitedText {

namespace {

// `needle` in `text` from `from` on, -1 for none: the needle's first character is looked for
// with the fast single-character search, and only there is the rest compared.
qsizetype find(QStringView text, QStringView needle, qsizetype from) {
    const QChar first = needle[0];
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1))
        if (needle.size() == 1 || text.sliced(at).startsWith(needle))
            return at;
    return -1;
}

bool isBlank(QStringView text) {
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// `mayHoldQualifier` false: the field is known to hold no qualifier (its line has none).
QString stripQualifier(QStringView field, QStringView qualifier, bool mayHoldQualifier = true) {
    if (qualifier.isEmpty())
        return field.toString();
    if (isBlank(field) || field == qualifier)
        return QString();
    if (!mayHoldQualifier)
        return field.toString();
    const qsizetype q = qualifier.size();
    if (field.size() >= 2 * q && field.first(q) == qualifier && field.last(q) == qualifier)
        field = field.sliced(q, field.size() - 2 * q);
    // Most fields hold no doubled qualifier; only those that do pay for the replacement's texts.
    bool doubled = false;
    for (qsizetype at = find(field, qualifier, 0); at >= 0 && !doubled; at = find(field, qualifier, at + 1))
        doubled = field.sliced(at + q).startsWith(qualifier);
    if (!doubled)
        return field.toString();
    const QString single = qualifier.toString();
    return vb::Replace(field.toString(), single + single, single);
}

// From `pos` on, the next delimiter outside qualifiers: its index, with `pos` past it; or -1 at the
// end of the line, with `pos` there. `seen` counts the qualifiers passed. A delimiter counts when
// an even number of the line's `total` qualifiers follow it; with `total` below 0 none counts (the
// walk only counts qualifiers). A qualifier wins over a delimiter that starts at the same place,
// so every walk sees the same qualifiers.
qsizetype nextDelimiter(QStringView line, QStringView delimiter, QStringView qualifier, qsizetype total,
                        qsizetype& seen, qsizetype& pos) {
    if (total == 0) {
        // No qualifier on the line: every delimiter counts.
        const qsizetype at = pos < line.size() ? find(line, delimiter, pos) : -1;
        pos = at < 0 ? line.size() : at + delimiter.size();
        return at;
    }
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (!qualifier.isEmpty() && c == qualifier[0] && line.sliced(pos).startsWith(qualifier)) {
            ++seen;
            pos += qualifier.size();
        } else if (c == delimiter[0] && line.sliced(pos).startsWith(delimiter)) {
            const qsizetype at = pos;
            pos += delimiter.size();
            if (total >= 0 && (total - seen) % 2 == 0)
                return at;
        } else {
            ++pos;
        }
    }
    return -1;
}

qsizetype countQualifiers(QStringView line, QStringView delimiter, QStringView qualifier) {
    qsizetype seen = 0;
    qsizetype pos = 0;
    if (!qualifier.isEmpty() && find(line, qualifier, 0) >= 0)
        nextDelimiter(line, delimiter, qualifier, -1, seen, pos);
    return seen;
}

// The lines of `data` at `newLine`, blank ones included; `onLine` returns false to stop.
template <typename OnLine> void forEachRawLine(QStringView data, QStringView newLine, OnLine onLine) {
    qsizetype start = 0;
    while (start <= data.size()) {
        qsizetype end = newLine.isEmpty() ? -1 : find(data, newLine, start);
        if (end < 0)
            end = data.size();
        if (!onLine(data.sliced(start, end - start)))
            return;
        if (end == data.size())
            return;
        start = end + newLine.size();
    }
}

Status checkSeparators(const QString& newLine, const QString& delimiter, const QString& qualifier) {
    const bool breakInDelimiter = !newLine.isEmpty() && (delimiter.contains(newLine) || newLine.contains(delimiter));
    if (delimiter.isEmpty() || breakInDelimiter)
        return Status::BadDelimiter;
    if (!qualifier.isEmpty()
        && (qualifier.contains(delimiter) || delimiter.contains(qualifier)
            || (!newLine.isEmpty() && (qualifier.contains(newLine) || newLine.contains(qualifier)))))
        return Status::BadQualifier;
    return Status::Ok;
}

} // namespace

QString StripQualifier(QStringView field, const QString& qualifier) {
    return stripQualifier(field, qualifier);
}

FieldReader::FieldReader(QStringView line, const QString& delimiter, const QString& qualifier, bool mayHoldQualifier)
    : m_line(line), m_delimiter(delimiter), m_qualifier(qualifier) {
    // Qualifiers after a position = all qualifiers less those seen so far.
    if (!m_delimiter.isEmpty() && mayHoldQualifier)
        m_qualifiers = countQualifiers(line, m_delimiter, qualifier);
}

qsizetype FieldReader::nextEnd() {
    if (m_delimiter.isEmpty()) {
        m_pos = m_line.size();
        return m_line.size();
    }
    const qsizetype at = nextDelimiter(m_line, m_delimiter, m_qualifier, m_qualifiers, m_seen, m_pos);
    return at < 0 ? m_line.size() : at;
}

bool FieldReader::next(QString& field) {
    if (m_done)
        return false;
    const qsizetype start = m_pos;
    const qsizetype end = nextEnd();
    if (end == m_line.size())
        m_done = true;
    // A line without a qualifier (counted once at the start) spares every field the search for one.
    const bool mayHoldQualifier = m_delimiter.isEmpty() || m_qualifiers != 0;
    field = stripQualifier(m_line.sliced(start, end - start), m_qualifier, mayHoldQualifier);
    return true;
}

QStringList SplitDelimitedLine(QStringView line, const QString& delimiter, const QString& qualifier) {
    QStringList fields;
    FieldReader reader(line, delimiter, qualifier);
    for (QString field; reader.next(field);)
        fields.append(std::move(field));
    return fields;
}

LineReader::LineReader(QStringView data, QStringView newLine) : m_data(data), m_newLine(newLine) {}

bool LineReader::next(QStringView& line) {
    while (!m_done) {
        qsizetype end = m_newLine.isEmpty() ? -1 : find(m_data, m_newLine, m_start);
        if (end < 0) {
            end = m_data.size();
            m_done = true;
        }
        const QStringView candidate = m_data.sliced(m_start, end - m_start);
        m_start = end + m_newLine.size();
        if (!isBlank(candidate)) {
            line = candidate;
            return true;
        }
    }
    return false;
}

TextShape MeasureDelimitedText(QStringView data, const QString& newLine, const QString& delimiter,
                               const QString& qualifier) {
    TextShape shape;
    if (data.isEmpty()) {
        shape.status = Status::Empty;
        return shape;
    }
    if (const Status separators = checkSeparators(newLine, delimiter, qualifier); separators != Status::Ok) {
        shape.status = separators;
        return shape;
    }
    // One walk through the lines measures them and holds the line limit; the qualifier is looked
    // for once in the whole text, as most texts hold none.
    shape.qualified = !qualifier.isEmpty() && find(data, qualifier, 0) >= 0;
    const bool oneCharDelimiter = delimiter.size() == 1;
    qsizetype rawLines = 0;
    qsizetype widest = 0;
    forEachRawLine(data, newLine, [&](QStringView line) {
        // A text past the limit is refused before its lines are split or counted further.
        if (++rawLines > kMaxLines)
            return false;
        // Past a line of too many fields only the lines are counted: the line limit is reported first.
        if (widest > kMaxFields || isBlank(line))
            return true;
        ++shape.lines;
        qsizetype fields = 1;
        if (!shape.qualified && oneCharDelimiter) {
            fields += line.count(delimiter[0]);
        } else {
            // Fields = delimiters outside qualifiers + 1, counted without taking any out.
            const qsizetype total = shape.qualified ? countQualifiers(line, delimiter, qualifier) : 0;
            qsizetype seen = 0;
            qsizetype pos = 0;
            while (fields <= kMaxFields && nextDelimiter(line, delimiter, qualifier, total, seen, pos) >= 0)
                ++fields;
        }
        widest = std::max(widest, fields);
        return true;
    });
    if (rawLines > kMaxLines) {
        shape = TextShape();
        shape.status = Status::TooManyLines;
        return shape;
    }
    if (widest > kMaxFields) {
        shape = TextShape();
        shape.status = Status::TooManyFields;
    } else if (shape.lines == 0) {
        shape.status = Status::NoLines;
    } else {
        shape.F = int(widest) - 1;
    }
    return shape;
}

ParsedText SplitDelimitedText(const QString& data, const QString& newLine, const QString& delimiter,
                              const QString& qualifier) {
    ParsedText parsed;
    const TextShape shape = MeasureDelimitedText(data, newLine, delimiter, qualifier);
    parsed.status = shape.status;
    if (shape.status != Status::Ok)
        return parsed;
    parsed.F = shape.F;
    parsed.lines.reserve(std::size_t(shape.lines));
    LineReader lines(data, newLine);
    for (QStringView line; lines.next(line);)
        parsed.lines.push_back(SplitDelimitedLine(line, delimiter, qualifier));
    return parsed;
}

QString AutoCheck(QStringView text) {
    static constexpr char16_t kCandidates[] = {u'\t', u' ', u';', u','};
    long long counts[4] = {0, 0, 0, 0};
    // Walking back from the end, the quotes seen so far are those that follow a position.
    long long quotesAfter = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'"') {
            ++quotesAfter;
            continue;
        }
        if (quotesAfter % 2 != 0)
            continue;
        for (int k = 0; k < 4; ++k)
            if (c == QChar(kCandidates[k]))
                ++counts[k];
    }
    int chosen = -1;
    long long best = 0;
    for (int k = 0; k < 4; ++k) {
        if (counts[k] > best) {
            best = counts[k];
            chosen = k;
        }
    }
    return chosen < 0 ? QString() : QString(QChar(kCandidates[chosen]));
}

bool PasteLineReader::next(QStringView& line) {
    if (m_done)
        return false;
    qsizetype end = find(m_text, u"\r\n", m_start);
    if (end < 0) {
        end = m_text.size();
        m_done = true;
        // An empty last line (the text ends with CR LF) takes no row; an empty text is one line.
        if (end == m_start && m_start > 0)
            return false;
    }
    line = m_text.sliced(m_start, end - m_start);
    m_start = end + 2;
    return true;
}

PasteShape MeasurePasteText(QStringView text) {
    PasteShape shape;
    PasteLineReader lines(text);
    for (QStringView line; lines.next(line);) {
        ++shape.lines;
        const qsizetype fields = line.isEmpty() ? 0 : line.count(u'\t') + 1;
        shape.widest = std::max(shape.widest, fields);
        shape.fields += fields;
    }
    return shape;
}

std::vector<QStringList> splitPasteText(const QString& text) {
    std::vector<QStringList> lines;
    PasteLineReader reader(text);
    for (QStringView line; reader.next(line);) {
        QStringList fields;
        forEachPasteField(line, [&](QStringView field) { fields.append(field.toString()); });
        lines.push_back(std::move(fields));
    }
    return lines;
}

} // namespace DelimitedText
