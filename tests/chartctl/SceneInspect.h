#pragma once
// What the chart engine's tests read of a built chart: the chart of a text, its data and helper
// series, its axes and their labels, and a picture of it at the preview's size.

#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartLegend.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <memory>

namespace SceneInspect {

/// The chart the engine builds of `xml` as `chartName`; null when the text does not read.
inline std::unique_ptr<QChart> build(const QString& xml, const QString& chartName) {
    const auto doc = ChartDocument::read(xml);
    if (!doc)
        return nullptr;
    return std::unique_ptr<QChart>(ChartScene::build(*doc, ChartKind::fromName(chartName)));
}

/// The series that draw data (helpers carry an object name).
inline QList<QAbstractSeries*> dataSeries(const QChart& chart) {
    QList<QAbstractSeries*> out;
    for (QAbstractSeries* s : chart.series())
        if (s->objectName().isEmpty())
            out.append(s);
    return out;
}

inline QList<QAbstractSeries*> helpers(const QChart& chart, const QString& role) {
    QList<QAbstractSeries*> out;
    for (QAbstractSeries* s : chart.series())
        if (s->objectName() == role)
            out.append(s);
    return out;
}

inline QAbstractAxis* axisAt(const QChart& chart, Qt::Alignment alignment) {
    const QList<QAbstractAxis*> axes = chart.axes();
    for (QAbstractAxis* a : axes)
        if (a->alignment() == alignment)
            return a;
    return nullptr;
}

/// A category axis' labels without the invisible marks that keep them apart.
inline QStringList axisLabels(QAbstractAxis* axis) {
    auto* category = qobject_cast<QCategoryAxis*>(axis);
    QStringList labels;
    if (category)
        for (const QString& l : category->categoriesLabels())
            labels.append(QString(l).remove(QChar(0x200B)));
    return labels;
}

/// The chart's own item of type T named `name` (a child item, not a child object); null where none.
template <class T>
T* ownItem(const QChart& chart, const QString& name) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<T*>(item); own && own->objectName() == name)
            return own;
    return nullptr;
}

/// The chart's own legend (Qt's stays hidden); null where the kind has none.
inline ChartLegend* legendOf(const QChart& chart) {
    return ownItem<ChartLegend>(chart, QStringLiteral("legend"));
}

/// Whether the chart shows a legend.
inline bool legendShown(const QChart& chart) {
    const ChartLegend* legend = legendOf(chart);
    return legend && legend->isShown();
}

/// The names the legend lists, in order.
inline QStringList legendNames(const QChart& chart) {
    QStringList names;
    if (const ChartLegend* legend = legendOf(chart))
        for (const ChartLegend::Entry& e : legend->entries())
            names.append(e.name);
    return names;
}

/// The bar items Qt Charts makes for the chart: one per value of each bar set, zeros included.
inline qsizetype barItems(const QChart& chart) {
    qsizetype n = 0;
    for (QAbstractSeries* s : chart.series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
            for (const QBarSet* set : bars->barSets())
                n += set->count();
    return n;
}

/// The bars drawn: Qt's bar items, and those the chart's bar item draws for data sets too many
/// for a Qt bar series (placed by the series "barplaces").
inline qsizetype drawnBars(const QChart& chart) {
    qsizetype n = barItems(chart);
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<ChartBarItems*>(item))
            for (const ChartBarItems::Bar& bar : own->bars())
                n += bar.series && bar.series->objectName() == QStringLiteral("barplaces");
    return n;
}

/// The chart laid out at the wizard preview's size and drawn, as a user first sees it.
inline QImage paint(QChart& chart, QSize size = QSize(337, 285)) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    QCoreApplication::processEvents(); // the chart lays itself out on a posted request
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    scene.removeItem(&chart);
    return image;
}

} // namespace SceneInspect
