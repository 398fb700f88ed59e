#pragma once
// What a change of chart type does to the chart XML, as values: the four built-in samples, the
// sample each chart type gets, and the rules that decide whether the user's data, the grid's data
// or a sample goes on, with what the grid does not hold and the styles carried over.
//
//   current chart XML ─┬─ sample for the type      (new chart, nothing applied)
//                      ├─ current XML unchanged    (editing, or data applied)
//                      ├─ grid XML + the rest      (editing or applied, after a change of group:
//                      │                            RebuildCarryOver, the current styles in their place)
//                      └─ otherwise, styles of the current XML replace those of the result, last

#include "platform/xml/XmlDoc.h"

#include <QString>
#include <functional>
#include <optional>

namespace ChartTypeChange {

enum class Sample { General, Combination, DualAxis, Percent100 };

/// The text of a built-in sample chart (apostrophes, empty-element tags, no declaration).
QString sampleXml(Sample sample);

/// The XML a type gets when no user data carries over: a sample, "<chart></chart>" for the XY
/// types, "" for 26, 27 and any number outside the catalogue.
QString xmlForType(int type);

/// The run state that decides where the new chart's data comes from.
struct RunState {
    bool editingChart = false;      ///< the wizard opened a given chart
    bool dataGridChanged = false;   ///< the grid's data has reached the chart at least once
    bool chartGroupChanged = false; ///< the group changed since the grid's data was last taken
};

struct Change {
    int type = 0;                   ///< the new preview type; 0 leaves the type as it is
    QString xml;                    ///< the chart XML for the new type
    bool chartGroupChanged = false; ///< the flag after the change (cleared once the grid's data is taken)
    /// The chart XML as a document, when the change built, edited or parsed one: then `xml`, when
    /// not empty, is the text it was parsed from unchanged (always, from the text form of
    /// changeChart); empty when `xml` is a text taken over unchanged.
    std::optional<XmlDoc> doc;
    /// From the form on a parsed chart: the current chart goes on as it is, with its styles moved
    /// last (moveStylesLast); neither `xml` nor `doc` is set.
    bool keepsCurrent = false;
};

/// What the change does to a chart that goes on: its first `styles` child moved last, and anything
/// around its `chart` element dropped, edited in place. False, and nothing changed, when there is
/// no styles element to move, it is last already with nothing around the chart element, or there
/// is no `chart` element.
bool moveStylesLast(const XmlDoc& chart);
/// Whether anything stands beside the `chart` element at the top (a declaration, a comment).
bool nodesAroundChart(const XmlDoc& chart);
/// Whether moveStylesLast would change `chart`.
bool stylesOutOfPlace(const XmlDoc& chart);

/// Runs a reading of the current chart, on a worker where the caller can (the session's tree).
using ReadAside = std::function<void(const std::function<void(const XmlDoc& tree)>& read)>;

/// The chart type and XML that `chartName` gets, given the preview's current XML. `gridXml` is asked
/// only when the grid's data is taken (editing or applied, after a change of group); everything of
/// the current chart the grid does not hold goes over to it (RebuildCarryOver), its styles
/// included, each in its place. The other user path keeps the current XML whole.
Change changeChart(const QString& chartName, const QString& currentXml, const RunState& state,
                   const std::function<QString()>& gridXml);
/// The same on the current chart already parsed (`current` null when `currentXml` does not parse;
/// `currentXml` is asked only then). The current chart going on is told by `keepsCurrent`, and
/// nothing of it is copied or written; a text taken over unchanged comes back in `xml` with no
/// `doc`; the grid's chart, parsed aside, comes back in `doc` with its text in `xml`; a chart that
/// had to be made (elements of the current chart carried over, or its styles) comes back in `doc` and
/// `xml` is left empty, so nothing is parsed or written twice. What goes over from `current` is
/// copied through `readCurrentAside` when given, else on the calling thread.
Change changeChart(const QString& chartName, const XmlDoc* current, const std::function<QString()>& currentXml,
                   const RunState& state, const std::function<QString()>& gridXml,
                   const ReadAside& readCurrentAside = {});

} // namespace ChartTypeChange
