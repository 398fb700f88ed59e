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

/// What stands around the old chart's root (its declaration, comments, processing instructions)
/// goes around the rebuilt one, before or after it as it stood, unless the build brought its own.
void keepNodesAroundRoot(const XmlDoc& chart, const XmlDoc& rebuilt, QList<XmlNode>& copies) {
    const XmlNode into = rebuilt.documentNode();
    const XmlNode rebuiltRoot = rebuilt.root();
    if (into.firstChild() != rebuiltRoot || !rebuiltRoot.nextSibling().isNull())
        return;
    const XmlNode oldRoot = chart.root();
    XmlNode last; // null: the next copy goes first
    for (XmlNode top = chart.documentNode().firstChild(); top; top = top.nextSibling()) {
        if (top == oldRoot) {
            last = rebuiltRoot;
        } else if (const XmlNode made = into.insertCopyAfter(top, last); !made.isNull()) {
            copies.append(made);
            last = made;
        }
    }
}

} // namespace

bool isDataBody(const XmlNode& child) {
    return named(child, "categories") || named(child, "dataset") || named(child, "set") || named(child, "vline");
}

Carried carryOver(const XmlDoc& chart, const XmlDoc& rebuilt, Styles styles) {
    Carried carried;
    const XmlNode from = chart.root();
    const XmlNode into = rebuilt.root();
    if (from.isNull() || into.isNull())
        return carried;
    // The build's styles, where it brings some, go where the old chart had its own; with the old
    // chart's chosen, the build's go.
    const XmlNode rebuiltStyles = firstNamed(into, "styles");
    if (styles == Styles::Chart && !rebuiltStyles.isNull() && !firstNamed(from, "styles").isNull()) {
        QList<XmlNode> built;
        for (XmlNode child = into.firstChildElement(); child; child = child.nextSiblingElement()) {
            if (named(child, "styles"))
                built.append(child);
        }
        for (const XmlNode& child : built)
            into.removeChild(child);
    }
    const XmlNode movable = styles == Styles::Rebuilt ? rebuiltStyles : XmlNode();
    bool stylesSeen = false;
    bool dataSeen = false;
    bool trendLinesSeen = false;
    // Those before the first data element go in before the grid's children once a data element
    // shows they stood before it; a chart without data has them all after the grid's.
    QList<XmlNode> before;
    const auto copy = [&](const XmlNode& child, const XmlNode& after, bool append) {
        const XmlNode made = append ? into.appendCopy(child) : into.insertCopyAfter(child, after);
        if (made.isNull())
            return made;
        if (!movable.isNull() && child == movable)
            carried.movedStyles = made;
        else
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
        XmlNode goesOver = child;
        if (!movable.isNull() && named(child, "styles")) {
            // The build's own stand in for the first; a further one of the old chart's goes.
            if (stylesSeen)
                continue;
            stylesSeen = true;
            goesOver = movable;
        }
        if (named(child, "trendlines")) {
            // A second spelling of the trend lines would be a second set of lines no row stands for.
            if (trendLinesSeen)
                continue;
            trendLinesSeen = true;
        }
        if (dataSeen)
            copy(goesOver, XmlNode(), true);
        else
            before.append(goesOver);
    }
    for (const XmlNode& late : std::as_const(before))
        copy(late, XmlNode(), true);
    if (!carried.movedStyles.isNull())
        into.removeChild(movable);
    carried.attributes = keepCategoriesAttributes(categories, firstNamed(into, "categories"));
    // Under their own names, so that every prefix the host's elements use stays declared.
    carried.attributes = into.prependAttributesFrom(from, XmlNames::isNamespaceName) > 0 || carried.attributes;
    keepNodesAroundRoot(chart, rebuilt, carried.copies);
    return carried;
}

void takeBack(const XmlDoc& rebuilt, const Carried& carried) {
    for (const XmlNode& copy : carried.copies)
        copy.parent().removeChild(copy);
    if (carried.movedStyles.isNull())
        return;
    const XmlNode root = rebuilt.root();
    root.appendCopy(carried.movedStyles);
    root.removeChild(carried.movedStyles);
}

} // namespace RebuildCarryOver
