// A change of chart type over host chart XML. Input fields: the chart's name, the current XML,
// the grid's XML, the styles XML and one byte of run state. When the texts it is made from parse,
// the new chart XML parses too (or is empty, for the types without a sample); the change on the
// chart already parsed (the session's way) gives the type, the flag and the chart the change on
// its text gives; moving the styles over never breaks a chart, and the styles moved in are the
// ones taken out again; moving a chart's styles last leaves them in place and unchanged.

#include "FuzzInput.h"
#include "platform/xml/XmlDoc.h"
#include "styles/StyleRegistry.h"
#include "wizard/ChartTypeChange.h"

namespace {

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The root's XML of `text`; nullopt when it does not parse.
std::optional<QString> rootOf(const QString& text) {
    const auto doc = XmlDoc::parse(text);
    return doc ? std::optional<QString>(doc->root().xml()) : std::nullopt;
}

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
