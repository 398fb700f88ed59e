// Work cut into stretches that run side by side: every item in exactly one stretch, every stretch
// run once, and a failure thrown again only after all have ended.

#include "platform/vb/Stretches.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(StretchesTest, EveryItemFallsInOneStretchRunOnce) {
    for (const std::size_t items : {std::size_t(0), std::size_t(5), Stretches::kItemsEach * 2 + 3,
                                    Stretches::kItemsEach * 9 + 1}) {
        const std::size_t count = Stretches::countFor(items);
        EXPECT_GE(count, 1u);
        EXPECT_LE(count, Stretches::kMost);
        std::vector<int> seen(items, 0);
        std::vector<int> runs(count, 0);
        Stretches::run(count, [&](std::size_t stretch) {
            ++runs[stretch];
            for (std::size_t i = Stretches::firstOf(stretch, items, count);
                 i < Stretches::firstOf(stretch + 1, items, count); ++i)
                ++seen[i];
        });
        EXPECT_EQ(runs, std::vector<int>(count, 1)) << items;
        EXPECT_EQ(seen, std::vector<int>(items, 1)) << items;
    }
}

TEST(StretchesTest, AFailureIsThrownAfterEveryStretchHasEnded) {
    std::atomic<int> ended{0};
    const auto oneFails = [&](std::size_t stretch) {
        if (stretch == 3)
            throw std::runtime_error("stretch 3");
        ++ended;
    };
    EXPECT_THROW(Stretches::run(4, oneFails), std::runtime_error);
    EXPECT_EQ(ended.load(), 3);
}

} // namespace
