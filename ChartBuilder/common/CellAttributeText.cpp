/*
 * Turns attribute dictionaries into the grid's line text and back, and reads, sets or removes
 * single lines without going through a dictionary. New values enter a text through appendLine,
 * directly or by way of oneLine, so the blanking of line breaks is done in one place; names are
 * written as given. Readers cut at CR LF and then at the first "=". The functions share only the
 * line ending and keep nothing between calls.
 */
#include "CellAttributeText.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "platform/vb/Text.h"

#include <algorithm>
#include <optional>

namespace CellAttributeText {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// One blank for every line break, so that a value set into a line cannot start a line of its own.
QString oneLine(const QString& value) {
    QString out;
    appendLine(out, {}, value);
    // Drops the "=" that the empty name leaves in front and the two characters of CR LF at the
    // end: "a", LF, "b" becomes "=a b" plus CR LF, 6 characters, and mid(1, 3) gives "a b".
    return out.mid(1, out.size() - 3);
}

} // namespace

void appendLine(QString& text, QStringView name, QStringView value) {
    // Room for the line at once, growing by doubling, so that many lines cost linear time.
    const qsizetype needed = text.size() + name.size() + value.size() + 3;
    // The 3 in the sum stands for "=" and CR LF. The sum may be too high but not too low, because
    // a CR LF inside the value shrinks to one blank.
    if (needed > text.capacity())
        text.reserve(std::max(needed, 2 * text.capacity()));
    text.append(name);
    text.append(u'=');
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        text.append(value.mid(start, i - start));
        text.append(u' ');
        // Steps over the LF of a CR LF pair so that the pair gives one blank, not two: in "a", CR,
        // LF, "b" the CR is at 1, `i` moves to 2 and the next run starts at 3.
        if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    text.append(value.mid(start));
    text.append(kLineEnd);
}

QString fromAttributes(const vb::AttributeDictionary& attributes) {
    QString text;
    for (const auto& [key, value] : attributes)
        appendLine(text, key.toLower(), value);
    return text;
}

vb::AttributeDictionaryPtr toAttributes(const QString& text, Variant variant) {
    auto attributes = vb::makeAttributeDictionary();
    const bool item = variant == Variant::Item;
    // One look at the codec's rules for the whole text.
    std::optional<mXMLUtils::SpecialCharsScope> rules;
    // The optional lets the scope be opened on a condition and still last through the loop, where
    // DecodeSpecialChars is called. A vertical line's text is not decoded and needs no scope.
    if (item && !text.isEmpty())
        rules.emplace();
    for (const QString& piece : vb::Split(text, kLineEnd)) {
        const qsizetype eq = piece.indexOf(u'=');
        if (piece.isEmpty() || eq < 0)
            continue;
        // Lower-cased but not trimmed, so blanks around a name stay part of the key; headerValue
        // and withHeaderValue trim before they compare.
        const QString name = piece.left(eq).toLower();
        // A line without a name is no attribute; kept, it would reach the chart as a nameless one.
        if (vb::Trim(name).isEmpty())
            continue;
        if (item && (name == u"label" || name == u"value" || name == u"seriesname"))
            continue;
        // Everything after the first "=" belongs to the value: "link=a=b" gives the name "link"
        // and the value "a=b".
        const QString value = piece.mid(eq + 1);
        attributes->set(name, item ? mXMLUtils::DecodeSpecialChars(value) : value);
    }
    return attributes;
}

// `matches` sees the name trimmed but in its written case, and is not asked about a line without
// "=", which therefore stays.
bool removeLines(QString& text, const std::function<bool(QStringView name)>& matches) {
    QString kept;
    bool removed = false;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(kLineEnd, start);
        const qsizetype next = end < 0 ? text.size() : end + kLineEnd.size();
        const QStringView line = QStringView(text).mid(start, (end < 0 ? text.size() : end) - start);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && matches(line.left(eq).trimmed())) {
            // Copying starts at the first match; until then `text` itself serves as the result.
            // Removing `b` from "a=1", "b=2", "c=3" takes the 5 characters before `b`, CR LF
            // included, and later appends "c=3".
            if (!removed)
                kept = text.left(start);
            removed = true;
        } else if (removed) {
            kept.append(QStringView(text).mid(start, next - start));
        }
        start = next;
    }
    if (removed)
        text = std::move(kept);
    return removed;
}

QString headerValue(const QString& text, const QString& key) {
    if (vb::Trim(text).isEmpty())
        return QString();
    const QString wanted = key.toLower();
    for (const QString& line : vb::Split(text, kLineEnd)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && vb::Trim(line.left(eq)).toLower() == wanted)
            return line.mid(eq + 1);
    }
    return QString();
}

QString withHeaderValue(const QString& text, const QString& key, const QString& value) {
    const QString name = key.toLower();
    if (vb::Trim(text).isEmpty()) {
        QString line;
        appendLine(line, name, value);
        return line;
    }
    QStringList lines = vb::Split(text, kLineEnd);
    for (QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && vb::Trim(line.left(eq)).toLower() == name) {
            // Keeps the name as written, with its case and blanks: " Color =red" set to "blue"
            // becomes " Color =blue". The new value goes through oneLine, as a break in it would
            // split the line in two.
            line = line.left(eq + 1) + oneLine(value);
            return lines.join(kLineEnd);
        }
    }
    QString out = text;
    // Without this the new line would run on from the last one and become part of its value.
    if (!out.endsWith(kLineEnd))
        out += kLineEnd;
    appendLine(out, name, value);
    return out;
}

QString applyChanges(vb::AttributeDictionary cellAttributes, const vb::AttributeDictionary& changes) {
    for (const auto& [key, value] : changes)
        cellAttributes.set(key.toLower(), value);
    return fromAttributes(cellAttributes);
}

} // namespace CellAttributeText
