// The gradient lists as texts, the colour builder's row arithmetic, and the theme window's
// attribute table against what the loader and the window rely on.

#include "advanced/GradientLists.h"
#include "advanced/ThemeCustomizationTable.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace GradientLists;

// The first colour takes 0 and the other n - 1 colours take 100 / (n - 1) each, rounded down:
// seven colours give 100 / 6 = 16. The remainder is dropped, so a row need not add up to 100 (four
// colours reach 99). With one colour or none there is nothing to divide by, and the text is "0".
TEST(GradientLists, RatioGivesOneWholeShareForEachColourAfterTheFirst) {
    const struct {
        const char* list;
        const char* ratio;
    } cases[] = {
        {"", "0"},
        {"FF0000", "0"},
        {"FF0000,00FF00", "0,100"},
        {"A,B,C", "0,50,50"},
        {"A,B,C,D", "0,33,33,33"},
        {"A,B,C,D,E,F,G", "0,16,16,16,16,16,16"},
        // a trailing comma is one more, empty, colour
        {"A,B,", "0,50,50"},
        {",", "0,100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildGradientRatio(QString::fromLatin1(c.list)), QString::fromLatin1(c.ratio)) << c.list;
}

// The transparency is copied as text, once per entry of the colour list.
TEST(GradientLists, AlphaRepeatsTheTransparencyOncePerColour) {
    EXPECT_EQ(BuildGradientAlpha(u"50"_qs, u"A,B,C"_qs), u"50,50,50"_qs);
    EXPECT_EQ(BuildGradientAlpha(u"100"_qs, u"FF0000"_qs), u"100"_qs);
    // Differs from the ratio text, which is "0" for an empty colour list.
    EXPECT_EQ(BuildGradientAlpha(u"50"_qs, QString()), QString());
    // no transparency gives no list, not a row of commas
    EXPECT_EQ(BuildGradientAlpha(QString(), u"A,B,C"_qs), QString());
    // the lists stay of one length with the ratio list, empty entries included
    const QString list = u"A,,C,"_qs;
    // Four entries, two of them empty, give "7,7,7,7" and "0,33,33,33": three commas in each.
    EXPECT_EQ(BuildGradientAlpha(u"7"_qs, list).count(u','), BuildGradientRatio(list).count(u','));
}

// A blank text is no list at all, yet spaces inside a list with items survive, as do empty items.
// Joining can restore the text exactly only because nothing is trimmed or skipped.
TEST(GradientLists, SplitKeepsItemsAsTheyAreAndJoinInverts) {
    EXPECT_TRUE(SplitColorList(QString()).isEmpty());
    EXPECT_TRUE(SplitColorList(u"   "_qs).isEmpty());
    const QStringList rows = SplitColorList(u"ff0000, 00FF00,,zz"_qs);
    EXPECT_EQ(rows, (QStringList{u"ff0000"_qs, u" 00FF00"_qs, QString(), u"zz"_qs}));
    EXPECT_EQ(JoinColorList(rows), u"ff0000, 00FF00,,zz"_qs);
    EXPECT_EQ(JoinColorList({}), QString());
}

// The row is the point's height divided by the row height, rounded down, plus the first visible
// row: 17 / 16 + 2 = 3. The result is then held to the last row, so 500 / 16 = 31 becomes 2 of
// three rows.
TEST(GradientLists, RowUnderAPointStopsAtTheLastRow) {
    EXPECT_EQ(ListRowCalc(0, 16, 0, 3), 0);
    EXPECT_EQ(ListRowCalc(31, 16, 0, 3), 1);
    EXPECT_EQ(ListRowCalc(17, 16, 2, 10), 3); // scrolled by two rows
    EXPECT_EQ(ListRowCalc(500, 16, 0, 3), 2); // below the last row
    // With no rows there is no last row to stop at, so -1 stands for "none".
    EXPECT_EQ(ListRowCalc(0, 16, 0, 0), -1);  // an empty list
}

// The target is the index the row has after the move, not a gap between rows.
TEST(GradientLists, RowMoveShiftsTheRowsBetween) {
    const QStringList abc{u"A"_qs, u"B"_qs, u"C"_qs};
    QStringList rows = abc;
    ListRowMove(rows, 0, 2);
    EXPECT_EQ(rows, (QStringList{u"B"_qs, u"C"_qs, u"A"_qs}));
    rows = abc;
    ListRowMove(rows, 2, 0);
    EXPECT_EQ(rows, (QStringList{u"C"_qs, u"A"_qs, u"B"_qs}));
    rows = abc;
    ListRowMove(rows, 1, 1);
    EXPECT_EQ(rows, abc);
    ListRowMove(rows, -1, 1);
    // Index 3 is one past the end of three rows and is refused like -1; neither call may change
    // the list.
    ListRowMove(rows, 0, 3);
    EXPECT_EQ(rows, abc);
}

// The size is asserted first because the loop indexes the expected names by row number.
TEST(ThemeCustomizationTable, RowsAreTheLoadersFortyNineInItsOrder) {
    const auto& rows = ThemeCustomizationTable::rows();
    ASSERT_EQ(rows.size(), 49);
    // The pieces join into one text before the split, so each piece but the last must keep its
    // trailing space; without it two names would fuse and every later one would shift.
    const QStringList order = u"bgcolor bgalpha showborder borderthickness bordercolor borderalpha canvasbgcolor "
                              u"canvasbgalpha canvasbgangle canvasbordercolor canvasborderthickness canvasborderalpha "
                              u"showcanvasbg showcanvasbase canvasbasedepth canvasbgdepth canvasbasecolor "
                              u"chartleftmargin chartrightmargin charttopmargin chartbottommargin captionpadding "
                              u"xaxisnamepadding yaxisnamepadding yaxisvaluespadding labelpadding valuepadding "
                              u"canvaspadding basefont basefontsize basefontcolor outcnvbasefont outcnvbasefontsize "
                              u"outcnvbasefontcolor zeroplanecolor zeroplanealpha zeroplanethickness "
                              u"zeroplaneshowborder zeroplanebordercolor enablesmartlabels smartlabelclearance "
                              u"labeldistance skipoverlaplabels smartlinecolor smartlinethickness smartlinealpha "
                              u"issmartlineslanted bgratio canvasbgratio"_qs.split(u' ');
    QSet<QString> controls;
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(r.attribute, order[i]);
        // what a control writes reaches the chart under the name the loader reads
        EXPECT_EQ(r.written.toLower(), r.attribute);
        // Rows are looked up by control name, so a name used twice would be ambiguous.
        EXPECT_FALSE(controls.contains(r.control)) << qPrintable(r.control);
        controls.insert(r.control);
        // A control's label has to be listed among its own companions.
        EXPECT_TRUE(r.companions.contains(r.label)) << qPrintable(r.control);
    }
}

// The length limit is independent of the range: p0_BBG_BGColorAlpha and p0_Canvas_BGAlpha both run
// from 0 to 100 and start at 100, but have limits 3 and 0.
TEST(ThemeCustomizationTable, SpinRangesAndLengthLimits) {
    using ThemeCustomizationTable::rowOfControl;
    const struct {
        const char* control;
        int minimum, maximum, start, maxLength;
    } cases[] = {
        {"p0_BFont_FontSize", 1, 100, 8, 0},   {"p0_CBFont_FontSize", 1, 500, 8, 0},
        {"p0_Canvas_BGAngle", 0, 360, 100, 3}, {"p0_SL_Clearance", 0, 500, 0, 3},
        {"p0_SL_LabelDist", 0, 500, 0, 3},     {"p0_BBG_BorderThickness", 0, 100, 100, 3},
        {"p0_BBG_BGColorAlpha", 0, 100, 100, 3}, {"p0_Canvas_BGAlpha", 0, 100, 100, 0},
    };
    for (const auto& c : cases) {
        const auto* r = rowOfControl(QString::fromLatin1(c.control));
        // Ends the whole test when the row or its spin is absent, as the lines below dereference
        // both.
        ASSERT_TRUE(r && r->spin) << c.control;
        EXPECT_EQ(r->spin->minimum, c.minimum) << c.control;
        EXPECT_EQ(r->spin->maximum, c.maximum) << c.control;
        EXPECT_EQ(r->spin->start, c.start) << c.control;
        EXPECT_EQ(r->maxLength, c.maxLength) << c.control;
    }
    // the background transparency's spin does not follow support; the canvas one does
    EXPECT_FALSE(rowOfControl(u"p0_BBG_BGColorAlpha"_qs)->companions.contains(u"p0_BBG_BGColorAlpha_spin"_qs));
    // The two spin names end differently, "_spin" and "_Spin", and the comparison heeds case.
    EXPECT_TRUE(rowOfControl(u"p0_Canvas_BGAlpha"_qs)->companions.contains(u"p0_Canvas_BGAlpha_Spin"_qs));
    EXPECT_EQ(ThemeCustomizationTable::helpTopic(10), u"0038"_qs);
}
