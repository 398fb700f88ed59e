// A chart built before brought up to a change of the root's attributes in place: the Qt objects on
// show are kept and only what the change touches is set again, by the same code that set it when
// the chart was built. A change the restyle does not cover needs a new chart.

#include "platform/chartctl/ChartSceneBuilder.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QVariant>

namespace ChartScene::detail {

namespace {

enum Group : unsigned {
    None = 0,
    Look = 1u << 0,     ///< caption, background, borders: styleChart
    Legend = 1u << 1,   ///< the legend: styleLegend
    DivLines = 1u << 2, ///< the div lines' pen and bands: styleDivLines
    DivCount = 1u << 3, ///< how many div lines, exactly or adjusted: the ticks of the linear value axes
    AxisTitles = 1u << 4, ///< the axes' titles: the axes that took them from the root's attributes
    AxisLabels = 1u << 5, ///< whether the axes' labels show (a pie's labels are no axis')
};

/// The group that applies a root attribute again; None for one a restyle does not cover.
unsigned groupOf(const QString& name) {
    static const QHash<QString, unsigned> groups = [] {
        QHash<QString, unsigned> g;
        for (const char* n : {"caption", "subcaption", "bgcolor", "bgalpha", "showborder", "bordercolor",
                              "borderalpha", "borderthickness", "canvasbgcolor", "canvasbgalpha", "canvasbordercolor",
                              "canvasborderalpha", "canvasborderthickness"})
            g.insert(QString::fromLatin1(n), Look);
        for (const char* n : {"showlegend", "legendposition", "reverselegend", "legendmarkercircle", "legendbgcolor",
                              "legendbgalpha", "legendbordercolor", "legendborderalpha", "legendborderthickness",
                              "legendcaption"})
            g.insert(QString::fromLatin1(n), Legend);
        for (const char* n : {"divlinecolor", "divlinealpha", "divlinethickness", "divlineisdashed", "divlinedashlen",
                              "divlinedashgap", "showalternatehgridcolor", "alternatehgridcolor", "alternatehgridalpha"})
            g.insert(QString::fromLatin1(n), DivLines);
        g.insert(QStringLiteral("numdivlines"), DivCount);
        g.insert(QStringLiteral("adjustdiv"), DivCount);
        for (const char* n : {"xaxisname", "yaxisname", "pyaxisname", "syaxisname"})
            g.insert(QString::fromLatin1(n), AxisTitles);
        for (const char* n : {"showlabels", "showyaxisvalues", "showsecondarylimits"})
            g.insert(QString::fromLatin1(n), AxisLabels);
        return g;
    }();
    return groups.value(name, None);
}

} // namespace

bool Builder::restyle(QChart* chart, const QSet<QString>& changed) {
    unsigned groups = None;
    for (const QString& name : changed) {
        const unsigned group = groupOf(name);
        if (group == None)
            return false;
        groups |= group;
    }
    if (groups & Legend) {
        if (!chart->property(kLegendShown).isValid())
            return false; // a legend the kind hides
    }
    if ((groups & AxisLabels) && m_kind.hasNoAxes())
        return false; // the flags show the slices' labels
    m_chart = chart;

    // The new ticks first: trend lines, vertical lines and area bases stand on a scale's ends, so
    // ends that move need a new chart, and nothing may have changed by then.
    struct Ticks {
        QCategoryAxis* axis;
        Scale scale;
        bool secondary;
        bool percent;
    };
    QList<Ticks> ticks;
    if (groups & DivCount) {
        for (QAbstractAxis* axis : chart->axes()) {
            const QVariant laidOutFor = axis->property(kValueRange);
            if (!laidOutFor.isValid())
                continue;
            auto* values = qobject_cast<QCategoryAxis*>(axis);
            const QPointF range = laidOutFor.toPointF();
            const bool secondary = axis->property(kSecondary).toBool();
            const bool percent = axis->property(kPercent).toBool();
            const QVariant given = axis->property(kGivenDivLines);
            const Scale s = linearScale(Range{range.x(), range.y()}, secondary, percent,
                                        given.isValid() ? std::optional<int>(given.toInt()) : std::nullopt);
            if (!values || s.min != values->min() || s.max != values->max())
                return false;
            ticks.append({values, s, secondary, percent});
        }
    }

    if (groups & Look)
        styleChart();
    if (groups & Legend)
        styleLegend(chart->property(kLegendShown).toBool());
    if (groups & DivLines) {
        for (QAbstractAxis* axis : chart->axes())
            if (axis->property(kDivLines).toBool())
                styleDivLines(axis, false);
    }
    for (const Ticks& t : ticks)
        writeTicks(t.axis, t.scale, t.secondary, t.percent);
    if (groups & AxisTitles) {
        for (QAbstractAxis* axis : chart->axes())
            if (const QVariant names = axis->property(kTitleFrom); names.isValid())
                setAxisTitle(axis, titleFrom(axis, names.toStringList()));
    }
    if (groups & AxisLabels) {
        for (QAbstractAxis* axis : chart->axes())
            if (const QVariant names = axis->property(kLabelsFrom); names.isValid())
                axis->setLabelsVisible(labelsFrom(axis, names.toStringList()));
    }
    // The caption, the legend and the values' labels take room the axes' labels are fitted to.
    takeFitState();
    fitToSize(chart->size().isEmpty() ? kPreviewSize : chart->size());
    keepFitState();
    return true;
}

void Builder::refit(QChart* chart, QSizeF size) {
    m_chart = chart;
    m_keptTitle = true;
    takeFitState();
    fitToSize(size);
    keepFitState();
}

void refitAxes(QChart* chart, QSizeF size) {
    // A document of the attributes the fit reads, as the chart was built from.
    ChartDocument doc;
    const QStringList kept = chart->property(kFitAttributesKept).toStringList();
    for (qsizetype i = 0; i + 1 < kept.size(); i += 2)
        doc.chart.insert(kept[i], kept[i + 1]);
    Builder(doc, ChartKind{}).refit(chart, size);
}

} // namespace ChartScene::detail

namespace ChartScene {

bool restyle(QChart* chart, const ChartDocument& doc, const ChartKind& kind, const QSet<QString>& changed) {
    return chart && detail::Builder(doc, kind).restyle(chart, changed);
}

} // namespace ChartScene
