// The wizard's side of the advanced data-plot window: its opener and its loader.

#include "advanced/AdvDataPlotRules.h"
#include "frmAdvDataProper.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/DialogPlacement.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/frmChartBuilder.h"
#include "wizard/ui/frmChartBuilderDesign.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kLoader[] = u"SetUI_AdvDataProper";

void setEnabled(frmAdvDataProper& form, const AdvDataPlot::LoadRow& row, bool on) {
    if (Control* main = form.control(row.control))
        main->setOwnEnabled(on);
    for (const QString& name : row.companions) {
        if (Control* c = form.control(name))
            c->setOwnEnabled(on);
    }
}

void showColour(PictureBox& box, const AdvDataPlot::LoadRow& row, const QString& value) {
    using AdvDataPlot::EmptyColour;
    const bool none = (row.emptyColour == EmptyColour::WhenEmpty && value.isEmpty()) ||
                      (row.emptyColour == EmptyColour::WhenBlank && vb::Trim(value).isEmpty());
    if (none) {
        mGridUtils::DrawNoColorSwatch(box);
        return;
    }
    const auto colour = vb::CLng(CommonAPIs::HexToColor(value));
    box.setBackColor(colour.value_or(0));
}

/// A check box shows 0, 1 or 2; any other value leaves it unchecked and fails the row.
void showCheck(CheckBox& box, const QString& value) {
    const auto state = AdvDataPlot::checkState(value);
    if (!state)
        throw vb::Error(vb::ErrorNumber::TypeMismatch);
    box.setValue(*state);
}

} // namespace

void frmChartBuilder::CallAdvanceWindow(int16_t Index) {
    vb::runSteps(u"CallAdvanceWindow", frmChartBuilderDesign::kModule, [&](int& step) {
        step = 10;
        m_session->setUpdateEnabled(true);
        if (Index != 1)
            return;
        step = 20;
        // A fresh window every time, so nothing is left over from an earlier opening.
        FormRegistry::release<frmAdvDataProper>();
        auto& form = FormRegistry::defaultInstance<frmAdvDataProper>();
        form.setWizard(this);
        form.load();
        UpdateGUI(form.name(), false);
        step = 30;
        form.UpdateListView(oCustomAttributes);
        step = 40;
        form.HideDisabledTabs();
        step = 50;
        if (form.window())
            DialogPlacement::centreOver(*form.window(), window());
        form.showModal(window());
        step = 60;
        FormRegistry::release<frmAdvDataProper>();
    });
}

void frmChartBuilder::SetUI_AdvDataProper(vb::AttributeDictionaryPtr& dict) {
    using namespace AdvDataPlot;
    Q_UNUSED(dict); // the rows read the set bound through GetAttValue
    if (!FormRegistry::exists<frmAdvDataProper>())
        return;
    auto& form = FormRegistry::defaultInstance<frmAdvDataProper>();
    if (!form.isLoaded())
        return;

    // However the loading ends, drawing comes back on and the window writes again.
    const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
    form.bInternalCall = true;
    const auto listening = qScopeGuard([&form] { form.bInternalCall = false; });
    form.setSupportedAttributes(m_boundAttributes);
    const Reader read = [this](const QString& name) { return GetAttValue(name); };
    const int chartType = VurloCharts1() ? VurloCharts1()->chartType() : 0;

    for (const LoadRow& row : rows()) {
        if (row.tab == FunnelPyramid && !ChartCatalogue::isFunnelOrPyramid(chartType))
            continue; // those controls keep their design state
        // Each row stands alone: a value its control cannot take is logged and the next row goes on.
        vb::runSteps(kLoader, frmChartBuilderDesign::kModule, [&](int& step) {
            step = 10;
            const RowValue bound = readRow(row, read);
            Control* main = form.control(row.control);
            if (!main)
                return;
            step = 20;
            if (!bound.value) {
                if (row.attributes.first() == u"plotbordercolor")
                    mGridUtils::DrawNoColorSwatch(*static_cast<PictureBox*>(main));
                // An unsupported summation column only takes its tab away.
                if (row.attributes.first() != u"showsumatend")
                    setEnabled(form, row, false);
                return;
            }
            const QString& value = *bound.value;
            step = 30;
            if (row.attributes.first() == u"plotgradientcolor") {
                // The gradient box stands in the label's place but keeps its own enabled state.
                main->setOwnEnabled(true);
                showColour(*static_cast<PictureBox*>(main), row, value);
                form.controlAs<CheckBox>(u"plotGradientColor_chk"_s)->setValue(value.isEmpty() ? 0 : 1);
                return;
            }
            setEnabled(form, row, true);
            step = 40;
            switch (row.kind) {
            case RowKind::Text: {
                auto* box = static_cast<TextBox*>(main);
                auto* spin = row.spin.isEmpty() ? nullptr : form.controlAs<SpinButton>(row.spin);
                QString text = row.decoded ? mXMLUtils::DecodeSpecialChars(value) : value;
                if (row.blankShowsZero && vb::Trim(text).isEmpty())
                    text = u"0"_s;
                // A value outside a spin's range is refused by the spin and still shown by the box.
                const auto takeSpin = [&] {
                    if (const auto n = vb::CInt(value); spin && n)
                        spin->trySetValue(*n);
                };
                if (row.spinTakesValue && row.attributes.first() == u"pieradius")
                    takeSpin();
                box->setText(text);
                if (row.spinTakesValue && row.attributes.first() != u"pieradius")
                    takeSpin();
                if (row.decoded)
                    box->setTag(box->text()); // an OK without a change sends nothing
                return;
            }
            case RowKind::Colour:
                showColour(*static_cast<PictureBox*>(main), row, value);
                return;
            case RowKind::Check:
            case RowKind::OwnCheck:
                break;
            }
            auto* box = static_cast<CheckBox*>(main);
            const QString& attribute = bound.attribute;
            if (attribute == u"showlinevalues") {
                // Shown from the chart's own setting, or its data values when it has none.
                const auto& element = oChartElement;
                const auto own = element ? element->get(u"showlinevalues"_s) : std::nullopt;
                const auto values = element ? element->get(u"showvalues"_s) : std::nullopt;
                if (own)
                    showCheck(*box, *own);
                else if (values)
                    showCheck(*box, *values);
                else
                    box->setValue(0);
                return;
            }
            showCheck(*box, value);
            if (row.control == u"p1_Dataplot_ShowShadow")
                form.setShadowAttribute(attribute);
            else if (attribute == u"connectordashed" && box->value() == 0 && vb::CInt(value) == 0) {
                // Ticked and unticked again, so that its dash controls end disabled.
                box->setValue(1);
                box->setValue(0);
            } else if (attribute == u"showcumulativeline" && box->value() == 0) {
                form.showCumulative_chk(1)->setOwnEnabled(false);
            }
        });
    }

    vb::runSteps(kLoader, frmChartBuilderDesign::kModule, [&](int& step) {
        step = 100;
        const auto tabs = tabsEnabled(read, chartType);
        for (int16_t i = 0; i < kTabCount; ++i) {
            form.NavigationPanel(i)->setOwnEnabled(tabs[i]);
            if (i == ParetoChart || i == Marimekko)
                form.MainPanel(i)->setOwnEnabled(tabs[i]);
            else
                form.NavigationTitle(i)->setOwnEnabled(tabs[i]);
        }
        step = 110;
        // An unticked "Connect columns using lines" holds its connector controls off, as its click does.
        auto* connectors = form.controlAs<CheckBox>(u"showconnectors_chk"_s);
        if (connectors->isOwnEnabled() && read(u"showconnectors"_s) && connectors->value() == 0)
            form.applyConnectorState();
    });
}
