#pragma once
// A growing text for long concatenations: appends are inline copies into reserved storage, so a
// document of millions of short pieces costs one pass, not one library call per piece.

#include <QString>
#include <QStringView>
#include <cstring>

class TextBuilder final {
public:
    explicit TextBuilder(qsizetype reserve = 0) {
        if (reserve > 0)
            grow(reserve);
    }

    TextBuilder& operator+=(QStringView text) {
        const qsizetype n = text.size();
        if (n == 0)
            return *this; // an empty view may have no data, and memcpy takes no null pointer
        if (m_size + n > m_capacity)
            grow(n);
        std::memcpy(m_data + m_size, text.data(), size_t(n) * sizeof(QChar));
        m_size += n;
        return *this;
    }
    TextBuilder& operator+=(const QString& text) { return *this += QStringView(text); }
    TextBuilder& operator+=(QChar c) {
        if (m_size + 1 > m_capacity)
            grow(1);
        m_data[m_size++] = c;
        return *this;
    }
    template <qsizetype N> TextBuilder& operator+=(const char16_t (&literal)[N]) {
        // The length is known here, so the copy compiles to a few moves.
        if constexpr (N > 1) {
            if (m_size + (N - 1) > m_capacity)
                grow(N - 1);
            std::memcpy(m_data + m_size, literal, size_t(N - 1) * sizeof(QChar));
            m_size += N - 1;
        }
        return *this;
    }

    qsizetype size() const { return m_size; }
    /// Drops blanks at the end (the texts built here never start with one).
    void chopBlanks() {
        while (m_size > 0 && m_data[m_size - 1] == u' ')
            --m_size;
    }
    /// The text so far; the builder is empty afterwards.
    QString take();

private:
    void grow(qsizetype extra);

    QString m_text;
    QChar* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};
