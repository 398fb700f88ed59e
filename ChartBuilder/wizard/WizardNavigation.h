#pragma once
// The wizard's nine screens as values: their titles and tags, where Next and Back lead, and where
// each step button stands and which picture it shows while a given screen is current. The window
// applies these to its controls; nothing here touches a widget.

#include <QString>
#include <optional>

namespace WizardNavigation {

inline constexpr int kScreenCount = 9;
/// The title label's text before any screen has been entered.
inline constexpr char16_t kDesignTitle[] = u"Please select a chart type below";

/// The title of screen 0..8. Throws vb::Error 9 (subscript out of range) for any other index.
QString screenTitle(int screen);
/// The Tag of screen 0..8 ("ChartType", "ChartData", ...); "" for any other index.
QString screenTag(int screen);

/// Where Next leads from `screen`: the next screen, or nothing on the last one (or outside 0..8).
std::optional<int> nextScreen(int screen);
/// Where Back leads: the screen before, or nothing on screen 0 (or outside 0..8).
std::optional<int> previousScreen(int screen);

/// The top of step button 0 in twips: 1530 when the layout tag is "small", 2295 for any other tag.
int baseTop(const QString& layoutTag);

/// A step button's place in twips and its picture's 1-based position in the wizard's image list.
struct ButtonPlace {
    int left = 0;
    int top = 0;
    int picture = 0;
    bool operator==(const ButtonPlace&) const = default;
};

/// Where step button `step` stands while `current` is the current screen, from base top `base`:
/// the current button larger and 315 twips further left, the ones after it 150 twips lower.
ButtonPlace stepButtonPlace(int step, int current, int base);

/// The design place of a step button (the small layout before any screen is entered): step 0 at
/// Top 1530, the others 540 apart from Top 2205, all at Left 540.
int designStepTop(int step);
inline constexpr int kStepLeft = 540;
inline constexpr int kCurrentStepLeft = 225;

} // namespace WizardNavigation
