#pragma once
// A picture as the old controls held it: an image plus an identity. Two pictures are the same when
// their handles are equal (the old code compared picture handles), never by comparing pixels.
// The empty picture has handle 0.

#include <QPixmap>
#include <cstdint>

class Picture final {
public:
    Picture() = default;
    /// A picture with a fresh handle.
    explicit Picture(const QPixmap& pixmap);

    bool isNull() const { return m_handle == 0; }
    quint64 handle() const { return m_handle; }
    const QPixmap& pixmap() const { return m_pixmap; }

    bool operator==(const Picture& other) const { return m_handle == other.m_handle; }

private:
    QPixmap m_pixmap;
    quint64 m_handle = 0;
};
