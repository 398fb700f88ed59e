#pragma once
// The memory of the grid's cell store. A store of a large grid takes hundreds of megabytes, which
// a sort or a build walks in an order of its own: in pages of 4 KiB nearly every step would miss
// the address cache. A large store is therefore mapped on its own, in huge pages where the
// system gives them; a small one comes from the heap as any vector's memory.

#include <cstddef>
#include <new>
#include <vector>

namespace GridModelStore {

/// From this size on a store is mapped on its own.
constexpr std::size_t kMappedFrom = std::size_t(4) << 20;

void* allocate(std::size_t bytes);
void deallocate(void* memory, std::size_t bytes) noexcept;

template <typename T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(GridModelStore::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GridModelStore::deallocate(p, n * sizeof(T)); }
    template <typename U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

/// A vector that may grow as large as a store (a paste's texts made aside, a column of a million
/// rows), in the store's memory: a mapping in huge pages faults a few hundred times where the
/// heap's small pages fault tens of thousands of times.
template <typename T> using Vector = std::vector<T, Allocator<T>>;

} // namespace GridModelStore

struct GridCell;
using GridCellStore = std::vector<GridCell, GridModelStore::Allocator<GridCell>>;
