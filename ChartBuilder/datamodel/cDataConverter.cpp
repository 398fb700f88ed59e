#include "cDataConverter.h"

#include "ChartDataLimits.h"
#include "DataXmlElements.h"
#include "DataXmlLoadRules.h"
#include "PlainDataXml.h"
#include "SlicedPump.h"
#include "mXMLUtilsSingleSeries.h"

#include "common/CellAttributeText.h"
#include "common/CommonAPIsText.h"
#include "common/mUtils.h"
#include "common/mXMLUtils.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

#include <QHash>

#include <algorithm>
#include <string_view>

namespace {

using Pair = cDataConverter::Pair;
using PointRecord = cDataConverter::PointRecord;

const QString kCrLf = QStringLiteral("\r\n");

/// The grid's chart written for a single-series type: the whole text is parsed and written again,
/// aside, the window answering meanwhile. Empty where it cannot be.
QString singleSeriesAside(QString multiSeries) {
    QString single;
    vb::EventPump::runAside([&single, multiSeries = std::move(multiSeries)] {
        single = mXMLUtils::ConvertToSingleSeriesXML(multiSeries);
    });
    return single;
}

// Names that repeat keep the place of their first occurrence and take the last value given.
void keepLaterValues(QList<Pair>& pairs) {
    if (pairs.size() < 2)
        return;
    QList<Pair> kept;
    kept.reserve(pairs.size());
    if (pairs.size() <= 8) {
        for (Pair& pair : pairs) {
            auto it = std::find_if(kept.begin(), kept.end(), [&](const Pair& k) { return k.first == pair.first; });
            if (it == kept.end())
                kept.append(std::move(pair));
            else
                it->second = std::move(pair.second);
        }
    } else {
        QHash<QString, qsizetype> placeOf;
        for (Pair& pair : pairs) {
            const auto it = placeOf.constFind(pair.first);
            if (it == placeOf.cend()) {
                placeOf.insert(pair.first, kept.size());
                kept.append(std::move(pair));
            } else {
                kept[*it].second = std::move(pair.second);
            }
        }
    }
    pairs = std::move(kept);
}

// An element's attributes under their lower-cased names, in document order.
QList<Pair> attributesOf(const XmlNode& element) {
    QList<Pair> pairs;
    const QList<XmlAttribute> attributes = element.attributes();
    pairs.reserve(attributes.size());
    for (const XmlAttribute& a : attributes)
        pairs.append({a.name.toLower(), a.value});
    return pairs;
}

PointRecord pointOf(const XmlNode& element) {
    // Most points carry their value alone, so the list of other attributes stays unallocated and
    // the name "value" is recognised without making a text of it.
    PointRecord point;
    element.forEachAttribute([&](const XmlAttributeRef& a) {
        if (a.hasName(QLatin1StringView("value"), Qt::CaseInsensitive))
            point.value = a.value();
        else
            DataXmlLoad::takePointAttribute(point, a.name(), a.value());
    });
    DataXmlLoad::finishPoint(point);
    return point;
}

// The attribute lines of an element as the grid keeps them: every attribute in document order,
// names lower-cased, values decoded.
QString decodedLinesOf(const XmlNode& element) {
    QString text;
    element.forEachAttribute(
        [&](const XmlAttributeRef& a) { DataXmlLoad::appendDecodedLine(text, a.name(), a.value()); });
    return text;
}

// The lines of a cell's attribute text as names (lower-cased) and values, split at the first "=";
// empty lines and lines of the two names left out are passed over, and a later name gives its
// value to the earlier place. False for any other line without "=".
bool readAttributeLines(const QString& text, QStringView leftOut1, QStringView leftOut2, bool decode,
                        QList<Pair>& pairs) {
    if (text.isEmpty())
        return true;
    for (const QString& line : vb::Split(text, kCrLf)) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        QString name = (eq < 0 ? line : line.left(eq)).toLower();
        if (name == leftOut1 || name == leftOut2)
            continue;
        if (eq < 0)
            return false;
        const QString value = line.mid(eq + 1);
        pairs.append({std::move(name), decode ? mXMLUtils::DecodeSpecialChars(value) : value});
    }
    keepLaterValues(pairs);
    return true;
}

int32_t colorOf(const QString& hex) {
    return CommonAPIs::HexToColor(hex).toInt();
}

} // namespace

cDataConverter::cDataConverter() = default;
cDataConverter::~cDataConverter() = default;

void cDataConverter::SetGridControl(IConverterGrid& grid) {
    Grid = &grid;
    GridGroup = grid.qvChartGroup();
    GridChartType = grid.qvChartType();
}

void cDataConverter::SaveUndoInformations() {
    if (Grid)
        Grid->SaveUndoData(false);
}

void cDataConverter::SaveRedoInformations() {
    if (Grid)
        Grid->SaveRedoData(false);
}

QString cDataConverter::GetXMLFromExcelData(const QString& sTableData, bool FirstRowAsColumnheaders,
                                            const QString& Delimiter, const QString& qualifier) {
    Q_UNUSED(sTableData);
    Q_UNUSED(FirstRowAsColumnheaders);
    Q_UNUSED(Delimiter);
    Q_UNUSED(qualifier);
    return QStringLiteral("error");
}

int16_t cDataConverter::ArrayDims(const AnyValue& value) {
    return ArrayClass::ArrayDims(value);
}

// ---- grid to data XML ----------------------------------------------------------------------------

namespace {

const QString kLabel = QStringLiteral("label");
const QString kValue = QStringLiteral("value");

// The parameter text of a data point as the generator takes it: each attribute on a line of its
// own after a CR LF, none ended by one.
QString pointParams(const QList<Pair>& attributes) {
    QString params;
    for (const auto& [name, value] : attributes) {
        params += kCrLf;
        // The line ends where the next begins, so its own CR LF is left off.
        CellAttributeText::appendLine(params, name, value);
        params.chop(2);
    }
    return params;
}

// The parameter text of a data set: its attribute lines in reverse order, then the one that names
// the series.
QString datasetParams(const QList<Pair>& attributes, const std::optional<QString>& seriesName) {
    QString params;
    for (qsizetype i = attributes.size() - 1; i >= 0; --i)
        CellAttributeText::appendLine(params, attributes.at(i).first, attributes.at(i).second);
    if (seriesName)
        CellAttributeText::appendLine(params, u"seriesname", *seriesName);
    return params;
}

// The chart attributes as the generator's parameter text.
QString chartParams(const vb::AttributeDictionary* attributes) {
    QString params;
    if (attributes) {
        for (const auto& [key, value] : *attributes)
            CellAttributeText::appendLine(params, key, value);
    }
    return params;
}

} // namespace

std::optional<QString> cDataConverter::GetXMLFromGridData(const vb::AttributeDictionaryPtr& chartElement) {
    return xmlFromGrid(chartElement, true);
}

std::optional<QString> cDataConverter::gridXmlThroughTables(const vb::AttributeDictionaryPtr& chartElement) {
    return xmlFromGrid(chartElement, false);
}

std::optional<QString> cDataConverter::xmlFromGrid(const vb::AttributeDictionaryPtr& chartElement, bool direct) {
    const mXMLUtils::SpecialCharsScope codec; // one look at the codec's rules for the whole chart
    ChartElement = chartElement;
    if (direct) {
        if (std::optional<QString> written = writeGridXml())
            return written;
    }
    if (ReadGridIntoArrays())
        return BuildXMLFromArrays();
    return std::nullopt;
}

void cDataConverter::setChartElementIntoGrid(const vb::AttributeDictionaryPtr& element) {
    if (!element)
        return;
    vb::AttributeDictionaryPtr target = Grid->dChartTagAttributes();
    if (!target) {
        target = vb::makeAttributeDictionary();
        Grid->setDChartTagAttributes(target);
    }
    if (target != element) {
        for (const auto& [key, value] : *element)
            target->set(key, value);
    }
}

bool cDataConverter::ReadGridIntoArrays() {
    Categories.clear();
    DataSets.clear();
    Points.clear();
    VLines.clear();
    if (!Grid)
        return false;
    SlicedPump pump;
    const int cols = Grid->Cols();
    const int n = ChartDataLimits::categoryRows(*Grid);
    if (n < 1)
        return false;

    Categories.reserve(n);
    VLines.reserve(n);
    for (int r = 1; r <= n; ++r) {
        Categories.append({Grid->Data(r, 1), Grid->SetAttributeAt(r, 1)});
        VLines.append({Grid->VLineExistsAt(r, 1), Grid->VLineSettingsAt(r, 1)});
        pump.tick();
    }

    DataSets.reserve(std::max(cols - 1, 0));
    for (int c = 2; c <= cols; ++c) {
        DataSetRecord dataset;
        dataset.points.reserve(n);
        for (int r = 1; r <= n; ++r) {
            PointRecord point;
            QString text = Grid->Data(r, c);
            point.value = text.isEmpty() ? QStringLiteral(" ") : std::move(text);
            // The value comes from the cell itself, never from its attribute text.
            if (!readAttributeLines(Grid->SetAttributeAt(r, c), u"label", u"value", true, point.attributes))
                return false;
            dataset.points.append(std::move(point));
            pump.tick();
        }
        dataset.seriesName = Grid->Data(0, c);
        // The name is the cell's own text, and the points are the list under "set".
        if (!readAttributeLines(Grid->SetAttributeAt(0, c), u"seriesname", u"set", false, dataset.attributes))
            return false;
        DataSets.append(std::move(dataset));
    }
    return true;
}

std::optional<QString> cDataConverter::BuildXMLFromArrays() {
    // The wizard never lays the grid out for XY data, so no XY data XML is built from it.
    if (GridGroup == 7 || DataSets.isEmpty())
        return std::nullopt;
    // The generator refuses anything beyond its 16-bit counts; a chart must not lose the rest.
    if (Categories.size() > ArrayClass::kMaxCount || DataSets.size() > ArrayClass::kMaxCount)
        return std::nullopt;
    for (const DataSetRecord& dataset : DataSets)
        if (dataset.points.size() > Categories.size())
            return std::nullopt;

    Generator = std::make_unique<QVData>();
    Generator->setChartType(11);
    Generator->setParamDelimiter(kCrLf);

    setChartElementIntoGrid(ChartElement);
    Generator->setChartParams(chartParams(Grid->dChartTagAttributes().get()));

    SlicedPump pump;
    const QString noVLine;
    for (qsizetype b = 0; b < Categories.size(); ++b) {
        Generator->addCategory(Categories.at(b).label, Categories.at(b).attributeText, noVLine);
        if (VLines.at(b).Exists)
            Generator->addVLine(VLines.at(b).Settings);
        pump.tick();
    }

    // Each point is dropped from the table once the generator holds it: its text is at hand
    // then, and releasing it later would reach every text once more.
    for (DataSetRecord& dataset : DataSets) {
        Generator->addDataset(dataset.seriesName.value_or(QString()),
                              datasetParams(dataset.attributes, dataset.seriesName));
        for (std::optional<PointRecord>& point : dataset.points) {
            Generator->addChartData(point && point->value ? *point->value : QString(),
                                    point ? pointParams(point->attributes) : QString(), noVLine);
            point.reset();
            pump.tick();
        }
        dataset.points = {};
    }

    QString text = Generator->GetXML();
    if (text.isEmpty())
        return std::nullopt;
    if (GridGroup == 1) {
        text = singleSeriesAside(std::move(text));
        if (text.isEmpty())
            return std::nullopt;
    }
    return text;
}

std::optional<QString> cDataConverter::writeGridXml() {
    // What the tables refuse, or might, goes that way whole: no grid, XY data, no category or
    // data set, counts beyond the generator's.
    if (!Grid || GridGroup == 7)
        return std::nullopt;
    const int cols = Grid->Cols();
    const int n = ChartDataLimits::categoryRows(*Grid);
    if (n < 1 || cols < 2 || n > ArrayClass::kMaxCount || cols - 1 > ArrayClass::kMaxCount)
        return std::nullopt;

    // The grid takes the chart element only when the text is made, so the chart attributes are
    // written from a copy with the element set in.
    const vb::AttributeDictionaryPtr& element = ChartElement;
    vb::AttributeDictionaryPtr attributes = Grid->dChartTagAttributes();
    if (element && attributes != element) {
        auto merged = attributes ? std::make_shared<vb::AttributeDictionary>(*attributes) : vb::makeAttributeDictionary();
        for (const auto& [key, value] : *element)
            merged->set(key, value);
        attributes = std::move(merged);
    }

    // The records of left-out pairs wait until the text is certain to be given.
    XmlPairWriter w(QStringLiteral("GetXML"));
    w.holdLog();
    TextBuilder out(qsizetype(n) * cols * 32 + 256);
    SlicedPump pump;
    QVColors palette; // the generator's own, never custom here
    palette.setDelimiter(kCrLf);

    DataNode params;
    ArrayClass::fileParams(params, chartParams(attributes.get()), kCrLf);
    DataXml::writeStartTag(out, w, u"<chart ", {&params});

    DataXml::writeStartTag(out, w, u"\r\n<categories ", {});
    for (int r = 1; r <= n; ++r) {
        DataNode category;
        ArrayClass::fileCategory(category, ArrayClass::escape(Grid->Data(r, 1)), Grid->SetAttributeAt(r, 1), kCrLf);
        DataXml::writeCategory(out, w, &category, kLabel, DataXml::LabelRule::WhenTrimmedNotEmpty);
        if (Grid->VLineExistsAt(r, 1)) {
            if (const QString settings = Grid->VLineSettingsAt(r, 1); !settings.isEmpty())
                DataXml::writeVLine(out, w, ArrayClass::parseParams(settings, kCrLf, true));
        }
        pump.tick();
    }
    out += u"\r\n</categories>";

    QList<Pair> lines;
    for (int c = 2; c <= cols; ++c) {
        const QString seriesName = Grid->Data(0, c);
        lines.clear();
        if (!readAttributeLines(Grid->SetAttributeAt(0, c), u"seriesname", u"set", false, lines))
            return std::nullopt;
        DataNode dataset;
        ArrayClass::fileDataset(dataset, ArrayClass::escape(seriesName), datasetParams(lines, seriesName), kCrLf);
        DataXml::writeSeriesDatasetStart(out, w, &dataset, palette);

        // A point whose value its attributes make empty ends what is written of the data set.
        bool writing = true;
        for (int r = 1; r <= n; ++r) {
            const QString value = Grid->Data(r, c);
            const QString attributeText = Grid->SetAttributeAt(r, c);
            if (attributeText.isEmpty()) {
                // Most points: the value alone (an empty cell counts as a blank, which is no value).
                if (writing)
                    DataXml::writeDatasetSet(out, w, value, nullptr);
            } else {
                lines.clear();
                if (!readAttributeLines(attributeText, u"label", u"value", true, lines))
                    return std::nullopt;
                DataNode point;
                point.setText(kValue, value.isEmpty() ? QStringLiteral(" ") : value);
                ArrayClass::fileParams(point, pointParams(lines), kCrLf);
                const QString& text = point.find(kValue)->text;
                writing = writing && !text.isEmpty();
                if (writing)
                    DataXml::writeDatasetSet(out, w, text, point.count() > 1 ? &point : nullptr);
            }
            pump.tick();
        }
        out += u"\r\n</dataset>";
    }
    out += u"\r\n</chart>";

    QString text = out.take();
    if (GridGroup == 1) {
        text = singleSeriesAside(std::move(text));
        if (text.isEmpty())
            return std::nullopt;
    }
    setChartElementIntoGrid(element);
    w.releaseLog();
    return text;
}

// ---- data XML to grid ----------------------------------------------------------------------------

bool cDataConverter::SetXMLToGrid(const QString& strXML) {
    const mXMLUtils::SpecialCharsScope codec;
    if (!Grid)
        return false;
    if (std::optional<CellLoad> load = ReadPlainXML(strXML, nullptr)) {
        Grid->loadCells(std::move(*load));
        return true;
    }
    return ConvertXMLToArray(strXML) && FillGridFromArrays();
}

std::optional<CellLoad> cDataConverter::ReadPlainXML(const QString& strXML, std::optional<QString>* styles) {
    if (!Grid)
        return std::nullopt;
    if (strXML.size() < kPlainReadAside) {
        const mXMLUtils::SpecialCharsScope codec;
        return PlainDataXml::read(strXML, GridGroup, styles);
    }
    // A long text is read on a thread of its own while events run, by the rules in force here now.
    const mXMLUtils::SpecialCharsRules rules = mXMLUtils::SpecialCharsRules::current();
    std::optional<CellLoad> load;
    std::optional<QString> readStyles;
    vb::EventPump::runAside(
        [&load, &readStyles, rules, text = strXML, group = GridGroup, wantStyles = styles != nullptr] {
            const mXMLUtils::SpecialCharsScope codec(rules);
            load = PlainDataXml::read(text, group, wantStyles ? &readStyles : nullptr);
        });
    if (styles)
        *styles = std::move(readStyles);
    return load;
}

bool cDataConverter::SetXMLToGrid(const XmlDoc& doc) {
    const mXMLUtils::SpecialCharsScope codec;
    if (!Grid)
        return false;
    DocumentCells = readDocument(doc.root());
    return DocumentCells && FillGridFromArrays();
}

bool cDataConverter::ConvertXMLToArray(const QString& strXML) {
    const mXMLUtils::SpecialCharsScope codec;
    DocumentCells.reset();
    const std::optional<XmlDoc> doc = XmlDoc::parse(strXML);
    if (!doc)
        return false;
    DocumentCells = readDocument(doc->root());
    return DocumentCells.has_value();
}

namespace {

// A value as the document holds it, into the load's texts: ASCII is widened as it stands, anything
// else goes through the XML layer's own reading of the value.
CellLoad::Slice addValue(SharedTextArena& texts, const XmlAttributeRef& attribute) {
    const QByteArrayView value = attribute.utf8Value();
    const char* const raw = value.data();
    const qsizetype size = value.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size; ++i)
        ascii = ascii && static_cast<unsigned char>(raw[i]) < 0x80;
    return ascii ? texts.addAscii(raw, size) : texts.add(attribute.value());
}

// Reads the data body of a parsed chart straight into the cells of a load, by the rules the
// working tables were read and filled by: categories with their vertical lines, one column per
// data set, and the points under the root, which give a chart without categories and data sets
// its categories and values, and a single-series grid its values.
class DocumentReader {
public:
    explicit DocumentReader(int group) : m_group(group) {}

    std::optional<CellLoad> read(const XmlNode& root) {
        // One walk: whether the chart has a body (categories or data sets) is known at its end,
        // so the points and lines under the root are read either way and used by it then.
        bool readable = true;
        root.forEachChildElement([&](const XmlNode& child) {
            if (!readable)
                return;
            if (isKind(child, "set")) {
                rootPoint(child);
            } else if (isKind(child, "categories")) {
                m_hasBody = true;
                readable = categories(child);
            } else if (isKind(child, "dataset")) {
                m_hasBody = true;
                dataset(child);
            } else if (m_rootSeen > 0 && isKind(child, "vline") && hasAttributes(child)) {
                // The line follows the point under the root read last.
                m_root.lines.emplace_back(m_rootSeen - 1, decodedLinesOf(child));
            }
        });
        if (!readable || !DataXmlLoad::placeRootPoints(m_load, m_values, m_spans, m_root, m_hasBody, m_group, m_scratch))
            return std::nullopt;
        // A chart without categories or data sets reads, and fails to fill the grid.
        DataXmlLoad::placeValues(m_load, m_values, m_spans);
        return std::move(m_load);
    }

private:
    static bool isKind(const XmlNode& node, const char* kind) {
        return node.hasBaseName(QLatin1StringView(kind), Qt::CaseInsensitive);
    }
    static bool hasAttributes(const XmlNode& element) {
        bool any = false;
        element.forEachAttribute([&](const XmlAttributeRef&) { any = true; });
        return any;
    }

    bool categories(const XmlNode& element) {
        // A later categories element replaces what an earlier one gave.
        m_load.categories.clear();
        bool readable = true;
        element.forEachChildElement([&](const XmlNode& item) {
            if (!readable)
                return;
            if (isKind(item, "category")) {
                int count = 0;
                bool labelAlone = false;
                item.forEachAttribute([&](const XmlAttributeRef& a) {
                    labelAlone = ++count == 1 && a.hasName(QLatin1StringView("label"), Qt::CaseInsensitive);
                });
                if (count == 1 && labelAlone)
                    item.forEachAttribute([&](const XmlAttributeRef& a) { labelCategory(a, m_load.categories); });
                else
                    DataXmlLoad::addCategory(m_load, mXMLUtils::GetNodeAttribute(item, QStringLiteral("label")),
                                             decodedLinesOf(item));
            } else if (isKind(item, "vline") && hasAttributes(item)) {
                if (m_load.categories.empty()) {
                    readable = false; // a line before the first category belongs to none
                    return;
                }
                DataXmlLoad::setVLine(m_load, m_load.categories.back(), decodedLinesOf(item));
            }
            m_pump.tick();
        });
        return readable;
    }

    void dataset(const XmlNode& element) {
        const int place = int(m_load.series.size());
        DataXmlLoad::addSeries(m_load, DataXmlLoad::dataSetOf(attributesOf(element), place), m_scratch);
        DataXmlLoad::Span span{m_values.size(), 0};
        element.forEachChildElement([&](const XmlNode& item) {
            m_values.push_back(point(item, int(span.count) + 1, place + 2, nullptr));
            ++span.count;
            m_pump.tick();
        });
        m_spans.push_back(span);
        // Points under the root count only after the last data set; the places of those read
        // before it stay, as missing points.
        m_root.values.clear();
        m_root.extras.clear();
    }

    void rootPoint(const XmlNode& element) {
        // A chart with a body uses them only for a single-series grid.
        if (m_hasBody && m_group != 1) {
            ++m_rootSeen;
            return;
        }
        m_root.values.resize(m_rootSeen, CellLoad::Slice());
        ++m_rootSeen;
        const std::size_t before = m_load.extras.size();
        m_root.values.push_back(point(element, int(m_rootSeen), 2, &m_root.categories));
        // The extras go with the root points' values, which are placed at the end.
        m_root.extras.insert(m_root.extras.end(), m_load.extras.begin() + std::ptrdiff_t(before), m_load.extras.end());
        m_load.extras.resize(before);
        m_pump.tick();
    }

    // One point of column `col`: its value, and its attribute text and colour into the load's
    // extras. With `categories`, the point also gives the category of its row there: its label.
    CellLoad::Slice point(const XmlNode& element, int row, int col, std::vector<CellLoad::Category>* categories) {
        // Most points carry their value alone, or their label and value.
        std::optional<XmlAttributeRef> value;
        std::optional<XmlAttributeRef> label;
        int count = 0;
        bool plain = true;
        element.forEachAttribute([&](const XmlAttributeRef& a) {
            ++count;
            if (!value && a.hasName(QLatin1StringView("value"), Qt::CaseInsensitive))
                value = a;
            else if (!label && a.hasName(QLatin1StringView("label"), Qt::CaseInsensitive))
                label = a;
            else
                plain = false;
        });
        if (plain) {
            if (categories && label)
                labelCategory(*label, *categories);
            else if (categories)
                categories->emplace_back();
            return value ? addValue(m_load.texts, *value) : CellLoad::Slice();
        }
        cDataConverter::PointRecord record = pointOf(element);
        if (categories) {
            std::optional<QString> text;
            for (qsizetype k = 0; k < record.attributes.size(); ++k) {
                if (record.attributes.at(k).first == u"label") {
                    text = record.attributes.takeAt(k).second;
                    break;
                }
            }
            addRootCategory(*categories, text);
        }
        return DataXmlLoad::addPoint(m_load, row, col, record, m_scratch);
    }

    // A category whose one attribute is its label: a label of printable ASCII, which no rule
    // changes, goes in as the document holds it.
    void labelCategory(const XmlAttributeRef& label, std::vector<CellLoad::Category>& categories) {
        const QByteArrayView value = label.utf8Value();
        const char* const raw = value.data();
        const qsizetype size = value.size();
        bool printable = true;
        for (qsizetype i = 0; i < size; ++i)
            printable = printable && raw[i] >= 0x20 && raw[i] < 0x7F;
        if (!printable || !m_rules.isEmpty()) {
            categories.push_back(DataXmlLoad::labelOnlyCategory(m_load.texts, label.value(), m_scratch));
            return;
        }
        SharedTextArena& texts = m_load.texts;
        CellLoad::Category category;
        category.label = texts.addAscii(raw, size);
        const qsizetype start = texts.position();
        texts.append(u"label=");
        texts.appendAscii(raw, size);
        texts.append(u"\r\n");
        category.attributes = texts.end(start);
        categories.push_back(category);
    }

    // The category a point under the root gives: its label, and the label as its attribute text;
    // a point without a label gives an empty category.
    void addRootCategory(std::vector<CellLoad::Category>& categories, const std::optional<QString>& label) {
        if (label)
            categories.push_back(DataXmlLoad::labelOnlyCategory(m_load.texts, *label, m_scratch));
        else
            categories.emplace_back();
    }

    const int m_group;
    const mXMLUtils::SpecialCharsRules m_rules = mXMLUtils::SpecialCharsRules::current();
    bool m_hasBody = false;
    CellLoad m_load;
    std::vector<CellLoad::Slice> m_values; // the data sets' points, one data set after another
    std::vector<DataXmlLoad::Span> m_spans;
    std::size_t m_rootSeen = 0;
    DataXmlLoad::RootPoints m_root;
    QString m_scratch;
    SlicedPump m_pump;
};

} // namespace

std::optional<CellLoad> cDataConverter::readDocument(const XmlNode& root) {
    return DocumentReader(GridGroup).read(root);
}

bool cDataConverter::SetXMLToGrid(const XmlDoc& doc, const TreeReader& readAside) {
    if (!readAside)
        return SetXMLToGrid(doc);
    if (!Grid)
        return false;
    // Read on the reader's thread by the rules in force here now; the cells are filled here.
    const mXMLUtils::SpecialCharsRules rules = mXMLUtils::SpecialCharsRules::current();
    std::optional<CellLoad> load;
    readAside([&load, &rules, group = GridGroup](const XmlDoc& tree) {
        const mXMLUtils::SpecialCharsScope codec(rules);
        load = DocumentReader(group).read(tree.root());
    });
    DocumentCells = std::move(load);
    return DocumentCells && FillGridFromArrays();
}

bool cDataConverter::FillGridFromArrays() {
    if (!Grid || !DocumentCells || DocumentCells->rows() < 1 || DocumentCells->cols() < 2)
        return false;
    Grid->loadCells(std::move(*DocumentCells));
    DocumentCells.reset();
    return true;
}

// ---- the rules shared with the plain reader ------------------------------------------------------

namespace DataXmlLoad {

void appendDecodedLine(QString& text, const QString& name, const QString& value) {
    CellAttributeText::appendLine(text, name.toLower(), mXMLUtils::DecodeSpecialChars(value));
}

cDataConverter::DataSetRecord dataSetOf(QList<Pair> attributes, qsizetype place) {
    keepLaterValues(attributes);
    cDataConverter::DataSetRecord dataset;
    for (Pair& pair : attributes) {
        if (pair.first == u"seriesname")
            dataset.seriesName = std::move(pair.second);
        else if (pair.first != u"set")
            dataset.attributes.append(std::move(pair));
    }
    if (dataset.seriesName && vb::Trim(*dataset.seriesName).isEmpty())
        dataset.seriesName = QStringLiteral("Series_") + QString::number(place);
    return dataset;
}

void takePointAttribute(PointRecord& point, const QString& name, QString value) {
    QString lower = name.toLower();
    if (lower == u"value")
        point.value = std::move(value);
    else
        point.attributes.append({std::move(lower), std::move(value)});
}

void finishPoint(PointRecord& point) {
    keepLaterValues(point.attributes);
}

CellLoad::Slice addDecoded(SharedTextArena& texts, QStringView text) {
    if (text.isEmpty())
        return {};
    // The text is not copied to be decoded: without a rule that applies, the same text comes back.
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
    const QString decoded = mXMLUtils::DecodeSpecialChars(raw);
    return texts.add(decoded.constData() == raw.constData() && decoded.size() == raw.size() ? text
                                                                                             : QStringView(decoded));
}

void addCategory(CellLoad& load, QStringView label, QStringView attributeText) {
    CellLoad::Category category;
    category.label = addDecoded(load.texts, label);
    category.attributes = load.texts.add(attributeText);
    load.categories.push_back(category);
}

CellLoad::Category labelOnlyCategory(SharedTextArena& texts, const QString& label, QString& scratch) {
    const QString decoded = mXMLUtils::DecodeSpecialChars(label);
    scratch.resize(0);
    CellAttributeText::appendLine(scratch, u"label", decoded);
    CellLoad::Category category;
    category.label = texts.add(decoded);
    category.attributes = texts.add(scratch);
    return category;
}

CellLoad::Category plainLabelCategory(SharedTextArena& texts, QStringView label) {
    static constexpr std::u16string_view name = u"label=";
    const auto n = std::size_t(label.size());
    texts.reserve(qsizetype(2 * n + name.size() + 4)); // both texts and their NULs
    CellLoad::Category category;
    category.label = texts.add(label);
    // The line CellAttributeText::appendLine writes for it.
    const qsizetype start = texts.position();
    char16_t* const line = texts.appendUnits(qsizetype(name.size() + n + 2));
    std::char_traits<char16_t>::copy(line, name.data(), name.size());
    std::char_traits<char16_t>::copy(line + name.size(), label.utf16(), n);
    line[name.size() + n] = u'\r';
    line[name.size() + n + 1] = u'\n';
    category.attributes = texts.end(start);
    return category;
}

void setVLine(CellLoad& load, CellLoad::Category& category, const QString& settings) {
    category.vline = true;
    category.vlineSettings =
        load.texts.add(mUtils::TranscodeListValue(settings, kCrLf, QStringLiteral("label"), false));
}

void addSeries(CellLoad& load, const cDataConverter::DataSetRecord& dataset, QString& scratch) {
    CellLoad::Series series;
    if (dataset.seriesName)
        series.name = addDecoded(load.texts, *dataset.seriesName);
    scratch.resize(0); // keeps the room, where clear() would free it
    for (const auto& [name, value] : dataset.attributes) {
        CellAttributeText::appendLine(scratch, name, value);
        if (name == u"color") {
            series.hasColor = true;
            series.color = colorOf(value);
        }
    }
    series.attributes = load.texts.add(scratch);
    load.series.push_back(series);
}

CellLoad::Slice addPoint(CellLoad& load, int row, int col, const PointRecord& point, QString& scratch) {
    const CellLoad::Slice value = point.value ? load.texts.add(*point.value) : CellLoad::Slice();
    if (point.attributes.isEmpty())
        return value;
    CellLoad::PointExtras extras;
    extras.row = row;
    extras.col = col;
    scratch.resize(0);
    for (const auto& [name, value] : point.attributes) {
        if (name == u"color") {
            extras.hasColor = true;
            extras.color = colorOf(value);
        }
        if (name != u"label")
            CellAttributeText::appendLine(scratch, name, value);
    }
    if (!scratch.isEmpty() && !vb::Trim(scratch).isEmpty())
        extras.attributes = load.texts.add(scratch);
    if (extras.hasColor || !extras.attributes.isEmpty())
        load.extras.push_back(extras);
    return value;
}

bool placeRootPoints(CellLoad& load, std::vector<CellLoad::Slice>& values, std::vector<Span>& spans,
                     RootPoints& root, bool hasBody, int group, QString& scratch) {
    if (!hasBody) {
        load.categories = std::move(root.categories);
        for (const auto& [index, settings] : root.lines)
            setVLine(load, load.categories[index], settings);
        addSeries(load, cDataConverter::DataSetRecord(), scratch);
        spans.push_back({values.size(), root.values.size()});
        // Without a body the root points' values and extras are all there are.
        if (values.empty())
            values = std::move(root.values);
        else
            values.insert(values.end(), root.values.begin(), root.values.end());
        if (load.extras.empty())
            load.extras = std::move(root.extras);
        else
            load.extras.insert(load.extras.end(), root.extras.begin(), root.extras.end());
    } else if (group == 1) {
        if (spans.empty() || root.values.empty())
            return false;
        spans.front() = {values.size(), root.values.size()};
        values.insert(values.end(), root.values.begin(), root.values.end());
        std::erase_if(load.extras, [](const CellLoad::PointExtras& extras) { return extras.col == 2; });
        load.extras.insert(load.extras.end(), root.extras.begin(), root.extras.end());
        std::stable_sort(load.extras.begin(), load.extras.end(),
                         [](const CellLoad::PointExtras& a, const CellLoad::PointExtras& b) { return a.col < b.col; });
    }
    return true;
}

void placeValues(CellLoad& load, std::vector<CellLoad::Slice>& values, const std::vector<Span>& spans) {
    const std::size_t rows = load.categories.size();
    bool exact = true;
    for (std::size_t s = 0; s < spans.size(); ++s)
        exact = exact && spans[s].count == rows && spans[s].first == s * rows;
    if (exact) {
        // Every data set has a point per category, in order: the values are the rows as they stand.
        load.values = std::move(values);
        return;
    }
    load.values.assign(rows * spans.size(), CellLoad::Slice());
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::size_t kept = std::min(spans[s].count, rows);
        std::copy(values.begin() + std::ptrdiff_t(spans[s].first), values.begin() + std::ptrdiff_t(spans[s].first + kept),
                  load.values.begin() + std::ptrdiff_t(s * rows));
    }
    std::erase_if(load.extras, [&](const CellLoad::PointExtras& extras) { return std::size_t(extras.row) > rows; });
}

} // namespace DataXmlLoad
