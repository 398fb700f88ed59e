#include "TextBuilder.h"

#include <algorithm>

void TextBuilder::grow(qsizetype extra) {
    const qsizetype capacity = std::max({m_capacity * 2, m_size + extra, qsizetype(256)});
    // resize() keeps what is written and leaves the new part unwritten, so no page is touched early.
    m_text.resize(capacity);
    m_data = m_text.data();
    m_capacity = capacity;
}

QString TextBuilder::take() {
    m_text.resize(m_size);
    m_text.squeeze();
    QString out = std::move(m_text);
    m_text = QString();
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    return out;
}
