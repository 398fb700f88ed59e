// The chart-XML adaptor: its readers, and the model it fills.

#include "datamodel/cAdaptor.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Entries come out in the dictionary's own order, so comparisons check order as well. A null
// dictionary gives the same empty list as an empty one; tests that must tell them apart look at
// the pointer.
QStringList entriesOf(const vb::AttributeDictionaryPtr& d) {
    QStringList out;
    if (d)
        for (const auto& [k, v] : *d)
            out.append(k + u'=' + v);
    return out;
}

TEST(cAdaptor, DataSetsWithTheirPoints) {
    // Attribute names come back in lower case and without their prefix, x:Alpha as alpha, although
    // the text never declares x.
    const QString xml = u"<chart><categories><category label='a'/></categories>"
                        u"<dataset seriesName='S1' Color='FF0000'><set value='1'/><set value='2'/><!--c--><set value='3'/></dataset>"
                        u"<dataset x:Alpha='5'><set value='4' ToolText='t'/><set/><line value='6'/></dataset></chart>"_s;
    QList<vb::AttributeDictionaryPtr> datasets;
    QList<QList<vb::AttributeDictionaryPtr>> points;
    cAdaptor::ReadDataSets(xml, datasets, points);
    ASSERT_EQ(datasets.size(), 2);
    EXPECT_EQ(entriesOf(datasets[0]), (QStringList{"seriesname=S1", "color=FF0000"}));
    EXPECT_EQ(entriesOf(datasets[1]), (QStringList{"alpha=5"}));
    ASSERT_EQ(points.size(), 2);
    ASSERT_EQ(points[0].size(), 3); // the comment is no point
    EXPECT_EQ(entriesOf(points[0][2]), (QStringList{"value=3"}));
    ASSERT_EQ(points[1].size(), 3); // any element is a point, whatever its name
    EXPECT_EQ(entriesOf(points[1][0]), (QStringList{"value=4", "tooltext=t"}));
    // A point without attributes gets an empty dictionary rather than being dropped, which keeps
    // the indexes in step with the elements.
    EXPECT_TRUE(points[1][1]->isEmpty());
}

TEST(cAdaptor, RootSetsWhenTheTextHoldsNoDataSet) {
    QList<vb::AttributeDictionaryPtr> sets;
    // Under the root only set elements count, so trendlines is passed over, unlike inside a data
    // set.
    cAdaptor::ReadRootSets(u"<chart><set Label='a' value='1'/><trendlines/><set value='2'/></chart>"_s, sets);
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(entriesOf(sets[0]), (QStringList{"label=a", "value=1"}));
}

TEST(cAdaptor, ChartAttributesStopAtARepeatedName) {
    // In lower case, a='3' repeats A='1'. The first value stays and reading ends there, so c is
    // lost too.
    EXPECT_EQ(entriesOf(cAdaptor::ReadChartAttributes(u"<?xml version='1.0'?><chart A='1' b='2' a='3' c='4'/>"_s)),
              (QStringList{"a=1", "b=2"}));
    // An empty dictionary means a chart without attributes; null means the text could not be read.
    EXPECT_TRUE(cAdaptor::ReadChartAttributes(u"<chart/>"_s)->isEmpty());
    EXPECT_EQ(cAdaptor::ReadChartAttributes(u"not xml"_s), nullptr);
}

TEST(cAdaptor, ModelGetsTheChartAttributesAndAModelGivenIsReplaced) {
    cAdaptor adaptor;
    const auto given = std::make_shared<cDataModel>();
    adaptor.GetXML(given);
    EXPECT_EQ(adaptor.dataModel(), given);

    // "<dataset" only inside a comment still chooses the data-set reader, which finds none.
    adaptor.SetXMLToDataModel(u"<chart caption='x'><!--<dataset--><set value='1'/></chart>"_s);
    // The adaptor puts a new model in place, so whoever holds the earlier one does not see the new
    // attributes.
    ASSERT_NE(adaptor.dataModel(), given);
    ASSERT_TRUE(adaptor.dataModel()->oChartTagAttributes);
    EXPECT_EQ(entriesOf(adaptor.dataModel()->oChartTagAttributes->value(u"chart"_s)), (QStringList{"caption=x"}));

    // A failed read leaves a model without attributes; the caption read before must not survive.
    adaptor.SetXMLToDataModel(u"<chart"_s);
    EXPECT_EQ(adaptor.dataModel()->oChartTagAttributes, nullptr);
}

} // namespace
