#pragma once
// The texts of one load in a single UTF-16 buffer, handed out as QStrings that share it: a grid of
// a million cells gets its texts without a heap block per cell.
//
//   write: append pieces, end() closes a slice (a NUL follows it, so utf16() stays terminated)
//   seal(): the buffer is cut to its size and from then on does not move
//   text(slice): a QString over the slice, sharing the buffer's header
//
// The header's reference count is not raised once per text. While the arena lives it holds a large
// reserve of references, and every text handed out takes one of them without touching the count;
// copies and releases of texts count as usual meanwhile. When the arena goes, the reserve left
// over is given back in one step, leaving the count at the number of live texts, and the buffer is
// freed with the last of them. A text that is written to detaches as usual (or, once it is the
// only one left, writes into the buffer it alone holds).

#include <QString>
#include <QStringView>
#include <cstdint>

class SharedTextArena final {
public:
    /// A text of the arena: its place and length in UTF-16 units. The empty slice is no text.
    struct Slice {
        uint32_t offset = 0;
        uint32_t size = 0;
        bool isEmpty() const { return size == 0; }
    };

    SharedTextArena() = default;
    ~SharedTextArena();
    SharedTextArena(SharedTextArena&& other) noexcept;
    SharedTextArena& operator=(SharedTextArena&& other) noexcept;
    SharedTextArena(const SharedTextArena&) = delete;
    SharedTextArena& operator=(const SharedTextArena&) = delete;

    /// Room for `units` more UTF-16 units (NULs included) without moving the buffer.
    void reserve(qsizetype units);
    /// Where the next slice begins.
    qsizetype position() const { return m_size; }
    void append(QStringView text);
    void append(char16_t c);
    /// Closes the slice begun at `start` (a position()) and writes its NUL. Throws
    /// std::length_error past 4G units.
    Slice end(qsizetype start);
    /// One whole text as a slice.
    Slice add(QStringView text);
    /// The characters of a slice, before or after sealing.
    QStringView view(Slice slice) const;

    /// Ends writing: the buffer is cut to what it holds and from then on does not move.
    void seal();
    /// A text sharing the sealed buffer; the empty slice gives a null QString.
    QString text(Slice slice);

private:
    void grow(qsizetype needed);
    void release() noexcept;

    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    bool m_sealed = false;
    /// The references of the reserve that texts have taken.
    int m_taken = 0;
};
