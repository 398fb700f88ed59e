#pragma once
// Elements of the chart data XML as the generator writes them, for every writer of that text: the
// generator's own walk over its tree and the grid's direct writing, which must give the same bytes.
// Every element but the root start tag begins on a new line (CR LF in front), values stand in
// apostrophes, and pairs go through XmlPairWriter so the text always parses.

#include "DataNode.h"
#include "QVColors.h"
#include "TextBuilder.h"
#include "XmlPairWriter.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <utility>

namespace DataXml {

/// The text without the blanks (U+0020 only) at either end.
inline QStringView trimmedBlanks(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}


/// The keys a writer leaves out of a node's pairs: the empty key, which marks the end of a list, and
/// up to three names that the writer puts on the element itself or reads as no attribute.
class LeftOut {
public:
    /// The empty key and `name` as written.
    static LeftOut asWritten(QStringView name) { return LeftOut({name}, false, true); }
    /// The empty key and the names with their ASCII letters in any case; empty names count for none.
    static LeftOut inAnyCase(QStringView first, QStringView second = {}, QStringView third = {}) {
        return LeftOut({first, second, third}, true, true);
    }
    /// Nothing: a parameter node has no end mark, so its empty key goes to the pair writer, which
    /// refuses and logs it.
    static LeftOut nothing() { return LeftOut({}, false, false); }

    bool contains(QStringView key) const;

private:
    LeftOut(std::array<QStringView, 3> names, bool anyCase, bool emptyKey)
        : m_names(names), m_anyCase(anyCase), m_emptyKey(emptyKey) {}

    std::array<QStringView, 3> m_names;
    bool m_anyCase;
    bool m_emptyKey;
};

/// Writes the node's name='value' pairs in their order, each between `before` and `after`, but for
/// the keys left out.
void writePairs(XmlPairWriter& w, TextBuilder& out, const DataNode& node, const LeftOut& leftOut,
                QStringView before, QStringView after);

/// A start tag from its opening ("<chart ", "\r\n<categories "), the pairs of the nodes in turn
/// (null ones pass), blanks at the end dropped, ">".
void writeStartTag(TextBuilder& out, XmlPairWriter& w, QStringView opening,
                   std::initializer_list<const DataNode*> nodes);

/// When a category's label is written.
enum class LabelRule { WhenTrimmedNotEmpty, Always, WhenNotEmpty };

/// "<category ", the label (the node's `labelName` text) when the rule lets it, the node's other
/// pairs, "/>"; a null node gives the bare element.
void writeCategory(TextBuilder& out, XmlPairWriter& w, const DataNode* category, const QString& labelName,
                   LabelRule rule);

/// The start tag of a data set of a multi-series chart: its series name when not blank, the
/// palette's first colour when custom, the node's other pairs (its own colour left out for custom
/// colours). Blanks at the end of the text before it are dropped.
void writeSeriesDatasetStart(TextBuilder& out, XmlPairWriter& w, const DataNode* dataset, QVColors& palette);

/// "<set ", the value without blanks at its ends unless that is empty, the point's pairs but its
/// value, " />". `point` may be null for a point that holds only its value.
void writeDatasetSet(TextBuilder& out, XmlPairWriter& w, QStringView value, const DataNode* point);

/// "<vline ", the pairs as given, "/>".
void writeVLine(TextBuilder& out, XmlPairWriter& w, const QList<std::pair<QString, QString>>& pairs);

} // namespace DataXml
