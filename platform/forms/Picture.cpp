/*
 * Gives pictures their identity from one process-wide counter.
 */
#include "Picture.h"

#include <atomic>

namespace {
std::atomic<quint64> g_nextHandle{1};
}

// A null pixmap gets a handle too, so isNull() is false for such a picture.
Picture::Picture(const QPixmap& pixmap) : m_pixmap(pixmap), m_handle(g_nextHandle++) {}
