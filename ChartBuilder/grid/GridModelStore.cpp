#include "GridModelStore.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <utility>

namespace GridModelStore {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// The last store given back stays mapped for the next one of the same mapped size (a grid loaded
// again, a chart opened again), which then starts on pages already there instead of faulting in
// and clearing every one. The system may take the kept pages back whenever it needs memory.
struct Kept {
    std::mutex mutex;
    void* memory = nullptr;
    std::size_t size = 0;
};
Kept& kept() {
    static Kept k;
    return k;
}

} // namespace

void* allocate(std::size_t bytes) {
    if (bytes < kMappedFrom)
        return ::operator new(bytes);
    const std::size_t size = mappedSize(bytes);
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        if (k.memory && k.size == size)
            return std::exchange(k.memory, nullptr);
    }
    // Mapped a huge page larger than needed, then cut to a start on a huge-page boundary.
    void* const mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (address + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (start > address)
        ::munmap(mapped, start - address);
    if (const std::uintptr_t end = start + size; end < address + size + kHugePage)
        ::munmap(reinterpret_cast<void*>(end), address + size + kHugePage - end);
    // Only advice: without huge pages the store works the same, in small pages.
    ::madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void deallocate(void* memory, std::size_t bytes) noexcept {
    if (!memory)
        return;
    if (bytes < kMappedFrom) {
        ::operator delete(memory);
        return;
    }
    const std::size_t size = mappedSize(bytes);
    // Its contents are not needed again: lazily freed, the pages go back under memory pressure.
    ::madvise(memory, size, MADV_FREE);
    void* dropped = memory;
    std::size_t droppedSize = size;
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        std::swap(k.memory, dropped);
        std::swap(k.size, droppedSize);
    }
    if (dropped)
        ::munmap(dropped, droppedSize);
}

} // namespace GridModelStore
