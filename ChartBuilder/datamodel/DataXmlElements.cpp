/*
 * Appends chart elements to a text builder, where the exact blanks matter. Each writer adds its
 * opening, calls startElement() before the first pair, puts its own pairs first and hands the rest
 * of the node to writePairs(), with a LeftOut that keeps those names from coming twice. Start tags
 * drop the blank after their last pair; the self-closing elements keep it.
 */
#include "DataXmlElements.h"

#include "platform/vb/Text.h"

namespace DataXml {

namespace {

// Names the writers put on elements themselves; static texts, so remembering them costs nothing.
const QString kValue = QStringLiteral("value");
const QString kSeriesName = QStringLiteral("seriesName");
const QString kSeriesNameKey = QStringLiteral("seriesname");
const QString kColor = QStringLiteral("color");

} // namespace

bool LeftOut::contains(QStringView key) const {
    if (key.isEmpty())
        return m_emptyKey;
    for (const QStringView name : m_names) {
        // Unused slots hold empty names and are skipped.
        if (!name.isEmpty() && (m_anyCase ? vb::EqualAsciiFolded(key, name) : key == name))
            return true;
    }
    return false;
}

void writePairs(XmlPairWriter& w, TextBuilder& out, const DataNode& node, const LeftOut& leftOut,
                QStringView before, QStringView after) {
    for (qsizetype k = 0; k < node.count(); ++k) {
        const QString key = node.keyAt(k);
        if (!leftOut.contains(key))
            w.pair(out, key, node.valueAt(k).text, before, after);
    }
}

void writeStartTag(TextBuilder& out, XmlPairWriter& w, QStringView opening,
                   std::initializer_list<const DataNode*> nodes) {
    out += opening;
    w.startElement();
    for (const DataNode* node : nodes) {
        if (node)
            writePairs(w, out, *node, LeftOut::nothing(), {}, u" ");
    }
    // With no pairs this turns "<chart " into "<chart>".
    out.chopBlanks();
    out += u'>';
}

void writeCategory(TextBuilder& out, XmlPairWriter& w, const DataNode* category, const QString& labelName,
                   LabelRule rule) {
    out += u"\r\n<category ";
    w.startElement();
    if (category) {
        const QString label = category->textOf(labelName);
        // A label of two blanks is written under Always and WhenNotEmpty but not under
        // WhenTrimmedNotEmpty; an empty one only under Always.
        const bool written = rule == LabelRule::Always || (rule == LabelRule::WhenNotEmpty
                                                               ? !label.isEmpty()
                                                               : !trimmedBlanks(label).isEmpty());
        if (written && w.knownPair(out, labelName, label))
            out += u' ';
        // The label is left out here even when the rule held it back, or it would return as an
        // ordinary pair.
        writePairs(w, out, *category, LeftOut::asWritten(labelName), {}, u" ");
    }
    out += u"/>";
}

void writeSeriesDatasetStart(TextBuilder& out, XmlPairWriter& w, const DataNode* dataset, QVColors& palette) {
    // The text before and the start tag are both trimmed at their ends; the text never ends in a
    // blank here, so writing the tag straight into it and trimming once is the same.
    out.chopBlanks();
    out += u"\r\n<dataset ";
    w.startElement();
    const bool custom = palette.isCustomColors;
    if (dataset) {
        const QString name = dataset->textOf(kSeriesNameKey);
        // Trimming only decides whether there is a name; the name itself goes out with its blanks.
        if (!trimmedBlanks(name).isEmpty() && w.knownPair(out, kSeriesName, name))
            out += u' ';
    }
    if (custom) {
        if (const auto color = palette.getColor(0); color && w.pair(out, kColor, *color))
            out += u' ';
    }
    if (dataset) {
        // Custom colours replace the data set's own.
        const QStringView ownColor = custom ? QStringView(kColor) : QStringView();
        // Without custom colours ownColor is empty and matches no key, so the node's own colour is
        // written.
        writePairs(w, out, *dataset, LeftOut::inAnyCase(kSeriesNameKey, ownColor), {}, u" ");
    }
    out.chopBlanks();
    out += u'>';
}

void writeDatasetSet(TextBuilder& out, XmlPairWriter& w, QStringView value, const DataNode* point) {
    out += u"\r\n<set ";
    w.startElement();
    const QStringView v = trimmedBlanks(value);
    if (!v.isEmpty() && w.knownPair(out, kValue, v))
        out += u' ';
    // The blank goes before each pair here, so a value of 5 and a color F give "<set value='5'
    // color='F' />", with two blanks after the value.
    if (point)
        writePairs(w, out, *point, LeftOut::asWritten(kValue), u" ", {});
    out += u" />";
}

void writeVLine(TextBuilder& out, XmlPairWriter& w, const QList<std::pair<QString, QString>>& pairs) {
    out += u"\r\n<vline ";
    w.startElement();
    // Nothing is left out or reordered; an empty list gives "<vline />".
    for (const auto& [name, value] : pairs) {
        if (w.pair(out, name, value))
            out += u' ';
    }
    out += u"/>";
}

} // namespace DataXml
