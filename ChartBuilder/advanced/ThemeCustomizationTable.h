#pragma once
// The theme customization window's attributes as values: one row per attribute, in the order the
// window is filled from the chart, naming the control that shows it, how it is shown, the controls
// that follow its support, the name under which the control writes it, the caption beside it and,
// for a number box, its spin. The window builds its controls from these rows and the wizard's
// loader walks them.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ThemeCustomizationTable {

/// How a row's control shows and sends its value.
enum class Kind {
    ColourList,   ///< text box of a gradient's colours, upper case; sent by its own commit
    Transparency, ///< a gradient's transparency box: the first item of the stored alpha list
    Number,       ///< text box paired with a spin, sent at every change
    Text,         ///< plain text box, sent at every change
    Check,        ///< check box: 0, 1 or 2
    Colour,       ///< colour box: its back colour "RRGGBB"
    FontName,     ///< locked font name box, shown in proper case, sent after the font dialog
    Ratio         ///< hidden holder of a gradient's ratio list
};

struct Spin {
    QString name;
    int minimum = 0;
    int maximum = 100;
    /// The value before anything sets it.
    int start = 100;
};

struct Row {
    /// The attribute as the loader reads it, in lower case.
    QString attribute;
    /// The attribute as the control writes it (the chart stores it in lower case).
    QString written;
    QString control;
    Kind kind = Kind::Text;
    /// The caption label's name and text.
    QString label;
    QString caption;
    /// Whether the value control itself follows the attribute's support.
    bool valueFollowsSupport = true;
    /// Further controls enabled and disabled with the row (the label and the spin come first).
    QStringList companions;
    std::optional<Spin> spin;
    /// The box's maximum length; 0 for none.
    int maxLength = 0;
    /// The text the box holds before the loader fills it.
    QString design;
    /// The tab (0 to 5) and the frame the control sits in.
    int tab = 0;
    QString frame;
};

/// The 49 rows in loading order.
const QList<Row>& rows();
/// The row of a control name (exact); nullptr when none.
const Row* rowOfControl(const QString& control);
/// The tab captions, by index.
QStringList tabCaptions();
/// The frames of a tab, top to bottom.
QStringList framesOfTab(int tab);
/// The help topic of each help button, by index (0 to 11).
QString helpTopic(int index);

} // namespace ThemeCustomizationTable
