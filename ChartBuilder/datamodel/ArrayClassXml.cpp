// The writers of ArrayClass: the chart data XML, built by concatenation from the elements of
// DataXmlElements.h.

#include "ArrayClass.h"
#include "DataXmlElements.h"
#include "TextBuilder.h"
#include "XmlPairWriter.h"

#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <optional>

namespace {

// Names the writers put on elements themselves; static texts, so remembering them costs nothing.
const QString kLabel = QStringLiteral("label");
const QString kValue = QStringLiteral("value");
const QString kValueCapital = QStringLiteral("Value");
const QString kSeriesName = QStringLiteral("seriesName");
// The model files the name under this lower-case key and the elements carry the mixed-case one.
// Writers therefore read with this key, write with the other, and leave this key out of the
// remaining pairs so that the name does not appear twice.
const QString kSeriesNameKey = QStringLiteral("seriesname");
const QString kColor = QStringLiteral("color");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
const QString kZ = QStringLiteral("Z");

using DataXml::LabelRule;
using DataXml::LeftOut;
using DataXml::trimmedBlanks;
using DataXml::writePairs;

// The root's key of the vertical line after piece `n`: "v" and the number in decimal. The writers
// ask for it once per category or point, so the text is written into one buffer per thread
// instead of being made anew each time.
const QString& vlineKey(int n) {
    // The result refers to this buffer, so the next call on the same thread overwrites it; use it
    // at once or copy it.
    thread_local QString key;
    if (n < 0)
        return key = u'v' + QString::number(n);
    // Ten digits are enough for the largest 32-bit int, 2147483647.
    char16_t digits[10];
    int count = 0;
    // Digits come out lowest first and are reversed below: 120 is gathered as 0, 2, 1 and becomes
    // "v120". Testing count == 0 lets the number 0 still produce one digit.
    for (auto rest = unsigned(n); count == 0 || rest != 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    key.resize(1 + count);
    QChar* out = key.data();
    out[0] = u'v';
    for (int i = 0; i < count; ++i)
        out[1 + i] = digits[count - 1 - i];
    return key;
}

// Point `i` of a series as the writers read it: its "value" text (null when it has none) and its
// node (null for a point that holds only its value, which is read without making one). A read past
// the last point filed leaves its empty node behind, as every read of a missing key does.
struct SeriesPoint {
    const QString* value = nullptr;
    const DataNode* node = nullptr;
};
// Both pointers in the result lead into the tree, so they hold only while the point stays filed
// there.
SeriesPoint pointWithNode(DataNode* points, qsizetype i) {
    const DataNode* node = points->childNode(int(i));
    const NodeValue* value = node ? node->find(kValue) : nullptr;
    return {value ? &value->text : nullptr, node};
}
// The value-only case, nearly every point of a long series, stays inline in the loops.
inline SeriesPoint seriesPoint(DataNode* points, qsizetype i) {
    if (!points)
        return {};
    if (points->isDense() && i < points->count()) {
        if (const QString* only = points->childValueAt(i))
            return {only, nullptr};
    }
    return pointWithNode(points, i);
}

} // namespace

QString ArrayClass::GetXML() {
    if (renderByExternalXML)
        return externalXML;
    if (built)
        return xmlBuffer;
    // Emptied before anything can fail, so the failing path below returns "" and not the text of
    // an earlier build.
    xmlBuffer.clear();
    setChartKind();
    // `built` stays false here, so a later call, once a chart type has given a kind, builds from
    // the same model.
    if (chartKind == 0)
        return QString();
    labelAttribute = kLabel;
    rootElement = QStringLiteral("chart");
    const auto codec = rulesScope();

    // Pending input runs while points are gathered; holding the tree keeps it alive even if a
    // handler empties the model meanwhile.
    const DataNodePtr tree = items;
    XmlPairWriter w(QStringLiteral("GetXML"));
    // The starting size is an estimate of 32 characters per point and per category plus 256 for
    // the rest: 1000 points and 12 categories reserve 32000 + 384 + 256 = 32640. The casts come
    // before the multiplication so that the product is not formed in 32 bits.
    TextBuilder buffer(qsizetype(dataCount) * 32 + qsizetype(categoryCount) * 32 + 256);

    const DataNodePtr params = items->child(QStringLiteral("params"));
    const DataNodePtr param = items->child(QStringLiteral("param"));
    DataXml::writeStartTag(buffer, w, QString(u'<' + rootElement + u' '), {params.get(), param.get()});

    bool ok = true;
    switch (chartKind) {
    // With categories, points are matched to them by index and take the label from there. Without
    // categories, each point's own pairs supply its label.
    case 2:
        if (categoryCount > 0)
            ok = buildSingleSeriesXML(buffer, w);
        else
            buildSingleSeriesSetsXML(buffer, w);
        break;
    case 3:
        ok = buildMultiSeriesXML(buffer, w);
        break;
    case 4:
        ok = buildStackedXML(buffer, w);
        break;
    case 5:
        buildXYXML(buffer, w);
        break;
    default:
        break;
    }
    if (!ok) {
        // The caller keeps the chart it has rather than getting a text that is no chart.
        vb::StepLog::write(0, vb::ErrorNumber::SubscriptOutOfRange,
                           QStringLiteral("Stacked data sets without a stacked group; no data XML written"),
                           u"GetXML", u"ArrayClass");
        // The failure is cached like a result: later calls return the empty text at once and do
        // not log the message again.
        built = true;
        return xmlBuffer;
    }

    if (linesetCount > 0)
        buildLinesetsXML(buffer, w);
    if (trendLineCount > 0)
        buildTrendLinesXML(buffer, QStringLiteral("trendline"), trendLineCount, u"trendlines", w);
    if (vTrendLineCount > 0)
        buildTrendLinesXML(buffer, QStringLiteral("vtrendline"), vTrendLineCount, u"vTrendlines", w);
    // The definitions decide whether the block is written at all; style applications filed without
    // any definition produce no output.
    if (styleDefineCount > 0)
        buildStylesXML(buffer, w);

    buffer += u"\r\n</";
    buffer += rootElement;
    buffer += u'>';
    xmlBuffer = buffer.take();
    // Set only after the finished text is stored, because from here on GetXML() returns xmlBuffer
    // without looking at the model.
    built = true;
    return xmlBuffer;
}

void ArrayClass::buildCategoriesXML(TextBuilder& buffer, XmlPairWriter& w, LabelRule rule) {
    const DataNodePtr params = items->child(QStringLiteral("categoriesParam"));
    DataXml::writeStartTag(buffer, w, u"\r\n<categories ", {params.get()});

    const DataNodePtr categories = items->child(QStringLiteral("category"));
    for (int i = 0; i < categoryCount; ++i) {
        const DataNodePtr category = categories ? categories->child(i) : nullptr;
        DataXml::writeCategory(buffer, w, category.get(), labelAttribute, rule);
        // Vertical line i goes directly behind category i, inside the categories element; its key
        // is the category's index.
        buildVLineXML(i, buffer, w);
    }
    buffer += u"\r\n</categories>";
}

bool ArrayClass::buildMultiSeriesXML(TextBuilder& buffer, XmlPairWriter& w) {
    buildCategoriesXML(buffer, w, LabelRule::WhenTrimmedNotEmpty);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    // The index ties the parts together: data set d takes its attributes from "dataset"/d and its
    // points from "chartdata"/d.
    for (int d = 0; d < datasetCount; ++d) {
        const DataNodePtr dataset = datasets ? datasets->child(d) : nullptr;
        DataXml::writeSeriesDatasetStart(buffer, w, dataset.get(), Color);
        buildDatasetSetsXML(buffer, d, w);
        buffer += u"\r\n</dataset>";
    }
    return true;
}

void ArrayClass::buildDatasetSetsXML(TextBuilder& text, int d, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr points = chartdata ? chartdata->child(d) : nullptr;
    if (!points)
        return;
    // Once a point has no value, writing stops for good while the walk goes on to the end of the
    // list: the values 5, "", 7 give a single set element, for 5.
    bool writing = true;
    for (int j = 0;; ++j) {
        const auto [value, point] = seriesPoint(points.get(), j);
        const bool valueOnly = value && !point;
        // A point holding only its value never ends the list, even when that value is empty; a
        // missing or empty node does.
        if (!valueOnly && (!point || point->isEmpty()))
            break;
        if (writing && (!value || value->isEmpty()))
            writing = false; // this point and all later ones are left out
        // A point holding only its value has no other pairs to write and no end mark.
        const bool morePairs = point && (point->count() > 1 || !value);
        // Dereferencing `value` is sound here because `writing` stays true only while the point
        // has a non-empty value.
        if (writing)
            DataXml::writeDatasetSet(text, w, *value, morePairs ? point : nullptr);
        bool endsList = false;
        // A pair with an empty name marks the last point. It is looked for after writing, so the
        // point carrying it is still written.
        for (qsizetype k = 0; morePairs && k < point->count() && !endsList; ++k)
            endsList = point->keyAt(k).isEmpty();
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
}

void ArrayClass::buildVLineXML(int n, TextBuilder& text, XmlPairWriter& w) {
    const NodeValue* line = items->find(vlineKey(n));
    if (!line || line->isNode() || line->text.isEmpty())
        return;
    // The line was filed unescaped, so this is where its values are escaped. It is also split
    // here, by the delimiter in force at the time of the build.
    DataXml::writeVLine(text, w, parseParams(line->text, true));
}

bool ArrayClass::buildSingleSeriesXML(TextBuilder& buffer, XmlPairWriter& w) {
    const DataNodePtr categories = items->child(QStringLiteral("category"));
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr row = chartdata ? chartdata->child(0) : nullptr;
    // The points set the number of elements, not the categories: 5 points and 3 categories give
    // five sets, the last two without category attributes, while 3 points and 5 categories give
    // three.
    for (int32_t i = 0; i < dataCount; ++i) {
        w.startElement();
        if (i < categoryCount) {
            buffer += u"\r\n<set ";
            if (const DataNodePtr category = categories ? categories->child(int(i)) : nullptr) {
                const QString label = category->textOf(labelAttribute);
                // The separating blank is added only when knownPair() reports true; the same
                // pattern recurs in the other writers.
                if (!trimmedBlanks(label).isEmpty() && w.knownPair(buffer, labelAttribute, label))
                    buffer += u' ';
                writePairs(w, buffer, *category, LeftOut::asWritten(labelAttribute), {}, u" ");
            }
        } else {
            buffer += u"\r\n<set";
        }
        const auto [value, point] = seriesPoint(row.get(), i);
        // This form spells the attribute "Value", while the form without categories uses "value".
        // The stored "value" pair is left out below, as it has already been used here.
        w.knownPair(buffer, kValueCapital, value ? QStringView(*value) : QStringView(), u" ");
        if (point)
            writePairs(w, buffer, *point, LeftOut::asWritten(kValue), u" ", {});
        buffer += u" />";
    }
    return true;
}

void ArrayClass::buildSingleSeriesSetsXML(TextBuilder& buffer, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr row = chartdata ? chartdata->child(0) : nullptr;
    // Runs over setIndex, not dataCount, and reads row 0 of the chart data, where the points of a
    // single series are kept.
    for (int i = 0; i < setIndex; ++i) {
        const auto [value, point] = seriesPoint(row.get(), i);
        buffer += u"\r\n<set ";
        w.startElement();
        const QStringView v = value ? trimmedBlanks(*value) : QStringView();
        if (!v.isEmpty() && w.knownPair(buffer, kValue, v))
            buffer += u' ';
        if (point)
            writePairs(w, buffer, *point, LeftOut::asWritten(kValue), u" ", {});
        if (Color.isCustomColors) {
            if (const auto color = Color.getColor(0))
                w.pair(buffer, kColor, *color, u" ");
        }
        buffer += u" />";
        buildVLineXML(i, buffer, w);
    }
}

bool ArrayClass::buildStackedXML(TextBuilder& buffer, XmlPairWriter& w) {
    // Without data sets the chart gets no categories either, and that is not a failure. Data sets
    // without a group are: GetXML() then gives up the whole text.
    if (datasetCount == 0)
        return true;
    if (!stackedGroupStarted)
        return false;
    buildCategoriesXML(buffer, w, LabelRule::Always);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    const qsizetype last = stackedGroups.size() - 1;
    int previousLast = -1;
    for (qsizetype g = 0; g < last; ++g) {
        const int first = g == 0 ? 0 : previousLast + 1;
        // Entry g + 1 of stackedGroups holds the index of the last data set of group g, so entry 0
        // is not read. The final group runs to the last data set filed instead. With five data
        // sets and three entries, the middle one being 1, the groups are data sets 0 to 1 and 2 to
        // 4.
        const int groupLast = g == last - 1 ? datasetCount - 1 : stackedGroups.at(g + 1);
        buffer += u"\r\n<dataset>";
        for (int i = first; i <= groupLast; ++i) {
            const DataNodePtr dataset = datasets ? datasets->child(i) : nullptr;
            buffer += u"\r\n<dataset ";
            w.startElement();
            w.knownPair(buffer, kSeriesName, dataset ? dataset->textOf(kSeriesNameKey) : QString(), u" ", u" ");
            if (Color.isCustomColors) {
                if (const auto color = Color.getColor(0); color && w.pair(buffer, kColor, *color))
                    buffer += u' ';
            }
            if (dataset)
                writePairs(w, buffer, *dataset, LeftOut::inAnyCase(kSeriesNameKey, kColor), {}, u" ");
            buffer += u'>';
            buildDatasetSetsXML(buffer, i, w);
            buffer += u"\r\n</dataset>";
        }
        buffer += u"\r\n</dataset>";
        previousLast = groupLast;
    }
    return true;
}

void ArrayClass::buildXYXML(TextBuilder& buffer, XmlPairWriter& w) {
    // Tested before the categories are written, so an XY chart without data sets has neither
    // element.
    if (datasetCount == 0)
        return;
    buildCategoriesXML(buffer, w, LabelRule::WhenNotEmpty);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    for (int d = 0; d < datasetCount; ++d) {
        const DataNodePtr dataset = datasets ? datasets->child(d) : nullptr;
        buffer += u"\r\n<dataset ";
        w.startElement();
        if (w.knownPair(buffer, kSeriesName, dataset ? dataset->textOf(kSeriesNameKey) : QString()))
            buffer += u' ';
        if (dataset)
            writePairs(w, buffer, *dataset, LeftOut::asWritten(kSeriesNameKey), {}, u" ");
        buffer += u'>';
        buildXYSetsXML(buffer, d, w);
        buffer += u"\r\n</dataset>";
    }
}

void ArrayClass::buildXYSetsXML(TextBuilder& text, int d, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr points = chartdata ? chartdata->child(d) : nullptr;
    if (!points)
        return;
    bool writing = true;
    for (int j = 0;; ++j) {
        const DataNode* point = points->childNode(j);
        if (!point || point->isEmpty())
            break;
        std::optional<QString> x, y, z;
        bool endsList = false;
        // Names match in any ASCII case and a later pair replaces an earlier one, so "x" followed
        // by "X" leaves the second value.
        for (qsizetype k = 0; k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (vb::EqualAsciiFolded(key, kX))
                x = point->valueAt(k).text;
            else if (vb::EqualAsciiFolded(key, kY))
                y = point->valueAt(k).text;
            else if (vb::EqualAsciiFolded(key, kZ))
                z = point->valueAt(k).text;
            else if (key.isEmpty())
                endsList = true;
        }
        // Only x decides whether writing goes on. A missing x drops this point and all after it,
        // whereas a missing y is passed on as an empty value. The test is on the untrimmed text,
        // so an x made of blanks does not stop the list.
        if (writing && (!x || x->isEmpty()))
            writing = false;
        if (writing) {
            text += u"\r\n<set";
            w.startElement();
            w.knownPair(text, kX, trimmedBlanks(*x), u" ", u" ");
            w.pair(text, kY, y ? trimmedBlanks(*y) : QStringView(), {}, u" ");
            // Only type 30 writes Z. For other types a z parameter vanishes, since the line below
            // leaves it out of the remaining pairs in every case.
            if (chartType == 30)
                w.pair(text, kZ, z ? trimmedBlanks(*z) : QStringView(), {}, u" ");
            writePairs(w, text, *point, LeftOut::inAnyCase(kX, kY, kZ), u" ", {});
            text += u" />";
        }
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
}

void ArrayClass::buildLinesetsXML(TextBuilder& buffer, XmlPairWriter& w) {
    const DataNodePtr lines = items->child(QStringLiteral("lines"));
    for (int n = 0; n < linesetCount; ++n) {
        // A lineset is filed in two places under the same number: its attributes in "lines"/n and
        // its points in "lineset"/n.
        const DataNodePtr lineset = lines ? lines->child(n) : nullptr;
        buffer += u"\r\n<lineset ";
        w.startElement();
        w.knownPair(buffer, kSeriesName, lineset ? lineset->textOf(kSeriesNameKey) : QString(), u" ", u" ");
        if (lineset)
            writePairs(w, buffer, *lineset, LeftOut::asWritten(kSeriesNameKey), {}, u" ");
        buffer += u'>';
        buildLinesetSetsXML(buffer, n, w);
        buffer += u"\r\n</lineset>";
    }
}

void ArrayClass::buildLinesetSetsXML(TextBuilder& text, int n, XmlPairWriter& w) {
    // The set table has a row per category and lineset; rows after the last point stay empty.
    const qint64 rows = qint64(categoryCount) * linesetCount;
    qint64 written = 0;
    const DataNodePtr linesets = items->child(QStringLiteral("lineset"));
    const DataNodePtr points = linesets ? linesets->child(n) : nullptr;
    for (int j = 0; points; ++j) {
        const DataNode* point = points->childNode(j);
        if (!point || point->isEmpty())
            break;
        bool endsList = false;
        QString value;
        for (qsizetype k = 0; k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (vb::EqualAsciiFolded(key, kValue))
                value = point->valueAt(k).text;
            else if (key.isEmpty())
                endsList = true;
        }
        if (j < rows) {
            text += u"\r\n<set";
            w.startElement();
            // Unlike in a data set, a blank value does not stop the list; the set is written
            // without the attribute, so later points keep their positions.
            const QStringView v = trimmedBlanks(value);
            if (!v.isEmpty())
                w.knownPair(text, kValue, v, u" ", u" ");
            writePairs(w, text, *point, LeftOut::inAnyCase(kValue), u" ", {});
            text += u" />";
            ++written;
        }
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
    // Also reached when the lineset has no points node at all; it then consists of empty sets
    // only.
    for (; written < rows; ++written)
        text += u"\r\n<set />";
}

void ArrayClass::buildTrendLinesXML(TextBuilder& text, const QString& key, int count, const char16_t* element,
                                    XmlPairWriter& w) {
    const QStringView name(element);
    text += u"\r\n<";
    text += name;
    text += u"> \r\n";
    const DataNodePtr lines = items->child(key);
    for (int n = 0; n < count; ++n) {
        text += u"<line ";
        w.startElement();
        const QString params = lines ? lines->textOf(QString::number(n)) : QString();
        // The text is split only now, by the delimiter in force at the build, so a delimiter
        // changed after filing alters how earlier lines are read.
        for (const auto& [pname, value] : parseParams(params, true)) {
            if (w.pair(text, pname, value))
                text += u' ';
        }
        text += u"/>\r\n";
    }
    text += u"</";
    text += name;
    text += u'>';
}

void ArrayClass::buildStylesXML(TextBuilder& buffer, XmlPairWriter& w) {
    buffer += u"\r\n<styles> \r\n<definition>\r\n";
    const DataNodePtr definitions = items->child(QStringLiteral("styledef"));
    for (int n = 0; n < styleDefineCount; ++n) {
        buffer += u"<style ";
        w.startElement();
        const QString text = definitions ? definitions->textOf(QString::number(n)) : QString();
        // A definition was filed as one parameter text: "name=N; type=font; size=12" splits into
        // three pairs when the delimiter is ";".
        for (const auto& [name, value] : parseParams(text, true))
            w.pair(buffer, name, value, {}, u" ");
        buffer += u"/>\r\n";
    }
    buffer += u"</definition>\r\n<application>\r\n";
    const DataNodePtr applications = items->child(QStringLiteral("styleapp"));
    // With no applications the loop writes nothing, but the application element around it still
    // appears.
    for (int n = 0; n < styleApplyCount; ++n) {
        buffer += u"<apply  ";
        w.startElement();
        const QString text = applications ? applications->textOf(QString::number(n)) : QString();
        for (const auto& [name, value] : parseParams(text, true))
            w.pair(buffer, name, value, {}, u" ");
        buffer += u"/>\r\n";
    }
    buffer += u"</application>\r\n</styles>";
}
