#pragma once
// An image list: pictures numbered from 1, each with an optional key. Reading a list image gives
// the same Picture (same handle) every time, so a control can tell which list image it shows.

#include "platform/forms/Picture.h"

#include <QList>
#include <QString>

class ImageList final {
public:
    ImageList() = default;
    explicit ImageList(QString name) : m_name(std::move(name)) {}

    QString name() const { return m_name; }

    /// Appends a picture; returns its index (1-based).
    int add(const QPixmap& pixmap, const QString& key = QString());
    /// Appends the image of a resource or file path; a path that loads nothing adds an empty pixmap.
    int addFile(const QString& path, const QString& key = QString());
    int count() const { return int(m_items.size()); }

    /// The picture at a 1-based index. Throws vb::Error 35600 ("Index out of bounds") outside 1..count.
    const Picture& picture(int index) const;
    /// The picture with this key (exact, case included). Throws vb::Error 35601 ("Element not found").
    const Picture& picture(const QString& key) const;
    /// The key of a 1-based index; "" outside the list.
    QString key(int index) const;

private:
    struct Item {
        Picture picture;
        QString key;
    };
    QString m_name;
    QList<Item> m_items;
};
