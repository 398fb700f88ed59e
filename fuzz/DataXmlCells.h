#pragma once
// The cells a chart's data XML gives a grid, worked out from the text parsed here with pugixml
// alone, for the targets that load data XML into a grid to hold the cells to. A column per data
// set (a root child named "dataset" in any case, namespace prefix aside), a row per category of the
// last "categories" element. In each value cell: the point's "value" attribute as the parser gives
// it (the last one named so in any case), empty where the data set has no point for the row;
// nothing is decoded, rounded or trimmed, so a value of 17 digits, "-0" or "007" stays as written.
// In its attribute text: a line "name=value" ended by CR LF for every other attribute of the point
// but "label", in document order, the name lower-cased, a later attribute of the same lower-cased
// name giving its value to the earlier place, the value as the parser gives it with each line
// break in it made one blank; no text for a point without such attributes. A "color" of six
// hexadecimal digits (red first) colours the cell, an empty one gives the colour 0. A data set's
// header cell takes its attributes so too, but for "set" and "seriesname".

#include "FuzzInput.h"
#include "grid/GridModel.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <QString>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>

namespace DataXmlCells {

/// An element's attributes as a cell's attribute text keeps them, and its colour.
struct Item {
    QString value;
    QString attributes;
    std::optional<int> color; ///< where its "color" is one the rule above knows
};

struct Expected {
    int rows = 0;
    QList<Item> headers;       ///< per data set
    QList<QList<Item>> points; ///< per data set, in order
};

/// The parser's text; a byte-order mark at its start is a character of the text like any other.
inline QString text(const char* utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

/// Whether an element's name, after any prefix when `base`, is `name` in any case of its ASCII
/// letters (no other letter folds to one of them, as "\u017F" would to "s").
inline bool named(const pugi::xml_node& node, const char* name, bool base = true) {
    const char* stored = node.name();
    if (const char* colon = std::strchr(stored, ':'); colon && base)
        stored = colon + 1;
    for (; *name; ++stored, ++name)
        if (*stored == 0 || (*stored | 0x20) != *name)
            return false;
    return *stored == 0;
}

/// RRGGBB read as the grid's colour, red in the low byte; nullopt for any other text but "".
inline std::optional<int> colorOf(const QString& hex) {
    if (hex.isEmpty())
        return 0;
    if (hex.size() != 6)
        return std::nullopt;
    int color = 0;
    for (int i = 0; i < 6; ++i) {
        const char16_t u = hex.at(i).toLower().unicode();
        const int digit = u >= u'0' && u <= u'9' ? u - u'0' : u >= u'a' && u <= u'f' ? u - u'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        // The pairs are red, green and blue; the colour holds red in its low byte.
        color |= digit << (8 * (i / 2) + (i % 2 == 0 ? 4 : 0));
    }
    return color;
}

/// The element's attributes but `leftOut` ones, as the rule above writes them; a point's "value"
/// is its value.
inline Item itemOf(const pugi::xml_node& element, bool point, std::initializer_list<QLatin1StringView> leftOut) {
    Item item;
    QList<std::pair<QString, QString>> kept;
    for (const pugi::xml_attribute& a : element.attributes()) {
        const QString name = text(a.name()).toLower();
        const QString value = text(a.value());
        if (point && name == u"value") {
            item.value = value;
            continue;
        }
        bool replaced = false;
        for (auto& [keptName, keptValue] : kept)
            if (keptName == name) {
                keptValue = value;
                replaced = true;
            }
        if (!replaced)
            kept.append({name, value});
    }
    for (const auto& [name, value] : kept) {
        if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end())
            continue;
        if (name == u"color")
            item.color = colorOf(value);
        QString oneLine = value;
        oneLine.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        item.attributes += name + u'=' + oneLine + QLatin1StringView("\r\n");
    }
    return item;
}

/// The cells of `xml`, or nullopt for a text the parser refuses and for a chart without categories
/// or data sets (whose points under the root are its categories and values).
inline std::optional<Expected> expected(const QString& xml) {
    const QByteArray utf8 = xml.toUtf8();
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    Expected out;
    bool body = false;
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (named(child, "categories")) {
            body = true;
            out.rows = 0;
            for (const pugi::xml_node& item : child.children())
                out.rows += item.type() == pugi::node_element && named(item, "category", false) ? 1 : 0;
        } else if (named(child, "dataset")) {
            body = true;
            out.headers.append(itemOf(child, false, {QLatin1StringView("set"), QLatin1StringView("seriesname")}));
            QList<Item>& points = out.points.emplace_back();
            for (const pugi::xml_node& point : child.children())
                if (point.type() == pugi::node_element)
                    points.append(itemOf(point, true, {QLatin1StringView("label")}));
        }
    }
    if (!body)
        return std::nullopt;
    return out;
}

/// One cell against what its item wants.
inline void checkCell(const GridModel& grid, int r, int c, const Item& want, bool header, const QString& xml) {
    const QStringList where{xml, QString::number(r), QString::number(c)};
    if (!header && grid.Data(r, c) != want.value)
        FuzzInput::fail("a value cell holds the point's value as the chart XML holds it",
                        where + QStringList{want.value, grid.Data(r, c)});
    if (grid.SetAttributeAt(r, c) != want.attributes)
        FuzzInput::fail("every attribute of a point or data set but those the grid keeps elsewhere lands in its "
                        "cell's attribute text",
                        where + QStringList{want.attributes, grid.SetAttributeAt(r, c)});
    if (want.color && grid.CellColor(r, c) != *want.color)
        FuzzInput::fail("a point's or data set's colour colours its cell",
                        where + QStringList{QString::number(*want.color), QString::number(grid.CellColor(r, c))});
}

/// A grid that took `xml` holds its data sets' points and attributes in their cells. `group` 1
/// reads the first data set's values from the points under the root: that column is left to the
/// other rules.
inline void check(const GridModel& grid, const QString& xml, int group) {
    const std::optional<Expected> cells = expected(xml);
    if (!cells)
        return;
    if (grid.Cols() != cells->points.size() + 1 || grid.Rows() != cells->rows)
        FuzzInput::fail("the grid has a row per category and a column per data set",
                        {xml, QString::number(grid.Rows()) + u'x' + QString::number(grid.Cols())});
    for (qsizetype s = 0; s < cells->points.size(); ++s) {
        if (s == 0 && group == 1)
            continue;
        const int c = int(s) + 2;
        checkCell(grid, 0, c, cells->headers[s], true, xml);
        const QList<Item>& points = cells->points[s];
        for (int r = 1; r <= grid.Rows(); ++r)
            checkCell(grid, r, c, r - 1 < points.size() ? points[r - 1] : Item(), false, xml);
    }
}

} // namespace DataXmlCells
