// Every value the chart holds reads as the number the user gave, whichever way it entered (a paste
// of one value or of a block, an import) and whatever the chart declared before: the values around
// the ones entered keep theirs too. And a sort of a value column orders the numbers the chart holds.

#include "CommandTestSupport.h"

#include "grid/GridNumberText.h"
#include "platform/chartdoc/ChartValues.h"

#include <gtest/gtest.h>

namespace {

// The one reading, on its own: the chart's declared form, else "." with no grouping.
TEST(ChartValues, ReadsAValueInTheFormTheChartDeclares) {
    struct Case {
        const char* what;
        QString decimal, thousands, text;
        std::optional<double> value;
    };
    const QList<Case> cases{
        {"nothing declared reads a point", u""_s, u""_s, u"568.5"_s, 568.5},
        {"nothing declared: a comma is no number", u""_s, u""_s, u"568,5"_s, std::nullopt},
        {"nothing declared: grouping is no number", u""_s, u""_s, u"1,234.5"_s, std::nullopt},
        {"nothing declared: an exponent", u""_s, u""_s, u" -3.5e3 "_s, -3500},
        {"a declared comma", u","_s, u"."_s, u"1.000,5"_s, 1000.5},
        {"a declared comma: a point groups", u","_s, u"."_s, u"2.5"_s, 25},
        {"a declared comma with an exponent", u","_s, u"."_s, u"-3,5e3"_s, -3500},
        {"a declared point with grouping", u"."_s, u","_s, u"1,234.5"_s, 1234.5},
        {"a digit declared is no declaration", u"1"_s, u""_s, u"2.5"_s, 2.5},
        {"equal separators group nothing", u","_s, u","_s, u"1,5"_s, 1.5},
        {"blanks around", u","_s, u"."_s, u"\t7,25 "_s, 7.25},
        {"a word", u","_s, u"."_s, u"n/a"_s, std::nullopt},
        {"infinity is no value", u""_s, u""_s, u"inf"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChartValues::read(c.text, ChartValues::formOf(c.decimal, c.thousands)), c.value);
    }
    // A value written in one form and rewritten for another reads the same there.
    const vb::NumberFormat point = ChartValues::formOf(u"", u"");
    const vb::NumberFormat comma = ChartValues::formOf(u",", u".");
    EXPECT_EQ(ChartValues::rewrite(u"568.5", point, comma), u"568,5"_s);
    EXPECT_EQ(ChartValues::rewrite(u"1.000,5", comma, point), u"1000.5"_s);
    EXPECT_EQ(ChartValues::rewrite(u"7", point, comma), u"7"_s);
    EXPECT_EQ(ChartValues::rewrite(u"abc", point, comma), std::nullopt);
    // What a rewrite of stored texts replaces: only a text that changes.
    EXPECT_EQ(ChartValues::rewriteChanged(u"568.5", point, comma), u"568,5"_s);
    EXPECT_EQ(ChartValues::rewriteChanged(u"7", point, comma), std::nullopt);
    EXPECT_EQ(ChartValues::rewriteChanged(u"abc", point, comma), std::nullopt);
}

// One row per chart form and way in: the value entered in cell (1, 2) reads as the number given,
// and the values the chart held in the cells around it read as before.
class ValueReadingTest : public CommandTest {
protected:
    struct Form {
        const char* name;
        QString decimal; // "" when the chart declares nothing
        QStringList others; // cells (1, 3), (2, 2), (2, 3) written in the chart's form
    };
    struct Given {
        QString text;
        double value;
    };
    enum class Way { PastedAlone, PastedInABlock, Imported };

    void prepare(const Form& form) {
        fill(2, 3);
        grid.setQvChartGroup(2);
        grid.setData(1, 3, form.others[0]);
        grid.setData(2, 2, form.others[1]);
        grid.setData(2, 3, form.others[2]);
        host.element->clear();
        if (!form.decimal.isEmpty())
            GridNumberText::recordSeparators(*host.element, form.decimal.at(0));
        host.notices.clear();
    }
    void enter(Way way, const QString& text) {
        switch (way) {
        case Way::PastedAlone:
            grid.setSelectedRow(1);
            grid.setSelectedCol(2);
            host.clipboard = text;
            commands.PasteFromClipboard(2, 1);
            break;
        case Way::PastedInABlock:
            grid.setSelectedRow(1);
            grid.setSelectedCol(1);
            host.clipboard = u"X\t"_s + text + u"\r\n"_s;
            commands.PasteFromClipboard(1, 1);
            break;
        case Way::Imported:
            ASSERT_TRUE(commands.ImportDelimitedText(u"X;"_s + text + u";12\nY;3;4"_s, false, u";"_s, u""_s,
                                                     u"\n"_s));
            break;
        }
    }
};

TEST_F(ValueReadingTest, EveryValueReadsAsTheNumberGivenAfterAPasteOrAnImport) {
    const QList<Form> forms{
        {"declares nothing", u""_s, {u"568.5"_s, u"7.25"_s, u"1000"_s}},
        {"declares a point", u"."_s, {u"568.5"_s, u"7.25"_s, u"1,000.5"_s}},
        {"declares a comma", u","_s, {u"568,5"_s, u"7,25"_s, u"1.000,5"_s}},
    };
    const QList<Given> given{
        {u"1.234,5"_s, 1234.5}, {u"1,234.5"_s, 1234.5}, {u"2.5"_s, 2.5},   {u"2,5"_s, 2.5},
        {u"1,234,567"_s, 1234567}, {u"-3.5e3"_s, -3500}, {u"12"_s, 12},
    };
    const QList<std::pair<Way, const char*>> ways{
        {Way::PastedAlone, "pasted alone"}, {Way::PastedInABlock, "pasted in a block"}, {Way::Imported, "imported"}};
    for (const Form& form : forms) {
        for (const auto& [way, wayName] : ways) {
            for (const Given& g : given) {
                SCOPED_TRACE(std::string(form.name) + ", " + wayName + ": " + g.text.toStdString());
                prepare(form);
                QList<std::optional<double>> before;
                for (const auto& [r, c] : {std::pair{1, 3}, {2, 2}, {2, 3}})
                    before.append(chartValue(r, c));
                enter(way, g.text);
                EXPECT_EQ(chartValue(1, 2), g.value) << grid.Data(1, 2).toStdString();
                EXPECT_TRUE(host.notices.isEmpty()) << host.notices.join(u'\n').toStdString();
                if (way == Way::Imported) {
                    EXPECT_EQ(chartValue(1, 3), 12);
                    EXPECT_EQ(chartValue(2, 2), 3);
                    continue;
                }
                int i = 0;
                for (const auto& [r, c] : {std::pair{1, 3}, {2, 2}, {2, 3}})
                    EXPECT_EQ(chartValue(r, c), before[i++]) << "cell " << r << "," << c << ": "
                                                             << grid.Data(r, c).toStdString();
            }
        }
    }
}

// A value in the chart's own form is never rewritten, and text that is no number in a value cell
// (pasted alone) or anywhere in a label stays as it was.
TEST_F(ValueReadingTest, WhatTheChartsFormHoldsAndTextsStayAsTheyWere) {
    prepare({"declares a comma", u","_s, {u"568,5"_s, u"7,25"_s, u"1.000,5"_s}});
    enter(Way::PastedInABlock, u"3,5"_s);
    EXPECT_EQ(row(1), (QStringList{u"X"_s, u"3,5"_s, u"568,5"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L2"_s, u"7,25"_s, u"1.000,5"_s}));

    prepare({"declares nothing", u""_s, {u"568.5"_s, u"7.25"_s, u"n/a"_s}});
    enter(Way::PastedAlone, u"1.234,5"_s);
    EXPECT_EQ(host.element->value(u"indecimalseparator"_s), u","_s);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.234,5"_s, u"568,5"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L2"_s, u"7,25"_s, u"n/a"_s}));
    host.clipboard = u"many apples"_s;
    commands.PasteFromClipboard(3, 2);
    EXPECT_EQ(grid.Data(2, 3), u"many apples"_s);
    host.clipboard = u"1,5"_s;
    commands.PasteFromClipboard(1, 2);
    EXPECT_EQ(grid.Data(2, 1), u"1,5"_s);
    EXPECT_TRUE(host.notices.isEmpty());
}

// A sort of a value column orders the numbers the chart holds, in the chart's form; the labels
// keep the user's reading.
TEST_F(ValueReadingTest, ASortOrdersTheNumbersTheChartHolds) {
    const QStringList values{u"3"_s, u"1,5"_s, u"2,75"_s, u"100,5"_s, u"10,25"_s, u"1.000,5"_s};
    const auto sortBy = [&](bool ascending) {
        fill(int(values.size()), 2);
        for (int r = 1; r <= values.size(); ++r)
            grid.setData(r, 2, values[r - 1]);
        host.element->clear();
        GridNumberText::recordSeparators(*host.element, u',');
        grid.setSelectedCol(2);
        ascending ? commands.mnuAscSort_Click() : commands.mnuDesSort_Click();
        return column(2).mid(1);
    };
    const QStringList ascending{u"1,5"_s, u"2,75"_s, u"3"_s, u"10,25"_s, u"100,5"_s, u"1.000,5"_s};
    EXPECT_EQ(sortBy(true), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(sortBy(false), descending);

    // A chart that declares nothing reads a point.
    fill(3, 2);
    grid.setData(1, 2, u"10.5"_s);
    grid.setData(2, 2, u"9.75"_s);
    grid.setData(3, 2, u"100"_s);
    host.element->clear();
    grid.setSelectedCol(2);
    commands.mnuAscSort_Click();
    EXPECT_EQ(column(2).mid(1), (QStringList{u"9.75"_s, u"10.5"_s, u"100"_s}));
}

} // namespace
