#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartLegend.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QtMath>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- axes ------------------------------------------------------------------------------------

QStringList Builder::displayLabels(const Thinning& t) const {
    QStringList labels;
    labels.reserve(t.display());
    for (qsizetype k = 0; k < t.display(); ++k)
        labels.append(shownLabelAt(t.first(k)));
    return labels;
}

QCategoryAxis* Builder::categoryAxis(const QStringList& labels) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qsizetype display = std::max<qsizetype>(labels.size(), 1);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, double(display) - 0.5);
    // Every label up to a dozen and a half; beyond that every n-th, at least the chart's own step.
    // Laid out, fitAxes() places as many as the preview has room for.
    placeLabels(axis, labels, std::max<qsizetype>(labelStep(), (display + 17) / 18));
    m_categoryAxis = axis;
    m_categoryLabels = labels;
    return axis;
}

qsizetype Builder::labelStep() const {
    return boundedInt(m_a.number(u"labelstep", 1), 1, std::numeric_limits<int>::max());
}

void Builder::placeLabels(QCategoryAxis* axis, const QStringList& labels, qsizetype step) {
    for (const QString& placed : axis->categoriesLabels())
        axis->remove(placed);
    QSet<QString> used;
    const QFontMetricsF metrics(axis->labelsFont());
    qsizetype placed = 0;
    for (qsizetype k = 0; k < labels.size(); k += step, ++placed) {
        QString html;
        if (m_wrapWidth > 0) {
            // Wrapped: the words on as few lines as the label's room takes.
            QStringList lines;
            for (const QString& word : shownText(labels[k]).split(u' ', Qt::SkipEmptyParts)) {
                if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= m_wrapWidth)
                    lines.last() += u' ' + word;
                else
                    lines.append(word);
            }
            for (QString& line : lines)
                line = line.toHtmlEscaped();
            html = lines.join(QStringLiteral("<br>"));
        } else if (const double labelCut = k == 0 && m_firstCut > 0 ? m_firstCut : m_labelCut;
                   labelCut > 0 && metrics.horizontalAdvance(shownText(labels[k])) > labelCut) {
            // Cut as Qt cuts a label, to what fits before "...".
            const QString whole = shownText(labels[k]);
            const double room = labelCut - metrics.horizontalAdvance(QStringLiteral("..."));
            qsizetype lo = 0;
            qsizetype hi = whole.size();
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (metrics.horizontalAdvance(whole.left(mid)) <= room)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (lo > 0 && whole[lo - 1].isHighSurrogate())
                --lo;
            html = (whole.left(lo) + QStringLiteral("...")).toHtmlEscaped();
        } else {
            html = htmlEscaped(labels[k]);
        }
        // Staggered: each label a line lower than the one before, over so many lines.
        if (m_staggerLines > 1 && !html.isEmpty())
            html = QStringLiteral("&nbsp;<br>").repeated(placed % m_staggerLines) + html;
        axis->append(uniqueHtml(html, used), double(k));
    }
    m_categoryStep = step;
}

std::pair<std::optional<double>, std::optional<double>> Builder::fixedEnds(bool secondary) const {
    const auto fixed = [this](const char16_t* name) -> std::optional<double> {
        const double v = drawable(m_a.number(QStringView(name), kNaN));
        return std::isnan(v) ? std::nullopt : std::optional<double>(v);
    };
    std::optional<double> fixedMin = secondary ? fixed(u"syaxisminvalue") : fixed(u"pyaxisminvalue");
    std::optional<double> fixedMax = secondary ? fixed(u"syaxismaxvalue") : fixed(u"pyaxismaxvalue");
    if (!secondary) {
        fixedMin = fixedMin ? fixedMin : fixed(u"yaxisminvalue");
        fixedMax = fixedMax ? fixedMax : fixed(u"yaxismaxvalue");
    }
    return {fixedMin, fixedMax};
}

QAbstractAxis* Builder::valueAxis(Range range, bool secondary, bool percent, std::optional<int> divLines) {
    const auto [fixedMin, fixedMax] = fixedEnds(secondary);
    const ChartNumberFormat& format = secondary ? m_secondaryFormat : m_format;
    if (m_kind.logarithmic && !percent) {
        auto* axis = new QLogValueAxis;
        axis->setTruncateLabels(false); // a number cut short reads as another number
        const double base = std::max(2.0, m_a.number(u"logbase", 10));
        axis->setBase(base);
        // Qt's logarithmic axis and domain recurse without end on an infinite or zero end, so the
        // ends stay well inside the doubles.
        const auto inside = [](double v) { return std::clamp(v, 1 / kLargestValue, kLargestValue); };
        double lo = inside(fixedMin && *fixedMin > 0 ? *fixedMin : std::isnan(range.lo) || range.lo <= 0 ? 1 : range.lo);
        double hi = fixedMax && *fixedMax > lo               ? *fixedMax
                    : std::isnan(range.hi) || range.hi <= lo ? lo * base
                                                             : range.hi;
        hi = inside(hi);
        // Whole powers of the base, with room for the rounding of the logarithms, where they fit.
        const double roundLo = std::pow(base, std::floor(std::log(lo) / std::log(base) + 1e-9));
        const double roundHi = std::pow(base, std::ceil(std::log(hi) / std::log(base) - 1e-9));
        lo = roundLo >= 1 / kLargestValue ? roundLo : lo;
        hi = roundHi <= kLargestValue ? roundHi : hi;
        if (!(hi > lo))
            hi = lo < 1 ? 1 : kLargestValue;
        axis->setRange(lo, hi);
        // Qt writes a logarithmic axis' labels by a printf format, which knows no separators nor K/M
        // scaling: the labels are a category axis' over the powers' exponents, written as the
        // linear axes write theirs, drawn in this axis' place (logLabelAxes()).
        const double logBase = std::log(base);
        const double eLo = std::log(lo) / logBase;
        const double eHi = std::log(hi) / logBase;
        // Over more powers than the plot has room for, every so many powers.
        const double every = std::max(1.0, std::ceil((eHi - eLo) / kMostLogLabels));
        QList<std::pair<double, QString>> ticks;
        for (double e = std::ceil((eLo - 1e-9) / every) * every; e <= eHi + 1e-9; e += every) {
            const double v = std::pow(base, e);
            // A power below 1 takes the decimals its first digit needs, where the chart has fewer.
            const int needed = v < 1 ? std::min(10, int(std::ceil(-std::log10(v) - 1e-9))) : 0;
            ticks.append({e, format.format(v, std::max(format.decimals, needed))});
        }
        auto* labels = new QCategoryAxis;
        labels->setObjectName(QStringLiteral("logvalues"));
        labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        labels->setTruncateLabels(false); // a number cut short reads as another number
        placeTicks(labels, eLo, eHi, ticks, (eHi - eLo) * 1e-6);
        m_logLabels.append({axis, labels});
        m_valueMin = lo;
        m_valueMax = hi;
        return axis;
    }
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A number cut short ("US$...") reads as nothing or as another number: value labels are whole,
    // and the axis takes the width they need.
    axis->setTruncateLabels(false);
    // What the scale was laid out from, so that its ticks can be laid out again in place.
    axis->setProperty(kValueRange, QPointF(range.lo, range.hi));
    axis->setProperty(kSecondary, secondary);
    axis->setProperty(kPercent, percent);
    if (divLines)
        axis->setProperty(kGivenDivLines, *divLines);
    const Scale s = linearScale(range, secondary, percent, divLines);
    writeTicks(axis, s, secondary, percent);
    if (!secondary) {
        m_valueMin = s.min;
        m_valueMax = s.max;
    }
    return axis;
}

Scale Builder::linearScale(Range range, bool secondary, bool percent, std::optional<int> divLines) const {
    auto [fixedMin, fixedMax] = fixedEnds(secondary);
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
    // Without the chart's adjusting, the lines between the ends are as many as it asks for.
    return niceScale(range.lo, range.hi,
                     divLines.value_or(boundedInt(m_a.number(u"numdivlines", m_kind.plot == Plot::Radar ? 2 : 4), 0, 50)),
                     fixedMin, fixedMax, !m_a.flag(u"adjustdiv", true));
}

void Builder::writeTicks(QCategoryAxis* axis, const Scale& s, bool secondary, bool percent) const {
    const ChartNumberFormat& format = secondary ? m_secondaryFormat : m_format;
    QList<std::pair<double, QString>> ticks;
    const int count = boundedInt(std::round((s.max - s.min) / s.step), 0, 100);
    for (int i = 0; i <= count && i <= 100; ++i) {
        const double v = i == count ? s.max : s.min + s.step * i;
        const double shown = std::fabs(v) < s.step * 1e-9 ? 0 : v;
        ticks.append({v, percent ? QString::number(shown, 'g', 4) + u'%' : format.format(shown)});
    }
    placeTicks(axis, s.min, s.max, ticks, s.step * 1e-6);
}

void Builder::placeTicks(QCategoryAxis* axis, double min, double max, const QList<std::pair<double, QString>>& ticks,
                         double before) {
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    // The first tick's label needs a range that ends on it.
    axis->setStartValue(min - before);
    QSet<QString> used;
    for (const auto& [at, text] : ticks)
        axis->append(uniqueLabel(text, used), at);
    axis->setRange(min, max);
}

void Builder::logLabelAxes() {
    for (const auto& [log, labels] : std::as_const(m_logLabels)) {
        // The labels' axis takes the logarithmic axis' place and look, and what a restyle reads
        // of it; the logarithmic axis, hidden, only places the series.
        labels->setReverse(log->isReverse());
        labels->setTitleText(log->titleText());
        labels->setTitleVisible(log->isTitleVisible());
        labels->setTitleFont(log->titleFont());
        labels->setTitleBrush(log->titleBrush());
        labels->setLabelsFont(log->labelsFont());
        labels->setLabelsColor(log->labelsColor());
        labels->setLabelsVisible(log->labelsVisible());
        labels->setLineVisible(log->isLineVisible());
        labels->setGridLineVisible(log->isGridLineVisible());
        labels->setGridLinePen(log->gridLinePen());
        labels->setMinorGridLineVisible(false);
        labels->setShadesVisible(log->shadesVisible());
        labels->setShadesPen(log->shadesPen());
        labels->setShadesBrush(log->shadesBrush());
        for (const char* name : {kTitleFrom, kLabelsFrom, kDivLines, kNoBands}) {
            labels->setProperty(name, log->property(name));
            log->setProperty(name, QVariant());
        }
        m_chart->addAxis(labels, log->alignment());
        log->setVisible(false);
    }
    m_logLabels.clear();
}

QString Builder::titleFrom(QAbstractAxis* axis, const QStringList& names) const {
    axis->setProperty(kTitleFrom, names);
    for (const QString& name : names)
        if (m_a.contains(name))
            return m_a.text(name);
    return QString();
}

bool Builder::labelsFrom(QAbstractAxis* axis, const QStringList& names) const {
    axis->setProperty(kLabelsFrom, names);
    bool shown = true;
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        shown = m_a.flag(*name, shown);
    return shown;
}

void Builder::setAxisTitle(QAbstractAxis* axis, const QString& title) {
    axis->setTitleText(htmlEscaped(title.trimmed()));
    axis->setTitleVisible(!title.trimmed().isEmpty());
}

void Builder::styleAxis(QAbstractAxis* axis, const QString& titleObject, const QString& title,
                        const QString& labelObject, bool labelsVisible, bool grid) {
    setAxisTitle(axis, title);
    axis->setTitleFont(objectFont(titleObject, true, true));
    axis->setTitleBrush(objectColor(titleObject, true));
    axis->setLabelsFont(objectFont(labelObject, false));
    axis->setLabelsColor(objectColor(labelObject, false));
    axis->setLabelsVisible(labelsVisible);
    axis->setLineVisible(false);
    axis->setGridLineVisible(grid);
    axis->setMinorGridLineVisible(false);
    if (grid) {
        axis->setProperty(kDivLines, true);
        styleDivLines(axis, false);
    }
}

void Builder::styleDivLines(QAbstractAxis* axis, bool vertical) {
    // The same attributes for the lines across the values and, with a "v", those along them.
    const auto name = [vertical](const char16_t* base) {
        return (vertical ? QStringLiteral("v") : QString()) + QString::fromUtf16(base);
    };
    QPen pen(colorOr(m_a.text(name(u"divlinecolor")), m_a.number(name(u"divlinealpha"), 40), QColor(0x99, 0x99, 0x99)),
             std::max(0.5, m_a.number(name(u"divlinethickness"), 1)));
    if (m_a.flag(name(u"divlineisdashed"), false))
        pen = dashedPen(pen, m_a.number(name(u"divlinedashlen"), 4), m_a.number(name(u"divlinedashgap"), 2));
    axis->setGridLineVisible(true);
    axis->setGridLinePen(pen);
    const bool bands = vertical ? m_a.flag(u"showalternatevgridcolor", false)
                                : !axis->property(kNoBands).toBool() && m_a.flag(u"showalternatehgridcolor", true);
    axis->setShadesVisible(bands);
    if (bands) {
        axis->setShadesPen(Qt::NoPen);
        axis->setShadesBrush(colorOr(m_a.text(vertical ? u"alternatevgridcolor" : u"alternatehgridcolor"),
                                     m_a.number(vertical ? u"alternatevgridalpha" : u"alternatehgridalpha", 50),
                                     QColor(0xEE, 0xEE, 0xEE)));
    }
}

void Builder::noBands(QAbstractAxis* axis) {
    axis->setProperty(kNoBands, true);
    axis->setShadesVisible(false);
}

void Builder::addVerticalDivLines(const QValueAxis* along) {
    // Evenly spaced lines along the categories, on an axis of their own that shows only its grid.
    const int count = boundedInt(m_a.number(u"numvdivlines", 0), 0, 50);
    if (count == 0)
        return;
    auto* grid = new QValueAxis;
    grid->setObjectName(QStringLiteral("vdivlines"));
    grid->setRange(along->min(), along->max());
    grid->setReverse(along->isReverse());
    grid->setTickCount(count + 2);
    grid->setLabelsVisible(false);
    grid->setLineVisible(false);
    grid->setTitleVisible(false);
    m_chart->addAxis(grid, along->alignment());
    styleDivLines(grid, true);
}

namespace {

constexpr QSizeF kPreview = kPreviewSize;
/// Qt's layout gives the vertical axes together at most this share of the chart's width (and the
/// horizontal ones of its height); a label has Qt's padding on either side, a title its own.
constexpr double kAxisShare = 0.4;
constexpr double kLabelPadding = 4;
/// Kept free between two labels side by side.
constexpr double kLabelGap = 4;
constexpr double kTitlePadding = 2;
/// The most of the preview's height a turned category label may take.
constexpr double kLabelBand = 80;

} // namespace

QString plainText(QString html) {
    html.remove(QChar(0x200B));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

double labelLine(const QFont& font) {
    // A text item with its half-pixel document margin, whose line is taller than the font's.
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0.5);
    item.setFont(font);
    item.setHtml(QStringLiteral("Mg"));
    return std::max(QFontMetricsF(font).height(), item.boundingRect().height());
}

double Builder::labelsWidth(QAbstractAxis* axis) const {
    const QFontMetricsF metrics(axis->labelsFont());
    double widest = 0;
    if (auto* category = qobject_cast<QCategoryAxis*>(axis)) {
        for (const QString& label : category->categoriesLabels())
            widest = std::max(widest, metrics.horizontalAdvance(plainText(label)));
    }
    return widest;
}

void Builder::fitAxes(QSizeF size) {
    if (m_chart->chartType() == QChart::ChartTypePolar)
        return;
    m_fitSize = size;
    const QMargins margins = m_chart->margins();
    const double width = size.width() - margins.left() - margins.right();
    QList<QAbstractAxis*> vertical;
    for (QAbstractAxis* axis : m_chart->axes())
        if (axis->isVisible() && (axis->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            vertical.append(axis);
    // Qt squeezes an axis wider than its share of the width: it cut the labels to "US$..." or,
    // as value labels are whole, drew them over the title. A value axis that does not fit with
    // its title shows its labels without it.
    const double share = vertical.isEmpty() ? 0 : kAxisShare * width / double(vertical.size());
    double used = 0;
    m_axesLeft = 0;
    m_axesRight = 0;
    for (QAbstractAxis* axis : vertical) {
        const double labels = axis->labelsVisible() ? labelsWidth(axis) + 2 * kLabelPadding : 0;
        double title = axis->isTitleVisible() && !axis->titleText().isEmpty()
                           ? QFontMetricsF(axis->titleFont()).height() + 2 * kTitlePadding
                           : 0;
        if (axis != m_categoryAxis && title > 0 && labels + title > share) {
            axis->setTitleVisible(false);
            title = 0;
        }
        used += std::min(labels + title, share);
        (axis->alignment() & Qt::AlignLeft ? m_axesLeft : m_axesRight) += std::min(labels + title, share);
    }
    if (!m_categoryAxis)
        return;
    // The legend's room is in the chart's margins.
    if (m_categoryAxis->alignment() == Qt::AlignBottom) {
        // Qt gives the labels under the plot at most their share of the height left for the plot
        // and its axes, and cuts a turned label longer than that.
        const double height = size.height() - margins.top() - margins.bottom() - titleHeight();
        const double axisTitle = m_categoryAxis->isTitleVisible() && !m_categoryAxis->titleText().isEmpty()
                                     ? QFontMetricsF(m_categoryAxis->titleFont()).height() + 2 * kTitlePadding
                                     : 0;
        m_labelBand = std::clamp(kAxisShare * height - axisTitle - 2 * kLabelPadding, 0.0, kLabelBand);
        fitCategoryLabels(width - used, true);
        return;
    }
    // Bars: the categories stand down the plot, between the title, the values' axis and the legend.
    const double title = titleHeight();
    double values = 0;
    for (QAbstractAxis* axis : m_chart->axes())
        if (axis->isVisible() && axis->alignment() == Qt::AlignBottom)
            values += QFontMetricsF(axis->labelsFont()).height() + 2 * kLabelPadding +
                      (axis->isTitleVisible() && !axis->titleText().isEmpty()
                           ? QFontMetricsF(axis->titleFont()).height() + 2 * kTitlePadding
                           : 0);
    fitCategoryLabels(size.height() - margins.top() - margins.bottom() - title - values, false);
}

void Builder::fitCategoryLabels(double length, bool horizontal) {
    const qsizetype count = m_categoryLabels.size();
    if (count == 0)
        return;
    const QString display = m_a.text(u"labeldisplay").trimmed().toLower();
    const bool rotate = display == u"rotate" || m_a.flag(u"rotatelabels", false);
    // Wrapped and staggered labels stand level; each is one of the ways to fit long labels side
    // by side (the chart's choice), as turning them is.
    const bool wrap = horizontal && !rotate && m_labelsThinnable && display == u"wrap";
    const qsizetype stagger = horizontal && !rotate && m_labelsThinnable && display == u"stagger"
                                  ? boundedInt(m_a.number(u"staggerlines", 2), 2, kMostStaggerLines)
                                  : 1;
    QList<double> angles{0};
    if (horizontal && rotate)
        angles = {m_a.flag(u"slantlabels", false) ? -45.0 : -90.0};
    else if (horizontal && (display.isEmpty() || display == u"auto"))
        angles = {0, -45, -90};
    const QFontMetricsF metrics(m_categoryAxis->labelsFont());
    const double line = labelLine(m_categoryAxis->labelsFont());
    QList<double> widths;
    QList<double> words; // a label's widest word, for wrapping
    widths.reserve(count);
    for (const QString& label : m_categoryLabels) {
        const QString shown = shownText(label);
        widths.append(metrics.horizontalAdvance(shown) + 1);
        if (wrap) {
            double widest = 0;
            for (const QString& word : shown.split(u' ', Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            words.append(widest);
        }
    }
    // Qt gives each label an even share of the axis and cuts a label that does not fit it, turned
    // as it is, to "...". The labels stand level where they fit, else slanted or upright; where
    // none of these fits, every n-th label is shown, so that those shown are whole.
    // `besides`: the most two labels side by side take of the room between their places, each
    // half its width (a label alone: its width).
    const auto fits = [&](double widest, double besides, double widestWord, double slot, double angle) {
        if (!horizontal)
            return line <= slot;
        if (wrap) // on at most three lines, no word wider than the label's room
            return widestWord <= slot && widest <= 3 * slot * 0.85 && 3 * line <= m_labelBand;
        if (stagger > 1) // the labels of one line are `stagger` shares apart
            return widest <= (slot + kLabelGap) * double(stagger) - kLabelGap &&
                   double(stagger) * line <= m_labelBand;
        if (angle == 0) // a short label beside long ones leaves them room
            return (m_labelsThinnable ? besides : widest) <= slot;
        const double extent = angle == -45 ? (widest + line) * M_SQRT1_2 : widest;
        const double across = angle == -45 ? (widest + line) * M_SQRT1_2 : line;
        return across <= slot && extent <= m_labelBand;
    };
    const qsizetype least = m_labelsThinnable ? labelStep() : 1;
    qsizetype step = least;
    double angle = angles.last();
    double chosenSlot = 0;
    double chosenWidest = 0;
    const auto search = [&] {
        for (qsizetype candidate = least; candidate <= std::max(count, least); ++candidate) {
            const qsizetype shown = (count + candidate - 1) / candidate;
            // Under the plot the labels stand at their categories, so much apart, whole (the fit
            // cuts them, not Qt); down the plot Qt gives each an even share of the axis.
            const double slot = horizontal ? length * double(candidate) / double(count) - kLabelGap
                                           : length / double(shown + 1) - 2 * kLabelPadding;
            double widest = 0;
            double besides = shown == 1 ? widths[0] : 0;
            double widestWord = 0;
            for (qsizetype k = 0; k < count; k += candidate) {
                widest = std::max(widest, widths[k]);
                if (k + candidate < count)
                    besides = std::max(besides, (widths[k] + widths[k + candidate]) / 2);
                if (wrap)
                    widestWord = std::max(widestWord, words[k]);
            }
            for (double a : angles)
                if (fits(widest, besides, widestWord, slot, a)) {
                    step = candidate;
                    angle = a;
                    chosenSlot = slot;
                    chosenWidest = widest;
                    return true;
                }
            if (!m_labelsThinnable)
                break;
        }
        return false;
    };
    bool found = search();
    if (!found && horizontal && angles.last() != 0) {
        // A label longer than the band is cut there however few stand beside it (the first one
        // always stands): the others are placed as if it were only as long as the band.
        for (double& width : widths)
            width = std::min(width, m_labelBand);
        found = search();
    }
    if (!found && m_labelsThinnable)
        step = std::max(count, least); // the first label alone
    const double wrapWidth = wrap && found ? chosenSlot : 0;
    const qsizetype staggerLines = found ? stagger : 1;
    // What is longer than the room it has is cut there: turned, the band; level, its share.
    double cut = 0;
    if (horizontal && m_labelsThinnable && !wrapWidth) {
        if (angle == -90)
            cut = m_labelBand;
        else if (angle == -45)
            cut = std::max(line, m_labelBand * M_SQRT2 - line);
        else if (found && staggerLines == 1)
            cut = std::max(line, std::max(chosenSlot, chosenWidest)); // each fits beside its neighbours
        else
            cut = std::max(line, found ? (chosenSlot + kLabelGap) * double(staggerLines) - kLabelGap
                                       : length - 2 * kLabelPadding);
    }
    // Qt leaves out a label that reaches left of the axes beside the plot: the first one is cut to
    // the room it has there, where that room holds more than "...".
    double firstCut = 0;
    if (horizontal && m_labelsThinnable && !wrapWidth && angle != -90) {
        const double across = 2 * (m_axesLeft + length * 0.5 / double(count) - 1);
        double fits = angle == -45 ? across * M_SQRT2 - line : across;
        if (cut > 0)
            fits = std::min(fits, cut);
        if (metrics.horizontalAdvance(shownText(m_categoryLabels.first())) + 1 > fits &&
            fits >= metrics.horizontalAdvance(QStringLiteral("M...")))
            firstCut = fits;
    }
    m_categoryAxis->setTruncateLabels(!horizontal || !m_labelsThinnable);
    if (m_labelsThinnable && (step != m_categoryStep || wrapWidth != m_wrapWidth || staggerLines != m_staggerLines ||
                              cut != m_labelCut || firstCut != m_firstCut)) {
        m_wrapWidth = wrapWidth;
        m_staggerLines = staggerLines;
        m_labelCut = cut;
        m_firstCut = firstCut;
        placeLabels(m_categoryAxis, m_categoryLabels, step);
    }
    m_categoryAxis->setLabelsAngle(int(angle));
}

void Builder::fitToSize(QSizeF size) {
    fitAxes(size);
    // Room made for the labels narrows the plot: its labels are fitted to it once more.
    if (keepLabelsInside(size)) {
        fitAxes(size);
        keepLabelsInside(size);
    }
}

bool Builder::keepLabelsInside(QSizeF size) {
    const QVariant baseKept = m_chart->property(kBaseMargins);
    if (m_chart->chartType() == QChart::ChartTypePolar || !baseKept.isValid())
        return false;
    const QMargins base = baseKept.value<QMargins>();
    const QMargins before = m_chart->property(kLabelRoom).value<QMargins>();
    QMargins room;
    // A value axis' top label is centred on the plot's top edge: without a title above it, the
    // margin holds its upper half.
    if (titleHeight() == 0)
        for (QAbstractAxis* axis : m_chart->axes())
            if (axis != m_categoryAxis && axis->isVisible() && axis->labelsVisible() &&
                (axis->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
                room.setTop(std::max(room.top(), int(std::ceil(labelLine(axis->labelsFont()) / 2)) + 1 - base.top()));
    // The labels along the bottom are centred on their places, turned as they are: the last ones
    // may reach past the axes right of the plot. Each label as (place along the plot from 0 to 1,
    // half its width as drawn).
    QList<std::pair<double, double>> spots;
    for (QAbstractAxis* axis : m_chart->axes()) {
        auto* along = qobject_cast<QCategoryAxis*>(axis);
        const double span = along ? along->max() - along->min() : 0;
        if (!along || !axis->isVisible() || !axis->labelsVisible() || !(axis->alignment() & Qt::AlignBottom) ||
            !(span > 0))
            continue;
        const QFontMetricsF metrics(axis->labelsFont());
        const double line = labelLine(axis->labelsFont());
        const double angle = qDegreesToRadians(double(axis->labelsAngle()));
        for (const QString& label : along->categoriesLabels()) {
            const double place = (along->endValue(label) - along->min()) / span;
            if (!(place >= -1e-9 && place <= 1 + 1e-9))
                continue;
            double wide = 0;
            const QStringList lines = label.split(QStringLiteral("<br>"));
            for (const QString& l : lines)
                wide = std::max(wide, metrics.horizontalAdvance(plainText(QString(l).replace(QStringLiteral("&nbsp;"),
                                                                                             QStringLiteral(" ")))));
            if (wide == 0)
                continue; // an empty label's invisible mark
            const double high = line * double(lines.size());
            spots.append({along->isReverse() ? 1 - place : place,
                          (std::fabs(std::cos(angle)) * (wide + 1) + std::fabs(std::sin(angle)) * high) / 2 + 1});
        }
    }
    // The plot's left edge and its width without room of ours; the legend keeps its own.
    const double left = base.left() + m_axesLeft;
    const double width = size.width() - left - (m_chart->margins().right() - before.right()) - m_axesRight;
    // Room at the left would move the axes' left edge with the plot, and Qt leaves out a label past
    // that edge: the first label is cut to fit instead (fitCategoryLabels()). At the right, the
    // label at `place` ends within the chart: left + place * (width - extra) + half <= the width.
    double extra = 0;
    for (const auto& [place, half] : spots)
        if (place > 0)
            extra = std::max(extra, (left + place * width + half - size.width()) / place);
    // A label longer than any room stays cut by the chart's edge rather than leave no plot.
    room.setRight(int(std::ceil(std::min(extra, size.width() / 4))));
    m_chart->setProperty(kLabelRoom, QVariant::fromValue(room));
    if (room == before)
        return false;
    const QMargins margins = base + room;
    if (ChartLegend* legend = legendOn(m_chart)) {
        legend->setBaseMargins(margins);
        legend->relayout();
    } else {
        m_chart->setMargins(margins);
    }
    return true;
}

void Builder::keepFitState() const {
    if (m_chart->chartType() != QChart::ChartTypePolar) {
        // What a fit to another size reads of the chart: the attributes it looks up and the title's height.
        QStringList attributes;
        for (const char16_t* name : kFitAttributes)
            if (m_a.contains(QStringView(name)))
                attributes << QString::fromUtf16(name) << m_a.text(QStringView(name));
        m_chart->setProperty(kFitAttributesKept, attributes);
        m_chart->setProperty(kTitleHeight, titleHeight());
        m_chart->setProperty(kFittedSize, m_fitSize);
    }
    if (!m_categoryAxis)
        return;
    m_categoryAxis->setProperty(kCategoryLabels, m_categoryLabels);
    m_categoryAxis->setProperty(kLabelsThinnable, m_labelsThinnable);
    m_categoryAxis->setProperty(kCategoryStep, m_categoryStep);
    m_categoryAxis->setProperty(kWrapWidth, m_wrapWidth);
    m_categoryAxis->setProperty(kStaggerLines, m_staggerLines);
    m_categoryAxis->setProperty(kLabelCut, m_labelCut);
    m_categoryAxis->setProperty(kFirstCut, m_firstCut);
}

double Builder::titleHeight() const {
    if (const QVariant kept = m_chart->property(kTitleHeight); kept.isValid() && m_keptTitle)
        return kept.toDouble();
    const QFontMetricsF titleMetrics(objectFont(QStringLiteral("CAPTION"), true, true, 3));
    return m_chart->title().isEmpty() ? 0 : titleMetrics.height() * (m_chart->title().count(u"<br>") + 1) + 8;
}

void Builder::takeFitState() {
    m_categoryAxis = nullptr;
    for (QAbstractAxis* axis : m_chart->axes()) {
        if (const QVariant labels = axis->property(kCategoryLabels); labels.isValid()) {
            m_categoryAxis = qobject_cast<QCategoryAxis*>(axis);
            m_categoryLabels = labels.toStringList();
            m_labelsThinnable = axis->property(kLabelsThinnable).toBool();
            m_categoryStep = axis->property(kCategoryStep).value<qsizetype>();
            m_wrapWidth = axis->property(kWrapWidth).toDouble();
            m_staggerLines = std::max<qsizetype>(1, axis->property(kStaggerLines).value<qsizetype>());
            m_labelCut = axis->property(kLabelCut).toDouble();
            m_firstCut = axis->property(kFirstCut).toDouble();
        } else if (axis->isVisible() && (axis->alignment() & (Qt::AlignLeft | Qt::AlignRight))) {
            // Shown as styled again, for the fit to decide afresh.
            axis->setTitleVisible(!axis->titleText().isEmpty());
        }
    }
}

int Builder::placeAlong(const QAbstractAxis* axis, double value) {
    double share = 0;
    if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
        if (value > 0)
            share = std::log(value / log->min()) / std::log(log->max() / log->min());
    } else if (const auto* linear = qobject_cast<const QValueAxis*>(axis)) {
        share = (value - linear->min()) / (linear->max() - linear->min());
    }
    // Places off the plot all count as one on either side.
    return int(std::round(std::clamp(std::isnan(share) ? 0.0 : share, -0.01, 1.01) * kAcrossPlaces)) + 2;
}

void Builder::attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    m_chart->addSeries(series);
    if (x)
        series->attachAxis(x);
    if (y)
        series->attachAxis(y);
}

// ---- across the plot: value labels, texts, trend lines, zones, vertical lines ------------------

void Builder::addValueLabel(QAbstractSeries* series, const QPointF& at, double value, bool secondary,
                            ChartValueLabels::Placement placement) {
    if (std::isnan(value))
        return;
    addValueText(series, at, (secondary ? m_secondaryFormat : m_format).format(value), placement);
}

void Builder::addValueText(QAbstractSeries* series, const QPointF& at, const QString& text,
                           ChartValueLabels::Placement placement, std::optional<QRectF> bar, bool yields) {
    if (text.trimmed().isEmpty())
        return;
    if (!m_valueLabels) {
        m_valueLabels = new ChartValueLabels(m_chart);
        m_valueLabels->setObjectName(QStringLiteral("values"));
        m_valueLabels->setLabelFont(objectFont(QStringLiteral("DATAVALUES"), false),
                                    objectColor(QStringLiteral("DATAVALUES"), false));
    }
    m_valueLabels->append({at, shownText(text), placement, series, QColor(), bar, m_kind.plot == Plot::Bar, yields});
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

void Builder::addTrendText(QAbstractSeries* series, const QPointF& at, const QString& text, const QColor& color,
                           ChartValueLabels::Placement placement) {
    if (text.trimmed().isEmpty())
        return;
    if (!m_trendTexts) {
        m_trendTexts = new ChartValueLabels(m_chart);
        m_trendTexts->setObjectName(QStringLiteral("trendvalues"));
        m_trendTexts->setLabelFont(objectFont(QStringLiteral("TRENDVALUES"), false), QColor(0x33, 0x33, 0x33));
    }
    m_trendTexts->append({at, shownText(text), placement, series, color, std::nullopt, false, false});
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
    label->setPointLabelsFormat(shownText(text).replace(u'@', QStringLiteral("@\u200B")));
    label->setPointLabelsVisible(true);
    label->setPointLabelsClipping(false);
    label->setPointLabelsFont(objectFont(QStringLiteral("TRENDVALUES"), false));
    label->setPointLabelsColor(color);
    hideMarkers(label);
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
    // (or X) axis, counted in points, and runs across the primary values. Lines that fall on the
    // same place of the plot are drawn once (the first of them), and no more than the plot can
    // tell apart.
    QSet<quint64> places;
    for (const ChartTrendLine& line : m_doc.trendLines) {
        const double lineStart = drawable(line.start);
        const double lineEnd = drawable(line.end);
        if (std::isnan(lineStart) || std::isnan(lineEnd))
            continue;
        const ChartAttributes& a = line.attributes;
        const bool vertical = line.vertical;
        QAbstractAxis* valueAxis =
            !vertical && secondaryY && a.text(u"parentyaxis").trimmed().toLower() == u"s" ? secondaryY : y;
        QAbstractAxis* lineX = horizontalBars ? y : x;
        QAbstractAxis* lineY = horizontalBars ? x : valueAxis;
        const double start = vertical ? lineStart / double(bucket) : lineStart;
        const double end = vertical ? lineEnd / double(bucket) : lineEnd;
        const bool zone = a.flag(u"istrendzone", false);
        const QAbstractAxis* measured = vertical == horizontalBars ? lineY : lineX;
        const quint64 place = quint64(vertical) | quint64(valueAxis == secondaryY) << 1 | quint64(zone) << 2 |
                              quint64(placeAlong(measured, start)) << 3 | quint64(placeAlong(measured, end)) << 23;
        if (places.size() >= kMostAcrossLines || places.contains(place))
            continue;
        places.insert(place);
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 99), QColor(0x33, 0x33, 0x33));
        // (along the category axis, value) as a point of the plot's own x and y.
        const auto at = [horizontalBars](double along, double value) {
            return horizontalBars ? QPointF(value, along) : QPointF(along, value);
        };
        // Both ends of the line as (along, value).
        const QPointF from = vertical ? QPointF(start, m_valueMin) : QPointF(extentLo, start);
        const QPointF to = vertical ? QPointF(end, m_valueMax) : QPointF(extentHi, end);
        if (zone) {
            const double lo = std::min(start, end);
            const double hi = std::max(start, end);
            const QRectF span = vertical ? QRectF(QPointF(lo, m_valueMin), QPointF(hi, m_valueMax))
                                         : QRectF(QPointF(extentLo, lo), QPointF(extentHi, hi));
            addZone(horizontalBars ? QRectF(QPointF(span.top(), span.left()), QPointF(span.bottom(), span.right()))
                                   : span,
                    color, lineX, lineY);
        } else {
            QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
            if (a.flag(u"dashed", false))
                pen = dashedPen(pen, a.number(u"dashlen", 5), a.number(u"dashgap", 2));
            addStraightLine(at(from.x(), from.y()), at(to.x(), to.y()), pen, QStringLiteral("trendline"), lineX, lineY);
        }
        const QColor textColor = colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33));
        if (vertical) {
            // A place along the categories is no value to write: only its own text.
            addLabel(at(start, m_valueMax - (m_valueMax - m_valueMin) * 0.08), a.text(u"displayvalue"), textColor,
                     lineX, lineY);
            continue;
        }
        // The text stands inside the plot at the line's end: Qt's point labels are centred on their
        // point and ran over the axis' labels.
        const bool right = a.flag(u"valueonright", false);
        const double value = right ? lineEnd : lineStart;
        QString text = a.text(u"displayvalue");
        if (text.isEmpty())
            text = m_format.format(lineStart);
        using Placement = ChartValueLabels::Placement;
        if (horizontalBars) {
            const double along = right ? extentHi - (extentHi - extentLo) * 0.08 : extentLo + (extentHi - extentLo) * 0.08;
            addTrendText(m_chart->series().constLast(), at(along, value), text, textColor, Placement::Right);
        } else {
            addTrendText(m_chart->series().constLast(), at(right ? extentHi : extentLo, value), text, textColor,
                         right ? Placement::AboveLeft : Placement::AboveRight);
        }
    }
}

void Builder::addVerticalLines(const Thinning& t, QAbstractAxis* x, QAbstractAxis* y, bool horizontalBars) {
    // As with trend lines: one line per place the plot can tell apart, the first one there.
    QSet<quint64> places;
    for (const ChartVerticalLine& line : m_doc.verticalLines) {
        if (line.afterIndex < 0 || line.afterIndex + 1 >= t.count)
            continue;
        const ChartAttributes& a = line.attributes;
        // "lineposition" places the line between its two categories, from 0 at the first to 1.
        const double between = t.bucket == 1 ? std::clamp(a.number(u"lineposition", 0.5), 0.0, 1.0) : 0.5;
        const double along = double(line.afterIndex / t.bucket) + between;
        const quint64 place = placeAlong(x, along);
        if (places.size() >= kMostAcrossLines || places.contains(place))
            continue;
        places.insert(place);
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 80), QColor(0x33, 0x33, 0x33));
        QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
        if (a.flag(u"dashed", false))
            pen = dashedPen(pen, a.number(u"dashlen", 5), a.number(u"dashgap", 2));
        const QPointF from = horizontalBars ? QPointF(m_valueMin, along) : QPointF(along, m_valueMin);
        const QPointF to = horizontalBars ? QPointF(m_valueMax, along) : QPointF(along, m_valueMax);
        addStraightLine(from, to, pen, QStringLiteral("vline"), horizontalBars ? y : x, horizontalBars ? x : y);
        const QPointF top = horizontalBars ? QPointF(m_valueMax - (m_valueMax - m_valueMin) * 0.08, along)
                                           : QPointF(along, m_valueMax - (m_valueMax - m_valueMin) * 0.08);
        addLabel(top, a.text(u"label"), colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33)),
                 horizontalBars ? y : x, horizontalBars ? x : y);
    }
}

} // namespace ChartScene::detail
