/*
 * Manages the one heap block behind an arena's texts, from first growth to last release. Writing
 * goes through grow(), which may move the block, so seal() must come before any text is handed
 * out. The header's reference count then links the two lifetimes, and whichever of arena and texts
 * lets go last frees the block.
 */
#include "SharedTextArena.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

SharedTextArena::~SharedTextArena() {
    release();
}

// Texts point at the header, not at the arena, so they survive the move; the emptied source
// releases nothing.
SharedTextArena::SharedTextArena(SharedTextArena&& other) noexcept
    : m_header(std::exchange(other.m_header, nullptr)), m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_sealed(std::exchange(other.m_sealed, false)), m_taken(std::exchange(other.m_taken, 0)) {}

SharedTextArena& SharedTextArena::operator=(SharedTextArena&& other) noexcept {
    if (this != &other) {
        release();
        m_header = std::exchange(other.m_header, nullptr);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_sealed = std::exchange(other.m_sealed, false);
        m_taken = std::exchange(other.m_taken, 0);
    }
    return *this;
}

void SharedTextArena::release() noexcept {
    if (!m_header)
        return;
    // Before sealing no text shares the buffer and the count is still 1.
    const int held = m_sealed ? kReserve - m_taken : 1;
    // The old count equals the arena's share only when no text is left. With 3 texts taken and one
    // dropped, the count is kReserve - 1 and the share kReserve - 3, so 2 remain and the block
    // stays.
    if (m_header->ref_.fetchAndSubOrdered(held) == held)
        QTypedArrayData<char16_t>::deallocate(m_header);
    m_header = nullptr;
    m_data = nullptr;
}

void SharedTextArena::grow(qsizetype needed) {
    Q_ASSERT(!m_sealed);
    // At capacity 64, a need of 70 gives 128 and a need of 200 gives 200.
    const qsizetype capacity = std::max({needed, 2 * m_capacity, qsizetype(64)});
    const auto [header, data] =
        m_header ? QTypedArrayData<char16_t>::reallocateUnaligned(m_header, m_data, capacity, QArrayData::KeepSize)
                 : QTypedArrayData<char16_t>::allocate(capacity);
    // Thrown before the members change, so they still describe the old block.
    if (!header)
        throw std::bad_alloc();
    m_header = header;
    m_data = data;
    m_capacity = capacity;
}

void SharedTextArena::copyLong(char16_t* to, const char16_t* from, qsizetype n) {
    std::memcpy(to, from, std::size_t(n) * sizeof(char16_t));
}

void SharedTextArena::tooLong() {
    throw std::length_error("SharedTextArena: more than 4G units");
}

void SharedTextArena::seal() {
    // A second pass would reset the count and lose the references of living texts.
    if (m_sealed)
        return;
    if (m_header && m_size > 0 && m_size < m_capacity) {
        // Cutting a block to its size keeps it in place as a rule; where it moves, no text has
        // been handed out yet.
        const auto [header, data] =
            QTypedArrayData<char16_t>::reallocateUnaligned(m_header, m_data, m_size, QArrayData::KeepSize);
        // If the cut fails, the larger block simply stays in use.
        if (header) {
            m_header = header;
            m_data = data;
            m_capacity = m_size;
        }
    }
    if (m_header)
        m_header->ref_.storeRelaxed(kReserve);
    m_sealed = true;
}
