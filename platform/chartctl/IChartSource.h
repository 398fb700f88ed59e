#pragma once
// A chart held outside the preview widget (the wizard's chart session): the widget reads it when it
// draws, and by the two revisions reads again only what has changed since its last reading.

#include "platform/chartdoc/ChartDocument.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class XmlDoc;

class IChartSource {
public:
    virtual ~IChartSource() = default;

    /// The chart as a tree; null while its XML does not parse.
    virtual const XmlDoc* chartDocument() const = 0;
    /// Changes whenever the chart's data side changes: categories, data sets and their points,
    /// line sets, the root's points, vertical lines (ChartDocument names the two sides).
    virtual quint64 dataRevision() const = 0;
    /// Changes whenever anything of the chart changes.
    virtual quint64 revision() const = 0;
    /// The chart read (ChartDocument::read) away from the window's thread when its data came in,
    /// handed over once and only for the data side at `dataRevision`; the root's attributes, trend
    /// lines and styles in it may be older than the chart's. nullopt: the reader reads the tree.
    virtual std::optional<ChartDocument> takeDataReading(quint64 dataRevision) {
        Q_UNUSED(dataRevision);
        return std::nullopt;
    }
    /// Calls `read` with the chart's tree (not null) on a thread of its own while the events run,
    /// where the source can keep the tree as it is meanwhile; by default here, at once.
    virtual void readTreeAside(const std::function<void(const XmlDoc& tree)>& read) {
        if (const XmlDoc* tree = chartDocument())
            read(*tree);
    }
};
