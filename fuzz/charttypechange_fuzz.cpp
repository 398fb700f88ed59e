// A change of chart type over host chart XML. Input fields: the chart's name, the current XML,
// the grid's XML, the styles XML and one byte of run state. When the texts it is made from parse,
// the new chart XML parses too (or is empty, for the types without a sample); the change on the
// chart already parsed (the session's way) gives the type, the flag and the chart the change on
// its text gives; moving the styles over never breaks a chart, and the styles moved in are the
// ones taken out again; moving a chart's styles last leaves them in place and unchanged. A change
// that takes the grid's chart keeps the rebuild's rule, read off the texts apart from the code
// that carries things over: every element of the old root outside the data body and the styles
// comes back once and unchanged, those before the first data element before the grid's children
// and the rest after them, each group in its order (only the first trend-line element counts);
// the grid's children stay as they were, and its `categories` gets the old one's attributes it
// lacks.

#include "FuzzInput.h"
#include "platform/xml/XmlDoc.h"
#include "styles/StyleRegistry.h"
#include "wizard/ChartTypeChange.h"

#include <QSet>
#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The root's XML of `text`; nullopt when it does not parse.
std::optional<QString> rootOf(const QString& text) {
    const auto doc = XmlDoc::parse(text);
    return doc ? std::optional<QString>(doc->root().xml()) : std::nullopt;
}

/// The rebuild's rule on plain pugixml trees, so that it does not share the carry-over's reading.
namespace rebuild {

std::optional<pugi::xml_document> parsed(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::optional<pugi::xml_document> doc(std::in_place);
    if (!doc->load_buffer(bytes.constData(), size_t(bytes.size()),
                          pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_utf8))
        return std::nullopt;
    return doc;
}

/// The name after its prefix is `name`, in any letter case: the wizard reads chart XML so.
bool named(const pugi::xml_node& node, const char* name) {
    const char* colon = std::strchr(node.name(), ':');
    return qstricmp(colon ? colon + 1 : node.name(), name) == 0;
}

bool isDataBody(const pugi::xml_node& node) {
    return named(node, "categories") || named(node, "dataset") || named(node, "set") || named(node, "vline");
}

/// A node and all below it as one string, to tell whether two are the same; `attributes` false
/// leaves out the node's own attributes.
void describe(const pugi::xml_node& node, std::string& out, bool attributes = true) {
    out += char('0' + node.type());
    out += node.name();
    if (attributes) {
        for (const pugi::xml_attribute& a : node.attributes())
            out.append(" ").append(a.name()).append("=\"").append(a.value()).append("\"");
    }
    out.append("{").append(node.value());
    for (const pugi::xml_node& child : node.children())
        describe(child, out);
    out += '}';
}

std::string described(const pugi::xml_node& node, bool attributes = true) {
    std::string out;
    describe(node, out, attributes);
    return out;
}

/// The root's child elements but the styles, which the change replaces by a rule of its own.
std::vector<pugi::xml_node> children(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> out;
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() == pugi::node_element && !named(child, "styles"))
            out.push_back(child);
    }
    return out;
}

pugi::xml_node firstNamed(const std::vector<pugi::xml_node>& nodes, const char* name) {
    for (const pugi::xml_node& node : nodes) {
        if (named(node, name))
            return node;
    }
    return {};
}

/// ASCII letters, digits, "_", "-" and ".", led by a letter or "_": a name any XML writer keeps.
bool plainName(const char* name) {
    if (!std::isalpha(static_cast<unsigned char>(*name)) && *name != '_')
        return false;
    for (; *name; ++name) {
        if (!std::isalnum(static_cast<unsigned char>(*name)) && !std::strchr("_-.", *name))
            return false;
    }
    return true;
}

bool hasValue(const pugi::xml_node& node, const pugi::xml_attribute& a) {
    const pugi::xml_attribute there = node.attribute(a.name());
    return there && std::strcmp(there.value(), a.value()) == 0;
}

/// The grid's `categories` keeps its attributes and gets those of the old one it lacks (of plain
/// names; of one name in several letter cases, the first).
void checkCategories(const pugi::xml_node& old, const pugi::xml_node& grids, const pugi::xml_node& result,
                     const QStringList& details) {
    QSet<QByteArray> present;
    for (const pugi::xml_attribute& a : grids.attributes()) {
        present.insert(QByteArray(a.name()).toLower());
        if (!hasValue(result, a))
            FuzzInput::fail("the grid's categories keeps its attributes", details);
    }
    for (const pugi::xml_attribute& a : old.attributes()) {
        if (!plainName(a.name()) || present.contains(QByteArray(a.name()).toLower()))
            continue;
        present.insert(QByteArray(a.name()).toLower());
        if (!hasValue(result, a))
            FuzzInput::fail("the old categories' attributes the grid lacks are kept", details);
    }
}

/// `resultXml`, the chart made from `gridXml` in place of `currentXml`, keeps the rebuild's rule.
void check(const QString& currentXml, const QString& gridXml, const QString& resultXml) {
    const auto current = parsed(currentXml);
    const auto grid = parsed(gridXml);
    if (!current || !grid)
        return;
    const QStringList details{currentXml, gridXml, resultXml};
    const auto result = parsed(resultXml);
    if (!result)
        FuzzInput::fail("the rebuilt chart parses", details);

    // The old elements outside the data body, in two groups around it.
    std::vector<std::string> before;
    std::vector<std::string> after;
    bool dataSeen = false;
    bool trendLinesSeen = false;
    const std::vector<pugi::xml_node> old = children(*current);
    for (const pugi::xml_node& child : old) {
        if (isDataBody(child)) {
            dataSeen = true;
            continue;
        }
        if (named(child, "trendlines")) {
            if (trendLinesSeen)
                continue;
            trendLinesSeen = true;
        }
        (dataSeen ? after : before).push_back(described(child));
    }
    if (!dataSeen)
        before.swap(after); // without a data element, all of them follow the grid's

    const std::vector<pugi::xml_node> grids = children(*grid);
    const std::vector<pugi::xml_node> got = children(*result);
    if (got.size() != before.size() + grids.size() + after.size())
        FuzzInput::fail("every old element outside the data body comes back once beside the grid's", details);
    size_t at = 0;
    for (const std::string& each : before) {
        if (described(got[at++]) != each)
            FuzzInput::fail("the old elements before the data body stay before the grid's, in order", details);
    }
    const pugi::xml_node oldCategories = firstNamed(old, "categories");
    const pugi::xml_node categories = oldCategories ? firstNamed(grids, "categories") : pugi::xml_node();
    for (const pugi::xml_node& each : grids) {
        const pugi::xml_node& mine = got[at++];
        // The grid's categories may gain the old one's attributes; all else is as the grid wrote it.
        const bool gains = each == categories;
        if (described(mine, !gains) != described(each, !gains))
            FuzzInput::fail("the grid's children come back as the grid wrote them, in order", details);
        if (gains)
            checkCategories(oldCategories, each, mine, details);
    }
    for (const std::string& each : after) {
        if (described(got[at++]) != each)
            FuzzInput::fail("the other old elements follow the grid's, in order", details);
    }
}

} // namespace rebuild

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 5);
    const QString& chartName = in[0];
    const QString& currentXml = in[1];
    const QString& gridXml = in[2];
    const QString& stylesXml = in[3];
    const int flags = in[4].isEmpty() ? 0 : in[4].front().unicode();

    using namespace ChartTypeChange;
    RunState state;
    state.editingChart = flags & 1;
    state.dataGridChanged = flags & 2;
    state.chartGroupChanged = flags & 4;
    bool gridAsked = false;
    const Change change = changeChart(chartName, currentXml, state, [&] {
        gridAsked = true;
        return gridXml;
    });
    const auto current = XmlDoc::parse(currentXml);
    const bool currentParses = current.has_value();
    const bool gridParses = XmlDoc::parse(gridXml).has_value();
    if (currentParses && (!gridAsked || gridParses))
        FuzzInput::requireParses("the new chart XML parses", change.xml, true);
    if ((state.editingChart || state.dataGridChanged) && state.chartGroupChanged && currentParses && gridParses)
        rebuild::check(currentXml, gridXml, change.xml);

    // The session's way: the same change on the chart already parsed.
    {
        auto parsed = XmlDoc::parse(currentXml);
        const Change onTree = changeChart(chartName, parsed ? &*parsed : nullptr, [&] { return currentXml; }, state,
                                          [&] { return gridXml; });
        if (onTree.type != change.type || onTree.chartGroupChanged != change.chartGroupChanged)
            FuzzInput::fail("the change on the tree gives the type and flag of the change on the text",
                            {chartName, currentXml});
        QString treeText;
        if (onTree.keepsCurrent) {
            if (!parsed)
                FuzzInput::fail("only a parsed chart goes on as it is", {chartName, currentXml});
            moveStylesLast(*parsed);
            treeText = parsed->text();
        } else {
            treeText = onTree.doc ? onTree.doc->text() : onTree.xml;
        }
        if (onTree.doc && !onTree.xml.isEmpty() && rootOf(onTree.xml) != onTree.doc->root().xml())
            FuzzInput::fail("a change's text is the text its document was parsed from", {chartName, currentXml, onTree.xml});
        if (rootOf(treeText) != rootOf(change.xml))
            FuzzInput::fail("the change on the tree gives the chart the change on the text gives",
                            {chartName, currentXml, change.xml, treeText});
    }

    const QString styles = mXMLUtils::ExtractStylesXML(currentXml);
    if (!styles.isEmpty())
        FuzzInput::requireParses("the styles taken from a chart parse", styles);
    const QString replaced = mXMLUtils::ReplaceStylesInChartXML(currentXml, stylesXml);
    if (currentParses)
        FuzzInput::requireParses("a chart with other styles parses", replaced);
    if (currentParses && replaced != currentXml) {
        // With at most one styles element of its own, the chart's styles are the ones moved in.
        int ownStyles = 0;
        current->root().forEachChildElement([&ownStyles](const XmlNode& child) { ownStyles += named(child, "styles"); });
        const auto given = XmlDoc::parse(stylesXml);
        if (ownStyles <= 1 && given && named(given->root(), "styles") && named(current->root(), "chart") &&
            rootOf(mXMLUtils::ExtractStylesXML(replaced)) != given->root().xml())
            FuzzInput::fail("the styles moved in are the styles taken out", {currentXml, stylesXml, replaced});
    }
    if (currentParses) {
        const QString before = mXMLUtils::ExtractStylesXML(currentXml);
        auto moved = XmlDoc::parse(currentXml);
        if (moveStylesLast(*moved) && (stylesOutOfPlace(*moved) || mXMLUtils::ExtractStylesXML(moved->text()) != before))
            FuzzInput::fail("styles moved last stand last and are the same", {currentXml, moved->text()});
    }
    return 0;
}
