#pragma once
// The value cells a chart's data XML gives a grid, worked out from its parsed tree alone, for the
// targets that load data XML into a grid to hold the cells to: a column per data set (a root child
// named "dataset" in any case, namespace prefix aside), a row per category of the last
// "categories" element, and in each value cell the point's "value" attribute as the parser gives
// it (the last one named so in any case), empty where the data set has no point for the row.
// Nothing is decoded, rounded or trimmed: a value of 17 digits, "-0" or "007" stays as written.

#include "FuzzInput.h"
#include "datamodel/IConverterGrid.h"
#include "platform/xml/XmlDoc.h"

#include <QList>
#include <QString>
#include <optional>

namespace DataXmlCells {

struct Expected {
    int rows = 0;
    QList<QList<QString>> columns; ///< per data set, its points' values in order
    bool rootPoints = false;       ///< points under the root, which a single-series grid reads
};

inline bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The cells of `doc`, or nullopt for a chart without categories or data sets (whose points under
/// the root are its categories and values).
inline std::optional<Expected> expected(const XmlDoc& doc) {
    Expected out;
    bool body = false;
    doc.root().forEachChildElement([&](const XmlNode& child) {
        if (named(child, "categories")) {
            body = true;
            out.rows = 0;
            child.forEachChildElement([&](const XmlNode& item) {
                out.rows += item.hasName(QLatin1StringView("category"), Qt::CaseInsensitive) ? 1 : 0;
            });
        } else if (named(child, "dataset")) {
            body = true;
            QList<QString>& values = out.columns.emplace_back();
            child.forEachChildElement([&](const XmlNode& point) {
                QString value;
                point.forEachAttribute([&](const XmlAttributeRef& a) {
                    if (a.hasName(QLatin1StringView("value"), Qt::CaseInsensitive))
                        value = a.value();
                });
                values.append(value);
            });
        } else if (named(child, "set")) {
            out.rootPoints = true;
        }
    });
    if (!body)
        return std::nullopt;
    return out;
}

/// A grid that took `doc` holds its data sets' values in their cells. `group` 1 reads the first
/// data set's values from the points under the root: that column is left to the other rules.
inline void check(const IConverterGrid& grid, const XmlDoc& doc, int group, const QString& xml) {
    const std::optional<Expected> cells = expected(doc);
    if (!cells)
        return;
    if (grid.Cols() != cells->columns.size() + 1 || grid.Rows() != cells->rows)
        FuzzInput::fail("the grid has a row per category and a column per data set",
                        {xml, QString::number(grid.Rows()) + u'x' + QString::number(grid.Cols())});
    for (qsizetype s = 0; s < cells->columns.size(); ++s) {
        if (s == 0 && group == 1)
            continue;
        const QList<QString>& values = cells->columns[s];
        for (int r = 1; r <= grid.Rows(); ++r) {
            const QString want = r - 1 < values.size() ? values[r - 1] : QString();
            const QString cell = grid.Data(r, int(s) + 2);
            if (cell != want)
                FuzzInput::fail("a value cell holds the point's value as the chart XML holds it",
                                {xml, QString::number(r), QString::number(s + 2), want, cell});
        }
    }
}

} // namespace DataXmlCells
