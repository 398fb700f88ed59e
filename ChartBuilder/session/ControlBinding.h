#pragma once
// What binds a control of the wizard to the chart, as data: one row per control, naming the
// control, where its value lives (a chart attribute, or one of the session's own choices) and how
// the value is shown. The binder engine of the window reads these rows in both directions; a
// screen adds its rows and nothing else.

#include <QList>
#include <QString>
#include <QStringList>

namespace ControlBinding {

/// Where a control's value lives.
enum class Source {
    ChartAttribute,        ///< an attribute of the chart root, read from the bound set, written by the attribute writer
    ThemeName,             ///< the session's theme
    PreviewAnimation,      ///< the session's "Preview" animation choice
    PresentationAnimation, ///< the session's "Presentation" animation choice
    AlternateHGridColor    ///< the session's "Show alternate color bands" choice
};

/// How an attribute's text is shown by its control.
enum class Kind {
    Tick,         ///< check box: "0" clears, any other number ticks
    Flag,         ///< check box: ticked exactly for "1"
    InvertedFlag, ///< check box: ticked exactly when not "1"
    Number,       ///< check box: 0 clear, 1 ticked, 2 greyed
    Text,         ///< text box or combo: the text unchanged
    DecodedText,  ///< text box: the text with the chart's special characters decoded
    Colour,       ///< colour box: the back colour "RRGGBB"
    ListItem,     ///< list: the item of that text, ignoring case
    TextAndSpin,  ///< text box shows the text, its spin takes it as a 32-bit integer
    TextSpinOn,   ///< text box shows the text, its spin is enabled but keeps its value
    Spin,         ///< the spin alone takes the text as a 32-bit integer; its buddy box shows the value
    OptionPair,   ///< two option buttons: the second (first companion) is selected when the text
                  ///< equals the row's `second` ignoring case, else the first
    Custom        ///< the row's own loader shows the value; the engine only enables the row
};

/// When a chart-attribute row's control writes its attribute.
enum class Commit {
    OnEvent,     ///< the control's commit event: Click of a box or button, Click/Change of a list,
                 ///< leaving a text box with a changed text, a colour picked in the colour box
    EveryChange, ///< a text box (or the buddy of a Spin row) at every change of its text; a spin
                 ///< companion first follows the text
    Never        ///< loaded only; the screen's own handler writes
};

struct Row {
    /// The control: its name, with "(index)" for a member of a control array.
    QString control;
    Source source = Source::ChartAttribute;
    /// For a chart attribute: the lower-case name, and an optional fallback read when the first is
    /// unsupported.
    QStringList attributes;
    Kind kind = Kind::Text;
    /// Labels, image buttons and spins enabled and disabled with the control; the spin of a
    /// TextAndSpin or Spin row comes first.
    QStringList companions;
    Commit commit = Commit::OnEvent;
    /// For an OptionPair row: the value that selects the second button.
    QString second;
};

/// The name of a control and its index within its array (-1 for none) as a row names it.
struct ControlName {
    QString name;
    int index = -1;
};
ControlName parseControlName(const QString& text);

} // namespace ControlBinding
