// Every chart type the wizard offers: its data XML goes into the grid and back out with nothing
// lost, from the type's own sample and from a fixture that carries every kind of data the grid
// keeps (category, data-set and point attributes, vertical lines, values that need escaping).

#include "ConverterTestSupport.h"
#include "MemoryGrid.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "common/mXMLUtils.h"
#include "datamodel/cDataConverter.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A host's chart: a prolog and comments, attributes in any case, values with every character that
// needs escaping, an "=" inside values, vertical lines with and without attributes.
const QString kCategoriesAndSets =
    u"<categories><category label='Q1' toolText='First &amp; best'/><!-- a note --><vline/>"
    u"<category Label='Q2 &lt;b&gt;' showLabel='0'/>"
    u"<vline color='FF0000' thickness='2' label='It&apos;s &quot;here&quot;'/>"
    u"<category label='Q3' toolText='a=b'/></categories>"
    u"<dataset seriesName='North &amp; South' color='AFD8F8' link='n-p.htm?a=1&amp;b=2'>"
    u"<set value='10' toolText='ten &lt; eleven'/><set value='20.5' displayValue='It&apos;s'/>"
    u"<set value='-3' Color='00FF00'/></dataset>"
    u"<dataset seriesName='West' alpha='60'><set value='1'/><set value='2'/><set value='3' dashed='1'/></dataset>"_s;
// The points under the root that a single-series chart is drawn from: the first data set's points,
// labelled, each followed by its category's vertical line.
const QString kRootSets =
    u"<set value='10' toolText='ten &lt; eleven' label='Q1'/><set value='20.5' displayValue='It&apos;s' label='Q2 &lt;b&gt;'/>"
    u"<vline color='FF0000' thickness='2' label='It&apos;s &quot;here&quot;'/>"
    u"<set value='-3' Color='00FF00' label='Q3'/>"_s;

QString fixtureFor(int group) {
    return u"<?xml version='1.0'?><!-- from the host --><chart caption='Sales &amp; &lt;more&gt;' numberPrefix='$'>"_s +
           kCategoriesAndSets + (group == 1 ? kRootSets : QString()) + u"<styles><definition/></styles></chart>"_s;
}

// The chart element as the wizard shares it with the grid: the root's attributes.
vb::AttributeDictionaryPtr chartElementOf(const QString& xml) {
    return mXMLUtils::GetRootAttributes(xml);
}

class OfferedTypes : public VurloTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfferedTypes, DataXmlGoesThroughTheGridAndBackWithNothingLost) {
    LogRecorder log;
    const int type = GetParam();
    const ChartCatalogue::GridTarget target = ChartCatalogue::gridTarget(ChartCatalogue::chartGroup(type), type);
    const bool singleSeries = target.group == 1;
    for (const QString& xml : {ChartTypeChange::xmlForType(type), fixtureFor(target.group)}) {
        MemoryGrid grid;
        grid.setChartTypeAndGroup(target.type, target.group);
        grid.setDChartTagAttributes(chartElementOf(xml));
        cDataConverter in;
        in.SetGridControl(grid);
        ASSERT_TRUE(in.SetXMLToGrid(xml)) << xml.toStdString();

        cDataConverter out;
        out.SetGridControl(grid);
        const QString written = out.GetXMLFromGridData(nullptr).value_or(u"(no text)"_s);
        EXPECT_EQ(canonicalBody(written, singleSeries), canonicalBody(xml, singleSeries)) << written.toStdString();

        // And once more, from what was written: a second pass changes nothing.
        MemoryGrid again;
        again.setChartTypeAndGroup(target.type, target.group);
        again.setDChartTagAttributes(chartElementOf(written));
        cDataConverter reload;
        reload.SetGridControl(again);
        ASSERT_TRUE(reload.SetXMLToGrid(written));
        cDataConverter rewrite;
        rewrite.SetGridControl(again);
        EXPECT_EQ(canonicalBody(rewrite.GetXMLFromGridData(nullptr).value_or(u"(no text)"_s), singleSeries), canonicalBody(written, singleSeries));
    }
    EXPECT_TRUE(log.records().isEmpty());
}

std::vector<int> offeredTypes() {
    std::vector<int> types;
    for (int type = 1; type <= 63; ++type)
        if (ChartCatalogue::isOffered(type))
            types.push_back(type);
    return types;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OfferedTypes, ::testing::ValuesIn(offeredTypes()), [](const auto& info) {
    return std::to_string(info.param) + "_" + ChartCatalogue::chartNameByNumber(info.param).toStdString();
});

TEST(OfferedTypesTable, HoldsTheFiftyEightTypesTheWizardOffers) {
    EXPECT_EQ(offeredTypes().size(), 58u);
}

} // namespace
