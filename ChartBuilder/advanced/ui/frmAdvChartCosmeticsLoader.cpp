// The wizard's side of the theme customization window: opening it from the cosmetics screen and
// filling it from the chart's bound attribute set.

#include "frmAdvChartCosmetics.h"
#include "advanced/ThemeCustomizationTable.h"

#include "common/CommonAPIsText.h"
#include "common/ui/DialogPlacement.h"
#include "common/mUtils.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"
#include "wizard/ui/frmChartBuilder.h"
#include "wizard/ui/frmChartBuilderDesign.h"

#include <QScopeGuard>

using frmChartBuilderDesign::kModule;
using Kind = ThemeCustomizationTable::Kind;

namespace {

// Shows one row's value in its control, by the control's kind. Throws vb::Error for a check-box
// value that is not 0, 1 or 2, after showing the box unticked.
void showValue(frmAdvChartCosmetics& window, const ThemeCustomizationTable::Row& row, const QString& value) {
    Control* ctl = window.control(row.control);
    if (!ctl)
        return;
    switch (row.kind) {
    case Kind::ColourList:
        static_cast<TextBox*>(ctl)->setText(value.toUpper());
        break;
    case Kind::Transparency:
        static_cast<TextBox*>(ctl)->setText(mUtils::FirstToken(value, QStringLiteral(",")));
        break;
    case Kind::Check: {
        auto* box = static_cast<CheckBox*>(ctl);
        if (!box->setValueText(value)) {
            box->setValue(0);
            throw vb::Error(vb::ErrorNumber::TypeMismatch);
        }
        break;
    }
    case Kind::Colour:
        // Any text makes a colour; an empty one gives black.
        ctl->setBackColor(CommonAPIs::HexToColor(value).toInt());
        break;
    case Kind::Number:
    case Kind::Text:
    case Kind::FontName:
    case Kind::Ratio:
        static_cast<TextBox*>(ctl)->setText(value);
        break;
    }
}

void setRowEnabled(frmAdvChartCosmetics& window, const ThemeCustomizationTable::Row& row, bool enabled) {
    if (row.valueFollowsSupport) {
        if (Control* ctl = window.control(row.control))
            ctl->setOwnEnabled(enabled);
    }
    for (const QString& name : row.companions) {
        if (Control* companion = window.control(name))
            companion->setOwnEnabled(enabled);
    }
}

} // namespace

void frmChartBuilder::SetUI_AdvChartCosmetics(vb::AttributeDictionaryPtr& dict) {
    Q_UNUSED(dict); // every value comes through GetAttValue
    if (!FormRegistry::exists<frmAdvChartCosmetics>())
        return;
    auto& window = FormRegistry::defaultInstance<frmAdvChartCosmetics>();
    if (!window.isLoaded())
        return;
    // Nothing the filling raises is written or drawn; both switches come back however it ends, so
    // a value that cannot be shown never leaves the window deaf to the user's changes.
    const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
    window.bInternalCall = true;
    const auto listening = qScopeGuard([&window] { window.bInternalCall = false; });
    for (const ThemeCustomizationTable::Row& row : ThemeCustomizationTable::rows()) {
        // One row at a time: a row that fails is logged and the next goes on.
        vb::runSteps(u"SetUI_AdvChartCosmetics", kModule, [&](int& step) {
            step = 0;
            const std::optional<QString> value = GetAttValue(row.attribute);
            setRowEnabled(window, row, value.has_value());
            if (value) {
                showValue(window, row, *value);
                // A value the box's rule refuses is shown as the chart holds it, marked, and
                // stays in the chart: opening the window asks nothing.
                if (auto* box = dynamic_cast<TextBox*>(window.control(row.control)))
                    box->setRefusal(window.refusalOf(row));
            }
        });
        if (!window.isLoaded())
            return;
    }
}

void frmChartBuilder::ShowThemeCustomization() {
    vb::runSteps(u"BtnCustomize_Click", kModule, [&](int& step) {
        step = 30;
        FormRegistry::release<frmAdvChartCosmetics>();
        step = 40;
        auto& themeWindow = FormRegistry::defaultInstance<frmAdvChartCosmetics>();
        themeWindow.load();
        step = 50;
        UpdateGUI(QStringLiteral("frmAdvChartCosmetics"), false);
        step = 60;
        if (!themeWindow.isLoaded())
            return;
        DialogPlacement::centreOver(*themeWindow.window(), window());
        themeWindow.showModal(window());
        step = 70;
        themeWindow.unload();
        step = 80;
        FormRegistry::release<frmAdvChartCosmetics>();
    });
}
