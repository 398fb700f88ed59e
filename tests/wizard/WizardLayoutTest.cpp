// The two layouts in twips, the saved mode and the switch.

#include "wizard/WizardLayout.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace WizardLayout;

TEST(WizardLayout, LargeAndSmallGeometry) {
    const Geometry large = geometry(Mode::Large);
    const Geometry small = geometry(Mode::Small);
    EXPECT_EQ(large.windowHeight, 10530);
    EXPECT_EQ(small.windowHeight, 9630);
    EXPECT_EQ(large.backgroundPicture, 2);
    EXPECT_EQ(small.backgroundPicture, 1);
    EXPECT_TRUE(large.headerVisible);
    EXPECT_FALSE(small.headerVisible);
    // The parts do not all move by one distance: the panel and the commands differ by 845 twips
    // between the layouts, the title, steps and screen by 765, and the links by 820.
    EXPECT_EQ(large.panelTop, 1520);
    EXPECT_EQ(small.panelTop, 675);
    EXPECT_EQ(large.panelPicture, u"withoutsmalllogo");
    EXPECT_EQ(small.panelPicture, u"smalllogo");
    EXPECT_EQ(large.titleTop, 2490);
    EXPECT_EQ(small.titleTop, 1725);
    EXPECT_EQ(large.firstStepTop, 2295);
    EXPECT_EQ(small.firstStepTop, 1530);
    // The sign gives the direction of the move into that layout: 1530 + 765 = 2295 for large, 2295
    // - 765 = 1530 for small.
    EXPECT_EQ(large.stepShift, 765);
    EXPECT_EQ(small.stepShift, -765);
    // Only the second value differs between the layouts, and it equals previewBackTop in both, so
    // the two have to change together.
    EXPECT_EQ(large.screen, (TwipsRect{2925, 3300, 4920, 5430}));
    EXPECT_EQ(small.screen, (TwipsRect{2925, 2535, 4920, 5430}));
    EXPECT_EQ(large.previewBackTop, 3300);
    EXPECT_EQ(small.previewBackTop, 2535);
    EXPECT_EQ(large.commandTop, 9090);
    EXPECT_EQ(small.commandTop, 8245);
    EXPECT_EQ(large.linksTop, 10170);
    EXPECT_EQ(small.linksTop, 9350);
    EXPECT_EQ(large.resizePicture, u"upnormal");
    EXPECT_EQ(small.resizePicture, u"downnormal");
    EXPECT_EQ(large.resizeToolTip, u"Hide Header");
    EXPECT_EQ(small.resizeToolTip, u"Show Header");
    // These tags are also texts modeFromSetting reads back as the same mode.
    EXPECT_EQ(large.resizeTag, u"large");
    EXPECT_EQ(small.resizeTag, u"small");
    EXPECT_EQ(large.switchCaption, u"Small");
    EXPECT_EQ(small.switchCaption, u"Large");
}

TEST(WizardLayout, SavedModeAndSwitch) {
    EXPECT_EQ(modeFromSetting(QStringLiteral("large")), Mode::Large);
    EXPECT_EQ(modeFromSetting(QStringLiteral("LARGE")), Mode::Large);
    // Case is ignored but spaces are not trimmed, so " large" falls back to Small, as empty text
    // does.
    for (const char16_t* other : {u"small", u"Small", u"", u" large"})
        EXPECT_EQ(modeFromSetting(QString::fromUtf16(other)), Mode::Small) << QString::fromUtf16(other).toStdString();
    EXPECT_EQ(switchTarget(QStringLiteral("Small")), Mode::Small);
    EXPECT_EQ(switchTarget(QStringLiteral("Large")), Mode::Large);
    // Empty text gives Large here, the opposite of the fallback in modeFromSetting.
    EXPECT_EQ(switchTarget(QString()), Mode::Large);
    // Each layout's caption names the other one, so the switch toggles.
    EXPECT_EQ(switchTarget(geometry(Mode::Large).switchCaption), Mode::Small);
    EXPECT_EQ(switchTarget(geometry(Mode::Small).switchCaption), Mode::Large);
}

TEST(WizardLayout, CentringAndCommandPictures) {
    // Half the space left over on each axis: (12000 - 14430) / 2 = -1215 and (12000 - 9630) / 2 =
    // 1185. A window wider than the area gets a negative left position; it is not held at 0.
    EXPECT_EQ(centred(QSizeF(12000, 12000), QSize(14430, 9630)), QPoint(-1215, 1185));
    EXPECT_EQ(centred(QSizeF(19200, 16200), QSize(14430, 10530)), QPoint(2385, 2835));
    // For all four commands the normal picture is the hover picture plus 4, as in 3 and 7 for
    // Back. The numbers do not follow the order of the buttons checked here: Next has 6 and Finish
    // 4.
    EXPECT_EQ(commandPictures(Command::Back).hover, 3);
    EXPECT_EQ(commandPictures(Command::Back).normal, 7);
    EXPECT_EQ(commandPictures(Command::Next).hover, 6);
    EXPECT_EQ(commandPictures(Command::Next).normal, 10);
    EXPECT_EQ(commandPictures(Command::Cancel).hover, 5);
    EXPECT_EQ(commandPictures(Command::Cancel).normal, 9);
    EXPECT_EQ(commandPictures(Command::Finish).hover, 4);
    EXPECT_EQ(commandPictures(Command::Finish).normal, 8);
}
