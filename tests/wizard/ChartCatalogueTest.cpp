// The catalogue's numbers, names and groups, and which types the wizard can open.

#include "wizard/ChartCatalogue.h"

#include <gtest/gtest.h>

using namespace ChartCatalogue;

TEST(ChartCatalogue, NamesGroupsAndOfferedTypes) {
    struct Case {
        int type;
        const char16_t* name;
        int group;
        bool offered;
    };
    // Group 0 is also the answer for types outside the groups, such as 26, 27, 37 and numbers
    // beyond 1 to 63, so it means little without isOffered.
    for (const Case& c : {Case{1, u"column3d", 0, true}, Case{11, u"mscolumn2d", 1, true}, Case{38, u"funnel", 0, true},
                          Case{63, u"stacked100perbar3d", 3, true}, Case{35, u"scrollcombi2d", 4, true},
                          Case{26, u"msstackedcolumn2d", 0, false}, Case{27, u"msstackedcolumn2dlinedy", 0, false},
                          Case{37, u"grid", 0, false}, Case{29, u"scatter", 5, false}, Case{30, u"bubble", 5, false},
                          Case{0, u"", 0, false}, Case{64, u"", 0, false}, Case{-1, u"", 0, false}}) {
        EXPECT_EQ(chartNameByNumber(c.type), QString::fromUtf16(c.name)) << c.type;
        EXPECT_EQ(chartGroup(c.type), c.group) << c.type;
        EXPECT_EQ(isOffered(c.type), c.offered) << c.type;
        // The numbers without a name, 0, 64 and -1, are left out of the way back, since a missing
        // name cannot lead to one of them.
        if (*c.name) {
            EXPECT_EQ(chartNumberByName(QString::fromUtf16(c.name)), c.type);
        }
    }
}

TEST(ChartCatalogue, ThumbnailListsFollowTheirPositions) {
    const QList<int> sizes{16, 18, 8, 10, 6, 2};
    int offered = 0;
    for (int group = 0; group < 6; ++group) {
        const auto list = thumbnails(group);
        EXPECT_EQ(list.size(), sizes[group]) << group;
        // Group 5 is left out, as its types 29 and 30 are not offered. The first five lists give
        // 16 + 18 + 8 + 10 + 6 = 58.
        if (group < 5)
            offered += int(list.size());
    }
    EXPECT_EQ(offered, 58);
    // The combination list starts with the true 3-D type while its default type is 21.
    EXPECT_EQ(thumbnails(2).first().key, u"mscombi3d");
    EXPECT_EQ(groupDefaultType(2), 21);
    EXPECT_EQ(thumbnails(1).first().caption, u"2D Column");
    // Groups run from 0 to 5; one past the end gives an empty list.
    EXPECT_TRUE(thumbnails(6).isEmpty());
}
