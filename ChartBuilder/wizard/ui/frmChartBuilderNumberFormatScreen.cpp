// Screen 5 of the wizard window: how the chart formats its numbers.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "common/ui/CommonAPIs.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/chartdoc/ChartValues.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

using namespace frmChartBuilderDesign;
using namespace OptionKit;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

void frmChartBuilder::createNumberFormatScreen(FormWindow& w, PictureBox* screen) {
    frame(w, screen, QStringLiteral("Shape2"), 6, {105, 240, 4665, 1050});
    frame(w, screen, QStringLiteral("Shape2"), 5, {105, 1485, 4665, 600});
    frame(w, screen, QStringLiteral("Shape2"), 1, {105, 2310, 4665, 1305});
    frame(w, screen, QStringLiteral("Shape2"), 4, {105, 3810, 4665, 1455});
    heading(label(w, screen, QStringLiteral("lblLegendBackColor"), {195, 150, 4020, 225},
                  QStringLiteral(" Specify prefix & suffix (e.g., $100K p.a.)"), 2));
    label(w, screen, QStringLiteral("NumberPrefix_LBL"), {345, 495, 3495, 195},
          QStringLiteral("Prefix to be added before each number:"));
    Opt6_tb_numberPrefix = text(w, screen, QStringLiteral("Opt6_tb_numberPrefix"), {3870, 480, 810, 285});
    label(w, screen, QStringLiteral("NumberSuffix_LBL"), {360, 885, 3360, 195},
          QStringLiteral("Suffix to be added after each number:"));
    Opt6_tb_NumberSuffix = text(w, screen, QStringLiteral("Opt6_tb_NumberSuffix"), {3870, 855, 810, 285});
    Opt6_chk_formatNumber = check(w, screen, QStringLiteral("Opt6_chk_formatNumber"), {255, 1335, 3660, 285},
                                  QStringLiteral("Format numbers using separators"));
    label(w, screen, QStringLiteral("ThousandSeparator_LBL"), {360, 1695, 2325, 195},
          QStringLiteral("Separate thousands using:"));
    tbThousandSeparator = text(w, screen, QStringLiteral("tbThousandSeparator"), {2730, 1665, 405, 285});
    tbThousandSeparator->setMaxLength(1);
    decimalSeparator_TB = text(w, screen, QStringLiteral("decimalSeparator_TB"), {4140, 1650, 405, 225});
    decimalSeparator_TB->setOwnVisible(false);
    Opt6_chk_formatNumberScale = check(w, screen, QStringLiteral("Opt6_chk_formatNumberScale"), {255, 2160, 4275, 285},
                                       QStringLiteral("Scale down using identifiers (e.g., 100K)"));
    label(w, screen, QStringLiteral("defaultNumberScale_LBL"), {360, 2535, 1620, 195},
          QStringLiteral("Default scale unit:"));
    Opt6_tb_defaultNumberScale = text(w, screen, QStringLiteral("Opt6_tb_defaultNumberScale"), {2355, 2505, 1155, 285});
    label(w, screen, QStringLiteral("NumberScaleUnit_LBL"), {360, 2895, 1635, 195},
          QStringLiteral("Scales to be used:"));
    Opt6_tb_numberScaleUnit = text(w, screen, QStringLiteral("Opt6_tb_numberScaleUnit"), {2355, 2865, 1155, 285});
    label(w, screen, QStringLiteral("numberScaleValue_LBL"), {360, 3255, 1965, 195},
          QStringLiteral("Division in each scale:"));
    Opt6_tb_numberScaleValue = text(w, screen, QStringLiteral("Opt6_tb_numberScaleValue"), {2355, 3225, 1155, 285});
    heading(label(w, screen, QStringLiteral("lblLegendBackColor"), {210, 3690, 2340, 225},
                  QStringLiteral(" Specify decimal places"), 1));
    label(w, screen, QStringLiteral("Decimals_Lbl"), {360, 4005, 2955, 195},
          QStringLiteral("Round off to how many decimals:"));
    Opt6_tb_decimals = text(w, screen, QStringLiteral("Opt6_tb_decimals"), {3315, 3975, 585, 285});
    Opt6_chk_forceDecimals = ControlArray<CheckBox>(QStringLiteral("Opt6_chk_forceDecimals"), &w);
    Opt6_chk_forceDecimals.add(check(w, screen, QStringLiteral("Opt6_chk_forceDecimals"), {345, 4260, 4425, 285},
                                     QStringLiteral("Force Y Axis decimal values"), 1),
                               1);
    Opt6_chk_forceDecimals.add(check(w, screen, QStringLiteral("Opt6_chk_forceDecimals"), {345, 4575, 4425, 285},
                                     QStringLiteral("Force secondary Y Axis decimal values"), 2),
                               2);
    Opt6_chk_forceDecimals.add(check(w, screen, QStringLiteral("Opt6_chk_forceDecimals"), {345, 4905, 4425, 285},
                                     QStringLiteral("Force exact number of decimals"), 0),
                               0);
    HELP_NumberFormat = addHelpImage(w, QStringLiteral("HELP_NumberFormat"), screen, 4575, 90);
    connect(HELP_NumberFormat->events(), &ControlEvents::Click, this, [this] { HELP_NumberFormat_Click(); });
    connect(tbThousandSeparator->events(), &ControlEvents::Change, this, [this] { tbThousandSeparator_Change(); });
}

void frmChartBuilder::bindNumberFormatRows() {
    ControlBinder& b = *m_binder;
    b.bind(attributeRow(u"Opt6_tb_decimals", u"decimals", Kind::Text, {}));
    b.bind(attributeRow(u"Opt6_chk_forceDecimals(0)", u"forcedecimals", Kind::Tick, {}));
    b.bind(attributeRow(u"decimalSeparator_TB", u"decimalseparator", Kind::Custom, {}, Commit::Never), {},
           [this](const std::optional<QString>& value) {
               if (value)
                   decimalSeparator_TB->setText(value->trimmed());
           });
    b.bind(attributeRow(u"tbThousandSeparator", u"thousandseparator", Kind::Text, {u"ThousandSeparator_LBL"},
                        Commit::Never));
    b.bind(attributeRow(u"Opt6_tb_numberPrefix", u"numberprefix", Kind::DecodedText, {}, Commit::EveryChange));
    b.bind(attributeRow(u"Opt6_tb_NumberSuffix", u"numbersuffix", Kind::DecodedText, {}, Commit::EveryChange));
    b.bind(attributeRow(u"Opt6_tb_numberScaleValue", u"numberscalevalue", Kind::Text, {}));
    b.bind(attributeRow(u"Opt6_tb_numberScaleUnit", u"numberscaleunit", Kind::Text, {}));
    b.bind(attributeRow(u"Opt6_chk_formatNumber", u"formatnumber", Kind::Tick, {}),
           [this] { Opt6_chk_formatNumber_Click(); });
    b.bind(attributeRow(u"Opt6_chk_formatNumberScale", u"formatnumberscale", Kind::Tick, {}),
           [this] { Opt6_chk_formatNumberScale_Click(); });
    b.bind(attributeRow(u"Opt6_tb_defaultNumberScale", u"defaultnumberscale", Kind::DecodedText, {}));
}

void frmChartBuilder::tbThousandSeparator_Change() {
    // A change that arrives in a pump is made whole once the command has ended, the box showing its
    // text of the moment again: its rewrite of every value, made meanwhile, would land on cells and
    // a chart the command then replaces while the separator it drops stays dropped, or the reverse.
    if (editNotOwn() && heldUntilCommandEnds(
                            [this, shown = ControlBinder::shownNow(tbThousandSeparator)] {
                                shown();
                                tbThousandSeparator_Change();
                            },
                            tbThousandSeparator))
        return;
    // The separator the user no longer wants as the decimal one goes, whoever set it. Filling the
    // box from the chart is no change of it: the chart keeps how its numbers were typed.
    if (oChartElement && !bInternalCall && oChartElement->contains(QStringLiteral("indecimalseparator"))) {
        // The chart then reads its values another way: they are written that way first, so that
        // each keeps its number.
        const auto form = [this] {
            return ChartValues::formOf(oChartElement->value(QStringLiteral("indecimalseparator")),
                                       oChartElement->value(QStringLiteral("inthousandseparator")));
        };
        const vb::NumberFormat before = form();
        oChartElement->remove(QStringLiteral("indecimalseparator"));
        const vb::NumberFormat after = form();
        // A grouping mark the new form ignores (one equal to its decimal point) goes too: a reader
        // that follows the declaration would take the point for grouping and misread every value.
        const bool dropThousands = after.group.isNull() && oChartElement->contains(QStringLiteral("inthousandseparator"));
        if (dropThousands)
            oChartElement->remove(QStringLiteral("inthousandseparator"));
        m_session->rewriteValues(before, after);
        // An update adds and replaces the chart's attributes but removes none: the chart drops the
        // separators here, as the values now read without them.
        m_session->editDocument(
            [dropThousands](const XmlDoc& doc) {
                doc.root().removeAttribute(u"indecimalseparator", Qt::CaseInsensitive);
                if (dropThousands)
                    doc.root().removeAttribute(u"inthousandseparator", Qt::CaseInsensitive);
            },
            ChartSession::Touches::AttributesOnly);
    }
    decimalSeparator_TB->setText(tbThousandSeparator->text() == u"." ? QStringLiteral(",") : QStringLiteral("."));
    {
        // Both separators, one drawing.
        const SessionSwitchScope oneDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
        AddToChartElement(QStringLiteral("decimalseparator"), decimalSeparator_TB);
    }
    AddToChartElement(QStringLiteral("thousandSeparator"), tbThousandSeparator);
}

void frmChartBuilder::Opt6_chk_formatNumber_Click() {
    setNamedEnabled(Opt6_chk_formatNumber->value() == 1, {u"ThousandSeparator_LBL", u"tbThousandSeparator"});
}

void frmChartBuilder::Opt6_chk_formatNumberScale_Click() {
    vb::runSteps(u"Opt6_chk_formatNumberScale_Click", kModule, [&](int& step) {
        step = 10;
        CommonAPIs::SetControlsEnabled(
            Opt6_chk_formatNumberScale->value() == 1,
            controlsNamed({u"NumberScaleUnit_LBL", u"Opt6_tb_numberScaleUnit", u"numberScaleValue_LBL",
                           u"Opt6_tb_numberScaleValue", u"defaultNumberScale_LBL", u"Opt6_tb_defaultNumberScale"}));
    });
}
