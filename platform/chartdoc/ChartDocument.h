#pragma once
// The chart XML read into plain values for the chart engine: the root's attributes, categories,
// data sets (stacked groups flattened, line sets as data sets that render as lines), the root's
// single series of sets, XY points, vertical lines, trend lines and the font styles applied to the
// chart's objects. Headless; the engine reads the XML, never writes it, so an attribute it does not
// draw is simply left where it is.
//
//   chart ─┬─ categories ── category, vline      -> categories, verticalLines (after a category)
//          ├─ dataset (── dataset) ── set         -> dataSets (X, Y, Z or value per point)
//          ├─ lineset ── set                      -> dataSets, "renderas" = "line"
//          ├─ set, vline                          -> singleSeries, verticalLines (after a set)
//          ├─ trendlines / vtrendlines ── line    -> trendLines (vertical or not; of the horizontal
//          │                                         ones, the first element so named only)
//          └─ styles ── definition, application   -> fonts per chart object
//
// Element names are compared after any prefix ("x:set" is a set), ASCII letters in any case.

#include "platform/vb/Number.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

class XmlDoc;
class XmlNode;

/// Attributes of one element, looked up by name in any case; the first of two equal names wins.
class ChartAttributes {
public:
    /// Keeps `value` under `name` lower-cased, unless the name is already there.
    void insert(const QString& name, const QString& value);
    bool contains(QStringView lowerName) const;
    /// The value under `lowerName`, or `fallback` when there is none.
    QString text(QStringView lowerName, const QString& fallback = {}) const;
    /// The value read as a number; `fallback` when absent, blank or not a number.
    double number(QStringView lowerName, double fallback) const;
    /// "1" is true and "0" false (blanks around allowed); `fallback` for anything else.
    bool flag(QStringView lowerName, bool fallback) const;
    bool isEmpty() const { return m_items.isEmpty(); }
    /// The value under `lowerName` without noting the look-up in a read log; null when absent.
    const QString* find(QStringView lowerName) const;
    /// Every name and value in order (read as a reading of every name).
    const QList<std::pair<QString, QString>>& items() const;
    bool operator==(const ChartAttributes& other) const { return m_items == other.m_items; }

    /// The names looked up from now on (present or not), for a reader that wants to know which
    /// attributes its result depends on; copies made meanwhile log into the same record.
    void startReadLog();
    /// The names looked up since startReadLog, and the log ended; nullopt when every name counts
    /// (the whole list was read) or no log was started.
    std::optional<QSet<QString>> takeReadLog();
    /// The names whose value differs between the two (added, removed or changed).
    QSet<QString> namesDifferingFrom(const ChartAttributes& other) const;

private:
    qsizetype indexOf(QStringView lowerName) const;
    /// indexOf for a reader: the name goes into the read log, when one runs.
    qsizetype lookUp(QStringView lowerName) const;

    struct ReadLog {
        QSet<QString> names;
        bool all = false;
    };

    QList<std::pair<QString, QString>> m_items;
    /// Positions by name once there are more than a few (a root can carry a host's thousands).
    QHash<QString, qsizetype> m_index;
    std::shared_ptr<ReadLog> m_readLog;
};

/// The attributes of one point or category beyond those read into its fields. Most carry none and
/// then hold nothing, so a long series keeps no second copy of its points' attributes. Read like
/// ChartAttributes; copies share one set.
class ChartItemAttributes {
public:
    ChartItemAttributes() = default;
    /// Holds `attributes`, or nothing when they are empty.
    explicit ChartItemAttributes(ChartAttributes attributes);
    bool contains(QStringView lowerName) const { return m_attributes && m_attributes->contains(lowerName); }
    QString text(QStringView lowerName, const QString& fallback = {}) const {
        return m_attributes ? m_attributes->text(lowerName, fallback) : fallback;
    }
    double number(QStringView lowerName, double fallback) const {
        return m_attributes ? m_attributes->number(lowerName, fallback) : fallback;
    }
    bool flag(QStringView lowerName, bool fallback) const {
        return m_attributes ? m_attributes->flag(lowerName, fallback) : fallback;
    }
    bool isEmpty() const { return !m_attributes; }
    /// The same attributes where a whole set is asked for.
    operator const ChartAttributes&() const;

private:
    std::shared_ptr<const ChartAttributes> m_attributes;
};

/// One point: its `value` for category charts, NaN where the text is no number (a gap). Its label
/// and its place on an XY chart are kept by its series (ChartDataSeries::labels, ::xyzAt).
struct ChartPoint {
    double value;
    ChartItemAttributes attributes; ///< all but value, x, y, z, label and name
};

/// A point's `x`, `y` and `z` for XY charts; NaN where absent or no number.
struct ChartPlace {
    double x;
    double y;
    double z;
};

/// One text per position, in one buffer: a label per point costs its characters and a position,
/// and a series whose points carry no label costs nothing.
class ChartLabels {
public:
    /// Appends the text of the next position.
    void append(QStringView text);
    /// The text at `i`; "" when there is none.
    QString at(qsizetype i) const;
    /// The same as a view into the buffer, valid until the next append.
    QStringView view(qsizetype i) const;
    /// The number of positions appended.
    qsizetype size() const { return m_count; }
    /// Gives back the room kept for more texts.
    void squeeze();

private:
    QString m_text;
    QList<qsizetype> m_ends; ///< where each text ends in m_text, once a text was not ""
    qsizetype m_count = 0;
    bool m_keeping = false; ///< a text was not "": every position has its end
};


/// One data set. (Not "ChartDataSet": Qt Charts exports a class of that name, and the two would clash.)
struct ChartDataSeries {
    QString seriesName;
    ChartAttributes attributes;
    QList<ChartPoint> points;
    /// The points' own labels ("label", else "name"): the root's single series names its points so.
    ChartLabels labels;
    /// The points' places, one a point once a point of the series has an x, y or z; none before,
    /// so that a series of values keeps no room for them.
    QList<ChartPlace> places;
    /// The place of point `i`; all NaN when the series has no places.
    ChartPlace xyzAt(qsizetype i) const;
    int stackGroup = 0; ///< the outer data set a nested one belongs to, from 0
    bool nested = false; ///< read from inside an outer data set: its group stacks apart from the others
};

struct ChartCategory {
    QString label;
    ChartItemAttributes attributes; ///< all but label and name
};

/// A vertical line drawn between category (or point) `afterIndex` and the next one.
struct ChartVerticalLine {
    int afterIndex = -1;
    ChartAttributes attributes;
};

struct ChartTrendLine {
    bool vertical = false;
    double start;
    double end; ///< the start value when absent or no number
    ChartAttributes attributes;
    /// The same line: its attributes, and its values, which follow from them and from the
    /// separators the chart declares for its values.
    bool operator==(const ChartTrendLine& other) const {
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        return vertical == other.vertical && same(start, other.start) && same(end, other.end) &&
               attributes == other.attributes;
    }
};

/// A font style as applied to a chart object; unset fields leave the engine's own choice.
struct ChartFontStyle {
    QString family;
    double size = 0; ///< points; 0 unset
    QString color;   ///< RRGGBB, "" unset
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    bool operator==(const ChartFontStyle&) const = default;
};

/// The chart as the engine reads it, in two sides: the data (categories, data sets and their
/// points, line sets, the root's single series, vertical lines) and the rest (the root's
/// attributes, trend lines and styles). A holder of the chart that knows that only the rest has
/// changed reads that side again and keeps the data as read.
class ChartDocument final {
public:
    /// The document of `xml`, or nullopt when the text does not parse or its root is not `chart`
    /// (in any case, after any prefix). Values that are no numbers read as NaN.
    static std::optional<ChartDocument> read(const QString& xml);
    /// The same from a chart already parsed; nullopt when its root is not `chart`.
    static std::optional<ChartDocument> read(const XmlDoc& doc);
    /// Reads the root's attributes, the trend lines and the styles of `doc` again, and keeps the
    /// data side as it was read. False, and nothing changed, when the root of `doc` is not `chart`.
    bool readAttributes(const XmlDoc& doc);

    ChartAttributes chart;
    QList<ChartCategory> categories;
    QList<ChartDataSeries> dataSets;
    /// The sets directly under the root (the single-series form); empty points when there are none.
    ChartDataSeries singleSeries;
    QList<ChartVerticalLine> verticalLines;
    QList<ChartTrendLine> trendLines;

    /// The font style applied to a chart object (CAPTION, LEGEND, ... in any case): the applied font
    /// styles merged in their order; all fields unset when none applies.
    ChartFontStyle fontFor(const QString& objectName) const;
    /// The number of points over all data sets and the single series.
    qsizetype pointCount() const;
    /// Whether the trend lines and the styles applied are those of `other`.
    bool sameTrendLinesAndStyles(const ChartDocument& other) const {
        return trendLines == other.trendLines && m_fonts == other.m_fonts;
    }

private:
    /// Reads the root's attributes and all its children.
    void readChildren(const XmlNode& root);
    /// What the reading of the root's other children has met so far.
    struct OthersRead {
        QHash<QString, ChartFontStyle> definedFonts;
        /// The horizontal trend lines are the root's first element so named, in any spelling: the
        /// one the wizard reads and writes, and the only one a chart it writes keeps.
        bool trendLinesRead = false;
    };
    /// Reads a child of the root outside the data side: trend lines or styles.
    void readOther(const XmlNode& child, OthersRead& read);
    /// `form` is how the chart writes its values (ChartDocument.cpp, valueFormOf).
    void readCategories(const XmlNode& element, const vb::NumberFormat& form);
    void readDataSet(const XmlNode& element, const vb::NumberFormat& form);
    void readStyles(const XmlNode& element, QHash<QString, ChartFontStyle>& definedFonts);

    QHash<QString, ChartFontStyle> m_fonts; ///< by upper-case object name
    /// The root's data elements stood together, with nothing else among them, when they were read.
    bool m_dataInOneRun = true;
};
