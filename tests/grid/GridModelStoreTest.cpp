// The store's own memory: a large store is mapped apart, and the last one given back is kept for
// the next of the same mapped size only.

#include "grid/GridModelStore.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::size_t kLarge = GridModelStore::kMappedFrom + 1000;

TEST(GridModelStoreTest, AStoreGivenBackServesTheNextOfItsSizeOnly) {
    void* first = GridModelStore::allocate(kLarge);
    std::memset(first, 0xAB, kLarge);
    GridModelStore::deallocate(first, kLarge);

    // Another size never gets the kept mapping: it would be too small, or freed short later.
    void* larger = GridModelStore::allocate(kLarge * 3);
    EXPECT_NE(larger, first);
    std::memset(larger, 0, kLarge * 3);

    // The same mapped size takes it, whole and writable.
    void* again = GridModelStore::allocate(kLarge + 10);
    EXPECT_EQ(again, first);
    std::memset(again, 0xCD, kLarge + 10);

    // Each store given back replaces the one kept before, which is unmapped.
    GridModelStore::deallocate(larger, kLarge * 3);
    GridModelStore::deallocate(again, kLarge + 10);
    void* newest = GridModelStore::allocate(kLarge);
    EXPECT_EQ(newest, again);
    void* fresh = GridModelStore::allocate(kLarge * 3);
    std::memset(fresh, 0, kLarge * 3);
    std::memset(newest, 0, kLarge);
    GridModelStore::deallocate(newest, kLarge);
    GridModelStore::deallocate(fresh, kLarge * 3);
}

TEST(GridModelStoreTest, ASmallStoreLeavesTheKeptMappingAlone) {
    void* large = GridModelStore::allocate(kLarge);
    GridModelStore::deallocate(large, kLarge);
    // A small store comes from the heap and goes back there: the kept mapping stays for the next
    // large one.
    void* small = GridModelStore::allocate(64);
    EXPECT_NE(small, large);
    std::memset(small, 1, 64);
    GridModelStore::deallocate(small, 64);
    void* again = GridModelStore::allocate(kLarge);
    EXPECT_EQ(again, large);
    GridModelStore::deallocate(again, kLarge);
}

} // namespace
