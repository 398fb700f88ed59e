// Screen 8 of the wizard window: trend-line rows added, scrolled and removed with the list's
// geometry, the rows reaching the chart only at an update and coming back when the chart is
// opened again, the style panel on one row's entry, and what the chart type allows.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/GridNumberText.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/TrendLines.h"

#include <QListWidget>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

const QString kChart = u"<chart><set label='A' value='10'/><set label='B' value='20'/></chart>"_s;

class TrendLineScreenTest : public WizardTest {
protected:
    std::unique_ptr<frmChartBuilder> open(const QString& xml = kChart, int type = 11) {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        form->ShowEditForm(opened, type, xml, true, nullptr);
        EXPECT_TRUE(opened);
        return form;
    }

    /// The preview chart's trend lines.
    static QList<TrendLines::Line> previewLines(frmChartBuilder& form) {
        const auto doc = XmlDoc::parse(form.VurloCharts1()->chartXML());
        return doc ? TrendLines::read(*doc) : QList<TrendLines::Line>{};
    }
    static bool previewHasTrendLines(frmChartBuilder& form) {
        return form.VurloCharts1()->chartXML().contains(u"<trendlines"_s, Qt::CaseInsensitive);
    }

    static QList<int> rowIndices(frmChartBuilder& form) {
        QList<int> indices;
        for (PictureBox* box : form.TrendLineControls.members())
            indices.append(box->index());
        return indices;
    }
    static void fill(frmChartBuilder& form, int16_t row, const TrendLines::RowTexts& texts) {
        form.startValue_TB(row)->setText(texts.start);
        form.endValue_TB(row)->setText(texts.end);
        form.displayValue_TB(row)->setText(texts.label);
        form.toolText_TB(row)->setText(texts.toolText);
    }
};

TEST_F(TrendLineScreenTest, RowsAreAddedScrolledAndRemovedAsTheListIsLaidOut) {
    auto form = open();
    PictureBox* content = form->GP9SubContainer;
    QScrollBar* bar = form->TrendScroll;
    EXPECT_EQ(rowIndices(*form), (QList<int>{0}));
    EXPECT_EQ(content->heightTwips(), 2475);
    EXPECT_EQ(bar->value(), 0);
    const QString before = form->VurloCharts1()->chartXML();

    // The add image of any row puts the new row at the end, 150 below the last, and scrolls there.
    form->btnTrendAdd_Click(0);
    form->btnTrendAdd_Click(0);
    form->btnTrendAdd_Click(1);
    EXPECT_EQ(rowIndices(*form), (QList<int>{0, 1, 2, 3}));
    const double tops[] = {60, 1755, 3450, 5145};
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(form->TrendLineControls(i)->topTwips(), tops[i]) << i;
        EXPECT_EQ(form->TrendLineControls(i)->leftTwips(), 120) << i;
        EXPECT_EQ(form->startValue_TB(i)->parentWidget(), form->TrendLineControls(i)) << i;
        EXPECT_TRUE(form->btnTrendremove(i)->isOwnVisible()) << i;
    }
    EXPECT_EQ(content->heightTwips(), 6840);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(content->topTwips(), -(6840 - 4785));
    // A new row has the defaults before its panel was ever opened; the chart is untouched.
    EXPECT_EQ(*form->trendLineAttributes().get(3), TrendLines::defaults());
    EXPECT_FALSE(form->trendLineAttributes().contains(0));
    EXPECT_EQ(form->VurloCharts1()->chartXML(), before);

    // Scrolled fully down, the last row goes: the list closes up and the bar keeps its place.
    form->btnTrendremove_Click(3);
    EXPECT_EQ(content->heightTwips(), 5145);
    EXPECT_EQ(bar->value(), 83);
    EXPECT_NEAR(content->topTwips(), -360 * 0.83, 1);

    // The next row takes the highest index in use plus 1.
    form->btnTrendAdd_Click(0);
    EXPECT_EQ(rowIndices(*form), (QList<int>{0, 1, 2, 3}));
    // A middle row goes: the rows below move up; the next row takes a new index, not the gap.
    form->btnTrendremove_Click(2);
    EXPECT_EQ(form->TrendLineControls(3)->topTwips(), 3450);
    EXPECT_FALSE(form->trendLineAttributes().contains(2));
    form->btnTrendAdd_Click(3);
    EXPECT_EQ(rowIndices(*form), (QList<int>{0, 1, 3, 4}));
    EXPECT_EQ(form->TrendLineControls(4)->topTwips(), 5145);

    // Row 0 is only emptied, and keeps its place.
    fill(*form, 0, {u"1"_s, u"2"_s, u"x"_s, u"y"_s});
    form->btnTrendLines_Click(0);
    ASSERT_TRUE(form->trendLineAttributes().contains(0));
    form->btnTrendremove_Click(0);
    EXPECT_EQ(form->startValue_TB(0)->text(), u""_s);
    EXPECT_EQ(form->toolText_TB(0)->text(), u""_s);
    EXPECT_FALSE(form->trendLineAttributes().contains(0));
    EXPECT_EQ(form->TrendLineControls(0)->topTwips(), 60);

    // Down to two rows, removing the last leaves one row's height at the top.
    form->btnTrendremove_Click(4);
    form->btnTrendremove_Click(3);
    EXPECT_EQ(rowIndices(*form), (QList<int>{0, 1}));
    form->btnTrendremove_Click(1);
    EXPECT_EQ(content->heightTwips(), 1755);
    EXPECT_EQ(content->topTwips(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TrendLineScreenTest, RowsReachTheChartAtAnUpdateAndComeBackWhenItIsOpenedAgain) {
    auto form = open();
    // A single blank row stands for no trend line: the update removes the element.
    form->btnTrendLines_Click(0);
    EXPECT_FALSE(previewHasTrendLines(*form));

    // A start value that is no number is marked and not taken (the row keeps the value it had);
    // markup is escaped by the XML and a hundred rows are no problem.
    QList<TrendLines::RowTexts> typed{{u"abc"_s, u"10"_s, QString(), u"a < b & 'c' \"d\""_s},
                                      {u"50"_s, u"5"_s, u"Target's <goal> & more"_s, QString()}};
    for (int i = 2; i < 100; ++i)
        typed.append({QString::number(i), QString(), u"L%1"_s.arg(i), QString()});
    fill(*form, 0, typed[0]);
    for (int i = 1; i < typed.size(); ++i)
        form->AddToTrendLineControls(typed[i].start, typed[i].end, typed[i].label, typed[i].toolText);
    // Asked for the text alone, the preview stays as it is.
    const QString shown = form->VurloCharts1()->chartXML();
    EXPECT_EQ(TrendLines::read(*XmlDoc::parse(form->UpdateTrendXML().text())).size(), 100);
    EXPECT_EQ(form->VurloCharts1()->chartXML(), shown);
    form->btnTrendLines_Click(0);
    const QList<TrendLines::Line> written = previewLines(*form);
    ASSERT_EQ(written.size(), 100);
    // Row 0 had no entry until the update, so its line comes last.
    EXPECT_TRUE(form->startValue_TB(0)->isRefused());
    EXPECT_TRUE(form->startValue_TB(0)->refusal().contains(u"enter a number"_s));
    TrendLines::RowTexts taken = typed[0];
    taken.start.clear();
    EXPECT_EQ(written.last().texts, taken);
    EXPECT_EQ(written[0].texts, typed[1]);

    // Opened again, the chart gives the same rows in the order of its lines.
    const QString xml = form->VurloCharts1()->chartXML();
    auto again = open(xml);
    ASSERT_EQ(again->TrendLineControls.count(), 100);
    EXPECT_EQ(again->startValue_TB(0)->text(), typed[1].start);
    EXPECT_EQ(again->displayValue_TB(0)->text(), typed[1].label);
    EXPECT_EQ(again->toolText_TB(99)->text(), typed[0].toolText);
    EXPECT_EQ(again->trendLineAttributes().keys().size(), 100);
    // Reading writes nothing back; the next update writes the same lines.
    EXPECT_EQ(again->VurloCharts1()->chartXML(), xml);
    again->btnTrendLines_Click(0);
    EXPECT_EQ(previewLines(*again).size(), 100);
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(previewLines(*again)[j].entry, written[j].entry) << j;
}

TEST_F(TrendLineScreenTest, TheStylePanelEditsItsRowsEntryAndClosingUpdatesTheChart) {
    auto form = open(kChart, 23);
    PictureBox* panel = form->TrendLineAdvance;
    form->btnTrendAdd_Click(0);
    form->startValue_TB(1)->setText(u"15"_s);

    // Opened for row 0 after it was cleared: the defaults, stored in row 0's entry.
    form->btnTrendremove_Click(0);
    form->TrendLineCosmetics_Click(0);
    ASSERT_TRUE(panel->isOwnVisible());
    EXPECT_EQ(panel->leftTwips(), form->GroupBox(8)->leftTwips() + 200);
    EXPECT_EQ(panel->topTwips(),
              form->GroupBox(8)->topTwips() + form->GP9SubContainer->topTwips() + form->TrendLineControls(0)->topTwips());
    EXPECT_EQ(form->TrendThickness_TB->text(), u"1"_s);
    EXPECT_EQ(form->TrendAlpha_TB->text(), u"99"_s);
    EXPECT_EQ(form->TrendDashLen_TB->text(), u"5"_s);
    EXPECT_EQ(form->TrendDashGapLen_TB->text(), u"2"_s);
    EXPECT_EQ(form->TrendColor_PICKER->backColor(), 0x333333);
    EXPECT_EQ(form->cbTrendLineParentYAxis->text(), u"Primary"_s);
    EXPECT_EQ(form->TrendIsDashed_CHK->value(), 0);
    EXPECT_EQ(*form->trendLineAttributes().get(0), TrendLines::defaults());

    // Another row's image closes the panel and updates the chart; a second press opens it there.
    form->TrendLineCosmetics_Click(1);
    EXPECT_FALSE(panel->isOwnVisible());
    EXPECT_TRUE(previewHasTrendLines(*form));
    form->TrendLineCosmetics_Click(1);
    ASSERT_TRUE(panel->isOwnVisible());
    EXPECT_EQ(panel->topTwips(),
              form->GroupBox(8)->topTwips() + form->GP9SubContainer->topTwips() + form->TrendLineControls(1)->topTwips());

    // Numbers are stored at each change when the spin's range takes them (a refused one is marked
    // and leaves the entry's value); the ticks as "1" and "0".
    form->TrendThickness_TB->setText(u"7"_s);
    form->TrendThickness_TB->setText(u"abc"_s);
    EXPECT_TRUE(form->TrendThickness_TB->refusal().contains(u"from 1 to 100"_s));
    form->TrendShowOnTop_CHK->setValue(1);
    form->TrendIsDashed_CHK->setValue(1);
    // A cancelled colour dialog keeps the colour; a chosen one is stored as RRGGBB.
    TestServices::colors().answerNext(std::nullopt);
    emit form->TrendColor_PICKER->events()->Click();
    EXPECT_EQ(form->trendLineAttributes().get(1)->value(u"color"_s), u"333333"_s);
    TestServices::colors().answerNext(QColor(0xFF, 0x80, 0x00));
    emit form->TrendColor_PICKER->events()->Click();

    // On a dual-axis type the axis choice sets the value-on-right box, which stores itself.
    EXPECT_TRUE(form->cbTrendLineParentYAxis->isEnabled());
    EXPECT_FALSE(form->TrendValueOnRight_CHK->isOwnEnabled());
    form->cbTrendLineParentYAxis->setListIndex(1);
    const vb::AttributeDictionary entry = *form->trendLineAttributes().get(1);
    EXPECT_EQ(entry.value(u"parentyaxis"_s), u"s"_s);
    EXPECT_EQ(entry.value(u"valueonright"_s), u"1"_s);
    EXPECT_EQ(entry.value(u"thickness"_s), u"7"_s);
    EXPECT_EQ(entry.value(u"showontop"_s), u"1"_s);
    EXPECT_EQ(entry.value(u"dashed"_s), u"1"_s);
    EXPECT_EQ(entry.value(u"color"_s), u"FF8000"_s);
    form->cbTrendLineParentYAxis->setListIndex(0);
    EXPECT_EQ(form->trendLineAttributes().get(1)->value(u"parentyaxis"_s), u"p"_s);
    EXPECT_EQ(form->trendLineAttributes().get(1)->value(u"valueonright"_s), u"0"_s);

    // Closing writes the rows; the chart shows what the panel stored. Row 1 had its entry before
    // row 0 got one again, so its line comes first.
    form->cbTrendLineParentYAxis->setListIndex(1);
    form->TrendLineCosmetics_Click(1);
    const QList<TrendLines::Line> lines = previewLines(*form);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].texts.start, u"15"_s);
    EXPECT_EQ(lines[0].entry.value(u"thickness"_s), u"7"_s);
    EXPECT_EQ(lines[0].entry.value(u"parentyaxis"_s), u"s"_s);
    EXPECT_EQ(lines[1].texts.start, u""_s);

    // Reopening a row whose stored axis is secondary but value-on-right off keeps both as stored.
    form->TrendLineCosmetics_Click(1);
    form->TrendValueOnRight_CHK->setValue(0);
    form->TrendLineCosmetics_Click(1);
    form->TrendLineCosmetics_Click(0);
    form->TrendLineCosmetics_Click(0);
    form->TrendLineCosmetics_Click(1);
    EXPECT_EQ(form->cbTrendLineParentYAxis->text(), u"Secondary"_s);
    EXPECT_EQ(form->trendLineAttributes().get(1)->value(u"parentyaxis"_s), u"s"_s);
    EXPECT_EQ(form->trendLineAttributes().get(1)->value(u"valueonright"_s), u"0"_s);
    EXPECT_EQ(form->TrendValueOnRight_CHK->value(), 0);

    // A row removed while its panel is open takes no more stores.
    form->btnTrendremove_Click(1);
    form->TrendAlpha_TB->setText(u"12"_s);
    EXPECT_FALSE(form->trendLineAttributes().contains(1));
}

TEST_F(TrendLineScreenTest, WhatTheChartTypeAllowsOnTheScreenAndThePanel) {
    struct Case {
        int type;
        bool rows, toolText, shape, axis;
    };
    for (const Case c : {Case{11, true, true, true, false}, Case{22, true, false, false, false},
                         Case{25, true, true, true, true}, Case{5, false, false, true, false}}) {
        SCOPED_TRACE(c.type);
        auto form = open(kChart, c.type);
        form->btnTrendAdd_Click(0);
        form->TrendLineCosmetics_Click(1);
        for (int16_t i = 0; i < 2; ++i) {
            EXPECT_EQ(form->startValue_TB(i)->isEnabled(), c.rows) << i;
            EXPECT_EQ(form->btnTrendAdd(i)->isEnabled(), c.rows) << i;
            // A row made later follows row 0.
            EXPECT_EQ(form->toolText_TB(i)->isEnabled(), c.toolText) << i;
        }
        EXPECT_EQ(form->btnTrendLines(1)->isEnabled(), c.rows);
        EXPECT_EQ(form->TrendScroll->isEnabled(), c.rows);
        EXPECT_EQ(form->TrendIsDashed_CHK->isEnabled(), c.shape);
        EXPECT_EQ(form->TrendShowOnTop_CHK->isEnabled(), c.shape);
        EXPECT_TRUE(form->TrendThickness_TB->isEnabled());
        EXPECT_EQ(form->cbTrendLineParentYAxis->isEnabled(), c.axis);
        EXPECT_EQ(form->lblTrendLineParentYAxis->isEnabled(), c.axis);
        EXPECT_EQ(form->TrendValueOnRight_CHK->isEnabled(), !c.axis);
    }

    // Values stored for the options a type disables are still written.
    auto form = open(kChart, 22);
    form->startValue_TB(0)->setText(u"3"_s);
    form->TrendLineCosmetics_Click(0);
    form->TrendIsDashed_CHK->setOwnEnabled(true);
    form->TrendIsDashed_CHK->setValue(1);
    form->TrendLineCosmetics_Click(0);
    ASSERT_EQ(previewLines(*form).size(), 1);
    EXPECT_EQ(previewLines(*form)[0].entry.value(u"dashed"_s), u"1"_s);
}

TEST_F(TrendLineScreenTest, AChangeOfChartTypeAppliesItsRulesToEveryRow) {
    auto form = open(kChart, 22);
    form->btnTrendAdd_Click(0);
    const auto pick = [&form](int type) {
        const int group = ChartCatalogue::chartGroup(type);
        if (form->cbChartType->listIndex() != group)
            form->cbChartType->setListIndex(group);
        const QList<ChartCatalogue::Thumbnail> list = ChartCatalogue::thumbnails(group);
        for (int row = 0; row < list.size(); ++row) {
            if (list[row].type == type) {
                form->ChartThumbsList->setCurrentRow(row);
                form->ChartThumbsList_Click();
            }
        }
        ASSERT_EQ(form->session().chartType(), type);
    };
    EXPECT_FALSE(form->toolText_TB(1)->isEnabled());
    pick(11);
    EXPECT_TRUE(form->toolText_TB(0)->isEnabled());
    EXPECT_TRUE(form->toolText_TB(1)->isEnabled());
    EXPECT_TRUE(form->TrendIsDashed_CHK->isEnabled());
    pick(22);
    EXPECT_FALSE(form->toolText_TB(1)->isEnabled());
    EXPECT_FALSE(form->TrendShowOnTop_CHK->isEnabled());
    EXPECT_TRUE(form->startValue_TB(1)->isEnabled());
    // A group whose first type takes no trend lines switches the whole list off.
    pick(5);
    EXPECT_FALSE(form->startValue_TB(1)->isEnabled());
    EXPECT_FALSE(form->btnTrendLines(0)->isEnabled());
    pick(11);
    EXPECT_TRUE(form->startValue_TB(1)->isEnabled());
    EXPECT_TRUE(form->btnTrendAdd(1)->isEnabled());
}

// A line stands at a value of the data: on a chart that declares its input separators, its values
// are read and written in them, as the data's are, and follow the data when their form changes.
TEST_F(TrendLineScreenTest, ValuesAreReadAndWrittenAsTheChartWritesItsValues) {
    auto form = open(u"<chart inDecimalSeparator=',' INTHOUSANDSEPARATOR='.'><set label='A' value='12,5'/>"
                     u"<trendlines><line startValue='10,5' endValue='1.000,25'/></trendlines></chart>"_s);
    const auto drawn = [&form] {
        const auto doc = ChartDocument::read(form->VurloCharts1()->chartXML());
        return doc && doc->trendLines.size() == 1 ? std::pair(doc->trendLines[0].start, doc->trendLines[0].end)
                                                  : std::pair(-1.0, -1.0);
    };
    EXPECT_EQ(form->startValue_TB(0)->text(), u"10,5"_s);
    EXPECT_FALSE(form->startValue_TB(0)->isRefused());
    EXPECT_EQ(drawn(), std::pair(10.5, 1000.25));
    form->btnTrendLines_Click(0);
    EXPECT_EQ(previewLines(*form).value(0).texts.start, u"10,5"_s);
    EXPECT_EQ(drawn(), std::pair(10.5, 1000.25));

    // Typed as the user writes numbers (here "." before decimals), written as the chart writes them.
    const struct {
        QString typed;
        QString written;
        double value;
    } cases[] = {{u"7.25"_s, u"7,25"_s, 7.25},      {u"7,75"_s, u"7,75"_s, 7.75},
                 {u"1,234.5"_s, u"1234,5"_s, 1234.5}, {u"1e3"_s, u"1000"_s, 1000},
                 {u"-2.5e-1"_s, u"-2,5e-1"_s, -0.25}, {u"abc"_s, u"-2,5e-1"_s, -0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->startValue_TB(0)->setText(c.typed);
        form->btnTrendLines_Click(0);
        EXPECT_EQ(previewLines(*form).value(0).texts.start, c.written);
        EXPECT_EQ(drawn(), std::pair(c.value, 1000.25));
    }

    // The data's form changes (a paste of numbers written with "."): the line keeps its values.
    form->startValue_TB(0)->setText(u"7,75"_s);
    form->btnTrendLines_Click(0);
    GridNumberText::recordSeparators(*form->oChartElement, u'.');
    form->btnTrendLines_Click(0);
    EXPECT_EQ(previewLines(*form).value(0).texts.start, u"7.75"_s);
    EXPECT_EQ(previewLines(*form).value(0).texts.end, u"1000.25"_s);
    EXPECT_EQ(drawn(), std::pair(7.75, 1000.25));
}

TEST_F(TrendLineScreenTest, AChartThatDoesNotParseTakesNoTrendLineAndSaysSo) {
    auto form = open();
    form->startValue_TB(0)->setText(u"1"_s);
    form->session().setChartXml(u"<chart"_s);
    answer({Answer::OK});
    form->btnTrendLines_Click(0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"Error in updating trend lines. Please contact support to get help on this."_s);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Critical);
    answer({Answer::OK});
    EXPECT_EQ(form->UpdateTrendXML().text(), u""_s);
    // With nothing to write there is nothing to say.
    form->startValue_TB(0)->setText(QString());
    form->btnTrendLines_Click(0);
    EXPECT_EQ(messages().size(), 2);
}

} // namespace
