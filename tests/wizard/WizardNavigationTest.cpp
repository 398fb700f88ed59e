// Screens, where Next and Back lead, and the step buttons' places and pictures.

#include "wizard/WizardNavigation.h"
#include "platform/vb/Error.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace WizardNavigation;

// Checks the wizard's navigation as plain calculation, with no window open: a screen number goes
// in and a title, tag, neighbour or button place comes out. Valid screens run from 0 to 8, and
// both ends are probed. The button test chains two calls, because baseTop turns the layout tag
// into the top of the first button and stepButtonPlace counts down from it.
TEST(WizardNavigation, ScreensHaveTitlesAndTags) {
    EXPECT_EQ(screenTitle(0), u"Select a chart type below");
    EXPECT_EQ(screenTitle(1), u"Enter data in the grid or paste from Excel/CSV");
    EXPECT_EQ(screenTitle(8), u"Add trend-lines to chart");
    EXPECT_EQ(screenTag(3), u"Data Properties");
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(screenTag(i), u"AxisAndTitles");
    EXPECT_EQ(screenTag(9), QString());
    // One step outside each end. The title lookup throws for screen 9, while the tag lookup above
    // returns an empty string for it.
    for (const int bad : {-1, 9}) {
        try {
            screenTitle(bad);
            ADD_FAILURE() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

TEST(WizardNavigation, NextAndBackStopAtTheEnds) {
    EXPECT_EQ(nextScreen(0), 1);
    EXPECT_EQ(nextScreen(7), 8);
    EXPECT_EQ(nextScreen(8), std::nullopt);
    EXPECT_EQ(previousScreen(8), 7);
    EXPECT_EQ(previousScreen(1), 0);
    EXPECT_EQ(previousScreen(0), std::nullopt);
    // A screen out of range has no neighbour even where plain arithmetic would give a valid one:
    // -1 + 1 is 0, and 9 - 1 is 8.
    EXPECT_EQ(nextScreen(-1), std::nullopt);
    EXPECT_EQ(previousScreen(9), std::nullopt);
}

TEST(WizardNavigation, StepButtonsMakeRoomForTheCurrentOne) {
    // Small layout, screen 4 current.
    const int small = baseTop(QStringLiteral("small"));
    EXPECT_EQ(small, 1530);
    EXPECT_EQ(stepButtonPlace(4, 4, small), (ButtonPlace{225, 3530, 19}));
    // Buttons are 500 apart, but the one after the current is 650 below it: 1530 + 4 * 500 = 3530,
    // then 4180. The 0 only fills the current button's slot, which the loop skips.
    const int tops[] = {1530, 2030, 2530, 3030, 0, 4180, 4680, 5180, 5680};
    for (int j = 0; j < 9; ++j) {
        if (j == 4)
            continue;
        EXPECT_EQ(stepButtonPlace(j, 4, small), (ButtonPlace{540, tops[j], 12 + 2 * j})) << j;
        // Any tag but "small" is the large layout, 765 lower.
        EXPECT_EQ(stepButtonPlace(j, 4, baseTop(QStringLiteral("Small"))).top, tops[j] + 765) << j;
    }
    EXPECT_EQ(baseTop(QStringLiteral("large")), 2295);
    EXPECT_EQ(stepButtonPlace(0, 0, 2295), (ButtonPlace{225, 2295, 11}));
    EXPECT_EQ(stepButtonPlace(8, 8, 2295), (ButtonPlace{225, 6295, 27}));
    EXPECT_EQ(stepButtonPlace(9, 0, 2295).picture, 0);
    // These values fit a first gap of 675 and then 540 per button: 2205 + 7 * 540 = 5985.
    EXPECT_EQ(designStepTop(0), 1530);
    EXPECT_EQ(designStepTop(1), 2205);
    EXPECT_EQ(designStepTop(8), 5985);
}
