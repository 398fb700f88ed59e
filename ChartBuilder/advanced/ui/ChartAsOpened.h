#pragma once
// What an advanced window (the theme customization and the data-plot window) keeps of the chart as
// it opens, for its Cancel (frmChartBuilder::putChartBack).

#include "platform/xml/XmlDoc.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <optional>

struct ChartAsOpened {
    ChartAsOpened() = default;
    ~ChartAsOpened() { QObject::disconnect(treeWatch); }
    ChartAsOpened(const ChartAsOpened&) = delete;
    ChartAsOpened& operator=(const ChartAsOpened&) = delete;

    /// The chart's text.
    QString xml;
    /// The root alone, with its attributes and a copy of the private record: what the window may
    /// write, put back when a new tree took the chart's place.
    std::optional<XmlDoc> attributeSide;
    QString themeName;
    /// A command brought other data in since (a rebuild from the grid, a type change).
    bool dataReplaced = false;
    /// The chart's data revision last seen.
    quint64 dataRevision = 0;
    QMetaObject::Connection treeWatch;
};
