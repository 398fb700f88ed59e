#include "cDataConverter.h"

#include "CellAttributeText.h"
#include "DataModelShared.h"
#include "DataXmlElements.h"
#include "DataXmlLoadRules.h"
#include "PlainDataXml.h"
#include "SlicedPump.h"
#include "mXMLUtilsSingleSeries.h"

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

namespace {

quint64& gridBuildFailures() {
    static quint64 count = 0;
    return count;
}

using Pair = cDataConverter::Pair;
using PointRecord = cDataConverter::PointRecord;

const QString kCrLf = QStringLiteral("\r\n");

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

// The wizard's chart element, which the build sets into the grid's chart attributes; null without
// a wizard or an element, or when the wizard fails to give it.
vb::AttributeDictionaryPtr wizardChartElement() {
    vb::AttributeDictionaryPtr element;
    if (const IWizardChart* wizard = DataModelShared::WizardForm())
        vb::skipOnError([&] { element = wizard->oChartElement(); });
    return element;
}

} // namespace

QString cDataConverter::GetXMLFromGridData() {
    return xmlFromGrid(true);
}

QString cDataConverter::gridXmlThroughTables() {
    return xmlFromGrid(false);
}

QString cDataConverter::xmlFromGrid(bool direct) {
    const mXMLUtils::SpecialCharsScope codec; // one look at the codec's rules for the whole chart
    // Without a wizard the preview's XML cannot be had, and a failed conversion gives "".
    QString result;
    if (const IWizardChart* wizard = DataModelShared::WizardForm())
        vb::skipOnError([&] { result = wizard->previewChartXml(); });
    if (direct) {
        if (std::optional<QString> written = writeGridXml())
            return *written;
    }
    if (ReadGridIntoArrays()) {
        if (std::optional<QString> built = BuildXMLFromArrays())
            return *built;
    }
    ++gridBuildFailures();
    return result;
}

quint64 cDataConverter::failedGridBuilds() {
    return gridBuildFailures();
}

int cDataConverter::categoryRowCount() const {
    const int rows = Grid->Rows();
    const int cols = Grid->Cols();
    // Only the last row is tested: when every cell from column 1 on is empty it is no category.
    bool lastRowEmpty = true;
    for (int c = 1; c <= cols && lastRowEmpty; ++c)
        lastRowEmpty = Grid->Data(rows, c).isEmpty();
    return lastRowEmpty ? rows - 1 : rows;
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
    const int n = categoryRowCount();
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

    setChartElementIntoGrid(wizardChartElement());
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
        text = mXMLUtils::ConvertToSingleSeriesXML(text);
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
    const int n = categoryRowCount();
    if (n < 1 || cols < 2 || n > ArrayClass::kMaxCount || cols - 1 > ArrayClass::kMaxCount)
        return std::nullopt;

    // The grid takes the chart element only when the text is made, so the chart attributes are
    // written from a copy with the element set in.
    const vb::AttributeDictionaryPtr element = wizardChartElement();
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
        text = mXMLUtils::ConvertToSingleSeriesXML(text);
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
    const mXMLUtils::SpecialCharsScope codec;
    return PlainDataXml::read(strXML, GridGroup, styles);
}

bool cDataConverter::SetXMLToGrid(const XmlDoc& doc) {
    const mXMLUtils::SpecialCharsScope codec;
    if (!Grid)
        return false;
    Categories.clear();
    DataSets.clear();
    Points.clear();
    VLines.clear();
    return readDocument(doc.root()) && FillGridFromArrays();
}

bool cDataConverter::ConvertXMLToArray(const QString& strXML) {
    const mXMLUtils::SpecialCharsScope codec;
    Categories.clear();
    DataSets.clear();
    Points.clear();
    VLines.clear();
    const std::optional<XmlDoc> doc = XmlDoc::parse(strXML);
    if (!doc)
        return false;
    return readDocument(doc->root());
}

bool cDataConverter::readDocument(const XmlNode& root) {
    SlicedPump pump;
    const auto isKind = [](const XmlNode& node, const char* kind) {
        return node.hasBaseName(QLatin1StringView(kind), Qt::CaseInsensitive);
    };
    bool hasBody = false;
    for (XmlNode child = root.firstChildElement(); child && !hasBody; child = child.nextSiblingElement())
        hasBody = isKind(child, "dataset") || isKind(child, "categories");

    qsizetype rootPoints = 0;
    QList<VLineRecord> rootLines; // vertical lines under the root, by the point before them
    bool readable = true;
    root.forEachChildElement([&](const XmlNode& child) {
        if (!readable)
            return;
        if (isKind(child, "categories")) {
            // A later categories element replaces what an earlier one gave.
            Categories.clear();
            VLines.clear();
            child.forEachChildElement([&](const XmlNode& item) {
                if (!readable)
                    return;
                if (item.hasName(QLatin1StringView("category"), Qt::CaseInsensitive)) {
                    Categories.append(
                        {mXMLUtils::GetNodeAttribute(item, QStringLiteral("label")), decodedLinesOf(item)});
                    VLines.append(VLineRecord());
                } else if (item.hasName(QLatin1StringView("vline"), Qt::CaseInsensitive) &&
                           !item.attributes().isEmpty()) {
                    if (Categories.isEmpty()) {
                        readable = false; // a line before the first category belongs to none
                        return;
                    }
                    VLines.last() = {true, decodedLinesOf(item)};
                }
                pump.tick();
            });
        } else if (isKind(child, "dataset")) {
            DataSetRecord dataset = DataXmlLoad::dataSetOf(attributesOf(child), DataSets.size());
            // A data set holds a point per category, as a rule.
            dataset.points.reserve(Categories.size());
            child.forEachChildElement([&](const XmlNode& item) {
                dataset.points.append(pointOf(item));
                pump.tick();
            });
            DataSets.append(std::move(dataset));
            // Points under the root count only after the last data set.
            Points.clear();
        } else if (isKind(child, "set")) {
            // Root points read before a data set are gone; their places stay, as missing points.
            while (Points.size() < rootPoints)
                Points.append(std::nullopt);
            Points.append(pointOf(child));
            ++rootPoints;
            pump.tick();
        } else if (!hasBody && rootPoints > 0 && isKind(child, "vline") && !child.attributes().isEmpty()) {
            rootLines.resize(rootPoints);
            rootLines.last() = {true, decodedLinesOf(child)};
        }
    });
    if (!readable)
        return false;

    if (!hasBody) {
        // A chart in the engine's own single-series shape, points under the root and no
        // categories: each point's label is its category, so the grid shows and edits the data
        // instead of refusing it for want of category rows.
        rootLines.resize(Points.size());
        for (qsizetype i = 0; i < Points.size(); ++i) {
            CategoryRecord category;
            QList<Pair>& attributes = Points[i]->attributes;
            for (qsizetype k = 0; k < attributes.size(); ++k) {
                if (attributes.at(k).first == u"label") {
                    category.label = attributes.takeAt(k).second;
                    CellAttributeText::appendLine(category.attributeText, u"label",
                                                  mXMLUtils::DecodeSpecialChars(category.label));
                    break;
                }
            }
            Categories.append(std::move(category));
            VLines.append(std::move(rootLines[i]));
        }
        DataSetRecord dataset;
        dataset.points = std::move(Points);
        DataSets.append(std::move(dataset));
    } else if (GridGroup == 1) {
        // A single-series chart takes its values from the points under the root; without any
        // there is nothing to load, and the data sets' own values must not be dropped for it.
        if (DataSets.isEmpty() || Points.isEmpty())
            return false;
        DataSets.first().points = std::move(Points);
    }
    Points.clear();
    return true;
}

bool cDataConverter::FillGridFromArrays() {
    if (!Grid || Categories.isEmpty() || DataSets.isEmpty())
        return false;
    SlicedPump pump;
    CellLoad load;
    const int rows = int(Categories.size());
    const int cols = int(DataSets.size()) + 1;
    load.categories.reserve(std::size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        const CategoryRecord& category = Categories.at(r - 1);
        const VLineRecord& line = VLines.at(r - 1);
        DataXmlLoad::addCategory(load, category.label, category.attributeText);
        if (line.Exists)
            DataXmlLoad::setVLine(load, load.categories.back(), line.Settings);
        pump.tick();
    }

    // As in the build, a point leaves the table once the load holds it.
    load.series.reserve(std::size_t(cols - 1));
    load.values.resize(std::size_t(rows) * std::size_t(cols - 1));
    QString scratch;
    for (int j = 2; j <= cols; ++j) {
        DataSetRecord& dataset = DataSets[j - 2];
        // A point the data set lacks stays an empty value cell, so every category still loads.
        for (int r = 1; r <= rows && r - 1 < dataset.points.size(); ++r) {
            std::optional<PointRecord>& slot = dataset.points[r - 1];
            if (!slot)
                continue;
            load.value(j - 2, r) = DataXmlLoad::addPoint(load, r, j, *slot, scratch);
            slot.reset();
            pump.tick();
        }
        DataXmlLoad::addSeries(load, dataset, scratch);
    }
    Grid->loadCells(std::move(load));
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

void addLabelOnlyCategory(CellLoad& load, const QString& label, QString& scratch) {
    const QString decoded = mXMLUtils::DecodeSpecialChars(label);
    scratch.resize(0);
    CellAttributeText::appendLine(scratch, u"label", decoded);
    CellLoad::Category category;
    category.label = load.texts.add(decoded);
    category.attributes = load.texts.add(scratch);
    load.categories.push_back(category);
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
    load.extras.push_back(extras);
    return value;
}

} // namespace DataXmlLoad
