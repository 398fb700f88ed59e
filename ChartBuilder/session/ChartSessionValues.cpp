// The chart's values written again when the form they are written in changes.

#include "ChartSession.h"

#include "grid/GridModel.h"
#include "platform/chartdoc/ChartValues.h"

#include <array>

namespace {

/// The attributes of a point that hold numbers.
constexpr std::array<QLatin1StringView, 4> kNumberNames{QLatin1StringView("value"), QLatin1StringView("x"),
                                                        QLatin1StringView("y"), QLatin1StringView("z")};

bool isNumberName(const XmlAttributeRef& a) {
    for (const QLatin1StringView name : kNumberNames)
        if (a.hasName(name, Qt::CaseInsensitive))
            return true;
    return false;
}

/// The points under `element` (sets of data sets, nested data sets, line sets, and the root's own),
/// found by the names after any prefix, as the grid and the preview find them.
void rewritePoints(const XmlNode& element, const vb::NumberFormat& before, const vb::NumberFormat& after) {
    element.forEachChildElement([&](const XmlNode& child) {
        if (child.hasBaseName(QLatin1StringView("set"), Qt::CaseInsensitive)) {
            QList<std::pair<QString, QString>> changed;
            child.forEachAttribute([&](const XmlAttributeRef& a) {
                if (!isNumberName(a))
                    return;
                if (std::optional<QString> rewritten = ChartValues::rewriteChanged(a.value(), before, after))
                    changed.append({a.name(), std::move(*rewritten)});
            });
            for (const auto& [name, value] : changed)
                child.setAttribute(name, value);
        } else if (child.hasBaseName(QLatin1StringView("dataset"), Qt::CaseInsensitive) ||
                   child.hasBaseName(QLatin1StringView("lineset"), Qt::CaseInsensitive)) {
            rewritePoints(child, before, after);
        }
    });
}

} // namespace

void ChartSession::rewriteValues(const vb::NumberFormat& before, const vb::NumberFormat& after) {
    if (before.decimal == after.decimal && before.group == after.group)
        return;
    // Every point is visited, aside; the grid's value cells the same way.
    editDataAlike([&before, &after](const XmlDoc& doc) { rewritePoints(doc.root(), before, after); },
                  [&before, &after](GridModel& grid) {
                      grid.rewriteValueTexts(
                          [&](const QString& text) { return ChartValues::rewriteChanged(text, before, after); });
                  });
}
