/*
 * Fits a legend along the bottom or right side of a chart and makes room for it by widening the
 * chart's margins. The setters only store what they are given; relayout() has layOut() turn it
 * into boxes and then sets the margins, and paint() draws from those boxes without measuring
 * entries again. A change of the chart's geometry runs relayout() by itself, but after a setter
 * the caller has to run it. That matters most after setEntries(), because paint() pairs each
 * placed box with the entry of the same index.
 */
#include "platform/chartctl/ChartLegend.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPadding = 4;     ///< inside the legend's frame
constexpr double kMarkGap = 4;     ///< between a mark and its name
constexpr double kEntryGap = 12;   ///< between entries side by side
constexpr double kRowGap = 2;      ///< between rows
constexpr double kOutside = 4;     ///< between the legend and the plot's side of the chart

} // namespace

// The nominal size stands in for the chart's own while that is still empty, so a legend can be
// laid out before the chart has been given a geometry.
ChartLegend::ChartLegend(QChart* chart, QSizeF nominal) : QGraphicsObject(chart), m_chart(chart), m_nominal(nominal) {
    setZValue(10);
    connect(chart, &QGraphicsWidget::geometryChanged, this, [this] { relayout(); });
}

void ChartLegend::setEntries(QList<Entry> entries) {
    // Blank names are dropped here, so every later index and the hidden count refer to the
    // filtered list.
    entries.removeIf([](const Entry& e) { return e.name.trimmed().isEmpty(); });
    m_entries = std::move(entries);
}

void ChartLegend::setFont(const QFont& font, const QColor& color) {
    m_font = font;
    m_color = color;
}

void ChartLegend::setFrame(const QBrush& brush, const QPen& pen) {
    m_brush = brush;
    m_pen = pen;
}

// Kept apart from the chart's current margins: relayout() adds the legend's room to this base each
// time, so repeated layouts do not pile up.
void ChartLegend::setBaseMargins(const QMargins& margins) {
    m_base = margins;
}

void ChartLegend::setShown(bool shown) {
    m_shown = shown;
    // Hiding the item does not give its room back; the next relayout() does, when layOut() returns
    // 0.
    setVisible(shown);
}

QString ChartLegend::moreText() const {
    // The wording has to match what moreWidth in layOut() measures, or the text would not fit its
    // box.
    return m_hidden > 0 ? QStringLiteral("+%1 more").arg(m_hidden) : QString();
}

// Returns the room the legend needs on its side of the chart, with padding and the outer gap, or 0
// when there is nothing to show.
double ChartLegend::layOut(QSizeF size) {
    // Cleared before the early return, so a hidden or empty legend leaves a null frame, on which
    // paint() draws nothing.
    m_placed.clear();
    m_hidden = 0;
    m_moreBox = QRectF();
    m_captionBox = QRectF();
    m_frame = QRectF();
    if (!m_shown || (m_entries.isEmpty() && m_caption.isEmpty()))
        return 0;
    const QFontMetricsF metrics(m_font);
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold);
    const double line = metrics.height();
    const double mark = std::round(line * 0.7);
    const double row = line + kRowGap;
    const double captionHeight = m_caption.isEmpty() ? 0 : boldMetrics.height() + kRowGap;
    const bool bottom = m_side == Side::Bottom;
    // The room across which entries are set side by side, and the most the legend may take the
    // other way.
    const double across = bottom ? size.width() - m_base.left() - m_base.right() - 2 * kPadding
                                 : size.height() - m_base.top() - m_base.bottom() - m_topReserve - 2 * kPadding;
    const double most = (bottom ? size.height() : size.width()) * kMostShare - 2 * kPadding;
    // A name may take at most a full row at the bottom, or the widest permitted column at the
    // right, less its mark. The floor of 1 keeps the width positive on a tiny chart.
    const double nameCap = std::max(
        1.0, std::min(metrics.averageCharWidth() * kLongestName, (bottom ? across : most) - mark - kMarkGap));
    const auto entryWidth = [&](const QString& shown) {
        return mark + kMarkGap + metrics.horizontalAdvance(shown);
    };
    const auto cut = [&](const QString& name) { return metrics.elidedText(name, Qt::ElideRight, nameCap); };
    const auto moreWidth = [&](qsizetype hidden) {
        return metrics.horizontalAdvance(QStringLiteral("+%1 more").arg(hidden));
    };

    // Lines of entries: rows at the bottom, columns at the right. Only the entries that fit are
    // measured, so many data sets cost no more than a full legend.
    struct Slot {
        QString shown;
        double width;
    };
    QList<QList<Slot>> lines;
    QList<double> lineWidths; // a row's length, or a column's width
    qsizetype next = 0;
    if (bottom) {
        // At least one row is tried, even when the caption uses up the height. With 70 available,
        // a caption of 20 and rows of 20, 2.5 becomes 2 rows.
        const qsizetype mostRows = std::max<qsizetype>(1, qsizetype((most - captionHeight) / row));
        double used = 0;
        for (; next < m_entries.size(); ++next) {
            const QString shown = cut(m_entries[next].name);
            const double w = entryWidth(shown);
            if (lines.isEmpty() || used + kEntryGap + w > across) {
                // Stopping here leaves next at the first entry without a place, from which the
                // hidden count follows.
                if (lines.size() == mostRows)
                    break;
                lines.append(QList<Slot>());
                lineWidths.append(0);
                // Starting one gap below zero cancels the gap before a row's first entry: widths
                // 50 and 40 give 50, then 50 + 12 + 40 = 102.
                used = -kEntryGap;
            }
            used += kEntryGap + w;
            lines.last().append({shown, w});
            lineWidths.last() = used;
        }
        m_hidden = m_entries.size() - next;
        // The count stands at the end of the last row, which gives up entries until it fits.
        while (m_hidden > 0 && !lines.isEmpty() && !lines.last().isEmpty() &&
               lineWidths.last() + kEntryGap + moreWidth(m_hidden) > across) {
            // Removing an entry also removes the gap before it, unless it was the row's first:
            // taking 40 off a row of 102 leaves 50. The count is measured anew each turn, since a
            // larger number can be wider.
            const double given = lines.last().takeLast().width;
            lineWidths.last() -= given + (lines.last().isEmpty() ? 0 : kEntryGap);
            ++m_hidden;
        }
    } else {
        const qsizetype perColumn = std::max<qsizetype>(1, qsizetype((across - captionHeight) / row));
        double used = -kEntryGap;
        while (next < m_entries.size()) {
            QList<Slot> column;
            double width = 0;
            for (qsizetype i = next; i < m_entries.size() && column.size() < perColumn; ++i) {
                const QString shown = cut(m_entries[i].name);
                column.append({shown, entryWidth(shown)});
                width = std::max(width, column.last().width);
            }
            // The first column is accepted whatever its width. A later one that does not fit is
            // dropped whole, and as next has not moved, its entries count as hidden.
            if (!lines.isEmpty() && used + kEntryGap + width > most)
                break;
            used += kEntryGap + width;
            next += column.size();
            lines.append(column);
            lineWidths.append(width);
        }
        m_hidden = m_entries.size() - next;
        // Entries can only be left over when each column taken is full, so the count needs a place
        // freed for it. With 12 entries and two columns of 5, 2 are left over; one more gives way
        // and the text reads "+3 more".
        if (m_hidden > 0 && !lines.isEmpty()) {
            // The count takes the last column's last place.
            lines.last().takeLast();
            ++m_hidden;
            lineWidths.last() = std::max(lineWidths.last(), moreWidth(m_hidden));
        }
    }

    // Placed: the caption first, then the lines, the whole centred along the chart's side.
    const qsizetype shownCount = m_entries.size() - m_hidden;
    double extent = 0; // the legend's size away from the plot
    double length = 0; // its size along the side
    if (bottom) {
        extent = captionHeight + double(lines.size()) * row;
        for (double w : lineWidths)
            length = std::max(length, w);
        if (m_hidden > 0 && !lines.isEmpty())
            length = std::max(length, lineWidths.last() + kEntryGap + moreWidth(m_hidden));
    } else {
        extent = -kEntryGap;
        for (double w : lineWidths)
            extent += kEntryGap + w;
        // With a caption and no entries the sum is still minus one gap, so it is raised to 0
        // before the caption widens it.
        extent = std::max(extent, 0.0);
        qsizetype tallest = 0; // in places, the count's among them
        for (qsizetype l = 0; l < lines.size(); ++l)
            tallest = std::max(tallest, lines[l].size() + (l + 1 == lines.size() && m_hidden > 0 ? 1 : 0));
        length = captionHeight + double(tallest) * row;
    }
    if (!m_caption.isEmpty()) {
        // A long caption widens the legend only up to the room there is; paint() elides the rest.
        const double captionWidth = boldMetrics.horizontalAdvance(m_caption);
        if (bottom)
            length = std::max(length, std::min(captionWidth, across));
        else
            extent = std::max(extent, std::min(captionWidth, most));
    }
    QRectF frame;
    if (bottom) {
        // Half the spare room goes before the legend. On a chart 600 wide with side margins of 10,
        // across is 572; a length of 300 puts left at 10 + 4 + 136 = 150, and the frame runs from
        // 146 to 454.
        const double left = m_base.left() + kPadding + (across - length) / 2;
        // Measured up from the bottom margin, so more rows push the top edge higher.
        const double top = size.height() - m_base.bottom() - kPadding - extent;
        frame = QRectF(left - kPadding, top - kPadding, length + 2 * kPadding, extent + 2 * kPadding);
    } else {
        const double left = size.width() - m_base.right() - kPadding - extent;
        const double top = m_base.top() + m_topReserve + kPadding + (across - length) / 2;
        frame = QRectF(left - kPadding, top - kPadding, extent + 2 * kPadding, length + 2 * kPadding);
    }
    const QRectF inner = frame.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (!m_caption.isEmpty())
        m_captionBox = QRectF(inner.left(), inner.top(), bottom ? inner.width() : extent, boldMetrics.height());
    const auto placeAt = [&](double x, double y, const Slot& slot) {
        const QRectF markBox(x, y + (line - mark) / 2, mark, mark);
        // A slot's width covers mark, gap and name, so the name's box is what remains after the
        // first two.
        const QRectF textBox(x + mark + kMarkGap, y, slot.width - mark - kMarkGap, line);
        m_placed.append({markBox, textBox, slot.shown});
    };
    double y = inner.top() + captionHeight;
    double x = inner.left();
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (bottom) {
            double moreAfter = l + 1 == lines.size() && m_hidden > 0 ? kEntryGap + moreWidth(m_hidden) : 0;
            // Each row is centred on its own, the last one together with its count.
            x = inner.left() + (length - lineWidths[l] - moreAfter) / 2;
            for (const Slot& slot : lines[l]) {
                placeAt(x, y, slot);
                x += slot.width + kEntryGap;
            }
            if (moreAfter > 0)
                m_moreBox = QRectF(lines[l].isEmpty() ? inner.left() + (length - moreWidth(m_hidden)) / 2 : x, y,
                                   moreWidth(m_hidden), line);
            y += row;
        } else {
            y = inner.top() + captionHeight;
            for (const Slot& slot : lines[l]) {
                placeAt(x, y, slot);
                y += row;
            }
            if (l + 1 == lines.size() && m_hidden > 0)
                m_moreBox = QRectF(x, y, moreWidth(m_hidden), line);
            x += lineWidths[l] + kEntryGap;
        }
    }
    // Entries are placed in order from the first and hidden ones are the tail, so m_placed[i]
    // belongs to m_entries[i]; paint() takes the mark's brush on that basis.
    Q_ASSERT(m_placed.size() == shownCount);
    m_frame = frame;
    return (bottom ? frame.height() : frame.width()) + kOutside;
}

void ChartLegend::relayout() {
    // Has to come before layOut() changes m_frame, because boundingRect() is derived from it and
    // the scene must learn of the change beforehand.
    prepareGeometryChange();
    const QSizeF own = m_chart->size();
    const QSizeF size = own.isEmpty() ? m_nominal : own;
    // Margins are whole numbers, so the room is rounded up: 41.2 reserves 42 and the legend does
    // not reach into the plot's side.
    const int room = int(std::ceil(layOut(size)));
    QMargins margins = m_base;
    if (m_side == Side::Bottom)
        margins.setBottom(margins.bottom() + room);
    else
        margins.setRight(margins.right() + room);
    // Margins that already match are not set again, so a layout needing the same room does not
    // disturb the chart.
    if (m_chart->margins() != margins)
        m_chart->setMargins(margins);
    update();
}

QRectF ChartLegend::boundingRect() const {
    // One unit more on each side leaves room for the frame's outline, which is drawn centred on
    // its edge.
    return m_frame.adjusted(-1, -1, 1, 1);
}

void ChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    if (m_frame.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_brush.style() != Qt::NoBrush || m_pen.style() != Qt::NoPen) {
        painter->setBrush(m_brush);
        painter->setPen(m_pen);
        painter->drawRect(m_frame);
    }
    if (!m_captionBox.isEmpty()) {
        QFont bold = m_font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(m_color);
        // The text is elided to the box because layOut() may have made it narrower than the
        // caption.
        painter->drawText(m_captionBox, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(bold).elidedText(m_caption, Qt::ElideRight, m_captionBox.width()));
    }
    painter->setFont(m_font);
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        const Placed& p = m_placed[i];
        // Marks are drawn without an outline; the pen is set back to the text colour before the
        // name, as drawText() uses it.
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_entries[i].brush);
        if (m_circles)
            painter->drawEllipse(p.marker);
        else
            painter->drawRect(p.marker);
        painter->setPen(m_color);
        painter->drawText(p.text, Qt::AlignLeft | Qt::AlignVCenter, p.shown);
    }
    if (!m_moreBox.isEmpty()) {
        painter->setPen(m_color);
        painter->drawText(m_moreBox, Qt::AlignLeft | Qt::AlignVCenter, moreText());
    }
}
