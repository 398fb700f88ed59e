/*
 * Decides which chart XML goes on when the chart type changes: a built-in sample, the grid's data
 * or the current chart. The text form of changeChart parses the current XML, lets the form on a
 * parsed chart decide, and then turns the result into text. The parsed form only reports that the
 * current chart goes on, and its caller must then move the styles with moveStylesLast. Work on
 * text is put off until needed, so a result may sit in the document alone with the text left
 * empty.
 */
#include "ChartTypeChange.h"

#include "ChartCatalogue.h"
#include "RebuildCarryOver.h"
#include "common/mXMLUtils.h"
#include "platform/xml/XmlDoc.h"
#include "styles/StyleRegistry.h"

using namespace Qt::StringLiterals;

namespace ChartTypeChange {
namespace {

constexpr char16_t kCategories[] =
    u"<categories><category label='Product A' /><category label='Product B' /><category label='Product C' />"
    u"<category label='Product D' /></categories>";
constexpr char16_t kSeries2008[] =
    u"<dataset seriesName='2008'><set value='235000' /><set value='125100' /><set value='464200' />"
    u"<set value='434500' /></dataset>";
// Closes a dataset it does not open, so that each sample can write its own opening tag, with or
// without renderAs.
constexpr char16_t kSeries2007Values[] =
    u"<set value='198000' /><set value='109300' /><set value='253600' /><set value='345100' /></dataset>";
// The values of the 2008 series again, as labelled sets directly under the chart element, next to
// the datasets.
constexpr char16_t kRootSets[] = u"<set label='Product A' value='235000' /><set label='Product B' value='125100' />"
                                 u"<set label='Product C' value='464200' /><set label='Product D' value='434500' />";
// Has no blank at either end; the samples put one on both sides to keep the attributes apart.
constexpr char16_t kShared[] = u"caption='Product-wise sales' subcaption='Comparison' numberPrefix='$'";

QString general() {
    // The blank before ">" is part of the text: a new chart starts from exactly these characters.
    return u"<chart showValues='0' "_s + QString::fromUtf16(kShared) + u" xAxisName='Product' yAxisName='Revenue' >"_s +
           QString::fromUtf16(kCategories) + QString::fromUtf16(kSeries2008) + u"<dataset seriesName='2007'>"_s +
           QString::fromUtf16(kSeries2007Values) + QString::fromUtf16(kRootSets) + u"</chart>"_s;
}

QString combination() {
    return u"<chart showValues='0' "_s + QString::fromUtf16(kShared) +
           u" chartRightMargin='40' xAxisName='Product' yAxisName='Revenue'>"_s + QString::fromUtf16(kCategories) +
           QString::fromUtf16(kSeries2008) + u"<dataset seriesName='2007' renderAs='Line'>"_s +
           QString::fromUtf16(kSeries2007Values) + u"</chart>"_s;
}

// The second series is tied to the secondary axis by parentYAxis='S' and drawn as a line; its
// values are in the hundreds against hundreds of thousands in the first.
QString dualAxis() {
    return u"<chart SYAxisMaxValue='10000' SYAxisMinValue='5' showValues='0' "_s + QString::fromUtf16(kShared) +
           u" chartRightMargin='40' PYAxisName='Revenue' SYAxisName='Quantity'>"_s + QString::fromUtf16(kCategories) +
           u"<dataset seriesName='Revenue'><set value='235000' /><set value='125100' /><set value='464200' />"
           u"<set value='434500' /></dataset><dataset seriesName='Units' parentYAxis='S' renderAs='Line'>"
           u"<set value='345' /><set value='434' /><set value='546' /><set value='123' /></dataset></chart>"_s;
}

QString percent100() {
    return u"<chart showValues='0' stack100percent='1' "_s + QString::fromUtf16(kShared) +
           u" chartRightMargin='40' xAxisName='Product' yAxisName='Revenue'>"_s + QString::fromUtf16(kCategories) +
           QString::fromUtf16(kSeries2008) + u"<dataset seriesName='2007'>"_s + QString::fromUtf16(kSeries2007Values) +
           QString::fromUtf16(kRootSets) + u"</chart>"_s;
}

} // namespace

QString sampleXml(Sample sample) {
    switch (sample) {
    case Sample::General:
        return general();
    case Sample::Combination:
        return combination();
    case Sample::DualAxis:
        return dualAxis();
    case Sample::Percent100:
        return percent100();
    }
    return QString();
}

QString xmlForType(int type) {
    switch (type) {
    case 21:
    case 22:
    case 24:
    case 35:
        return sampleXml(Sample::Combination);
    case 23:
    case 25:
    case 28:
    case 36:
    case 57:
    case 58:
        return sampleXml(Sample::DualAxis);
    case 29:
    case 30:
        return u"<chart></chart>"_s;
    default:
        break;
    }
    if (ChartCatalogue::isStacked100Percent(type))
        return sampleXml(Sample::Percent100);
    // The gaps in these ranges are the types handled above plus 26, 27 and 37, which fall through
    // to the empty text, as does type 0 of an unknown name.
    if ((type >= 1 && type <= 20) || (type >= 31 && type <= 34) || (type >= 38 && type <= 56))
        return sampleXml(Sample::General);
    return QString();
}

bool nodesAroundChart(const XmlDoc& chart) {
    const XmlNode root = mXMLUtils::GetChildNodeByName(chart.documentNode(), u"chart"_s);
    for (XmlNode top = chart.documentNode().firstChild(); top; top = top.nextSibling()) {
        if (top != root)
            return true;
    }
    return false;
}

// Styles count as out of place when something stands beside the chart element, when they are not a
// direct child of it, or when a sibling follows them.
bool stylesOutOfPlace(const XmlDoc& chart) {
    const XmlNode root = mXMLUtils::GetChildNodeByName(chart.documentNode(), u"chart"_s);
    const XmlNode styles = mXMLUtils::FirstStylesElement(chart);
    if (root.isNull() || styles.isNull())
        return false;
    return nodesAroundChart(chart) || styles.parent() != root || !styles.nextSibling().isNull();
}

bool moveStylesLast(const XmlDoc& chart) {
    if (!stylesOutOfPlace(chart))
        return false;
    // As PutStylesElement with the chart's own styles, which it cannot take: the copy goes last
    // before the element it copies goes.
    const XmlNode root = mXMLUtils::GetChildNodeByName(chart.documentNode(), u"chart"_s);
    const XmlNode styles = mXMLUtils::FirstStylesElement(chart);
    // Looked up before the copy is appended: were there no direct styles child, a later lookup
    // would find the copy, and the removal below would take it away again.
    const XmlNode old = mXMLUtils::GetChildNodeByName(root, u"styles"_s);
    // A failed copy ends the move here, before anything has been removed.
    if (root.appendCopy(styles).isNull())
        return false;
    if (!old.isNull())
        root.removeChild(old);
    for (XmlNode top = chart.documentNode().firstChild(); top;) {
        // The next sibling is taken first because a removed node no longer leads to it.
        const XmlNode next = top.nextSibling();
        if (top != root)
            chart.documentNode().removeChild(top);
        top = next;
    }
    return true;
}

Change changeChart(const QString& chartName, const QString& currentXml, const RunState& state,
                   const std::function<QString()>& gridXml) {
    const auto current = XmlDoc::parse(currentXml);
    Change change = changeChart(
        chartName, current ? &*current : nullptr, [&currentXml] { return currentXml; }, state, gridXml);
    // keepsCurrent is set only when a parsed chart was passed in, so `current` holds a value here.
    // If nothing had to move, the caller's own text goes back character for character instead of
    // being written anew.
    if (change.keepsCurrent)
        change.xml = moveStylesLast(*current) ? current->text() : currentXml;
    else if (change.doc && change.xml.isEmpty())
        change.xml = change.doc->text();
    return change;
}

// The sample for the type is the starting point, and user data replaces it only when a chart is
// being edited or grid data was applied. In that case a changed group takes the grid's XML, and an
// unchanged one keeps the current chart. For a new chart named "msline", type 12 gives the general
// sample, which then receives the current chart's styles.
Change changeChart(const QString& chartName, const XmlDoc* current, const std::function<QString()>& currentXml,
                   const RunState& state, const std::function<QString()>& gridXml, const ReadAside& readCurrentAside) {
    Change change;
    change.chartGroupChanged = state.chartGroupChanged;
    change.type = ChartCatalogue::changeChartNumber(chartName);
    change.xml = xmlForType(change.type);

    if (state.editingChart || state.dataGridChanged) {
        if (state.chartGroupChanged) {
            // An empty std::function would throw when called, hence the test.
            change.xml = gridXml ? gridXml() : QString();
            // The grid's whole chart, parsed aside, the window answering meanwhile; what the grid
            // does not hold goes over from the current chart, read aside as well where it can be.
            if (auto grids = XmlDoc::parseYielding(change.xml)) {
                change.doc = std::move(grids);
                change.chartGroupChanged = false;
                // `current` is read only after the yielding parse, so it must stay valid while the
                // window handles events.
                if (current) {
                    // The current chart's styles go over with the rest, in their place among them.
                    bool carried = false;
                    const auto carry = [&carried, &change](const XmlDoc& tree) {
                        carried =
                            RebuildCarryOver::carryOver(tree, *change.doc, RebuildCarryOver::Styles::Chart).any();
                    };
                    // The reading has to be finished when this call returns: `carry` refers to
                    // local variables, and `carried` is tested right after it.
                    if (readCurrentAside)
                        readCurrentAside(carry);
                    else
                        carry(*current);
                    // Once something was carried over, the document no longer matches the grid's
                    // text, so the text is dropped. With nothing carried, both are returned and
                    // agree.
                    if (carried)
                        change.xml.clear();
                    return change;
                }
            }
            // Reached when the grid's text did not parse or there is no current chart; the grid's
            // data counts as taken either way.
            change.chartGroupChanged = false;
        } else if (current) {
            // The chart goes on: its styles are moved by the caller, on the chart itself.
            change.xml.clear();
            change.keepsCurrent = true;
            return change;
        } else {
            // The current text did not parse, so it goes on as it is; with no parsed chart there
            // are no styles to add below.
            change.xml = currentXml();
        }
    }

    const XmlNode styles = current ? mXMLUtils::FirstStylesElement(*current) : XmlNode();
    if (styles.isNull())
        return change;
    if (!change.doc) {
        // Text that does not parse cannot take styles and is returned as it stands, without a
        // document.
        change.doc = XmlDoc::parse(change.xml);
        if (!change.doc)
            return change;
    }
    if (mXMLUtils::PutStylesElement(*change.doc, styles)) {
        // The styles went into the document only, so the old text must not be returned beside it.
        change.xml.clear();
        return change;
    }
    // Without a chart element to take the styles, the chart goes on as it was.
    return change;
}

} // namespace ChartTypeChange
