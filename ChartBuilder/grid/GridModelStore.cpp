#include "GridModelStore.h"

#include <sys/mman.h>

#include <cstdint>

namespace GridModelStore {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

} // namespace

void* allocate(std::size_t bytes) {
    if (bytes < kMappedFrom)
        return ::operator new(bytes);
    // Mapped a huge page larger than needed, then cut to a start on a huge-page boundary.
    const std::size_t size = mappedSize(bytes);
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
    if (bytes < kMappedFrom)
        ::operator delete(memory);
    else
        ::munmap(memory, mappedSize(bytes));
}

} // namespace GridModelStore
