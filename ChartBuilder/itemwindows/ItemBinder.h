#pragma once
// Binding an attribute set to an item window's controls by name: a control's key is the part of
// its name before the first "_", lower-cased. Present keys fill and enable their controls; absent
// keys disable theirs with the "_lbl" label and "_sp" spin of the key, except decoration (Tag "no").

#include "platform/vb/OrderedDict.h"

#include <QString>

class Control;
class FormWindow;
class ItemWindow;

namespace ItemBinder {

/// The attribute key of a control name: the part before the first "_", lower-cased.
QString controlKey(const QString& name);
/// The window's control of that name, ignoring case; nullptr when none (or no window).
Control* FindFormControl(const FormWindow* window, const QString& name);
/// Visits the window's controls in creation order with bLoading True: fills and enables the
/// controls of present keys (text boxes take the text, `label` decoded; colour boxes the colour or
/// the no-colour look for ""; check boxes "1"/"0"; the render-as and axis lists an index; other
/// lists the text; spins the position; labels are only enabled; other kinds are left alone), and
/// disables the others. A value a control refuses leaves it as it was. bLoading is False after.
void LoadAttributesIntoForm(ItemWindow& window, const vb::AttributeDictionary& attributes);

/// The list index the render-as list takes for a value, with two or three items.
int renderAsIndex(const QString& value, int itemCount);
/// The list index the axis list takes: 0 for "p" in any case, else 1.
int parentAxisIndex(const QString& value);

} // namespace ItemBinder
