#include "platform/vb/ServiceSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int id() const = 0;
};

int defaultsMade = 0;

struct DefaultGreeter final : Greeter {
    DefaultGreeter() : m_id(++defaultsMade) {}
    int id() const override { return m_id; }
    int m_id;
};

struct InstalledGreeter final : Greeter {
    int id() const override { return -1; }
};

using Slot = vb::ServiceSlot<Greeter, DefaultGreeter>;

TEST(VbServiceSlot, InstalledInstanceOrOneDefaultMadeOnFirstUse) {
    EXPECT_EQ(defaultsMade, 0); // nothing is made before the first use
    Greeter& first = Slot::instance();
    EXPECT_EQ(first.id(), 1);
    EXPECT_EQ(&Slot::instance(), &first);
    EXPECT_EQ(defaultsMade, 1);

    Slot::setInstance(std::make_unique<InstalledGreeter>());
    EXPECT_EQ(Slot::instance().id(), -1);
    EXPECT_EQ(defaultsMade, 1);

    // Removing the installed one brings back a fresh default at the next use.
    Slot::setInstance(nullptr);
    EXPECT_EQ(defaultsMade, 1);
    EXPECT_EQ(Slot::instance().id(), 2);
    EXPECT_EQ(defaultsMade, 2);
}

} // namespace
