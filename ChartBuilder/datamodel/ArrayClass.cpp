/*
 * Gathers a chart's data as a tree under items, where categories, datasets, points, line sets,
 * styles and trend lines have keys of their own and are numbered by counters. An adder starts with
 * resetCheck, which empties a model that was already built or came from external XML; it then
 * tests the limit, files its node and raises its counter. The order of calls matters: a dataset or
 * line set must be added before its points, because addChartData picks the target from the
 * counters and linesetMode.
 */
#include "ArrayClass.h"
#include "DataXmlElements.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

namespace {


// Hands `take` the name and value of each item of a parameter text, split at the separator (not at
// all when it is empty) and each item at its first "="; empty items, items without "=" and items
// with a blank name are passed over. The items are read in place.
template <typename F> void forEachParam(QStringView params, QStringView separator, F&& take) {
    // With ";" as separator, "a=1;b;c=x=y" yields a with "1" and c with "x=y": b has no "=", and
    // any "=" after the first belongs to the value.
    for (qsizetype from = 0; from < params.size();) {
        const qsizetype at = separator.isEmpty() ? -1 : params.indexOf(separator, from);
        const QStringView item = params.sliced(from, (at < 0 ? params.size() : at) - from);
        from = at < 0 ? params.size() : at + separator.size();
        const qsizetype eq = item.indexOf(u'=');
        if (eq >= 0 && !DataXml::trimmedBlanks(item.first(eq)).isEmpty())
            take(item.first(eq), item.sliced(eq + 1));
    }
}

} // namespace

ArrayClass::ArrayClass() : items(DataNode::create()), delimiter(QStringLiteral(";")) {}

QString ArrayClass::escape(const QString& text) {
    return text.isEmpty() ? text : mXMLUtils::EncodeSpecialChars(text);
}

// The rules are fetched on first use and kept until resetModel drops them, so one model is escaped
// by one set of rules even if the current ones change while it is being filled.
const mXMLUtils::SpecialCharsRules& ArrayClass::rules() {
    if (!fillRules)
        fillRules = mXMLUtils::SpecialCharsRules::current();
    return *fillRules;
}

mXMLUtils::SpecialCharsScope ArrayClass::rulesScope() {
    return mXMLUtils::SpecialCharsScope(rules());
}

DataNode* ArrayClass::seriesNode(int row) {
    // Points come by the thousand to one series: the node found for the last one is still it
    // while the root and the chart data hold the same nodes in the same places.
    SeriesCache& c = seriesCache;
    // The order of these tests matters: the cached chartdata pointer is followed only after the
    // root has been found to hold that very node at the remembered place, so a stale pointer is
    // compared but not dereferenced.
    if (c.series && c.root == items.get() && c.row == row && c.chartdataAt < items->count() &&
        items->nodeAt(c.chartdataAt) == c.chartdata && row < c.chartdata->count() &&
        c.chartdata->nodeAt(row) == c.series)
        return c.series;
    c = {};
    const QString key = QStringLiteral("chartdata");
    DataNode* chartdata = items->childNode(key);
    DataNode* series = chartdata ? chartdata->childNode(row) : nullptr;
    // The check at the top goes by position, so the result is remembered only when chartdata
    // reports itself dense. Otherwise the cache stays empty and the next call searches again.
    if (series && chartdata->isDense()) {
        for (qsizetype i = 0; i < items->count(); ++i) {
            if (items->keyAtIs(i, key)) {
                c = {items.get(), i, chartdata, row, series};
                break;
            }
        }
    }
    return series;
}

NodeValue ArrayClass::Item(const QString& key) {
    return items->getOrCreate(key);
}

void ArrayClass::Item(const QString& key, const NodeValue& value) {
    items->set(key, value);
}

QStringList ArrayClass::getKeys() const {
    return items->keys();
}

// The first addition after a build, or after external XML, drops the old model; clearing the flag
// lets the additions that follow pile up in the new one. Without this a second chart would be
// appended to the first.
void ArrayClass::resetCheck() {
    if (built || renderByExternalXML) {
        resetModel();
        built = false;
    }
}

// Tested before the counter is used and raised, so counting stops at kMaxCount. A true result
// tells the caller to return without filing the entry.
bool ArrayClass::refuseAt(int16_t count, const char16_t* procedure) {
    if (count < kMaxCount)
        return false;
    // One record per operation and model: a caller looping past the limit would flood the log.
    const QString name = QString::fromUtf16(procedure);
    if (!overflowLogged.contains(name)) {
        overflowLogged.insert(name);
        vb::StepLog::write(0, vb::ErrorNumber::Overflow,
                           QStringLiteral("More than %1 entries; the addition is refused").arg(kMaxCount), name,
                           u"ArrayClass");
    }
    return true;
}

// Clears the data and its counters together, since a counter left over would number the new
// entries from the wrong place. Settings such as the delimiter, the colours, the chart type and
// the chart kind stay.
void ArrayClass::resetModel() {
    items = DataNode::create();
    // The cache holds raw pointers into the old tree and must go with it; a new root may even
    // receive the old one's address, so comparing roots alone would not tell them apart.
    seriesCache = {};
    fillRules.reset();
    categoryCount = 0;
    datasetCount = 0;
    seriesIndex = 0;
    setIndex = 0;
    trendLineCount = 0;
    vTrendLineCount = 0;
    styleDefineCount = 0;
    styleApplyCount = 0;
    linesetCount = 0;
    linesetSetIndex = 0;
    linesetMode = false;
    linesetMax = 0;
    xyPointIndex = 0;
    stackedGroupStarted = false;
    dataCount = 0;
    stackedGroups.clear();
    externalXML.clear();
    xmlBuffer.clear();
    renderByExternalXML = false;
    overflowLogged.clear();
}

void ArrayClass::clearUserColor() {
    Color = QVColors();
}

void ArrayClass::addColors(const QString& colorList) {
    Color = QVColors();
    Color.addColors(colorList);
}

void ArrayClass::setDelimiter(const QString& text) {
    delimiter = text;
    Color.setDelimiter(text);
}

// Text that gives no number leaves chartType as it was; the kind is derived again either way.
void ArrayClass::setChartType(const QString& chartTypeText) {
    if (const auto number = vb::CInt(chartTypeText))
        chartType = *number;
    setChartKind();
}

// A type outside the listed ranges, such as 0 or 38, keeps the previous kind. Kind 2 matters to
// addChartData: with categories but no dataset it keeps the points on one row instead of wrapping
// them.
void ArrayClass::setChartKind() {
    const int t = chartType;
    if ((t >= 1 && t <= 9) || t == 37)
        chartKind = 2;
    else if ((t >= 10 && t <= 25) || t == 28 || (t >= 31 && t <= 36))
        chartKind = 3;
    else if (t == 26 || t == 27)
        chartKind = 4;
    else if (t == 29 || t == 30)
        chartKind = 5;
}

QList<ArrayClass::ParamPair> ArrayClass::parseParams(const QString& params, bool escapeValues) const {
    return parseParams(params, delimiter, escapeValues);
}

// Names and values come back with their surrounding blanks; the methods that file them do the
// trimming.
QList<ArrayClass::ParamPair> ArrayClass::parseParams(const QString& params, const QString& separator,
                                                     bool escapeValues) {
    QList<ParamPair> pairs;
    forEachParam(params, separator, [&](QStringView name, QStringView value) {
        const QString text = value.toString();
        pairs.append({name.toString(), escapeValues ? escape(text) : text});
    });
    return pairs;
}

// The pairs a=1 and b=2 give " a=1; b=2; ", with a leading blank and a closing separator. The
// separator is fixed here and does not follow the delimiter setting.
QString ArrayClass::joinParams(const QList<ParamPair>& pairs) {
    if (pairs.isEmpty())
        return QString();
    QString out(u' ');
    for (const auto& [name, value] : pairs) {
        if (name.isEmpty())
            continue;
        out += name + u'=' + value + QStringLiteral("; ");
    }
    return out;
}

void ArrayClass::fileParams(DataNode* node, const QString& params) {
    if (node)
        fileParams(*node, params, delimiter);
}

void ArrayClass::fileParams(DataNode& node, const QString& params, const QString& separator) {
    if (params.isEmpty())
        return;
    for (const auto& [name, value] : parseParams(params, separator, true))
        node.setText(vb::Trim(name), vb::Trim(value));
}

// The label argument takes precedence: with the label "Jan", the parameters "Label=Feb;color=red"
// file just the color.
void ArrayClass::fileCategory(DataNode& node, const QString& escapedLabel, const QString& params,
                              const QString& separator) {
    node.setText(QStringLiteral("label"), escapedLabel);
    forEachParam(params, separator, [&](QStringView name, QStringView value) {
        // Every value of a parameter text goes through the rules, filed or not: they may log.
        const QString escaped = escape(value.toString());
        if (!vb::EqualAsciiFolded(name, u"label"))
            node.setText(vb::Trim(name.toString()), vb::Trim(escaped));
    });
}

void ArrayClass::fileDataset(DataNode& node, const QString& escapedName, const QString& params,
                             const QString& separator) {
    node.setText(QStringLiteral("seriesname"), escapedName);
    if (params.isEmpty())
        return;
    for (const auto& [name, value] : parseParams(params, separator, true)) {
        const QString key = vb::Trim(name);
        // When no name was passed, a parameter such as "SeriesName=East" supplies it, filed under
        // the fixed lower-case key. Other parameters keep their own spelling of the key.
        if (escapedName.isEmpty() && vb::EqualAsciiFolded(key, u"seriesname"))
            node.setText(QStringLiteral("seriesname"), vb::Trim(value));
        else
            node.setText(key, vb::Trim(value));
    }
}

// Files the value as given, neither escaped nor trimmed, under "param", which is a different node
// from the "params" that setChartParams fills.
void ArrayClass::setChartParam(const QString& name, const QString& value) {
    resetCheck();
    if (const DataNodePtr node = items->child(QStringLiteral("param")))
        node->setText(name, value);
}

void ArrayClass::setChartParams(const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QList<ParamPair> pairs = parseParams(params, true);
    if (pairs.isEmpty())
        return;
    if (const DataNodePtr node = items->child(QStringLiteral("params"))) {
        for (const auto& [name, value] : pairs)
            node->setText(vb::Trim(name), vb::Trim(value));
    }
}

void ArrayClass::setCategoriesParams(const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QList<ParamPair> pairs = parseParams(params, true);
    if (pairs.isEmpty())
        return;
    if (const DataNodePtr node = items->child(QStringLiteral("categoriesParam"))) {
        for (const auto& [name, value] : pairs)
            node->setText(vb::Trim(name), vb::Trim(value));
    }
}

void ArrayClass::addCategory(const QString& label, const QString& params, const QString& vlineParams) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(label);
    if (refuseAt(categoryCount, u"addCategory"))
        return;
    // The walk holds the tree, so the nodes are reached without taking references.
    DataNode* categories = items->childNode(QStringLiteral("category"));
    if (DataNode* node = categories ? categories->childNode(categoryCount) : nullptr)
        fileCategory(*node, escaped, params, delimiter);
    // Raised before addVLine, which ties the line to the category numbered categoryCount - 1:
    // after the third category that is 2, the one just added.
    ++categoryCount;
    if (!vlineParams.isEmpty())
        addVLine(vlineParams);
}

void ArrayClass::addDataset(const QString& seriesName, const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(seriesName);
    // Ends line-set mode, so that the points that follow go to this dataset rather than to the
    // last line set.
    linesetMode = false;
    if (refuseAt(datasetCount, u"addDataset"))
        return;
    DataNode* datasets = items->childNode(QStringLiteral("dataset"));
    if (DataNode* node = datasets ? datasets->childNode(datasetCount) : nullptr)
        fileDataset(*node, escaped, params, delimiter);
    ++datasetCount;
}

// Sends a point one of three ways: XY chart types go to addXYPoint, line-set mode files it under
// the current line set, and anything else goes to a row of chartdata. That row belongs to the
// newest dataset or, when there is none, is the one seriesIndex has reached.
void ArrayClass::addChartData(const QString& value, const QString& params, const QString& vlineParams) {
    resetCheck();
    // The rules escape parameter values only; most points have none.
    std::optional<mXMLUtils::SpecialCharsScope> codec;
    if (!params.isEmpty())
        codec.emplace(rules());
    if (ChartCatalogue::isXY(chartType)) {
        addXYPoint(value, params);
        return;
    }
    if (linesetMode) {
        // A newly added line set lifts linesetCount above the highest value seen, which restarts
        // its points at 0: 1 against 0 for the first set, 2 against 1 for the second.
        if (linesetCount > linesetMax) {
            linesetMax = linesetCount;
            linesetSetIndex = 0;
        }
        if (refuseAt(linesetSetIndex, u"addChartData"))
            return;
        ++dataCount;
        DataNode* linesets = items->childNode(QStringLiteral("lineset"));
        DataNode* lineset = linesets ? linesets->childNode(linesetCount - 1) : nullptr;
        if (DataNode* point = lineset ? lineset->childNode(linesetSetIndex) : nullptr) {
            point->setText(QStringLiteral("Value"), value);
            fileParams(point, params);
        }
        ++linesetSetIndex;
        if (!vlineParams.isEmpty())
            addVLine(vlineParams);
        return;
    }
    int16_t row = seriesIndex;
    bool fileVLine = false;
    if (datasetCount >= 1) {
        if (!lastDatasetText) {
            lastDatasetText = datasetCount;
        } else if (*lastDatasetText != datasetCount) {
            // The dataset count serves as the dataset's identity: when it goes from 1 to 2, the
            // next point becomes point 0 of row 1.
            lastDatasetText = datasetCount;
            setIndex = 0;
        }
        row = int16_t(datasetCount - 1);
    } else if (!(categoryCount > 0 && chartKind == 2)) {
        // Series rows: every row of as many points as there are categories starts the next row.
        if (categoryCount > 0 && chartType > 10 && setIndex >= categoryCount) {
            if (refuseAt(seriesIndex, u"addChartData"))
                return;
            // With 3 categories, the fourth point arrives while setIndex is 3 and so becomes point
            // 0 of the next row.
            setIndex = 0;
            ++seriesIndex;
        }
        row = seriesIndex;
        fileVLine = true;
    }
    if (refuseAt(setIndex, u"addChartData"))
        return;
    ++dataCount;
    DataNode* series = seriesNode(row);
    // A series holds a point per category as a rule: its room is made once, not by doubling,
    // with one more for the empty point the build's read past the last one leaves behind.
    if (series && setIndex == 0 && series->isEmpty() && categoryCount > 0)
        series->reserve(qsizetype(categoryCount) + 1);
    static const QString blank = QStringLiteral(" ");
    const QString& filed = value.isEmpty() ? blank : value;
    if (series && params.isEmpty()) {
        series->setChildValue(setIndex, filed);
    } else if (DataNode* point = series ? series->childNode(setIndex) : nullptr) {
        point->setText(QStringLiteral("value"), filed);
        fileParams(point, params);
    }
    // Raised before addVLine, which without categories uses setIndex - 1 and so means the point
    // just filed.
    ++setIndex;
    if (fileVLine && !vlineParams.isEmpty())
        addVLine(vlineParams);
}

// The value becomes the point's x; further attributes, y included, have to come in params. No
// rules scope is opened here, because addChartData already holds one whenever params is not empty.
// Points are counted by xyPointIndex, apart from setIndex, and the count restarts when the number
// of datasets changes.
void ArrayClass::addXYPoint(const QString& value, const QString& params) {
    resetCheck();
    if (!lastDatasetText) {
        lastDatasetText = datasetCount;
    } else if (*lastDatasetText != datasetCount) {
        lastDatasetText = datasetCount;
        xyPointIndex = 0;
    }
    if (refuseAt(xyPointIndex, u"addChartData"))
        return;
    ++dataCount;
    DataNode* chartdata = items->childNode(QStringLiteral("chartdata"));
    DataNode* dataset = chartdata ? chartdata->childNode(datasetCount - 1) : nullptr;
    if (DataNode* point = dataset ? dataset->childNode(xyPointIndex) : nullptr) {
        point->setText(QStringLiteral("x"), value);
        fileParams(point, params);
    }
    ++xyPointIndex;
}

// The key is "v" and the zero-based number of the latest category, or of the latest point when
// there are no categories, or 0 when there is neither. Three categories give "v2".
void ArrayClass::addVLine(const QString& params) {
    resetCheck();
    int n = 0;
    if (categoryCount != 0)
        n = categoryCount - 1;
    else if (setIndex != 0)
        n = setIndex - 1;
    items->setText(u'v' + QString::number(n), params);
}

void ArrayClass::applyStyle(const QString& toObject, const QString& styles) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(styles);
    if (refuseAt(styleApplyCount, u"applyStyle"))
        return;
    // The entry is a single parameter text: with ";" as delimiter, the object CAPTION and the
    // style Bold are stored as "toObject=CAPTION; styles=Bold". Only the styles part has been
    // escaped.
    if (const DataNodePtr node = items->child(QStringLiteral("styleapp")))
        node->setText(QString::number(styleApplyCount),
                      QStringLiteral("toObject=") + toObject + delimiter + QStringLiteral(" styles=") + escaped);
    ++styleApplyCount;
}

// Stores name, type and parameters as one text, for example "name=Glow; type=shadow; " followed by
// styleParams. All three go in exactly as passed, without escaping.
void ArrayClass::defineStyle(const QString& styleName, const QString& styleType, const QString& styleParams) {
    resetCheck();
    if (refuseAt(styleDefineCount, u"defineStyle"))
        return;
    if (const DataNodePtr node = items->child(QStringLiteral("styledef")))
        node->setText(QString::number(styleDefineCount), QStringLiteral("name=") + styleName + delimiter + QStringLiteral(" type=") + styleType +
                                                            delimiter + u' ' + styleParams);
    ++styleDefineCount;
}

// The parameter text is escaped as a whole and stored unsplit under its running number, unlike
// dataset parameters, which are filed one by one.
void ArrayClass::addTrendLines(const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(params);
    if (refuseAt(trendLineCount, u"addTrendLines"))
        return;
    if (const DataNodePtr node = items->child(QStringLiteral("trendline")))
        node->setText(QString::number(trendLineCount), escaped);
    ++trendLineCount;
}

// Works as addTrendLines does but with its own node and counter, so the two kinds of line are
// numbered independently.
void ArrayClass::addVTrendLine(const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(params);
    if (refuseAt(vTrendLineCount, u"addVTrendLine"))
        return;
    if (const DataNodePtr node = items->child(QStringLiteral("vtrendline")))
        node->setText(QString::number(vTrendLineCount), escaped);
    ++vTrendLineCount;
}

// The set's name and parameters go under "lines", while its points go under "lineset" at the same
// number. addChartData reaches that number as linesetCount - 1, since the count has been raised by
// then.
void ArrayClass::addMSLineset(const QString& seriesName, const QString& params) {
    resetCheck();
    const auto codec = rulesScope();
    const QString escaped = escape(seriesName);
    linesetMode = true;
    if (refuseAt(linesetCount, u"addMSLineset"))
        return;
    DataNode* lines = items->childNode(QStringLiteral("lines"));
    if (DataNode* node = lines ? lines->childNode(linesetCount) : nullptr) {
        node->setText(QStringLiteral("seriesname"), escaped);
        fileParams(node, params);
    }
    ++linesetCount;
}

// Marks where a group of stacked datasets begins by noting the last dataset before it. The closing
// 0 is a placeholder that the next call overwrites: a first call without datasets gives {0, 0},
// and a second one after two datasets gives {0, 1, 0}.
void ArrayClass::createMSStDataset() {
    resetCheck();
    if (!stackedGroupStarted) {
        stackedGroups = {-1};
        stackedGroupStarted = true;
    }
    stackedGroups.last() = datasetCount > 0 ? int16_t(datasetCount - 1) : int16_t(0);
    stackedGroups.append(0);
}

void ArrayClass::addMSStSubDataset(const QString& seriesName, const QString& params) {
    addDataset(seriesName, params);
}

// The target is not chosen here: the point reaches a line set because addMSLineset left
// linesetMode on. After an addDataset the same call would file it in that dataset.
void ArrayClass::addMSLinesetData(const QString& value, const QString& params, const QString& vlineParams) {
    addChartData(value, params, vlineParams);
}
