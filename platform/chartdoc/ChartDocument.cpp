#include "ChartDocument.h"

#include "ChartValues.h"
#include "platform/xml/XmlDoc.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// A number in the C form, blanks around allowed; NaN for anything else (a gap in the chart).
double toNumber(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : kNaN;
}

bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// How the chart writes its data values (ChartValues).
vb::NumberFormat valueFormOf(const ChartAttributes& chart) {
    return ChartValues::formOf(chart.text(u"indecimalseparator"), chart.text(u"inthousandseparator"));
}

/// A data value written in `form`; NaN for anything else.
double toNumber(QStringView text, const vb::NumberFormat& form) {
    const std::optional<double> value = ChartValues::read(text, form);
    return value ? *value : kNaN;
}

/// The same for an attribute's value, read straight from its stored bytes when they are a plain
/// number (in a form whose decimal separator is "."); anything else (a gap, a sign "+", blanks
/// beyond ASCII, thousands separators) is read as text, as above.
double toNumber(const XmlAttributeRef& attribute, const vb::NumberFormat& form) {
    if (form.decimal != u'.')
        return toNumber(attribute.value(), form);
    const QByteArrayView bytes = attribute.utf8Value();
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    while (first != last && isAsciiBlank(*first))
        ++first;
    while (last != first && isAsciiBlank(last[-1]))
        --last;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last && std::isfinite(value))
        return value;
    return toNumber(attribute.value(), form);
}

/// A long value that holds what `before` held under the same name is that text again: a root may
/// carry a text of many megabytes (a caption), which each reading of the root's attributes would
/// otherwise make anew, allocation and all.
ChartAttributes attributesOf(const XmlNode& element, const ChartAttributes* before = nullptr) {
    ChartAttributes attributes;
    element.forEachAttribute([&attributes, before](const XmlAttributeRef& a) {
        if (before && a.hasLongValue()) {
            const QString name = a.name();
            const QString* kept = before->find(name.trimmed().toLower());
            if (kept && a.isLongValue(*kept)) {
                attributes.insert(name, *kept);
                return;
            }
        }
        attributes.insert(a.name(), a.value());
    });
    return attributes;
}

/// Elements are told apart by the name after any prefix, in any case, as the grid reads them: a
/// point written `x:set` is drawn where the grid holds it.
bool named(const XmlNode& element, const char* name) {
    return element.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// A child of the root that belongs to the data side.
bool isDataElement(const XmlNode& child) {
    return named(child, "set") || named(child, "vline") || named(child, "categories") || named(child, "dataset") ||
           named(child, "lineset");
}

/// The attributes of a point or category that have fields of their own, in the order of `Field`.
constexpr std::array<const char*, 6> kFieldNames{"value", "x", "y", "z", "label", "name"};
enum Field { Value, X, Y, Z, Label, Name, FieldCount };

/// One point or category read in place: its fields (the first attribute of a name wins) and the
/// attributes beyond them, made only when there are any. Names match in any case.
struct ItemRead {
    ItemRead(const XmlNode& element, const vb::NumberFormat& form) {
        element.forEachAttribute([this, &form](const XmlAttributeRef& a) {
            for (int field = 0; field < FieldCount; ++field) {
                if (a.hasName(QLatin1StringView(kFieldNames[size_t(field)]), Qt::CaseInsensitive)) {
                    if (!present[size_t(field)]) {
                        present[size_t(field)] = true;
                        if (field < Label)
                            numbers[size_t(field)] = toNumber(a, form);
                        else
                            texts[size_t(field - Label)] = a.value();
                    }
                    return;
                }
            }
            rest.insert(a.name(), a.value());
        });
    }
    /// "label", else "name".
    const QString& label() const { return present[Label] ? texts[0] : texts[1]; }
    ChartItemAttributes others() { return ChartItemAttributes(std::move(rest)); }

    std::array<double, Label> numbers{kNaN, kNaN, kNaN, kNaN};
    std::array<QString, FieldCount - Label> texts;
    std::array<bool, FieldCount> present{};
    ChartAttributes rest;
};

/// Gives back the room a list kept beyond its points, when that is worth a move of them all.
template <typename T> void squeezeSlack(QList<T>& points) {
    if (points.capacity() - points.size() > points.size() / 8)
        points.squeeze();
}

void appendPoint(ChartDataSeries& set, const XmlNode& element, const vb::NumberFormat& form) {
    // Most points of a long series carry their value alone: read as ItemRead would, without it.
    if (const std::optional<XmlAttributeRef> only = element.soleAttribute();
        only && only->hasName(QLatin1StringView(kFieldNames[Value]), Qt::CaseInsensitive)) {
        set.points.append({toNumber(*only, form), ChartItemAttributes()});
        set.labels.append(QStringView());
        if (!set.places.isEmpty())
            set.places.append({kNaN, kNaN, kNaN});
        return;
    }
    ItemRead item(element, form);
    set.points.append({item.numbers[Value], item.others()});
    set.labels.append(item.label());
    const bool placed = item.present[X] || item.present[Y] || item.present[Z];
    if (placed && set.places.isEmpty()) {
        // The points before it get their (absent) places now.
        set.places.reserve(set.points.capacity());
        set.places.resize(set.points.size() - 1, ChartPlace{kNaN, kNaN, kNaN});
    }
    if (placed || !set.places.isEmpty())
        set.places.append({item.numbers[X], item.numbers[Y], item.numbers[Z]});
}

ChartDataSeries dataSetOf(const XmlNode& element, int group, const vb::NumberFormat& form) {
    ChartDataSeries set;
    set.attributes = attributesOf(element);
    set.seriesName = set.attributes.text(u"seriesname");
    set.stackGroup = group;
    // Counted first: growing a long list of points step by step would move every point many times.
    qsizetype count = 0;
    element.forEachChildElement([&count](const XmlNode&) { ++count; });
    set.points.reserve(count);
    element.forEachChildElement([&set, &form](const XmlNode& child) {
        if (named(child, "set"))
            appendPoint(set, child, form);
    });
    squeezeSlack(set.points);
    squeezeSlack(set.places);
    set.labels.squeeze();
    return set;
}

ChartFontStyle fontStyleOf(const ChartAttributes& a) {
    ChartFontStyle style;
    style.family = a.text(u"font").trimmed();
    style.size = a.number(u"size", 0);
    style.color = a.text(u"color").trimmed();
    if (a.contains(u"bold"))
        style.bold = a.flag(u"bold", false);
    if (a.contains(u"italic"))
        style.italic = a.flag(u"italic", false);
    if (a.contains(u"underline"))
        style.underline = a.flag(u"underline", false);
    return style;
}

void mergeFont(ChartFontStyle& into, const ChartFontStyle& style) {
    if (!style.family.isEmpty())
        into.family = style.family;
    if (style.size > 0)
        into.size = style.size;
    if (!style.color.isEmpty())
        into.color = style.color;
    if (style.bold)
        into.bold = style.bold;
    if (style.italic)
        into.italic = style.italic;
    if (style.underline)
        into.underline = style.underline;
}

} // namespace

// A few names are found fastest by a walk; from this many on, by the index.
constexpr qsizetype kIndexFrom = 8;

qsizetype ChartAttributes::indexOf(QStringView lowerName) const {
    if (m_items.size() >= kIndexFrom)
        return m_index.value(lowerName.toString(), -1);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].first == lowerName)
            return i;
    return -1;
}

void ChartAttributes::insert(const QString& name, const QString& value) {
    const QString key = name.trimmed().toLower();
    if (indexOf(key) >= 0)
        return;
    m_items.append({key, value});
    if (m_items.size() == kIndexFrom) {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_index.insert(m_items[i].first, i);
    } else if (m_items.size() > kIndexFrom) {
        m_index.insert(key, m_items.size() - 1);
    }
}

const QList<std::pair<QString, QString>>& ChartAttributes::items() const {
    if (m_readLog)
        m_readLog->all = true;
    return m_items;
}

void ChartAttributes::startReadLog() {
    m_readLog = std::make_shared<ReadLog>();
}

std::optional<QSet<QString>> ChartAttributes::takeReadLog() {
    const std::shared_ptr<ReadLog> log = std::exchange(m_readLog, nullptr);
    if (!log || log->all)
        return std::nullopt;
    return log->names;
}

QSet<QString> ChartAttributes::namesDifferingFrom(const ChartAttributes& other) const {
    QSet<QString> names;
    QHash<QString, const QString*> others;
    others.reserve(other.m_items.size());
    for (const auto& [name, value] : other.m_items)
        others.insert(name, &value);
    for (const auto& [name, value] : m_items) {
        const QString* theirs = others.take(name);
        if (!theirs || *theirs != value)
            names.insert(name);
    }
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        names.insert(it.key());
    return names;
}

qsizetype ChartAttributes::lookUp(QStringView lowerName) const {
    if (m_readLog)
        m_readLog->names.insert(lowerName.toString());
    return indexOf(lowerName);
}

bool ChartAttributes::contains(QStringView lowerName) const {
    return lookUp(lowerName) >= 0;
}

const QString* ChartAttributes::find(QStringView lowerName) const {
    const qsizetype i = indexOf(lowerName);
    return i >= 0 ? &m_items[i].second : nullptr;
}

QString ChartAttributes::text(QStringView lowerName, const QString& fallback) const {
    const qsizetype i = lookUp(lowerName);
    return i >= 0 ? m_items[i].second : fallback;
}

double ChartAttributes::number(QStringView lowerName, double fallback) const {
    const qsizetype i = lookUp(lowerName);
    if (i < 0)
        return fallback;
    const double value = toNumber(m_items[i].second);
    return std::isnan(value) ? fallback : value;
}

bool ChartAttributes::flag(QStringView lowerName, bool fallback) const {
    const QString value = text(lowerName).trimmed();
    if (value == u"1")
        return true;
    if (value == u"0")
        return false;
    return fallback;
}

ChartItemAttributes::ChartItemAttributes(ChartAttributes attributes) {
    if (!attributes.isEmpty())
        m_attributes = std::make_shared<const ChartAttributes>(std::move(attributes));
}

void ChartLabels::append(QStringView text) {
    if (!m_keeping && !text.isEmpty()) {
        m_keeping = true;
        m_ends.fill(0, m_count); // the positions before were all ""
    }
    if (m_keeping) {
        m_text += text;
        m_ends.append(m_text.size());
    }
    ++m_count;
}

QString ChartLabels::at(qsizetype i) const {
    return view(i).toString();
}

QStringView ChartLabels::view(qsizetype i) const {
    if (i < 0 || i >= m_ends.size())
        return QStringView();
    const qsizetype start = i == 0 ? 0 : m_ends[i - 1];
    return QStringView(m_text).sliced(start, m_ends[i] - start);
}

void ChartLabels::squeeze() {
    m_text.squeeze();
    m_ends.squeeze();
}

ChartItemAttributes::operator const ChartAttributes&() const {
    static const ChartAttributes none;
    return m_attributes ? *m_attributes : none;
}

std::optional<ChartDocument> ChartDocument::read(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    return doc ? read(*doc) : std::nullopt;
}

std::optional<ChartDocument> ChartDocument::read(const XmlDoc& doc) {
    const XmlNode root = doc.root();
    if (!named(root, "chart"))
        return std::nullopt;
    ChartDocument out;
    out.readChildren(root);
    return out;
}

bool ChartDocument::readAttributes(const XmlDoc& doc) {
    const XmlNode root = doc.root();
    if (!named(root, "chart"))
        return false;
    const ChartAttributes before = std::exchange(chart, ChartAttributes());
    chart = attributesOf(root, &before);
    trendLines.clear();
    m_fonts.clear();
    OthersRead others;
    if (!m_dataInOneRun) {
        root.forEachChildElement([&](const XmlNode& child) {
            if (!isDataElement(child))
                readOther(child, others);
        });
        return true;
    }
    // The data elements stand together, and an edit that leaves the data alone can neither split
    // them nor put anything among them: the rest is found before and after them, without a walk
    // over a long series of points.
    XmlNode child = root.firstChildElement();
    for (; child && !isDataElement(child); child = child.nextSiblingElement())
        readOther(child, others);
    if (!child)
        return true;
    QList<XmlNode> after;
    for (XmlNode last = root.lastChildElement(); last && !isDataElement(last); last = last.previousSiblingElement())
        after.prepend(last);
    for (const XmlNode& other : after)
        readOther(other, others);
    return true;
}

void ChartDocument::readChildren(const XmlNode& root) {
    chart = attributesOf(root);
    const vb::NumberFormat form = valueFormOf(chart);
    OthersRead others;
    // Where the children stand: before the data elements, among them, or after them.
    enum class Place { Before, Among, After } place = Place::Before;
    m_dataInOneRun = true;
    // Room for a single series of all the root's children, counted first, so that a long one is
    // not moved step by step as it grows.
    qsizetype children = 0;
    root.forEachChildElement([&children](const XmlNode&) { ++children; });
    singleSeries.points.reserve(children);
    root.forEachChildElement([&](const XmlNode& child) {
        if (!isDataElement(child)) {
            if (place == Place::Among)
                place = Place::After;
            readOther(child, others);
            return;
        }
        if (place == Place::After)
            m_dataInOneRun = false;
        place = Place::Among;
        if (named(child, "set")) {
            appendPoint(singleSeries, child, form);
        } else if (named(child, "vline")) {
            verticalLines.append({int(singleSeries.points.size()) - 1, attributesOf(child)});
        } else if (named(child, "categories")) {
            readCategories(child, form);
        } else if (named(child, "dataset")) {
            readDataSet(child, form);
        } else {
            ChartDataSeries set = dataSetOf(child, dataSets.isEmpty() ? 0 : dataSets.last().stackGroup + 1, form);
            set.attributes.insert(QStringLiteral("renderas"), QStringLiteral("line"));
            dataSets.append(std::move(set));
        }
    });
    squeezeSlack(singleSeries.points);
    squeezeSlack(singleSeries.places);
    singleSeries.labels.squeeze();
}

void ChartDocument::readOther(const XmlNode& child, OthersRead& read) {
    if (named(child, "trendlines") || named(child, "vtrendlines")) {
        const bool vertical = named(child, "vtrendlines");
        if (!vertical && std::exchange(read.trendLinesRead, true))
            return;
        // A line stands at a value of the data: it is written as the chart's values are.
        const vb::NumberFormat form = valueFormOf(chart);
        child.forEachChildElement([&](const XmlNode& line) {
            ChartTrendLine trend{vertical, kNaN, kNaN, attributesOf(line)};
            trend.start = toNumber(trend.attributes.text(u"startvalue"), form);
            const double end = toNumber(trend.attributes.text(u"endvalue"), form);
            trend.end = std::isnan(end) ? trend.start : end;
            trendLines.append(std::move(trend));
        });
    } else if (named(child, "styles")) {
        readStyles(child, read.definedFonts);
    }
}

void ChartDocument::readCategories(const XmlNode& element, const vb::NumberFormat& form) {
    element.forEachChildElement([this, &form](const XmlNode& item) {
        if (named(item, "category")) {
            ItemRead read(item, form);
            categories.append({read.label(), read.others()});
        } else if (named(item, "vline")) {
            verticalLines.append({int(categories.size()) - 1, attributesOf(item)});
        }
    });
}

void ChartDocument::readDataSet(const XmlNode& element, const vb::NumberFormat& form) {
    const int group = dataSets.isEmpty() ? 0 : dataSets.last().stackGroup + 1;
    bool nested = false;
    element.forEachChildElement([&](const XmlNode& inner) {
        if (named(inner, "dataset")) {
            nested = true;
            dataSets.append(dataSetOf(inner, group, form));
            dataSets.last().nested = true;
        }
    });
    if (!nested)
        dataSets.append(dataSetOf(element, group, form));
}

void ChartDocument::readStyles(const XmlNode& element, QHash<QString, ChartFontStyle>& definedFonts) {
    element.forEachChildElement([&](const XmlNode& part) {
        if (named(part, "definition")) {
            part.forEachChildElement([&](const XmlNode& style) {
                const ChartAttributes a = attributesOf(style);
                if (a.text(u"type").trimmed().toLower() == u"font")
                    definedFonts.insert(a.text(u"name"), fontStyleOf(a));
            });
        } else if (named(part, "application")) {
            part.forEachChildElement([&](const XmlNode& apply) {
                const ChartAttributes a = attributesOf(apply);
                ChartFontStyle& font = m_fonts[a.text(u"toobject").trimmed().toUpper()];
                for (const QString& styleName : a.text(u"styles").split(u','))
                    if (const auto it = definedFonts.constFind(styleName.trimmed()); it != definedFonts.cend())
                        mergeFont(font, *it);
            });
        }
    });
}

ChartFontStyle ChartDocument::fontFor(const QString& objectName) const {
    return m_fonts.value(objectName.toUpper());
}

ChartPlace ChartDataSeries::xyzAt(qsizetype i) const {
    return i < places.size() ? places[i] : ChartPlace{kNaN, kNaN, kNaN};
}

qsizetype ChartDocument::pointCount() const {
    qsizetype count = singleSeries.points.size();
    for (const ChartDataSeries& set : dataSets)
        count += set.points.size();
    return count;
}
