#pragma once
// The makers of the option screens' controls: each makes one control on its container, names it
// (with its index for a member of a control array), registers it with the window and places it in
// twips. Only the wizard window's own source files include this.

#include "platform/forms/CheckBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "session/ControlBinding.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <initializer_list>

class QPainter;

namespace OptionKit {

/// Where a control goes, in twips inside its container.
struct Place {
    double left;
    double top;
    double width;
    double height;
};

Label* label(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& caption, int index = -1);
CheckBox* check(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& caption, int index = -1);
OptionButton* option(FormWindow& w, QWidget* parent, const QString& name, int index, Place at, const QString& caption,
                     const QString& value);
TextBox* text(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& initial = QString());
/// A spin from 0 to 100 that steps `buddy`.
SpinButton* spin(FormWindow& w, QWidget* parent, const QString& name, Place at, TextBox* buddy, int index = -1);
/// A colour box: a small bordered picture box whose back colour is the colour.
PictureBox* colour(FormWindow& w, QWidget* parent, const QString& name, Place at);
/// The face of a small image button (255 x 255 twips): a rounded square, with `mark` drawn on it.
QPixmap imageFace(const std::function<void(QPainter&, double side)>& mark);
/// A "More settings..." image of 255 x 255 twips.
PictureBox* moreSettings(FormWindow& w, QWidget* parent, const QString& name, int index, double left, double top);
/// A flat frame drawn behind a group of controls.
PictureBox* frame(FormWindow& w, QWidget* parent, const QString& name, int index, Place at);
/// Makes a label a bold heading, widened again for its bolder caption.
Label* heading(Label* label);
/// The smaller type of the option screens and panels, for the controls made on `container` from now on.
void useOptionFont(QWidget* container);
/// A floating panel on the window itself: borderless, hidden, in the panels' colour with an outline.
PictureBox* panel(FormWindow& w, const QString& name, int index, double width, double height, int32_t color);

/// A binder row for a chart attribute: its control, the attribute, the kind, the companions enabled
/// with it, when it writes, and the second control of a pair.
ControlBinding::Row attributeRow(const char16_t* control, const char16_t* attribute, ControlBinding::Kind kind,
                                 std::initializer_list<const char16_t*> companions,
                                 ControlBinding::Commit commit = ControlBinding::Commit::OnEvent,
                                 const char16_t* second = u"");

} // namespace OptionKit
