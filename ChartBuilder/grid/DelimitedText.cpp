#include "DelimitedText.h"

#include "platform/vb/Text.h"

namespace DelimitedText {

namespace {

bool isBlank(QStringView text) {
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// The tokens of a line: a qualifier wins over a delimiter that starts at the same place, so the
// counting pass and the splitting pass see the same qualifiers.
template <typename OnQualifier, typename OnDelimiter>
void scanTokens(QStringView line, QStringView delimiter, QStringView qualifier, OnQualifier onQualifier,
                OnDelimiter onDelimiter) {
    const qsizetype size = line.size();
    const QChar delimiterStart = delimiter[0];
    const QChar qualifierStart = qualifier.isEmpty() ? QChar() : qualifier[0];
    qsizetype i = 0;
    while (i < size) {
        const QChar c = line[i];
        if (c == qualifierStart && !qualifier.isEmpty() && line.sliced(i).startsWith(qualifier)) {
            onQualifier();
            i += qualifier.size();
        } else if (c == delimiterStart && line.sliced(i).startsWith(delimiter)) {
            onDelimiter(i);
            i += delimiter.size();
        } else {
            ++i;
        }
    }
}

QString stripQualifier(QStringView field, const QString& qualifier, const QString& doubled) {
    if (qualifier.isEmpty())
        return field.toString();
    if (isBlank(field) || field == qualifier)
        return QString();
    if (field.size() >= 2 * qualifier.size() && field.startsWith(qualifier) && field.endsWith(qualifier))
        field = field.sliced(qualifier.size(), field.size() - 2 * qualifier.size());
    if (!field.contains(doubled))
        return field.toString();
    return vb::Replace(field.toString(), doubled, qualifier);
}

} // namespace

QString StripQualifier(QStringView field, const QString& qualifier) {
    return stripQualifier(field, qualifier, qualifier + qualifier);
}

QStringList SplitDelimitedLine(QStringView line, const QString& delimiter, const QString& qualifier) {
    QStringList fields;
    const QString doubled = qualifier + qualifier;
    if (delimiter.isEmpty()) {
        fields.append(stripQualifier(line, qualifier, doubled));
        return fields;
    }
    // Qualifiers after a position = all qualifiers less those seen so far.
    qsizetype total = 0;
    scanTokens(line, delimiter, qualifier, [&] { ++total; }, [](qsizetype) {});
    qsizetype seen = 0;
    qsizetype start = 0;
    scanTokens(line, delimiter, qualifier, [&] { ++seen; },
               [&](qsizetype at) {
                   if ((total - seen) % 2 != 0)
                       return;
                   fields.append(stripQualifier(line.sliced(start, at - start), qualifier, doubled));
                   start = at + delimiter.size();
               });
    fields.append(stripQualifier(line.sliced(start), qualifier, doubled));
    return fields;
}

ParsedText SplitDelimitedText(const QString& data, const QString& newLine, const QString& delimiter,
                              const QString& qualifier) {
    ParsedText parsed;
    if (data.isEmpty()) {
        parsed.status = Status::Empty;
        return parsed;
    }
    const bool breakInDelimiter = !newLine.isEmpty() && (delimiter.contains(newLine) || newLine.contains(delimiter));
    if (delimiter.isEmpty() || breakInDelimiter) {
        parsed.status = Status::BadDelimiter;
        return parsed;
    }
    if (!qualifier.isEmpty()
        && (qualifier.contains(delimiter) || delimiter.contains(qualifier)
            || (!newLine.isEmpty() && (qualifier.contains(newLine) || newLine.contains(qualifier))))) {
        parsed.status = Status::BadQualifier;
        return parsed;
    }

    // The line limit holds before anything is split, so a huge text is refused quickly.
    if (!newLine.isEmpty() && data.count(newLine) >= kMaxLines) {
        parsed.status = Status::TooManyLines;
        return parsed;
    }
    const QStringView text(data);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = newLine.isEmpty() ? -1 : text.indexOf(newLine, start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(start, end - start);
        if (!isBlank(line)) {
            QStringList fields = SplitDelimitedLine(line, delimiter, qualifier);
            if (fields.size() > kMaxFields) {
                parsed.status = Status::TooManyFields;
                parsed.lines.clear();
                return parsed;
            }
            parsed.F = std::max(parsed.F, int(fields.size()) - 1);
            parsed.lines.push_back(std::move(fields));
        }
        if (end == text.size())
            break;
        start = end + newLine.size();
    }
    if (parsed.lines.empty())
        parsed.status = Status::NoLines;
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

std::vector<QStringList> splitPasteText(const QString& text) {
    std::vector<QStringList> lines;
    const QStringView view(text);
    const QLatin1StringView crLf("\r\n");
    qsizetype start = 0;
    while (true) {
        qsizetype end = view.indexOf(crLf, start);
        const bool last = end < 0;
        if (last)
            end = view.size();
        const QStringView line = view.sliced(start, end - start);
        // An empty last line (the text ends with CR LF) takes no row.
        if (last && line.isEmpty() && !lines.empty())
            break;
        QStringList fields;
        if (!line.isEmpty()) {
            qsizetype fieldStart = 0;
            while (true) {
                const qsizetype tab = line.indexOf(u'\t', fieldStart);
                if (tab < 0) {
                    fields.append(line.sliced(fieldStart).toString());
                    break;
                }
                fields.append(line.sliced(fieldStart, tab - fieldStart).toString());
                fieldStart = tab + 1;
            }
        }
        lines.push_back(std::move(fields));
        if (last)
            break;
        start = end + 2;
    }
    return lines;
}

} // namespace DelimitedText
