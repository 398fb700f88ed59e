#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartLegend.h"
#include "platform/chartctl/ChartPieLabels.h"
#include "platform/vb/EventPump.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPolarChart>

#include <algorithm>
#include <array>
#include <cmath>

namespace ChartScene::detail {

std::optional<QColor> parseColor(const QString& text, double alpha) {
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

QString shownText(const QString& text) {
    return displayCut(text, kLongestShownText);
}

QString htmlEscaped(const QString& text) {
    return shownText(text).toHtmlEscaped();
}

Thinning thinningFor(qsizetype count, qsizetype limit) {
    Thinning t;
    t.count = count;
    if (count > limit)
        t.bucket = (count + limit - 1) / limit;
    return t;
}

double Builder::columnWidth(qsizetype points, double span, qsizetype rows, double columns) const {
    if (m_detail == Detail::EveryPoint)
        return 0;
    // Four points a column at most, over all rows together; never so few columns that a row
    // loses its shape.
    constexpr double kLeastColumns = 48;
    const double shared = double(kMostDrawnPoints) / (4 * double(std::max<qsizetype>(rows, 1)));
    columns = std::min(columns, std::max(kLeastColumns, shared));
    // A row of no more than two points a column is drawn whole.
    if (double(points) <= 2 * columns || !(span > 0))
        return 0;
    return span / columns;
}

double peakOf(const Series& s, const Thinning& t, qsizetype k) {
    double best = kNaN;
    for (qsizetype i = t.first(k); i < t.last(k); ++i) {
        const double v = s.value(i);
        if (!std::isnan(v) && (std::isnan(best) || std::fabs(v) > std::fabs(best)))
            best = v;
    }
    return best;
}

Scale niceScale(double lo, double hi, int divLines, std::optional<double> fixedMin, std::optional<double> fixedMax,
                bool exactCount) {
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
    const int intervals = std::clamp(divLines, 0, 50) + 1;
    // A span too narrow for a step (equal ends, or two denormal values) opens around its start.
    if (hi == lo || !std::isnormal((hi - lo) / intervals))
        hi = lo + (lo == 0 ? 1 : std::fabs(lo) / 2);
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
    if (!exactCount || std::round((s.max - s.min) / s.step) == intervals)
        return s;
    if (fixedMin || fixedMax) {
        // One end is the chart's: the other stays where the round scale put it, and the span
        // between them is cut into the sections asked for.
        s.step = (s.max - s.min) / intervals;
        return s;
    }
    // The smallest round step whose sections, as many as asked for from a multiple of the step at
    // or below the lowest value, reach the highest; finer round steps than the adjusted scale's
    // keep the top close to the data.
    static constexpr std::array<double, 11> kRoundSteps{1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10};
    for (double scale = magnitude; std::isfinite(scale); scale *= 10) {
        for (double mantissa : kRoundSteps) {
            const double step = mantissa * scale;
            if (step < raw * (1 - 1e-9))
                continue;
            const double min = std::floor(lo / step + 1e-9) * step;
            if (min + step * intervals >= hi - step * 1e-9)
                return {min, min + step * intervals, step};
        }
    }
    s.step = (s.max - s.min) / intervals;
    return s;
}

QPen dashedPen(QPen pen, double dashLength, double gap) {
    const double unit = std::max(1.0, pen.widthF());
    pen.setStyle(Qt::CustomDashLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({std::max(1.0, dashLength) / unit, std::max(1.0, gap) / unit});
    return pen;
}

QString uniqueLabel(const QString& text, QSet<QString>& used) {
    return uniqueHtml(htmlEscaped(text), used);
}

QString uniqueHtml(QString label, QSet<QString>& used) {
    // Qt's category axis takes an empty label's range to start at the axis' start, and the label
    // before it was drawn there: an empty label is an invisible mark.
    if (label.isEmpty())
        label = QChar(0x200B);
    while (used.contains(label))
        label += QChar(0x200B);
    used.insert(label);
    return label;
}

// ---- look ------------------------------------------------------------------------------------

QFont Builder::baseFont(bool outside) const {
    QFont font(shownText(m_a.text(u"basefont", QStringLiteral("Verdana"))));
    double size = m_a.number(u"basefontsize", 10);
    if (outside) {
        font.setFamily(shownText(m_a.text(u"outcnvbasefont", font.family())));
        size = m_a.number(u"outcnvbasefontsize", size);
    }
    font.setPixelSize(int(std::lround(std::clamp(size, 6.0, 72.0))));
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
        font.setFamily(shownText(style.family));
    if (style.size > 0)
        font.setPixelSize(int(std::lround(std::clamp(style.size, 6.0, 72.0))));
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
    c.setProperty(kBaseMargins, QVariant::fromValue(c.margins()));
    c.setProperty(kLabelRoom, QVariant()); // made again by the fit that follows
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
    // Trimmed as a view and cut for display before a copy is made: a caption may be megabytes long.
    const auto shownTrimmed = [this](QStringView name) {
        const QString text = m_a.text(name);
        return QStringView(text).trimmed().left(kLongestShownText + 1).toString();
    };
    const QString caption = shownTrimmed(u"caption");
    const QString subCaption = shownTrimmed(u"subcaption");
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
    // The legend takes its room beside the margins, and a legend at the right below the title.
    if (m_legend || legendOn(&c)) {
        legendItem()->setBaseMargins(c.margins());
        legendItem()->setTopReserve(titleHeight());
        legendItem()->relayout();
    }
}

ChartLegend* Builder::legendOn(const QChart* chart) {
    for (QGraphicsItem* item : chart->childItems())
        if (auto* legend = dynamic_cast<ChartLegend*>(item))
            return legend;
    return nullptr;
}

ChartLegend* Builder::legendItem() {
    if (!m_legend)
        m_legend = legendOn(m_chart);
    if (!m_legend) {
        m_legend = new ChartLegend(m_chart, kPreviewSize);
        m_legend->setObjectName(QStringLiteral("legend"));
        m_legend->setBaseMargins(m_chart->margins());
    }
    return m_legend;
}

void Builder::styleLegend(bool defaultVisible) {
    m_chart->setProperty(kLegendShown, defaultVisible);
    // Qt's legend keeps the markers, which name what the chart draws in its colours; the chart's
    // own legend draws them.
    QLegend* legend = m_chart->legend();
    legend->setVisible(false);
    ChartLegend* own = legendItem();
    own->setShown(m_a.flag(u"showlegend", defaultVisible));
    own->setSide(m_a.text(u"legendposition").trimmed().toLower() == u"right" ? ChartLegend::Side::Right
                                                                             : ChartLegend::Side::Bottom);
    own->setFont(objectFont(QStringLiteral("LEGEND"), true), objectColor(QStringLiteral("LEGEND"), true));
    own->setCircles(m_a.flag(u"legendmarkercircle", false));
    own->setCaption(displayCut(m_a.text(u"legendcaption").trimmed(), kLongestShownText));
    QList<ChartLegend::Entry> entries;
    if (own->isShown()) {
        const QList<QLegendMarker*> markers = legend->markers();
        entries.reserve(markers.size());
        for (QLegendMarker* marker : markers) {
            if (const QVariant names = marker->series()->property(kEntryNames); names.isValid()) {
                // Bars the chart draws itself, named where their placing series stands.
                const QStringList list = names.toStringList();
                const QVariantList brushes = marker->series()->property(kEntryBrushes).toList();
                for (qsizetype i = 0; i < list.size() && i < brushes.size(); ++i)
                    entries.append({list[i], brushes[i].value<QBrush>()});
            } else if (!marker->property(kNoEntry).toBool()) {
                entries.append({plainText(marker->label()), marker->brush()});
            }
        }
        if (m_a.flag(u"reverselegend", false))
            std::reverse(entries.begin(), entries.end());
    }
    own->setEntries(std::move(entries));
    if (m_a.contains(u"legendbgcolor") || m_a.contains(u"legendbordercolor")) {
        own->setFrame(
            colorOr(m_a.text(u"legendbgcolor"), m_a.number(u"legendbgalpha", 100), Qt::white),
            QPen(colorOr(m_a.text(u"legendbordercolor"), m_a.number(u"legendborderalpha", 100),
                         QColor(0x66, 0x66, 0x66)),
                 std::max(0.0, m_a.number(u"legendborderthickness", 1))));
    } else {
        own->setFrame(Qt::NoBrush, Qt::NoPen);
    }
    own->relayout();
}

void Builder::hideLegend() {
    m_chart->setProperty(kLegendShown, QVariant());
    m_chart->legend()->setVisible(false);
    if (m_legend || legendOn(m_chart)) {
        legendItem()->setShown(false);
        legendItem()->relayout();
    }
}

void Builder::hideMarker(QLegendMarker* marker) {
    // Within a hidden legend every marker reads as hidden: the mark says which are no entries.
    marker->setVisible(false);
    marker->setProperty(kNoEntry, true);
}

void Builder::hideMarkers(QAbstractSeries* series) {
    for (QLegendMarker* marker : m_chart->legend()->markers(series))
        hideMarker(marker);
}

// ---- data ------------------------------------------------------------------------------------

void Builder::gatherCategorySeries() {
    const bool fromRoot = !m_kind.multiSeries ? !m_doc.singleSeries.points.isEmpty() : m_doc.dataSets.isEmpty();
    if (fromRoot) {
        m_series.append({QString(), &m_doc.singleSeries.attributes, &m_doc.singleSeries.points, 0, 0});
        m_pointLabels = &m_doc.singleSeries.labels;
    } else {
        for (qsizetype i = 0; i < m_doc.dataSets.size(); ++i) {
            const ChartDataSeries& set = m_doc.dataSets[i];
            // A data set left out of the legend goes nameless there.
            m_series.append({set.attributes.flag(u"includeinlegend", true) ? set.seriesName : QString(),
                             &set.attributes, &set.points, int(i), 0});
            if (!m_kind.multiSeries)
                break; // a single-series chart shows the first data set
        }
        m_categories = &m_doc.categories;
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
    // Cut for display here: a label may be megabytes long, and no more of it is ever shown.
    if (m_pointLabels)
        return shownText(m_pointLabels->view(i).left(kLongestShownText + 1).toString());
    if (m_categories)
        return i < m_categories->size() ? shownText((*m_categories)[i].label) : QString();
    return i < m_labels.size() ? shownText(m_labels[i]) : QString();
}

QString Builder::shownLabelAt(qsizetype i) const {
    if (m_pointLabels) {
        const QList<ChartPoint>& points = m_doc.singleSeries.points;
        return i < points.size() && !points[i].attributes.flag(u"showlabel", true) ? QString() : labelAt(i);
    }
    if (m_categories && i < m_categories->size() && !(*m_categories)[i].attributes.flag(u"showlabel", true))
        return QString();
    return labelAt(i);
}

QString Builder::partLabel(const Thinning& t, qsizetype k, bool shown) const {
    const qsizetype first = t.first(k);
    const qsizetype last = t.last(k) - 1;
    if (last <= first)
        return shown ? shownLabelAt(first) : labelAt(first);
    const QString from = labelAt(first);
    const QString to = labelAt(last);
    if (from.isEmpty() && to.isEmpty())
        return QString();
    return from + QStringLiteral(" - ") + to;
}

std::optional<QString> Builder::valueTextAt(const Series& s, qsizetype i, double value, bool secondary,
                                            bool chartShows) const {
    if (std::isnan(value))
        return std::nullopt;
    const ChartItemAttributes* own = i < s.points->size() ? &(*s.points)[i].attributes : nullptr;
    bool shows = s.attributes->flag(u"showvalues", chartShows);
    if (own)
        shows = own->flag(u"showvalue", shows);
    if (!shows)
        return std::nullopt;
    if (own && own->contains(u"displayvalue"))
        return own->text(u"displayvalue");
    return (secondary ? m_secondaryFormat : m_format).format(value);
}

bool Builder::hasOwnValueText(const Series& s, qsizetype i) const {
    if (i >= s.points->size())
        return false;
    const ChartItemAttributes& own = (*s.points)[i].attributes;
    return own.contains(u"displayvalue") || own.contains(u"showvalue");
}

bool Builder::chartShowsValues() const {
    if (!m_chartShowsValues)
        m_chartShowsValues = m_a.flag(u"showvalues", true);
    return *m_chartShowsValues;
}

QChart* Builder::run() {
    // A category chart's data are worked out before any of its Qt objects is made: a large chart's
    // off the window's thread, which turns meanwhile with nothing of this chart to lay out.
    std::optional<CategoryPlan> plan;
    void (Builder::*draw)() = nullptr;
    switch (m_kind.plot) {
    case Plot::Pie:
    case Plot::Doughnut:
        draw = &Builder::buildPie;
        break;
    case Plot::Funnel:
    case Plot::Pyramid:
        draw = &Builder::buildShape;
        break;
    case Plot::Scatter:
    case Plot::Bubble:
        draw = &Builder::buildXY;
        break;
    case Plot::Radar:
        draw = &Builder::buildRadar;
        break;
    case Plot::Waterfall:
        draw = &Builder::buildWaterfall;
        break;
    case Plot::Pareto:
        draw = &Builder::buildPareto;
        break;
    case Plot::Marimekko:
        draw = &Builder::buildMarimekko;
        break;
    default: {
        gatherCategorySeries();
        const auto makePlan = [&] { plan = planCategories(); };
        if (m_pointCount * m_series.size() >= kCellsAside) {
            // The run is busy while the plan is made, as in every long step: a command that
            // reaches the window in these pumps is refused or waits, never runs inside the build.
            const vb::EventPump::Busy busy;
            vb::EventPump::runAside(makePlan);
        } else {
            makePlan();
        }
        break;
    }
    }
    m_chart = m_kind.plot == Plot::Radar ? new QPolarChart : new QChart;
    m_chart->setTheme(QChart::ChartThemeLight);
    if (draw)
        (this->*draw)();
    else
        buildCategoryChart(*plan);
    logLabelAxes();
    styleChart();
    fitToSize(kPreviewSize);
    keepFitState();
    // Shown at another size, the axes' labels are fitted to it.
    if (m_chart->chartType() != QChart::ChartTypePolar)
        QObject::connect(m_chart, &QGraphicsWidget::geometryChanged, m_chart, [chart = m_chart] {
            // Qt passes a chart through its least size as it enters a scene: no preview is that small.
            const QSizeF size = chart->size();
            if (size.width() >= kLeastFitSize.width() && size.height() >= kLeastFitSize.height() &&
                size != chart->property(kFittedSize).toSizeF())
                refitAxes(chart, size);
        });
    // Their series are in the chart now.
    if (m_barItems)
        m_barItems->relayout();
    if (m_valueLabels)
        m_valueLabels->relayout();
    if (m_trendTexts)
        m_trendTexts->relayout();
    if (m_pieLabels)
        m_pieLabels->relayout();
    return m_chart;
}

} // namespace ChartScene::detail

namespace ChartScene {

QChart* build(const ChartDocument& doc, const ChartKind& kind, Detail detail) {
    return detail::Builder(doc, kind, detail).run();
}

} // namespace ChartScene
