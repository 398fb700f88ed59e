/*
 * Keeps pictures in the order they were added and hands them out by 1-based index or by key.
 * Adding the same pixmap twice gives two pictures with different handles.
 */
#include "ImageList.h"

#include "platform/vb/Error.h"

int ImageList::add(const QPixmap& pixmap, const QString& key) {
    m_items.append({Picture(pixmap), key});
    return int(m_items.size());
}

int ImageList::addFile(const QString& path, const QString& key) {
    return add(QPixmap(path), key);
}

// The reference points into the list, so a later add may invalidate it.
const Picture& ImageList::picture(int index) const {
    if (index < 1 || index > m_items.size())
        throw vb::Error(35600, QStringLiteral("Index out of bounds"));
    return m_items.at(index - 1).picture;
}

const Picture& ImageList::picture(const QString& key) const {
    // With duplicate keys the first one added wins. An empty key matches nothing, so items without
    // a key are reached by index.
    for (const Item& item : m_items) {
        if (!key.isEmpty() && item.key == key)
            return item.picture;
    }
    throw vb::Error(35601, QStringLiteral("Element not found"));
}

QString ImageList::key(int index) const {
    if (index < 1 || index > m_items.size())
        return QString();
    return m_items.at(index - 1).key;
}
