/*
 * Detects unsaved input by turning each control into a text and comparing it with the text stored
 * earlier. The form is set first, SetDefaultsValues then fills the snapshot, and CheckValues
 * compares against it later. Both walk the form's controls with the same exclusion test and the
 * same valueOf, so the two sides stay comparable.
 */
#include "cControlState.h"

#include "common/CommonAPIsText.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

// The literals join into one text that is split at commas, so each line but the last must end with
// a comma or two names would fuse.
constexpr char16_t kExclusions[] =
    u"HELP,label1,Shape1,Picture_ContainerBox,Line1,AddStyle,ContainerBox,Timer_Error,gErr_Message,AddStyle_LBL,"
    u"StyleName_LBL,StyleName_TB,StyleNameOK_btn,StyleNameCancel_Btn,ErrorMessage_LBL,StyleName_Panel,"
    u"AddStyle_Panel,CDLG,NavigationTitle,NavigationPanel,btnOK,btnCancel,MainPanel,picInfo,ImageList1,"
    u"FontName_lbl(1),FontName_lbl(0),align_CB";

} // namespace

cControlState::cControlState() {
    for (const QString& name : QString::fromUtf16(kExclusions).split(u','))
        m_exclusions.append(vb::LCaseAscii(name));
}

bool cControlState::excluded(const Control& control) const {
    return m_exclusions.contains(vb::LCaseAscii(control.name()));
}

QString cControlState::valueOf(const Control& control) {
    const QString& kind = control.typeName();
    if (kind == u"ComboBox")
        return static_cast<const ComboBox&>(control).text();
    if (kind == u"CheckBox")
        return static_cast<const CheckBox&>(control).value() == 1 ? u"1"_s : u"0"_s;
    if (kind == u"TextBox")
        return static_cast<const TextBox&>(control).text();
    if (kind == u"PictureBox" || kind == u"CommandButton")
        return CommonAPIs::ColorToHex(control.backColor());
    if (kind == u"OptionButton")
        return control.tag();
    if (kind == u"Label")
        return static_cast<const Label&>(control).caption();
    if (kind == u"SpinButton")
        return QString::number(static_cast<const SpinButton&>(control).value());
    // Other kinds give an empty text both times, so they never count as changed.
    return QString();
}

void cControlState::SetDefaultsValues() {
    m_snapshot = vb::OrderedDict<QString, QString>();
    m_taken = true;
    if (!m_form)
        return;
    for (const Control* control : m_form->controls()) {
        if (excluded(*control))
            continue;
        m_snapshot.add(vb::LCaseAscii(control->name()), valueOf(*control));
    }
}

bool cControlState::CheckValues(Control*& ctlRef) const {
    if (!m_taken || !m_form)
        return false;
    for (Control* control : m_form->controls()) {
        if (excluded(*control))
            continue;
        const auto stored = m_snapshot.get(vb::LCaseAscii(control->name()));
        // A control added after the snapshot has no stored value and is passed over.
        if (!stored)
            continue;
        // Folding both sides makes "ff00aa" equal to "FF00AA", but also hides an edit that changes
        // only letter case.
        if (valueOf(*control).toLower() != stored->toLower()) {
            ctlRef = control;
            return true;
        }
    }
    return false;
}
