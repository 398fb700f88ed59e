// The helper that looks at controls' own Enabled flags.

#include "common/ui/mUtilsControls.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

TEST(AnyControlEnabled, LooksAtEachControlsOwnFlag) {
    QGroupBox frame;
    auto* a = new QCheckBox(&frame);
    auto* b = new QCheckBox(&frame);

    EXPECT_FALSE(mUtils::AnyControlEnabled({}));
    EXPECT_TRUE(mUtils::AnyControlEnabled({a, b}));

    a->setEnabled(false);
    EXPECT_TRUE(mUtils::AnyControlEnabled({a, b}));
    b->setEnabled(false);
    EXPECT_FALSE(mUtils::AnyControlEnabled({a, b}));

    // A disabled container leaves its children's own flags alone.
    b->setEnabled(true);
    frame.setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(mUtils::AnyControlEnabled({a, b}));

    // A missing member fails towards the caller, even after an enabled one.
    try {
        mUtils::AnyControlEnabled({b, nullptr});
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::ErrorNumber::ObjectNotSet);
    }
}
