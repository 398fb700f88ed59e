#pragma once
// Where the wizard's own dialogs open.

class FormWindow;
class QWidget;

namespace DialogPlacement {

/// Moves the window so that its middle lies over the middle of `owner`'s window, or of the primary
/// screen when there is no owner; nothing happens when neither has an area.
void centreOver(FormWindow& window, const QWidget* owner);

} // namespace DialogPlacement
