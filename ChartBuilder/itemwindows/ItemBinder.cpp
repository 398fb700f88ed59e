/*
 * Fills an item window's controls from a set of attribute values and enables or disables them by
 * which keys are present. The load raises bLoading, has the window build its controls, then walks
 * them: a control's name yields a key, a found value goes to the filler for its control type, and
 * a missing one disables the control and its companions. ItemWindow records changes through the
 * same key function, so loading and recording agree on names.
 */
#include "ItemBinder.h"

#include "ItemWindow.h"

#include "common/CommonAPIsText.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "platform/forms/FormWindow.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Number.h"

namespace ItemBinder {

// "Min_sp" and "min_txt" both give "min", so a spin and its text box share one value; a name
// without "_" is its own key.
QString controlKey(const QString& name) {
    const qsizetype sep = name.indexOf(u'_');
    return (sep < 0 ? name : name.left(sep)).toLower();
}

Control* FindFormControl(const FormWindow* window, const QString& name) {
    return window ? window->findControl(name) : nullptr;
}

// With three or more items area is 0, line is 2 and anything else 1; with fewer, column and area
// share 0, and an unknown or empty value lands on 1, the same index as line.
int renderAsIndex(const QString& value, int itemCount) {
    const QString v = value.toLower();
    if (itemCount >= 3)
        return v == u"line" ? 2 : v == u"area" ? 0 : 1;
    return v == u"line" ? 1 : (v == u"column" || v == u"area") ? 0 : 1;
}

int parentAxisIndex(const QString& value) {
    return value.toLower() == u"p" ? 0 : 1;
}

namespace {

// Fills one control of a present key; false for kinds that are left alone (and not enabled).
bool fill(Control& control, const QString& key, const QString& value) {
    const QString type = control.typeName().toLower();
    if (type == u"textbox") {
        static_cast<TextBox&>(control).setText(key == u"label" ? mXMLUtils::DecodeSpecialChars(value) : value);
    } else if (type == u"picturebox") {
        auto& box = static_cast<PictureBox&>(control);
        if (value.isEmpty()) {
            mGridUtils::DrawNoColorSwatch(box);
        } else {
            box.setBackColor(CommonAPIs::HexToColor(value).toInt());
            box.setTag(QString());
        }
    } else if (type == u"checkbox") {
        auto& box = static_cast<CheckBox&>(control);
        if (value == u"1")
            box.setValue(1);
        else if (value == u"0")
            box.setValue(0);
    } else if (type == u"combobox") {
        // The cap keeps the index inside a shorter list: index 1 becomes 0 with one item and -1,
        // no selection, with none.
        auto& box = static_cast<ComboBox&>(control);
        const QString name = control.name();
        if (name == u"RenderAs_cb")
            box.setListIndex(std::min(renderAsIndex(value, box.listCount()), box.listCount() - 1));
        else if (name == u"parentYAxis_cb")
            box.setListIndex(std::min(parentAxisIndex(value), box.listCount() - 1));
        else
            box.setText(value);
    } else if (type == u"spinbutton") {
        if (const auto position = vb::CInt(value))
            static_cast<SpinButton&>(control).trySetValue(*position);
    } else if (type != u"label") {
        return false;
    }
    return true;
}

} // namespace

void LoadAttributesIntoForm(ItemWindow& window, const vb::AttributeDictionary& attributes) {
    // Raised before ensureLoaded, so a change recorded during the build or the fill is dropped in
    // storeValue.
    window.bLoading = true;
    window.ensureLoaded();
    FormWindow* w = window.window();
    if (w) {
        // A handler may add or drop controls; walk a snapshot and skip the ones that went.
        const QList<Control*> controls = w->controls();
        QList<QPointer<QWidget>> alive;
        alive.reserve(controls.size());
        for (Control* c : controls)
            alive.append(c->widget());
        for (qsizetype i = 0; i < controls.size(); ++i) {
            if (!alive[i])
                continue;
            Control* control = controls[i];
            const QString key = controlKey(control->name());
            const std::optional<QString> value = attributes.get(key);
            if (value) {
                bool filled = false;
                // An error inside the fill leaves filled false, so the control keeps its enabled
                // state and the walk goes on.
                vb::skipOnError([&] { filled = fill(*control, key, *value); });
                if (filled && alive[i])
                    control->setOwnEnabled(true);
                continue;
            }
            if (control->tag() == u"no")
                continue;
            control->setOwnEnabled(false);
            for (const QString& companion : {key + QStringLiteral("_lbl"), key + QStringLiteral("_sp")})
                if (Control* c = FindFormControl(w, companion))
                    c->setOwnEnabled(false);
        }
    }
    window.bLoading = false;
}

} // namespace ItemBinder
