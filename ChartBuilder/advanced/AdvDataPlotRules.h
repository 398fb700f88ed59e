#pragma once
// What the advanced data-plot window decides without a window: which custom-attribute names it
// accepts, which chart attribute each of its controls shows (in loading order, with the row's own
// rules) and which of its tabs apply to a chart type.
//
//   bound attribute set ──read──> rows() ──the window's loader──> controls
//                       └──read──> tabsEnabled() ──> tab buttons (hidden when disabled)

#include "grid/NumberRule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace AdvDataPlot {

/// The window's tabs, by index.
enum Tab : int {
    ColumnsBars = 0,
    Anchors = 1,
    LineDataPlot = 2,
    ScrollChart = 3,
    FunnelPyramid = 4,
    WaterfallCascade = 5,
    ParetoChart = 6,
    Marimekko = 7,
    PieDoughnut = 8,
    CustomAttributes = 9
};
constexpr int kTabCount = 10;

/// Why a custom attribute's (trimmed) name cannot become an attribute of the chart element; empty
/// when it can. Refused: no XML name, a ":" (the chart carries no namespaces) and names starting
/// with "xml" in any case (reserved by XML).
QString customAttributeNameProblem(const QString& name);

/// How a row's main control shows its value.
enum class RowKind {
    Text,     ///< text box: the text; a spin beside it follows
    Check,    ///< check box with a caption label: 0, 1 or 2
    OwnCheck, ///< check box that carries its own caption
    Colour    ///< colour box: "RRGGBB", or the no-colour look
};

/// When a colour row shows the no-colour look instead of a colour.
enum class EmptyColour {
    Black,        ///< never: an empty value shows black
    WhenEmpty,    ///< for an empty value
    WhenBlank     ///< for a value of blanks only
};

struct LoadRow {
    int tab = ColumnsBars;
    /// Lower-case attribute names: the first that the chart type supports is shown.
    QStringList attributes;
    RowKind kind = RowKind::Text;
    /// The main control and the companions enabled and disabled with it (caption label, spin).
    QString control;
    QStringList companions;
    /// The spin beside a text box ("" for none).
    QString spin;
    EmptyColour emptyColour = EmptyColour::WhenEmpty;
    /// A blank text shows "0" (the fill ratio).
    bool blankShowsZero = false;
    /// The text is decoded from the chart's special characters (the summation label).
    bool decoded = false;
    /// The spin takes the value itself too (the pie and doughnut settings).
    bool spinTakesValue = false;
};

/// Where a number box stands on its page: the design's caption and control columns.
enum class PageColumn { Left, Right, Wide };

/// How a number box's change reaches the chart.
enum class NumberWrite {
    SpinChecked, ///< at every change, when its spin takes the text (the spin follows the text first)
    EveryChange, ///< at every change, as typed (the fill ratio, which has no spin)
    Own,         ///< through the window's own handler (the anchor transparencies)
    OnLeave      ///< when the box is left with a changed text, and at OK (the summation label)
};

/// One text box of the plot tabs with its caption and spin: what the window's design makes, what
/// its change handler writes and what the loader fills, in one place.
struct NumberBox {
    int tab = ColumnsBars;
    /// The attribute the loader reads, in lower case.
    QString attribute;
    /// The attribute as the box writes it (the chart stores it in lower case).
    QString written;
    QString box;
    QString label;
    QString caption;
    /// The spin beside the box ("" for none) and its range.
    QString spin;
    int minimum = 0;
    int maximum = 0;
    /// The text the box holds before the loader fills it.
    QString design;
    /// The box's maximum length; 0 for none.
    int maxLength = 3;
    PageColumn column = PageColumn::Left;
    /// The row's top on its page, in twips.
    int top = 0;
    NumberWrite write = NumberWrite::SpinChecked;
    /// A blank text shows "0" (the fill ratio).
    bool blankShowsZero = false;
    /// The text is decoded from the chart's special characters (the summation label).
    bool decoded = false;
    /// The spin takes the value itself too (the pie and doughnut settings).
    bool spinTakesValue = false;
    /// Percentages separated by commas, one per gradient colour (the fill ratio).
    bool percentList = false;
    /// A count (the anchor's sides, the plots shown): whole numbers only.
    bool count = false;
};

/// The numbers a box takes: its spin's range, or percentages for the fill ratio; nullopt for a
/// box of text (the summation label).
std::optional<NumberRule::Rule> numberRuleOf(const NumberBox& box);

/// The number boxes, tab by tab in the design's order.
const QList<NumberBox>& numberBoxes();
/// The number box of a lower-case attribute name; nullptr for none.
const NumberBox* numberBox(const QString& attribute);

/// The window's attribute rows in loading order. Rows of the funnel and pyramid tab are loaded
/// only for those chart types.
const QList<LoadRow>& rows();

/// The row whose main control or companion `control` is; an empty row (no attributes) for none.
LoadRow rowOf(const QString& control);

/// The bound value of a lower-case attribute name; nullopt when the chart type lacks it.
using Reader = std::function<std::optional<QString>(const QString& name)>;

/// The attribute a row shows and the value read, or nullopt for both when the type supports none.
struct RowValue {
    QString attribute;
    std::optional<QString> value;
};
RowValue readRow(const LoadRow& row, const Reader& read);

/// Which tabs apply: the plot tab and the custom attributes always; the anchors, line, scroll and
/// waterfall tabs by the attribute that decides each; funnel and pyramid by the chart type; the
/// Pareto, Marimekko and pie tabs when any of their attributes is supported.
std::array<bool, kTabCount> tabsEnabled(const Reader& read, int chartType);

/// The text a check-box value shows as: 0, 1 or 2; nullopt for anything else (empty, no number).
std::optional<int> checkState(const QString& value);

} // namespace AdvDataPlot
