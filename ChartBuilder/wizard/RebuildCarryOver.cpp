#include "RebuildCarryOver.h"

#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"

#include <QSet>

namespace RebuildCarryOver {

namespace {

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

XmlNode firstNamed(const XmlNode& root, const char* name) {
    for (XmlNode child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (named(child, name))
            return child;
    }
    return XmlNode();
}

/// The grid has no place for the attributes of the `categories` element itself: those the
/// rebuilt one lacks come from the old one. Copied as stored, and without a record in the step
/// log, since this may run on a worker.
bool keepCategoriesAttributes(const XmlNode& from, const XmlNode& into) {
    if (from.isNull() || into.isNull())
        return false;
    QSet<QString> present;
    into.forEachAttribute([&present](const XmlAttributeRef& a) { present.insert(vb::LCaseAscii(a.name())); });
    if (present.isEmpty()) {
        into.copyAttributesFrom(from);
        return !into.attributes().isEmpty();
    }
    QList<XmlAttribute> missing;
    from.forEachAttribute([&](const XmlAttributeRef& a) {
        const QString name = a.name();
        if (XmlNames::isNCName(name) && !present.contains(vb::LCaseAscii(name))) {
            present.insert(vb::LCaseAscii(name));
            missing.append({name, a.value()});
        }
    });
    for (const XmlAttribute& a : missing)
        into.setAttribute(a.name, a.value);
    return !missing.isEmpty();
}

} // namespace

bool isDataBody(const XmlNode& child) {
    return named(child, "categories") || named(child, "dataset") || named(child, "set") || named(child, "vline");
}

Carried carryOver(const XmlDoc& chart, const XmlDoc& rebuilt) {
    Carried carried;
    const XmlNode from = chart.root();
    const XmlNode into = rebuilt.root();
    if (from.isNull() || into.isNull())
        return carried;
    // Where the grid's build brings styles, they are the ones the chart goes on with.
    const bool rebuiltHasStyles = !firstNamed(into, "styles").isNull();
    bool dataSeen = false;
    bool trendLinesSeen = false;
    // Those before the first data element go in before the grid's children once a data element
    // shows they stood before it; a chart without data has them all after the grid's.
    QList<XmlNode> before;
    const auto copy = [&](const XmlNode& child, const XmlNode& after, bool append) {
        const XmlNode made = append ? into.appendCopy(child) : into.insertCopyAfter(child, after);
        if (!made.isNull())
            carried.copies.append(made);
        return made;
    };
    XmlNode categories;
    for (XmlNode child = from.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (isDataBody(child)) {
            if (!dataSeen) {
                XmlNode last;
                for (const XmlNode& early : std::as_const(before)) {
                    if (const XmlNode made = copy(early, last, false); !made.isNull())
                        last = made;
                }
                before.clear();
            }
            dataSeen = true;
            if (categories.isNull() && named(child, "categories"))
                categories = child;
            continue;
        }
        if (rebuiltHasStyles && named(child, "styles"))
            continue;
        if (named(child, "trendlines")) {
            // A second spelling of the trend lines would be a second set of lines no row stands for.
            if (trendLinesSeen)
                continue;
            trendLinesSeen = true;
        }
        if (dataSeen)
            copy(child, XmlNode(), true);
        else
            before.append(child);
    }
    for (const XmlNode& late : std::as_const(before))
        copy(late, XmlNode(), true);
    carried.attributes = keepCategoriesAttributes(categories, firstNamed(into, "categories"));
    return carried;
}

} // namespace RebuildCarryOver
