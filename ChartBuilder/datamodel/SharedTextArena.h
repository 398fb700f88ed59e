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
#include <climits>
#include <cstdint>
#include <cstring>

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
    void reserve(qsizetype units) {
        if (m_size + units > m_capacity)
            grow(m_size + units);
    }
    /// Where the next slice begins.
    qsizetype position() const { return m_size; }
    void append(QStringView text) {
        const qsizetype n = text.size();
        reserve(n);
        char16_t* const to = m_data + m_size;
        const char16_t* const from = text.utf16();
        // Most texts of a chart are a few units long: copied in line, a word at a time.
        if (n > 32) {
            copyLong(to, from, n);
        } else {
            qsizetype i = 0;
            for (; i + 4 <= n; i += 4)
                std::memcpy(to + i, from + i, 4 * sizeof(char16_t));
            for (; i < n; ++i)
                to[i] = from[i];
        }
        m_size += n;
    }
    /// `n` units appended for the caller to write at once, at the place returned; the place is
    /// good until the next append.
    char16_t* appendUnits(qsizetype n) {
        reserve(n);
        char16_t* const at = m_data + m_size;
        m_size += n;
        return at;
    }
    void append(char16_t c) {
        reserve(1);
        m_data[m_size++] = c;
    }
    /// Closes the slice begun at `start` (a position()) and writes its NUL. Throws
    /// std::length_error past 4G units.
    Slice end(qsizetype start) {
        if (m_size >= qsizetype(UINT32_MAX))
            tooLong();
        const auto size = uint32_t(m_size - start);
        append(u'\0');
        return {uint32_t(start), size};
    }
    /// One whole text as a slice.
    Slice add(QStringView text) {
        if (text.isEmpty())
            return {};
        const qsizetype start = m_size;
        reserve(text.size() + 1);
        append(text);
        return end(start);
    }
    /// A text of ASCII characters only (each byte below 0x80, as the caller has made sure), widened
    /// to UTF-16 on the way in.
    Slice addAscii(const char* text, qsizetype size) {
        if (size == 0)
            return {};
        const qsizetype start = m_size;
        reserve(size + 1);
        appendAscii(text, size);
        return end(start);
    }
    void appendAscii(const char* text, qsizetype size) {
        reserve(size);
        char16_t* const to = m_data + m_size;
        for (qsizetype i = 0; i < size; ++i)
            to[i] = char16_t(static_cast<unsigned char>(text[i]));
        m_size += size;
    }
    /// The characters of a slice, before or after sealing.
    QStringView view(Slice slice) const {
        return slice.isEmpty() ? QStringView() : QStringView(m_data + slice.offset, slice.size);
    }

    /// Ends writing: the buffer is cut to what it holds and from then on does not move.
    void seal();
    /// A text sharing the sealed buffer; the empty slice gives a null QString.
    QString text(Slice slice) {
        Q_ASSERT(m_sealed);
        if (slice.isEmpty() || !m_header)
            return QString();
        if (m_taken < kReserve)
            ++m_taken;
        else
            m_header->ref(); // the reserve is spent: this text counts as any copy does
        return QString(QString::DataPointer(m_header, m_data + slice.offset, slice.size));
    }

private:
    /// The references the arena holds in reserve while it lives: far more than any load has
    /// texts, and as many again left for copies before the count could overflow.
    static constexpr int kReserve = INT_MAX / 2;

    void grow(qsizetype needed);
    static void copyLong(char16_t* to, const char16_t* from, qsizetype n);
    [[noreturn]] static void tooLong();
    void release() noexcept;

    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    bool m_sealed = false;
    /// The references of the reserve that texts have taken.
    int m_taken = 0;
};
