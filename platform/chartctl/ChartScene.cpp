#include "platform/chartctl/ChartScene.h"

#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartdoc/ChartNumberFormat.h"
#include "platform/chartctl/ChartShapeItem.h"
#include "platform/chartctl/ChartValueLabels.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPolarChart>
#include <QScatterSeries>
#include <QSet>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using Plot = ChartKind::Plot;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
/// Single-series bars take the palette in turn up to this many; a longer row takes one colour.
constexpr qsizetype kMaxCycledBars = 48;

// The generator's default palette, in its order.
constexpr std::array<const char16_t*, 23> kPalette{u"AFD8F8", u"F6BD0F", u"8BBA00", u"FF8E46", u"008E8E", u"D64646",
                                                   u"8E468E", u"588526", u"B3AA00", u"008ED6", u"9D080D", u"A186BE",
                                                   u"CC6600", u"FDC689", u"ABA000", u"F26D7D", u"FFF200", u"0054A6",
                                                   u"F7941C", u"CC3300", u"006600", u"663300", u"6DCFF6"};

/// A colour of the chart XML: "RRGGBB" with or without "#"; of a list ("FF0000,FFFFFF", a gradient
/// the engine does not draw) the first. `alpha` in percent.
std::optional<QColor> parseColor(const QString& text, double alpha = 100) {
    QString hex = text.section(u',', 0, 0).trimmed();
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok || hex.isEmpty() || hex.size() > 6)
        return std::nullopt;
    QColor color(QRgb(rgb | 0xFF000000u));
    color.setAlphaF(float(std::clamp(alpha, 0.0, 100.0) / 100));
    return color;
}

QColor colorOr(const QString& text, double alpha, const QColor& fallback) {
    if (auto color = parseColor(text, alpha))
        return *color;
    QColor c = fallback;
    c.setAlphaF(float(std::clamp(alpha, 0.0, 100.0) / 100));
    return c;
}

// Qt's chart items draw axis labels, axis titles, series names and slice labels as rich text, so
// the chart's own texts reach them escaped: a label "x<5" must not start a tag.
QString htmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

/// One data series of a category chart, as the document holds it (not thinned).
struct Series {
    QString name;
    const ChartAttributes* attributes = nullptr;
    const QList<ChartPoint>* points = nullptr;
    int index = 0; ///< the data set's place, for its palette colour
    int group = 0; ///< the stack it joins in a stacked chart of data set groups; 0 otherwise
    double value(qsizetype i) const { return i < points->size() ? (*points)[i].value : kNaN; }
};

/// How the points of a category chart map onto display positions.
struct Thinning {
    qsizetype count = 0;  ///< points in the document
    qsizetype bucket = 1; ///< document points per display position
    qsizetype display() const { return (count + bucket - 1) / bucket; }
    qsizetype first(qsizetype k) const { return k * bucket; }
    qsizetype last(qsizetype k) const { return std::min(count, (k + 1) * bucket); }
};

Thinning thinningFor(qsizetype count, qsizetype limit) {
    Thinning t;
    t.count = count;
    if (count > limit)
        t.bucket = (count + limit - 1) / limit;
    return t;
}

/// The value of the largest magnitude in display position k (a bar keeps its stretch's peak).
double peakOf(const Series& s, const Thinning& t, qsizetype k) {
    double best = kNaN;
    for (qsizetype i = t.first(k); i < t.last(k); ++i) {
        const double v = s.value(i);
        if (!std::isnan(v) && (std::isnan(best) || std::fabs(v) > std::fabs(best)))
            best = v;
    }
    return best;
}

struct Scale {
    double min = 0;
    double max = 1;
    double step = 1;
};

/// Round bounds and an even step for about `divLines` lines between them; a fixed end stays.
Scale niceScale(double lo, double hi, int divLines, std::optional<double> fixedMin, std::optional<double> fixedMax) {
    if (std::isnan(lo) || std::isnan(hi)) {
        lo = 0;
        hi = 100;
    }
    if (fixedMin)
        lo = *fixedMin;
    if (fixedMax)
        hi = *fixedMax;
    if (hi < lo)
        std::swap(hi, lo);
    if (hi == lo)
        hi = lo + (lo == 0 ? 1 : std::fabs(lo) / 2);
    const int intervals = std::clamp(divLines, 0, 50) + 1;
    if (fixedMin && fixedMax)
        return {lo, hi, (hi - lo) / intervals};
    const double raw = (hi - lo) / intervals;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    const double nice = n <= 1 ? 1 : n <= 2 ? 2 : n <= 2.5 ? 2.5 : n <= 5 ? 5 : 10;
    Scale s;
    s.step = nice * magnitude;
    s.min = fixedMin ? *fixedMin : std::floor(lo / s.step + 1e-9) * s.step;
    s.max = fixedMax ? *fixedMax : std::ceil(hi / s.step - 1e-9) * s.step;
    if (s.max <= s.min)
        s.max = s.min + s.step;
    return s;
}

/// A label that no earlier label of the same axis has, by invisible marks: Qt's category axes keep
/// one range per distinct label.
QString uniqueLabel(const QString& text, QSet<QString>& used) {
    QString label = htmlEscaped(text);
    while (used.contains(label))
        label += QChar(0x200B);
    used.insert(label);
    return label;
}

/// Min and max of a value range, NaN-aware.
struct Range {
    double lo = kNaN;
    double hi = kNaN;
    void add(double v) {
        if (std::isnan(v))
            return;
        lo = std::isnan(lo) ? v : std::min(lo, v);
        hi = std::isnan(hi) ? v : std::max(hi, v);
    }
};

class Builder {
public:
    Builder(const ChartDocument& doc, const ChartKind& kind)
        : m_doc(doc), m_kind(kind), m_a(doc.chart), m_format(ChartNumberFormat::fromChart(doc.chart)),
          m_secondaryFormat(ChartNumberFormat::fromChart(doc.chart, true)) {
        if (m_kind.plot == Plot::None)
            m_kind.plot = Plot::Column;
        const QStringList custom = m_a.text(u"palettecolors").split(u',', Qt::SkipEmptyParts);
        for (const QString& c : custom)
            if (auto color = parseColor(c))
                m_palette.append(*color);
        if (m_palette.isEmpty())
            for (const char16_t* c : kPalette)
                m_palette.append(*parseColor(QString::fromUtf16(c)));
    }

    QChart* run();

private:
    // ---- look ------------------------------------------------------------------------------
    QColor paletteColor(qsizetype i) const { return m_palette[i % m_palette.size()]; }
    QFont baseFont(bool outside) const;
    QColor baseColor(bool outside) const;
    QFont objectFont(const QString& object, bool outside, bool bold = false, double grow = 0) const;
    QColor objectColor(const QString& object, bool outside) const;
    QColor seriesColor(const ChartAttributes& a, qsizetype index, double defaultAlpha) const;
    QBrush fillFor(const QColor& color, bool vertical) const;
    void styleChart();
    void styleLegend(bool defaultVisible);
    void hideMarkers(QAbstractSeries* series);

    // ---- data ------------------------------------------------------------------------------
    void gatherCategorySeries();
    QString labelAt(qsizetype i) const;

    // ---- axes ------------------------------------------------------------------------------
    QStringList displayLabels(const Thinning& t) const;
    QCategoryAxis* categoryAxis(const QStringList& labels);
    QAbstractAxis* valueAxis(Range range, bool secondary, bool percent);
    void styleAxis(QAbstractAxis* axis, const QString& titleObject, const QString& title, const QString& labelObject,
                   bool labelsVisible, bool grid);
    void attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);
    /// The category (or X) axis and a value axis with the chart's names, fonts and shown labels.
    void styleXAxis(QAbstractAxis* axis, bool grid) {
        styleAxis(axis, QStringLiteral("XAXISNAME"), m_a.text(u"xaxisname"), QStringLiteral("DATALABELS"),
                  m_a.flag(u"showlabels", true), grid);
    }
    void styleYAxis(QAbstractAxis* axis, const QString& title, bool grid) {
        styleAxis(axis, QStringLiteral("YAXISNAME"), title, QStringLiteral("YAXISVALUES"),
                  m_a.flag(u"showyaxisvalues", true), grid);
    }
    /// Turns the labels of a horizontal category axis as the chart asks, or slants them when they
    /// would not fit side by side in the preview; `share` gives a label's part of the axis width.
    void fitLabels(QCategoryAxis* axis, const std::function<double(double)>& share);

    // ---- plots -----------------------------------------------------------------------------
    void buildCategoryChart();
    void buildPie();
    void buildShape();
    void buildXY();
    void buildRadar();
    void buildWaterfall();
    void buildPareto();
    void buildMarimekko();
    QAbstractBarSeries* colouredBars(const QList<double>& values, const QList<QColor>& colors);
    void addLine(const Series& s, const Thinning& t, const QColor& color, bool spline, QAbstractAxis* x,
                 QAbstractAxis* y);
    void addArea(const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& color, const QString& name,
                 QAbstractAxis* x, QAbstractAxis* y, bool spline);
    QColor barColor(const Series& s, qsizetype k, bool cycle) const;
    void addBars(const QList<qsizetype>& bars, const QList<bool>& secondary, const QList<QList<double>>& shown,
                 const QList<QList<double>>& written, const Thinning& t, QCategoryAxis* categories,
                 QAbstractAxis* values, QAbstractAxis* values2);
    void addValueLabel(QAbstractSeries* series, const QPointF& at, double value, bool secondary,
                       ChartValueLabels::Placement placement);
    void addTrendLines(QAbstractAxis* x, QAbstractAxis* y, QAbstractAxis* secondaryY, double extentLo, double extentHi,
                       bool horizontalBars, qsizetype bucket = 1);
    void addZone(const QRectF& area, const QColor& color, QAbstractAxis* x, QAbstractAxis* y);
    void addVerticalLines(const Thinning& t, QAbstractAxis* x, QAbstractAxis* y, bool horizontalBars);
    void addLabel(const QPointF& at, const QString& text, const QColor& color, QAbstractAxis* x, QAbstractAxis* y);
    QLineSeries* addStraightLine(const QPointF& from, const QPointF& to, const QPen& pen, const QString& role,
                                 QAbstractAxis* x, QAbstractAxis* y);

    const ChartDocument& m_doc;
    ChartKind m_kind;
    const ChartAttributes& m_a;
    ChartNumberFormat m_format;
    ChartNumberFormat m_secondaryFormat;
    QList<QColor> m_palette;
    QChart* m_chart = nullptr;
    QList<Series> m_series;
    QStringList m_labels;
    qsizetype m_pointCount = 0;
    double m_valueMin = 0; ///< the primary axis' bounds as laid out, for lines across the plot
    double m_valueMax = 1;
    ChartValueLabels* m_valueLabels = nullptr; ///< made with the first value label
};

// ---- look ------------------------------------------------------------------------------------

QFont Builder::baseFont(bool outside) const {
    QFont font(m_a.text(u"basefont", QStringLiteral("Verdana")));
    double size = m_a.number(u"basefontsize", 10);
    if (outside) {
        font.setFamily(m_a.text(u"outcnvbasefont", font.family()));
        size = m_a.number(u"outcnvbasefontsize", size);
    }
    font.setPixelSize(std::clamp(int(std::lround(size)), 6, 72));
    return font;
}

QColor Builder::baseColor(bool outside) const {
    const QColor inside = colorOr(m_a.text(u"basefontcolor"), 100, QColor(0x55, 0x55, 0x55));
    return outside ? colorOr(m_a.text(u"outcnvbasefontcolor"), 100, inside) : inside;
}

QFont Builder::objectFont(const QString& object, bool outside, bool bold, double grow) const {
    QFont font = baseFont(outside);
    font.setPixelSize(font.pixelSize() + int(grow));
    font.setBold(bold);
    const ChartFontStyle style = m_doc.fontFor(object);
    if (!style.family.isEmpty())
        font.setFamily(style.family);
    if (style.size > 0)
        font.setPixelSize(std::clamp(int(std::lround(style.size)), 6, 72));
    if (style.bold)
        font.setBold(*style.bold);
    if (style.italic)
        font.setItalic(*style.italic);
    if (style.underline)
        font.setUnderline(*style.underline);
    return font;
}

QColor Builder::objectColor(const QString& object, bool outside) const {
    return colorOr(m_doc.fontFor(object).color, 100, baseColor(outside));
}

QColor Builder::seriesColor(const ChartAttributes& a, qsizetype index, double defaultAlpha) const {
    const double alpha = a.number(u"alpha", m_a.number(u"plotfillalpha", defaultAlpha));
    return colorOr(a.text(u"color"), alpha, paletteColor(index));
}

/// A flat fill, or for the 3D types a shade from light to dark across the bar or slice.
QBrush Builder::fillFor(const QColor& color, bool vertical) const {
    if (!m_kind.threeD)
        return QBrush(color);
    QLinearGradient shade(0, 0, vertical ? 1 : 0, vertical ? 0 : 1);
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, color.lighter(115));
    shade.setColorAt(0.6, color);
    shade.setColorAt(1, color.darker(150));
    return QBrush(shade);
}

void Builder::styleChart() {
    QChart& c = *m_chart;
    c.setBackgroundRoundness(0);
    // A value axis along the bottom writes its last label centred on the plot's right edge.
    const bool valuesAlongBottom = m_kind.plot == Plot::Bar || m_kind.isXY();
    c.setMargins(QMargins(6, 4, valuesAlongBottom ? 18 : 8, 4));
    c.layout()->setContentsMargins(0, 0, 0, 0);
    c.setBackgroundBrush(colorOr(m_a.text(u"bgcolor"), m_a.number(u"bgalpha", 100), Qt::white));
    if (m_a.flag(u"showborder", true)) {
        c.setBackgroundPen(
            QPen(colorOr(m_a.text(u"bordercolor"), m_a.number(u"borderalpha", 100), QColor(0x66, 0x66, 0x66)),
                 std::max(0.0, m_a.number(u"borderthickness", 1))));
    } else {
        c.setBackgroundPen(Qt::NoPen);
    }
    c.setPlotAreaBackgroundVisible(true);
    c.setPlotAreaBackgroundBrush(colorOr(m_a.text(u"canvasbgcolor"), m_a.number(u"canvasbgalpha", 100), Qt::white));
    c.setPlotAreaBackgroundPen(m_kind.hasNoAxes()
                                   ? QPen(Qt::NoPen)
                                   : QPen(colorOr(m_a.text(u"canvasbordercolor"), m_a.number(u"canvasborderalpha", 100),
                                                  QColor(0xCC, 0xCC, 0xCC)),
                                          std::max(0.0, m_a.number(u"canvasborderthickness", 1))));
    c.setAnimationOptions(m_a.flag(u"animation", true) ? QChart::SeriesAnimations : QChart::NoAnimation);

    // Caption and sub-caption share Qt Charts' one title, as rich text.
    const QString caption = m_a.text(u"caption").trimmed();
    const QString subCaption = m_a.text(u"subcaption").trimmed();
    const auto span = [this](const QString& text, const QString& object, bool bold, double grow) {
        const QFont f = objectFont(object, true, bold, grow);
        QString style = QStringLiteral("font-family:'%1'; font-size:%2px; color:%3;")
                            .arg(f.family())
                            .arg(f.pixelSize())
                            .arg(objectColor(object, true).name());
        if (f.bold())
            style += QStringLiteral(" font-weight:bold;");
        if (f.italic())
            style += QStringLiteral(" font-style:italic;");
        if (f.underline())
            style += QStringLiteral(" text-decoration:underline;");
        return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, htmlEscaped(text));
    };
    QStringList lines;
    if (!caption.isEmpty())
        lines << span(caption, QStringLiteral("CAPTION"), true, 3);
    if (!subCaption.isEmpty())
        lines << span(subCaption, QStringLiteral("SUBCAPTION"), false, 1);
    c.setTitle(lines.isEmpty()
                   ? QString()
                   : QStringLiteral("<center>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</center>"));
}

void Builder::styleLegend(bool defaultVisible) {
    QLegend* legend = m_chart->legend();
    legend->setVisible(m_a.flag(u"showlegend", defaultVisible));
    const QString position = m_a.text(u"legendposition").trimmed().toLower();
    legend->setAlignment(position == u"right" ? Qt::AlignRight : Qt::AlignBottom);
    legend->setFont(objectFont(QStringLiteral("LEGEND"), true));
    legend->setLabelColor(objectColor(QStringLiteral("LEGEND"), true));
    legend->setReverseMarkers(m_a.flag(u"reverselegend", false));
    legend->setMarkerShape(m_a.flag(u"legendmarkercircle", false) ? QLegend::MarkerShapeCircle
                                                                  : QLegend::MarkerShapeRectangle);
    if (m_a.contains(u"legendbgcolor") || m_a.contains(u"legendbordercolor")) {
        legend->setBackgroundVisible(true);
        legend->setBrush(colorOr(m_a.text(u"legendbgcolor"), m_a.number(u"legendbgalpha", 100), Qt::white));
        legend->setPen(QPen(
            colorOr(m_a.text(u"legendbordercolor"), m_a.number(u"legendborderalpha", 100), QColor(0x66, 0x66, 0x66)),
            std::max(0.0, m_a.number(u"legendborderthickness", 1))));
    }
}

void Builder::hideMarkers(QAbstractSeries* series) {
    for (QLegendMarker* marker : m_chart->legend()->markers(series))
        marker->setVisible(false);
}

// ---- data ------------------------------------------------------------------------------------

void Builder::gatherCategorySeries() {
    const bool fromRoot = !m_kind.multiSeries ? !m_doc.singleSeries.points.isEmpty() : m_doc.dataSets.isEmpty();
    if (fromRoot) {
        m_series.append({QString(), &m_doc.singleSeries.attributes, &m_doc.singleSeries.points, 0, 0});
        for (const ChartPoint& p : m_doc.singleSeries.points)
            m_labels.append(p.label);
    } else {
        for (qsizetype i = 0; i < m_doc.dataSets.size(); ++i) {
            const ChartDataSeries& set = m_doc.dataSets[i];
            m_series.append({set.seriesName, &set.attributes, &set.points, int(i), 0});
            if (!m_kind.multiSeries)
                break; // a single-series chart shows the first data set
        }
        for (const ChartCategory& c : m_doc.categories)
            m_labels.append(c.label);
        // Groups of data sets stack apart only where the chart nests data sets in outer ones.
        const bool grouped = m_kind.stacked && std::any_of(m_doc.dataSets.cbegin(), m_doc.dataSets.cend(),
                                                           [](const ChartDataSeries& set) { return set.nested; });
        if (grouped)
            for (Series& s : m_series)
                s.group = m_doc.dataSets[s.index].stackGroup;
    }
    for (const Series& s : m_series)
        m_pointCount = std::max(m_pointCount, s.points->size());
    if (m_series.size() == 1 && m_series[0].points->isEmpty())
        m_pointCount = 0;
}

QString Builder::labelAt(qsizetype i) const {
    return i < m_labels.size() ? m_labels[i] : QString();
}

// ---- axes ------------------------------------------------------------------------------------

QStringList Builder::displayLabels(const Thinning& t) const {
    QStringList labels;
    labels.reserve(t.display());
    for (qsizetype k = 0; k < t.display(); ++k)
        labels.append(labelAt(t.first(k)));
    return labels;
}

QCategoryAxis* Builder::categoryAxis(const QStringList& labels) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qsizetype display = std::max<qsizetype>(labels.size(), 1);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, double(display) - 0.5);
    // Every label up to a dozen and a half; beyond that every n-th, at least the chart's own step.
    const qsizetype step = std::max<qsizetype>({1, qsizetype(m_a.number(u"labelstep", 1)), (display + 17) / 18});
    QSet<QString> used;
    for (qsizetype k = 0; k < labels.size(); k += step)
        axis->append(uniqueLabel(labels[k], used), double(k));
    return axis;
}

QAbstractAxis* Builder::valueAxis(Range range, bool secondary, bool percent) {
    const auto fixed = [this](const char16_t* name) -> std::optional<double> {
        const double v = m_a.number(QStringView(name), kNaN);
        return std::isnan(v) ? std::nullopt : std::optional<double>(v);
    };
    std::optional<double> fixedMin = secondary ? fixed(u"syaxisminvalue") : fixed(u"pyaxisminvalue");
    std::optional<double> fixedMax = secondary ? fixed(u"syaxismaxvalue") : fixed(u"pyaxismaxvalue");
    if (!secondary) {
        fixedMin = fixedMin ? fixedMin : fixed(u"yaxisminvalue");
        fixedMax = fixedMax ? fixedMax : fixed(u"yaxismaxvalue");
    }
    const ChartNumberFormat& format = secondary ? m_secondaryFormat : m_format;
    if (m_kind.logarithmic && !percent) {
        auto* axis = new QLogValueAxis;
        const double base = std::max(2.0, m_a.number(u"logbase", 10));
        axis->setBase(base);
        double lo = fixedMin && *fixedMin > 0 ? *fixedMin : std::isnan(range.lo) || range.lo <= 0 ? 1 : range.lo;
        double hi = fixedMax && *fixedMax > lo               ? *fixedMax
                    : std::isnan(range.hi) || range.hi <= lo ? lo * base
                                                             : range.hi;
        // Whole powers of the base, with room for the rounding of the logarithms.
        lo = std::pow(base, std::floor(std::log(lo) / std::log(base) + 1e-9));
        hi = std::pow(base, std::ceil(std::log(hi) / std::log(base) - 1e-9));
        axis->setRange(lo, hi);
        QString prefix = format.prefix;
        QString suffix = format.suffix;
        axis->setLabelFormat(prefix.replace(u'%', QStringLiteral("%%")) + QStringLiteral("%.0f") +
                             suffix.replace(u'%', QStringLiteral("%%")));
        m_valueMin = lo;
        m_valueMax = hi;
        return axis;
    }
    if (percent) {
        fixedMin = 0.0;
        fixedMax = 100.0;
    }
    const bool adaptive = m_a.flag(secondary ? u"setadaptivesymin" : u"setadaptiveymin", false);
    if (!adaptive && !std::isnan(range.lo)) {
        range.add(0);
    }
    // A spline swings past its highest point: room above it. A radar's short radius takes fewer lines.
    if ((m_kind.plot == Plot::Spline || m_kind.plot == Plot::SplineArea) && !std::isnan(range.hi))
        range.add(range.hi + (range.hi - range.lo) * 0.12);
    const int divLines = int(m_a.number(u"numdivlines", m_kind.plot == Plot::Radar ? 2 : 4));
    const Scale s = niceScale(range.lo, range.hi, divLines, fixedMin, fixedMax);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The first tick's label needs a range that ends on it.
    axis->setStartValue(s.min - s.step * 1e-6);
    QSet<QString> used;
    const int ticks = int(std::lround((s.max - s.min) / s.step));
    for (int i = 0; i <= ticks && i <= 100; ++i) {
        const double v = i == ticks ? s.max : s.min + s.step * i;
        const double shown = std::fabs(v) < s.step * 1e-9 ? 0 : v;
        const QString text = percent ? QString::number(shown, 'g', 4) + u'%' : format.format(shown);
        axis->append(uniqueLabel(text, used), v);
    }
    axis->setRange(s.min, s.max);
    if (!secondary) {
        m_valueMin = s.min;
        m_valueMax = s.max;
    }
    return axis;
}

void Builder::styleAxis(QAbstractAxis* axis, const QString& titleObject, const QString& title,
                        const QString& labelObject, bool labelsVisible, bool grid) {
    axis->setTitleText(htmlEscaped(title.trimmed()));
    axis->setTitleVisible(!title.trimmed().isEmpty());
    axis->setTitleFont(objectFont(titleObject, true, true));
    axis->setTitleBrush(objectColor(titleObject, true));
    axis->setLabelsFont(objectFont(labelObject, false));
    axis->setLabelsColor(objectColor(labelObject, false));
    axis->setLabelsVisible(labelsVisible);
    axis->setLineVisible(false);
    axis->setTruncateLabels(true);
    axis->setGridLineVisible(grid);
    axis->setMinorGridLineVisible(false);
    if (grid) {
        QPen pen(colorOr(m_a.text(u"divlinecolor"), m_a.number(u"divlinealpha", 40), QColor(0x99, 0x99, 0x99)),
                 std::max(0.5, m_a.number(u"divlinethickness", 1)));
        if (m_a.flag(u"divlineisdashed", false)) {
            pen.setStyle(Qt::CustomDashLine);
            const double width = pen.widthF();
            pen.setDashPattern({std::max(1.0, m_a.number(u"divlinedashlen", 4)) / width,
                                std::max(1.0, m_a.number(u"divlinedashgap", 2)) / width});
        }
        axis->setGridLinePen(pen);
        const bool bands = m_a.flag(u"showalternatehgridcolor", true);
        axis->setShadesVisible(bands);
        if (bands) {
            axis->setShadesPen(Qt::NoPen);
            axis->setShadesBrush(colorOr(m_a.text(u"alternatehgridcolor"), m_a.number(u"alternatehgridalpha", 50),
                                         QColor(0xEE, 0xEE, 0xEE)));
        }
    }
}

void Builder::fitLabels(QCategoryAxis* axis, const std::function<double(double)>& share) {
    const QString display = m_a.text(u"labeldisplay").trimmed().toLower();
    if (display == u"rotate" || m_a.flag(u"rotatelabels", false)) {
        axis->setLabelsAngle(m_a.flag(u"slantlabels", false) ? -45 : -90);
        return;
    }
    if (!display.isEmpty() && display != u"auto")
        return;
    // The plot of the wizard's preview is about this wide; a label needs its width and a gap.
    constexpr double kPlotWidth = 240;
    const QFontMetricsF metrics(axis->labelsFont());
    const QStringList labels = axis->categoriesLabels();
    const double slot = labels.isEmpty() ? kPlotWidth : kPlotWidth / double(labels.size());
    for (const QString& label : labels)
        if (metrics.horizontalAdvance(label) + 8 > slot * share(axis->endValue(label))) {
            axis->setLabelsAngle(-45);
            return;
        }
}

void Builder::attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    m_chart->addSeries(series);
    if (x)
        series->attachAxis(x);
    if (y)
        series->attachAxis(y);
}

// ---- category charts -------------------------------------------------------------------------

void Builder::addValueLabel(QAbstractSeries* series, const QPointF& at, double value, bool secondary,
                            ChartValueLabels::Placement placement) {
    if (std::isnan(value))
        return;
    if (!m_valueLabels) {
        m_valueLabels = new ChartValueLabels(m_chart);
        m_valueLabels->setObjectName(QStringLiteral("values"));
        m_valueLabels->setLabelFont(objectFont(QStringLiteral("DATAVALUES"), false),
                                    objectColor(QStringLiteral("DATAVALUES"), false));
    }
    m_valueLabels->append({at, (secondary ? m_secondaryFormat : m_format).format(value), placement, series});
}

QLineSeries* Builder::addStraightLine(const QPointF& from, const QPointF& to, const QPen& pen, const QString& role,
                                      QAbstractAxis* x, QAbstractAxis* y) {
    auto* line = new QLineSeries;
    line->setObjectName(role);
    line->append(from);
    line->append(to);
    attach(line, x, y);
    line->setPen(pen);
    hideMarkers(line);
    return line;
}

void Builder::addLabel(const QPointF& at, const QString& text, const QColor& color, QAbstractAxis* x,
                       QAbstractAxis* y) {
    if (text.trimmed().isEmpty())
        return;
    auto* label = new QScatterSeries;
    label->setObjectName(QStringLiteral("label"));
    label->append(at);
    attach(label, x, y);
    label->setMarkerSize(1);
    label->setColor(Qt::transparent);
    label->setBorderColor(Qt::transparent);
    // The text stands as the label's whole format: it names no point field.
    label->setPointLabelsFormat(QString(text).replace(u'@', QStringLiteral("@\u200B")));
    label->setPointLabelsVisible(true);
    label->setPointLabelsClipping(false);
    label->setPointLabelsFont(objectFont(QStringLiteral("TRENDVALUES"), false));
    label->setPointLabelsColor(color);
    hideMarkers(label);
}

void Builder::addLine(const Series& s, const Thinning& t, const QColor& color, bool spline, QAbstractAxis* x,
                      QAbstractAxis* y) {
    // Each run of numbers between gaps is a series of its own; the first carries the name and legend.
    QPen pen(color, std::max(0.5, s.attributes->number(u"linethickness", m_a.number(u"linethickness", 2))));
    if (s.attributes->flag(u"dashed", m_a.flag(u"linedashed", false)))
        pen.setStyle(Qt::DashLine);
    const bool anchors = m_a.flag(u"drawanchors", true) && t.display() <= 60;
    // Values are written only for short rows, which are never thinned.
    const bool values = m_a.flag(u"showvalues", true) && t.display() <= 30 && t.bucket == 1;
    const bool secondary = y && y->alignment() == Qt::AlignRight;
    QXYSeries* current = nullptr;
    QXYSeries* first = nullptr;
    const auto finish = [&] {
        if (!current)
            return;
        attach(current, x, y);
        current->setPen(pen);
        current->setColor(color);
        current->setPointsVisible(anchors);
        if (current != first)
            hideMarkers(current);
        current = nullptr;
    };
    for (qsizetype k = 0; k < t.display(); ++k) {
        // A stretch keeps its lowest and highest points, in their order.
        qsizetype lowAt = -1;
        qsizetype highAt = -1;
        for (qsizetype i = t.first(k); i < t.last(k); ++i) {
            const double v = s.value(i);
            if (std::isnan(v) || (m_kind.logarithmic && v <= 0))
                continue;
            if (lowAt < 0 || v < s.value(lowAt))
                lowAt = i;
            if (highAt < 0 || v > s.value(highAt))
                highAt = i;
        }
        if (lowAt < 0) {
            finish();
            continue;
        }
        if (!current) {
            current = spline ? new QSplineSeries : new QLineSeries;
            if (!first) {
                first = current;
                current->setName(htmlEscaped(s.name));
            } else {
                current->setObjectName(QStringLiteral("segment"));
            }
        }
        if (t.bucket == 1) {
            current->append(double(k), s.value(lowAt));
            const ChartPoint& p = (*s.points)[lowAt];
            if (auto c = parseColor(p.attributes.text(u"color"), p.attributes.number(u"alpha", 100)))
                current->setPointConfiguration(int(current->count() - 1), QXYSeries::PointConfiguration::Color, *c);
            if (values)
                addValueLabel(current, QPointF(double(k), s.value(lowAt)), s.value(lowAt), secondary,
                              ChartValueLabels::Placement::Above);
        } else {
            const qsizetype a = std::min(lowAt, highAt);
            const qsizetype b = std::max(lowAt, highAt);
            current->append(double(k) - 0.25, s.value(a));
            if (b != a)
                current->append(double(k) + 0.25, s.value(b));
        }
    }
    finish();
}

void Builder::addArea(const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& color,
                      const QString& name, QAbstractAxis* x, QAbstractAxis* y, bool spline) {
    // A spline area is filled under the curve itself: the points between are interpolated here.
    const auto smooth = [spline](const QList<QPointF>& points) {
        if (!spline || points.size() < 3)
            return points;
        QList<QPointF> out;
        out.reserve(points.size() * 8);
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const QPointF p0 = points[std::max<qsizetype>(0, i - 1)];
            const QPointF p1 = points[i];
            const QPointF p2 = points[i + 1];
            const QPointF p3 = points[std::min(points.size() - 1, i + 2)];
            for (int j = 0; j < 8; ++j) {
                const double t = j / 8.0;
                const double t2 = t * t;
                const double t3 = t2 * t;
                out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                  (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
            }
        }
        out.append(points.last());
        return out;
    };
    auto* up = new QLineSeries;
    up->append(smooth(upper));
    QLineSeries* down = nullptr;
    if (!lower.isEmpty()) {
        down = new QLineSeries;
        down->append(smooth(lower));
    }
    auto* area = new QAreaSeries(up, down);
    // An area series does not own its boundary lines.
    up->setParent(area);
    if (down)
        down->setParent(area);
    area->setName(htmlEscaped(name));
    attach(area, x, y);
    area->setColor(color);
    area->setBorderColor(color.darker(120));
    QPen pen = area->pen();
    pen.setWidthF(1);
    area->setPen(pen);
    area->setBrush(color);
}

QAbstractBarSeries* Builder::colouredBars(const QList<double>& values, const QList<QColor>& colors) {
    // Qt Charts colours a bar set as a whole: one stacked set per colour, holding that colour's
    // bars and zeros elsewhere, draws each bar in its own colour.
    QAbstractBarSeries* series = m_kind.plot == Plot::Bar
                                     ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                     : new QStackedBarSeries;
    QList<QColor> setColors;
    QList<QBarSet*> sets;
    for (qsizetype k = 0; k < values.size(); ++k) {
        qsizetype index = setColors.indexOf(colors[k]);
        if (index < 0) {
            index = setColors.size();
            setColors.append(colors[k]);
            auto* set = new QBarSet(QString());
            for (qsizetype j = 0; j < values.size(); ++j)
                set->append(0);
            sets.append(set);
        }
        sets[index]->replace(k, std::isnan(values[k]) ? 0 : values[k]);
    }
    for (QBarSet* set : sets)
        series->append(set);
    series->setProperty("vurloColors", QVariant::fromValue(setColors));
    return series;
}

QColor Builder::barColor(const Series& s, qsizetype k, bool cycle) const {
    const ChartPoint* p = k < s.points->size() ? &(*s.points)[k] : nullptr;
    if (!m_kind.multiSeries)
        return p ? seriesColor(p->attributes, cycle ? k : 0, 100) : paletteColor(cycle ? k : 0);
    const QColor own = seriesColor(*s.attributes, s.index, 100);
    if (!p || !p->attributes.contains(u"color"))
        return own;
    const double alpha = p->attributes.number(u"alpha", own.alphaF() * 100);
    return colorOr(p->attributes.text(u"color"), alpha, own);
}

void Builder::addBars(const QList<qsizetype>& bars, const QList<bool>& secondary, const QList<QList<double>>& shown,
                      const QList<QList<double>>& written, const Thinning& t, QCategoryAxis* categories,
                      QAbstractAxis* values, QAbstractAxis* values2) {
    // Qt Charts colours a bar set as a whole and puts every set of a stacked series into one stack.
    // So each bar gets a slot of its own along a finer hidden axis under the categories: a data set
    // (or in a stacked chart a stack: an axis' group of data sets) per slot, a free slot between
    // categories. A data set's bars are one set in its colour plus one set per other colour of its
    // points, each holding its bars and zeros elsewhere, so every bar shows its own colour.
    const bool horizontal = m_kind.plot == Plot::Bar;
    QList<qsizetype> slotOf;
    QList<qsizetype> slotKeys;
    for (qsizetype j = 0; j < bars.size(); ++j) {
        const qsizetype key = m_kind.stacked ? 2 * qsizetype(m_series[bars[j]].group) + secondary[j] : j;
        qsizetype slot = slotKeys.indexOf(key);
        if (slot < 0) {
            slot = slotKeys.size();
            slotKeys.append(key);
        }
        slotOf.append(slot);
    }
    const qsizetype slotCount = slotKeys.size();
    const qsizetype pitch = slotCount == 1 ? 1 : slotCount + 1;
    const qsizetype positions = t.display() * pitch;
    QAbstractAxis* along = categories;
    if (slotCount > 1) {
        // Category k's centre is k on the category axis and k * pitch + (slotCount - 1) / 2 here.
        auto* fine = new QValueAxis;
        fine->setRange(-1, double(positions) - 1);
        fine->setReverse(categories->isReverse());
        fine->setVisible(false);
        m_chart->addAxis(fine, categories->alignment());
        along = fine;
    }
    const auto makeSeries = [&]() -> QAbstractBarSeries* {
        if (horizontal)
            return m_kind.percent ? static_cast<QAbstractBarSeries*>(new QHorizontalPercentBarSeries)
                                  : new QHorizontalStackedBarSeries;
        return m_kind.percent ? static_cast<QAbstractBarSeries*>(new QPercentBarSeries) : new QStackedBarSeries;
    };
    const bool cycle = t.display() <= kMaxCycledBars;
    const bool showValues = m_a.flag(u"showvalues", true) && t.display() <= 30;
    // Running stack heights per position and sign, for the labels in the middle of their parts.
    QList<double> stackUp(m_kind.stacked && showValues ? positions : 0, 0);
    QList<double> stackDown(stackUp.size(), 0);
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
        QAbstractBarSeries* series = nullptr;
        QList<std::pair<QBarSet*, QColor>> coloured;
        for (qsizetype j = 0; j < bars.size(); ++j) {
            if (int(secondary[j]) != axisIndex)
                continue;
            if (!series)
                series = makeSeries();
            const Series& s = m_series[bars[j]];
            // The first set carries the data set's name and colour for the legend.
            QHash<QRgb, QBarSet*> byColour;
            const auto setFor = [&](const QColor& color, bool named) {
                QBarSet*& set = byColour[color.rgba()];
                if (!set) {
                    set = new QBarSet(named ? htmlEscaped(s.name) : QString());
                    QList<double> zeros(positions, 0);
                    set->append(zeros);
                    series->append(set);
                    coloured.append({set, color});
                }
                return set;
            };
            setFor(m_kind.multiSeries ? seriesColor(*s.attributes, s.index, 100) : barColor(s, 0, cycle), true);
            for (qsizetype k = 0; k < t.display(); ++k) {
                const double v = shown[bars[j]][k];
                if (std::isnan(v))
                    continue;
                const qsizetype at = k * pitch + (slotCount == 1 ? 0 : slotOf[j]);
                setFor(barColor(s, t.first(k), cycle), false)->replace(at, v);
                if (!showValues)
                    continue;
                using Placement = ChartValueLabels::Placement;
                const bool down = (v < 0) != m_kind.inverse;
                Placement placement = horizontal ? (down ? Placement::Left : Placement::Right)
                                                 : (down ? Placement::Below : Placement::Above);
                double end = v;
                if (m_kind.stacked) {
                    double& base = v < 0 ? stackDown[at] : stackUp[at];
                    end = base + v / 2;
                    base += v;
                    placement = Placement::Centre;
                }
                const QPointF point = horizontal ? QPointF(end, double(at)) : QPointF(double(at), end);
                addValueLabel(series, point, written[bars[j]][k], axisIndex == 1, placement);
            }
        }
        if (!series)
            continue;
        series->setBarWidth(slotCount == 1 ? 0.5 : 0.9);
        QAbstractAxis* y = axisIndex ? values2 : values;
        attach(series, horizontal ? y : along, horizontal ? along : y);
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(series);
        for (qsizetype i = 0; i < coloured.size(); ++i) {
            coloured[i].first->setBrush(fillFor(coloured[i].second, !horizontal));
            coloured[i].first->setBorderColor(coloured[i].second.darker(130));
            // Only a data set's own set shows in the legend, and a single series shows none.
            if (i < markers.size() && (!m_kind.multiSeries || coloured[i].first->label().isEmpty()))
                markers[i]->setVisible(false);
        }
    }
}

void Builder::buildCategoryChart() {
    gatherCategorySeries();
    const bool horizontal = m_kind.plot == Plot::Bar;
    const auto renderOf = [this](const Series& s) -> Plot {
        if (m_kind.plot != Plot::Combination)
            return m_kind.plot == Plot::Bar ? Plot::Column : m_kind.plot;
        const QString as = s.attributes->text(u"renderas").trimmed().toLower();
        if (as == u"line")
            return Plot::Line;
        if (as == u"area")
            return Plot::Area;
        if (as == u"spline")
            return Plot::Spline;
        if (as.isEmpty() && m_kind.dualY && s.attributes->text(u"parentyaxis").trimmed().toLower().startsWith(u's'))
            return Plot::Line;
        return Plot::Column;
    };
    const auto onSecondary = [this](const Series& s) {
        return m_kind.dualY && s.attributes->text(u"parentyaxis").trimmed().toLower().startsWith(u's');
    };
    bool anyBars = false;
    for (const Series& s : m_series)
        anyBars = anyBars || renderOf(s) == Plot::Column;
    const Thinning t = thinningFor(m_pointCount, anyBars ? ChartScene::kMaxBars : ChartScene::kMaxLinePoints);

    // Display values per series (bars' peaks; stacked sums for the axis range).
    QList<QList<double>> shown(m_series.size());
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        shown[i].reserve(t.display());
        for (qsizetype k = 0; k < t.display(); ++k)
            shown[i].append(t.bucket == 1 ? m_series[i].value(k) : peakOf(m_series[i], t, k));
    }
    if (m_kind.logarithmic)
        for (QList<double>& values : shown)
            for (double& v : values)
                if (v <= 0)
                    v = kNaN; // no place on a logarithmic axis: a gap
    const bool percent = m_kind.percent;
    // The values as the chart writes them, before a 100 % chart turns them into shares.
    const QList<QList<double>> written = shown;
    int groups = 1;
    for (const Series& s : m_series)
        groups = std::max(groups, s.group + 1);
    if (percent) {
        QList<double> total(groups);
        for (qsizetype k = 0; k < t.display(); ++k) {
            total.fill(0);
            for (qsizetype i = 0; i < m_series.size(); ++i)
                total[m_series[i].group] += std::isnan(shown[i][k]) ? 0 : std::fabs(shown[i][k]);
            for (qsizetype i = 0; i < m_series.size(); ++i) {
                const double all = total[m_series[i].group];
                double& v = shown[i][k];
                v = all > 0 && !std::isnan(v) ? std::fabs(v) / all * 100 : 0;
            }
        }
    }
    Range primary;
    Range secondary;
    const bool stackedAreas = m_kind.stacked && m_kind.plot == Plot::Area;
    // Each stack's sums per axis: index 2 * group + axis.
    QList<double> positive(2 * groups);
    QList<double> negative(2 * groups);
    for (qsizetype k = 0; k < t.display(); ++k) {
        positive.fill(0);
        negative.fill(0);
        for (qsizetype i = 0; i < m_series.size(); ++i) {
            const double v = shown[i][k];
            const int axis = onSecondary(m_series[i]) ? 1 : 0;
            Range& r = axis ? secondary : primary;
            const bool stacks = m_kind.stacked && (renderOf(m_series[i]) == Plot::Column || stackedAreas);
            const qsizetype at = 2 * qsizetype(m_series[i].group) + axis;
            if (stacks && !std::isnan(v))
                (v >= 0 ? positive[at] : negative[at]) += v;
            else
                r.add(v);
        }
        if (m_kind.stacked) {
            for (qsizetype at = 0; at < positive.size(); ++at) {
                if (at % 2 == 0) {
                    primary.add(positive[at]);
                    primary.add(negative[at]);
                } else if (positive[at] != 0 || negative[at] != 0) {
                    secondary.add(positive[at]);
                    secondary.add(negative[at]);
                }
            }
        }
    }
    for (const ChartTrendLine& line : m_doc.trendLines)
        if (!line.vertical) {
            const bool s = m_kind.dualY && line.attributes.text(u"parentyaxis").trimmed().toLower() == u"s";
            (s ? secondary : primary).add(line.start);
            (s ? secondary : primary).add(line.end);
        }

    // Axes: categories along x (along y for bars), values across.
    QCategoryAxis* categories = categoryAxis(displayLabels(t));
    QAbstractAxis* values = valueAxis(primary, false, percent);
    QAbstractAxis* values2 = nullptr;
    bool anySecondary = false;
    for (const Series& s : m_series)
        anySecondary = anySecondary || onSecondary(s);
    if (m_kind.dualY)
        values2 = valueAxis(anySecondary ? secondary : primary, true, false);
    const bool primaryLeft = m_a.flag(u"primaryaxisonleft", true);
    m_chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    m_chart->addAxis(values, horizontal ? Qt::AlignBottom : (primaryLeft ? Qt::AlignLeft : Qt::AlignRight));
    if (values2)
        m_chart->addAxis(values2, primaryLeft ? Qt::AlignRight : Qt::AlignLeft);
    if (horizontal)
        categories->setReverse(true); // the first category on top
    if (m_kind.inverse) {
        values->setReverse(true);
        if (values2)
            values2->setReverse(true);
    }
    // A single-axis chart may carry the primary axis' name of a dual-axis sample.
    const QString valueTitle = m_kind.dualY ? m_a.text(u"pyaxisname", m_a.text(u"yaxisname"))
                                            : m_a.text(u"yaxisname", m_a.text(u"pyaxisname"));
    styleXAxis(categories, false);
    styleYAxis(values, valueTitle, true);
    if (values2) {
        styleAxis(values2, QStringLiteral("YAXISNAME"), m_a.text(u"syaxisname"), QStringLiteral("YAXISVALUES"),
                  m_a.flag(u"showsecondarylimits", m_a.flag(u"showyaxisvalues", true)), false);
    }
    if (!horizontal)
        fitLabels(categories, [](double) { return 1.0; });

    QList<qsizetype> barSeries;
    QList<bool> barOnSecondary;
    for (qsizetype i = 0; i < m_series.size(); ++i)
        if (renderOf(m_series[i]) == Plot::Column) {
            barSeries.append(i);
            barOnSecondary.append(values2 && onSecondary(m_series[i]));
        }
    if (!barSeries.isEmpty())
        addBars(barSeries, barOnSecondary, shown, written, t, categories, values, values2);
    // Areas stack on the ones before them; lines are drawn last, above bars and areas.
    QList<QPointF> below;
    for (Plot pass : {Plot::Area, Plot::Line}) {
        for (qsizetype i = 0; i < m_series.size(); ++i) {
            const Series& s = m_series[i];
            const Plot render = renderOf(s);
            QAbstractAxis* y = onSecondary(s) ? values2 : values;
            const bool isArea = render == Plot::Area || render == Plot::SplineArea;
            if ((pass == Plot::Area) != isArea || render == Plot::Column)
                continue;
            const QColor color = seriesColor(*s.attributes, s.index, isArea ? 70 : 100);
            if (!isArea) {
                addLine(s, t, color, render == Plot::Spline, categories, y);
                continue;
            }
            if (m_kind.stacked) {
                QList<QPointF> upper;
                for (qsizetype k = 0; k < t.display(); ++k) {
                    const double base = below.isEmpty() ? 0 : below[k].y();
                    upper.append(QPointF(double(k), base + (std::isnan(shown[i][k]) ? 0 : shown[i][k])));
                }
                QList<QPointF> lower = below;
                if (lower.isEmpty())
                    for (qsizetype k = 0; k < t.display(); ++k)
                        lower.append(QPointF(double(k), 0));
                addArea(upper, lower, color, s.name, categories, y, render == Plot::SplineArea);
                below = upper;
                continue;
            }
            // An area stops at a gap and starts again after it; the first part carries the name.
            QList<QPointF> run;
            bool named = false;
            const auto flush = [&] {
                if (run.isEmpty())
                    return;
                QList<QPointF> base;
                for (const QPointF& p : run)
                    base.append(QPointF(p.x(), std::max(m_valueMin, std::min(0.0, m_valueMax))));
                addArea(run, base, color, s.name, categories, y, render == Plot::SplineArea);
                if (named) {
                    QAbstractSeries* last = m_chart->series().constLast();
                    last->setObjectName(QStringLiteral("segment"));
                    hideMarkers(last);
                }
                named = true;
                run.clear();
            };
            for (qsizetype k = 0; k < t.display(); ++k) {
                if (std::isnan(shown[i][k]))
                    flush();
                else
                    run.append(QPointF(double(k), shown[i][k]));
            }
            flush();
        }
    }
    addTrendLines(horizontal ? values : categories, horizontal ? categories : values, horizontal ? nullptr : values2,
                  -0.5, double(std::max<qsizetype>(t.display(), 1)) - 0.5, horizontal, t.bucket);
    addVerticalLines(t, categories, values, horizontal);
    styleLegend(m_kind.multiSeries);
}

void Builder::addZone(const QRectF& area, const QColor& color, QAbstractAxis* x, QAbstractAxis* y) {
    auto* upper = new QLineSeries;
    upper->append(area.left(), area.bottom());
    upper->append(area.right(), area.bottom());
    auto* lower = new QLineSeries;
    lower->append(area.left(), area.top());
    lower->append(area.right(), area.top());
    auto* zone = new QAreaSeries(upper, lower);
    upper->setParent(zone);
    lower->setParent(zone);
    zone->setObjectName(QStringLiteral("trendzone"));
    attach(zone, x, y);
    QColor fill = color;
    fill.setAlphaF(std::min(fill.alphaF(), 0.4f));
    zone->setBrush(fill);
    zone->setPen(Qt::NoPen);
    hideMarkers(zone);
}

void Builder::addTrendLines(QAbstractAxis* x, QAbstractAxis* y, QAbstractAxis* secondaryY, double extentLo,
                            double extentHi, bool horizontalBars, qsizetype bucket) {
    // A line runs across the plot at a value; a vertical one stands at a place along the category
    // (or X) axis, counted in points, and runs across the primary values.
    for (const ChartTrendLine& line : m_doc.trendLines) {
        if (std::isnan(line.start))
            continue;
        const ChartAttributes& a = line.attributes;
        const bool vertical = line.vertical;
        QAbstractAxis* valueAxis =
            !vertical && secondaryY && a.text(u"parentyaxis").trimmed().toLower() == u"s" ? secondaryY : y;
        QAbstractAxis* lineX = horizontalBars ? y : x;
        QAbstractAxis* lineY = horizontalBars ? x : valueAxis;
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 99), QColor(0x33, 0x33, 0x33));
        // (along the category axis, value) as a point of the plot's own x and y.
        const auto at = [horizontalBars](double along, double value) {
            return horizontalBars ? QPointF(value, along) : QPointF(along, value);
        };
        const double start = vertical ? line.start / double(bucket) : line.start;
        const double end = vertical ? line.end / double(bucket) : line.end;
        // Both ends of the line as (along, value).
        const QPointF from = vertical ? QPointF(start, m_valueMin) : QPointF(extentLo, start);
        const QPointF to = vertical ? QPointF(end, m_valueMax) : QPointF(extentHi, end);
        if (a.flag(u"istrendzone", false)) {
            const double lo = std::min(start, end);
            const double hi = std::max(start, end);
            const QRectF span = vertical ? QRectF(QPointF(lo, m_valueMin), QPointF(hi, m_valueMax))
                                         : QRectF(QPointF(extentLo, lo), QPointF(extentHi, hi));
            addZone(horizontalBars ? QRectF(QPointF(span.top(), span.left()), QPointF(span.bottom(), span.right()))
                                   : span,
                    color, lineX, lineY);
        } else {
            QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
            if (a.flag(u"dashed", false)) {
                pen.setStyle(Qt::CustomDashLine);
                pen.setDashPattern({std::max(1.0, a.number(u"dashlen", 5)) / pen.widthF(),
                                    std::max(1.0, a.number(u"dashgap", 2)) / pen.widthF()});
            }
            addStraightLine(at(from.x(), from.y()), at(to.x(), to.y()), pen, QStringLiteral("trendline"), lineX, lineY);
        }
        const QColor textColor = colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33));
        if (vertical) {
            // A place along the categories is no value to write: only its own text.
            addLabel(at(start, m_valueMax - (m_valueMax - m_valueMin) * 0.08), a.text(u"displayvalue"), textColor,
                     lineX, lineY);
            continue;
        }
        const bool right = a.flag(u"valueonright", false);
        const double along = right ? extentHi - (extentHi - extentLo) * 0.08 : extentLo + (extentHi - extentLo) * 0.08;
        const double value = right ? line.end : line.start;
        QString text = a.text(u"displayvalue");
        if (text.isEmpty())
            text = m_format.format(line.start);
        addLabel(at(along, value), text, textColor, lineX, lineY);
    }
}

void Builder::addVerticalLines(const Thinning& t, QAbstractAxis* x, QAbstractAxis* y, bool horizontalBars) {
    for (const ChartVerticalLine& line : m_doc.verticalLines) {
        if (line.afterIndex < 0 || line.afterIndex + 1 >= t.count)
            continue;
        const ChartAttributes& a = line.attributes;
        const double along = double(line.afterIndex / t.bucket) + 0.5;
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 80), QColor(0x33, 0x33, 0x33));
        QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
        if (a.flag(u"dashed", false))
            pen.setStyle(Qt::DashLine);
        const QPointF from = horizontalBars ? QPointF(m_valueMin, along) : QPointF(along, m_valueMin);
        const QPointF to = horizontalBars ? QPointF(m_valueMax, along) : QPointF(along, m_valueMax);
        addStraightLine(from, to, pen, QStringLiteral("vline"), horizontalBars ? y : x, horizontalBars ? x : y);
        const QPointF top = horizontalBars ? QPointF(m_valueMax - (m_valueMax - m_valueMin) * 0.08, along)
                                           : QPointF(along, m_valueMax - (m_valueMax - m_valueMin) * 0.08);
        addLabel(top, a.text(u"label"), colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33)),
                 horizontalBars ? y : x, horizontalBars ? x : y);
    }
}

// ---- pies, funnels and pyramids -------------------------------------------------------------

void Builder::buildPie() {
    gatherCategorySeries();
    auto* pie = new QPieSeries;
    m_chart->addSeries(pie);
    if (m_series.isEmpty()) {
        styleLegend(true);
        return;
    }
    const Series& s = m_series[0];
    const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxSlices);
    const bool showLabels = m_a.flag(u"showlabels", true);
    const bool showValues = m_a.flag(u"showvalues", true);
    const bool percentValues = m_a.flag(u"showpercentvalues", false);
    double total = 0;
    for (const ChartPoint& p : *s.points)
        if (p.value > 0)
            total += p.value;
    for (qsizetype k = 0; k < t.display(); ++k) {
        double sum = 0; // a pie's stretch is the sum of its slices
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            if (s.value(i) > 0)
                sum += s.value(i);
        if (sum <= 0)
            continue; // gaps, zeros and negatives have no slice
        const ChartPoint& p = (*s.points)[t.first(k)];
        const QString label = labelAt(t.first(k));
        auto* slice = new QPieSlice(label, sum);
        pie->append(slice);
        QStringList text;
        if (showLabels && !label.isEmpty())
            text << label;
        if (showValues)
            text << (percentValues ? QString::number(sum / total * 100, 'f', std::min(m_format.decimals, 2)) + u'%'
                                   : m_format.format(sum));
        slice->setLabel(htmlEscaped(text.join(QStringLiteral(", "))));
        slice->setLabelVisible(!text.isEmpty() && t.display() <= 24);
        slice->setProperty("vurloCategory", label);
        const QColor color = seriesColor(p.attributes, k, 100);
        slice->setColor(color);
        if (m_kind.threeD) {
            QRadialGradient shade(0.5, 0.5, 0.5);
            shade.setCoordinateMode(QGradient::ObjectMode);
            shade.setColorAt(0, color.lighter(120));
            shade.setColorAt(1, color.darker(140));
            slice->setBrush(shade);
        }
        slice->setBorderColor(m_kind.threeD ? color.darker(160) : Qt::white);
        slice->setLabelFont(objectFont(QStringLiteral("DATALABELS"), false));
        slice->setLabelColor(objectColor(QStringLiteral("DATALABELS"), false));
        slice->setLabelArmLengthFactor(0.12);
        if (p.attributes.flag(u"issliced", false))
            slice->setExploded(true);
    }
    pie->setPieSize(0.62);
    pie->setPieStartAngle(m_a.number(u"startingangle", 0));
    pie->setPieEndAngle(pie->pieStartAngle() + 360);
    if (m_kind.plot == Plot::Doughnut)
        pie->setHoleSize(std::clamp(m_a.number(u"doughnutradius", 50) / 100 * 0.62, 0.1, 0.5));
    styleLegend(true);
    // The legend names the categories; the slices keep their values.
    const QList<QLegendMarker*> markers = m_chart->legend()->markers(pie);
    for (qsizetype i = 0; i < markers.size() && i < pie->slices().size(); ++i)
        markers[i]->setLabel(htmlEscaped(pie->slices()[i]->property("vurloCategory").toString()));
}

void Builder::buildShape() {
    gatherCategorySeries();
    QList<ChartShapeItem::Slice> slices;
    if (!m_series.isEmpty()) {
        const Series& s = m_series[0];
        const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxSlices);
        for (qsizetype k = 0; k < t.display(); ++k) {
            double sum = 0;
            for (qsizetype i = t.first(k); i < t.last(k); ++i)
                if (s.value(i) > 0)
                    sum += s.value(i);
            if (sum <= 0)
                continue;
            const ChartPoint& p = (*s.points)[t.first(k)];
            QStringList text;
            if (m_a.flag(u"showlabels", true) && !labelAt(t.first(k)).isEmpty())
                text << labelAt(t.first(k));
            if (m_a.flag(u"showvalues", true))
                text << m_format.format(sum);
            slices.append({sum, text.join(QStringLiteral(", ")), seriesColor(p.attributes, k, 100)});
        }
    }
    auto* item = new ChartShapeItem(
        m_kind.plot == Plot::Funnel ? ChartShapeItem::Shape::Funnel : ChartShapeItem::Shape::Pyramid, slices, m_chart);
    item->setObjectName(QStringLiteral("shape"));
    item->setLabelFont(objectFont(QStringLiteral("DATALABELS"), false),
                       objectColor(QStringLiteral("DATALABELS"), false));
    // Each slice names itself beside the shape.
    m_chart->legend()->setVisible(false);
}

// ---- XY, radar and the special kinds --------------------------------------------------------

void Builder::buildXY() {
    Range xs;
    Range ys;
    double zMax = 0;
    for (const ChartDataSeries& set : m_doc.dataSets)
        for (const ChartPoint& p : set.points) {
            if (std::isnan(p.x) || std::isnan(p.y))
                continue;
            xs.add(p.x);
            ys.add(p.y);
            if (p.z > zMax)
                zMax = p.z;
        }
    for (const ChartTrendLine& line : m_doc.trendLines) {
        (line.vertical ? xs : ys).add(line.start);
        (line.vertical ? xs : ys).add(line.end);
    }
    QAbstractAxis* y = valueAxis(ys, false, false);
    const double yMin = m_valueMin;
    const double yMax = m_valueMax;
    QAbstractAxis* x = valueAxis(xs, false, false);
    m_valueMin = yMin;
    m_valueMax = yMax;
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    styleXAxis(x, true);
    styleYAxis(y, m_a.text(u"yaxisname"), true);
    x->setShadesVisible(false);
    const bool bubble = m_kind.plot == Plot::Bubble;
    for (qsizetype i = 0; i < m_doc.dataSets.size(); ++i) {
        const ChartDataSeries& set = m_doc.dataSets[i];
        auto* series = new QScatterSeries;
        series->setName(htmlEscaped(set.seriesName));
        const Thinning t = thinningFor(set.points.size(), ChartScene::kMaxLinePoints);
        QList<double> sizes;
        for (qsizetype k = 0; k < t.display(); ++k) {
            const ChartPoint& p = set.points[t.first(k)];
            if (std::isnan(p.x) || std::isnan(p.y))
                continue;
            series->append(p.x, p.y);
            sizes.append(bubble && zMax > 0 && p.z > 0 ? std::sqrt(p.z / zMax) : 0.3);
        }
        attach(series, x, y);
        const QColor color = seriesColor(set.attributes, i, bubble ? 70 : 100);
        series->setColor(color);
        series->setBorderColor(color.darker(130));
        series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        if (bubble) {
            series->setMarkerSize(36);
            for (qsizetype k = 0; k < sizes.size(); ++k)
                series->setPointConfiguration(int(k), QXYSeries::PointConfiguration::Size,
                                              std::max(4.0, sizes[k] * 36));
        } else {
            series->setMarkerSize(std::clamp(set.attributes.number(u"anchorradius", 4), 1.0, 20.0) * 2);
        }
    }
    const auto* xAxis = static_cast<QValueAxis*>(x);
    addTrendLines(x, y, nullptr, xAxis->min(), xAxis->max(), false);
    styleLegend(true);
}

void Builder::buildRadar() {
    gatherCategorySeries();
    auto* polar = static_cast<QPolarChart*>(m_chart);
    const Thinning t = thinningFor(m_pointCount, ChartScene::kMaxLinePoints);
    Range r;
    for (const Series& s : m_series)
        for (qsizetype k = 0; k < t.display(); ++k)
            r.add(t.bucket == 1 ? s.value(k) : peakOf(s, t, k));
    auto* angular = new QCategoryAxis;
    angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    angular->setStartValue(-1e-6);
    const qsizetype display = std::max<qsizetype>(t.display(), 1);
    angular->setRange(0, double(display));
    QSet<QString> used;
    const qsizetype step = std::max<qsizetype>(1, (display + 11) / 12);
    for (qsizetype k = 0; k < t.display(); k += step)
        angular->append(uniqueLabel(labelAt(t.first(k)), used), double(k));
    QAbstractAxis* radial = valueAxis(r, false, false);
    polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
    polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
    styleAxis(angular, QStringLiteral("XAXISNAME"), QString(), QStringLiteral("DATALABELS"),
              m_a.flag(u"showlabels", true), false);
    angular->setGridLineVisible(true);
    angular->setGridLinePen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    styleYAxis(radial, QString(), true);
    radial->setShadesVisible(false);
    for (const Series& s : m_series) {
        QList<QPointF> points;
        for (qsizetype k = 0; k < t.display(); ++k) {
            const double v = t.bucket == 1 ? s.value(k) : peakOf(s, t, k);
            points.append(QPointF(double(k), std::isnan(v) ? m_valueMin : v));
        }
        if (!points.isEmpty())
            points.append(QPointF(double(display), points.first().y())); // closes the web
        auto* upper = new QLineSeries;
        upper->append(points);
        auto* area = new QAreaSeries(upper);
        upper->setParent(area);
        area->setName(htmlEscaped(s.name));
        attach(area, angular, radial);
        QColor color = seriesColor(*s.attributes, s.index, 50);
        area->setBrush(color);
        QColor border = color;
        border.setAlphaF(1);
        area->setPen(QPen(border, 2));
    }
    styleLegend(true);
}

void Builder::buildWaterfall() {
    gatherCategorySeries();
    if (m_series.isEmpty())
        return;
    const Series& s = m_series[0];
    const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxBars - 1);
    // Each step floats from the running total before it to the one after it; a closing bar shows
    // the total. Qt Charts stacks positive parts up and negative parts down from zero, so a step
    // that crosses zero is drawn as both, and a hidden base lifts a step clear of zero.
    const bool sumAtEnd = m_a.flag(u"showsumatend", true);
    const qsizetype bars = t.display() + (sumAtEnd ? 1 : 0);
    enum Part { BaseUp, BaseDown, Rise, RiseDown, Fall, FallDown, Total, TotalDown, PartCount };
    std::array<QBarSet*, PartCount> sets{};
    for (int part = 0; part < PartCount; ++part) {
        sets[size_t(part)] = new QBarSet(QString());
        for (qsizetype k = 0; k < bars; ++k)
            sets[size_t(part)]->append(0);
    }
    Range r;
    r.add(0);
    const auto place = [&](qsizetype k, double from, double to, int up, int down) {
        const double lo = std::min(from, to);
        const double hi = std::max(from, to);
        r.add(lo);
        r.add(hi);
        if (lo >= 0) {
            sets[BaseUp]->replace(k, lo);
            sets[size_t(up)]->replace(k, hi - lo);
        } else if (hi <= 0) {
            sets[BaseDown]->replace(k, hi);
            sets[size_t(down)]->replace(k, lo - hi);
        } else {
            sets[size_t(up)]->replace(k, hi);
            sets[size_t(down)]->replace(k, lo);
        }
    };
    double running = 0;
    for (qsizetype k = 0; k < t.display(); ++k) {
        double step = 0;
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            if (!std::isnan(s.value(i)))
                step += s.value(i);
        place(k, running, running + step, step >= 0 ? Rise : Fall, step >= 0 ? RiseDown : FallDown);
        running += step;
    }
    if (sumAtEnd)
        place(bars - 1, 0, running, Total, TotalDown);
    QStringList labels = displayLabels(t);
    if (sumAtEnd)
        labels.append(m_a.text(u"sumlabel", QStringLiteral("Total")));
    QCategoryAxis* categories = categoryAxis(labels);
    QAbstractAxis* values = valueAxis(r, false, false);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    styleXAxis(categories, false);
    styleYAxis(values, m_a.text(u"yaxisname"), true);
    fitLabels(categories, [](double) { return 1.0; });
    auto* series = new QStackedBarSeries;
    for (QBarSet* set : sets)
        series->append(set);
    attach(series, categories, values);
    const QColor rise = paletteColor(2);
    const QColor fall = paletteColor(5);
    const QColor total = paletteColor(0);
    const std::array<QColor, PartCount> colors{Qt::transparent, Qt::transparent, rise, rise, fall, fall, total, total};
    for (int part = 0; part < PartCount; ++part) {
        sets[size_t(part)]->setBrush(part < Rise ? QBrush(Qt::NoBrush) : fillFor(colors[size_t(part)], true));
        sets[size_t(part)]->setPen(part < Rise ? QPen(Qt::NoPen) : QPen(colors[size_t(part)].darker(130)));
    }
    sets[BaseUp]->setObjectName(QStringLiteral("base"));
    sets[BaseDown]->setObjectName(QStringLiteral("base"));
    addTrendLines(categories, values, nullptr, -0.5, double(bars) - 0.5, false);
    addVerticalLines(t, categories, values, false);
    styleLegend(false);
    m_chart->legend()->setVisible(false);
}

void Builder::buildPareto() {
    gatherCategorySeries();
    if (m_series.isEmpty())
        return;
    // The causes by size, largest first; their running share on the secondary axis.
    const Series& s = m_series[0];
    QList<qsizetype> order;
    double total = 0;
    for (qsizetype i = 0; i < s.points->size(); ++i)
        if (s.value(i) > 0) {
            order.append(i);
            total += s.value(i);
        }
    std::stable_sort(order.begin(), order.end(), [&s](qsizetype a, qsizetype b) { return s.value(a) > s.value(b); });
    QList<ChartPoint> sorted;
    sorted.reserve(order.size());
    QStringList labels;
    for (qsizetype i : order) {
        sorted.append((*s.points)[i]);
        labels.append(labelAt(i));
    }
    m_labels = labels;
    const Series bySize{s.name, s.attributes, &sorted, 0};
    const Thinning t = thinningFor(sorted.size(), ChartScene::kMaxBars);
    QList<double> values;
    QList<QColor> colors;
    QList<double> cumulative;
    double running = 0;
    for (qsizetype k = 0; k < t.display(); ++k) {
        double sum = 0;
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            sum += bySize.value(i);
        running += sum;
        values.append(t.bucket == 1 ? sum : peakOf(bySize, t, k));
        colors.append(seriesColor(sorted[t.first(k)].attributes, t.display() <= kMaxCycledBars ? k : 0, 100));
        cumulative.append(total > 0 ? running / total * 100 : 0);
    }
    Range r;
    r.add(0);
    for (double v : values)
        r.add(v);
    QCategoryAxis* categories = categoryAxis(displayLabels(t));
    QAbstractAxis* primary = valueAxis(r, false, false);
    Range share;
    QAbstractAxis* secondary = valueAxis(share, true, true);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(primary, Qt::AlignLeft);
    m_chart->addAxis(secondary, Qt::AlignRight);
    styleXAxis(categories, false);
    styleYAxis(primary, m_a.text(u"pyaxisname", m_a.text(u"yaxisname")), true);
    styleYAxis(secondary, m_a.text(u"syaxisname"), false);
    fitLabels(categories, [](double) { return 1.0; });
    QAbstractBarSeries* bars = colouredBars(values, colors);
    attach(bars, categories, primary);
    const QList<QColor> setColors = bars->property("vurloColors").value<QList<QColor>>();
    for (qsizetype j = 0; j < bars->barSets().size(); ++j) {
        bars->barSets()[j]->setBrush(fillFor(setColors[j], true));
        bars->barSets()[j]->setBorderColor(setColors[j].darker(130));
    }
    if (m_a.flag(u"showvalues", true) && t.display() <= 30)
        for (qsizetype k = 0; k < values.size(); ++k)
            addValueLabel(bars, QPointF(double(k), values[k]), values[k], false, ChartValueLabels::Placement::Above);
    hideMarkers(bars);
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Cumulative %"));
    for (qsizetype k = 0; k < cumulative.size(); ++k)
        line->append(double(k), cumulative[k]);
    attach(line, categories, secondary);
    const QColor lineColor = colorOr(m_a.text(u"linecolor"), 100, paletteColor(5));
    line->setPen(QPen(lineColor, std::max(0.5, m_a.number(u"linethickness", 2))));
    line->setPointsVisible(t.display() <= 60);
    addTrendLines(categories, primary, nullptr, -0.5, double(std::max<qsizetype>(t.display(), 1)) - 0.5, false);
    styleLegend(false);
}

void Builder::buildMarimekko() {
    gatherCategorySeries();
    // Each category is a column as wide as its share of the whole, split by its data sets' shares.
    const Thinning t = thinningFor(m_pointCount, ChartScene::kMaxBars);
    QList<double> totals(t.display(), 0);
    QList<QList<double>> shown(m_series.size());
    double grand = 0;
    for (qsizetype i = 0; i < m_series.size(); ++i)
        for (qsizetype k = 0; k < t.display(); ++k) {
            double sum = 0;
            for (qsizetype j = t.first(k); j < t.last(k); ++j)
                if (m_series[i].value(j) > 0)
                    sum += m_series[i].value(j);
            shown[i].append(sum);
            totals[k] += sum;
            grand += sum;
        }
    // Each label is centred in its column and cut to its width, so narrow columns do not collide.
    auto* categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    categories->setStartValue(0);
    categories->setRange(0, 100);
    QList<double> lefts;
    double x = 0;
    QSet<QString> used;
    for (qsizetype k = 0; k < t.display(); ++k) {
        lefts.append(x);
        const double width = grand > 0 ? totals[k] / grand * 100 : 0;
        if (width > 0)
            categories->append(uniqueLabel(labelAt(t.first(k)), used), x + width);
        x += width;
    }
    lefts.append(100);
    QAbstractAxis* values = valueAxis(Range{}, false, true);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    styleXAxis(categories, false);
    styleYAxis(values, m_a.text(u"yaxisname"), true);
    values->setShadesVisible(false);
    // A column's label has its column's width: the share of the whole axis times the labels' count.
    const qsizetype columns = categories->count();
    fitLabels(categories, [&lefts, columns](double end) {
        const auto right = std::lower_bound(lefts.cbegin() + 1, lefts.cend(), end - 1e-9);
        const double left = right == lefts.cbegin() + 1 ? 0 : *(right - 1);
        return (end - left) / 100 * double(columns);
    });
    QList<double> base(t.display(), 0);
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        QList<QPointF> upper;
        QList<QPointF> lower;
        for (qsizetype k = 0; k < t.display(); ++k) {
            if (totals[k] <= 0)
                continue;
            const double top = base[k] + shown[i][k] / totals[k] * 100;
            upper << QPointF(lefts[k], top) << QPointF(lefts[k + 1], top);
            lower << QPointF(lefts[k], base[k]) << QPointF(lefts[k + 1], base[k]);
            base[k] = top;
        }
        addArea(upper, lower, seriesColor(*m_series[i].attributes, m_series[i].index, 100), m_series[i].name,
                categories, values, false);
        static_cast<QAreaSeries*>(m_chart->series().constLast())->setPen(QPen(Qt::white, 1));
    }
    styleLegend(true);
}

QChart* Builder::run() {
    m_chart = m_kind.plot == Plot::Radar ? new QPolarChart : new QChart;
    m_chart->setTheme(QChart::ChartThemeLight);
    switch (m_kind.plot) {
    case Plot::Pie:
    case Plot::Doughnut:
        buildPie();
        break;
    case Plot::Funnel:
    case Plot::Pyramid:
        buildShape();
        break;
    case Plot::Scatter:
    case Plot::Bubble:
        buildXY();
        break;
    case Plot::Radar:
        buildRadar();
        break;
    case Plot::Waterfall:
        buildWaterfall();
        break;
    case Plot::Pareto:
        buildPareto();
        break;
    case Plot::Marimekko:
        buildMarimekko();
        break;
    default:
        buildCategoryChart();
        break;
    }
    styleChart();
    if (m_valueLabels)
        m_valueLabels->relayout(); // its series are in the chart now
    return m_chart;
}

} // namespace

namespace ChartScene {

QChart* build(const ChartDocument& doc, const ChartKind& kind) {
    return Builder(doc, kind).run();
}

} // namespace ChartScene
