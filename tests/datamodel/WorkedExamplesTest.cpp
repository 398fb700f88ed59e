/*
 * Feeds a QVData by hand and compares the whole generated text, so that a single changed blank,
 * quote or line end shows. Parameters go in as name=value text and come out as quoted attributes,
 * and points added after a data set are written inside it. Each text must also pass xmlProblem
 * with an empty answer.
 */
#include "GeneratorTestSupport.h"

#include "datamodel/QVData.h"

#include <gtest/gtest.h>

// The two documents the converter and the single-series charts depend on, byte for byte.

TEST(DataXmlWorkedExamples, MultiSeriesAsTheConverterBuildsIt) {
    QVData g;
    g.setChartType(11);
    g.setParamDelimiter(u"\r\n"_qs);
    g.setChartParams(u"caption=Sales\r\nshowValues=0\r\n"_qs);
    g.addCategory(u"Jan"_qs, QString(), QString());
    g.addVLine(u"color=FF0000"_qs);
    g.addCategory(u"Feb"_qs, QString(), QString());
    g.addDataset(u"2009"_qs, u"color=AFD8F8\r\n"_qs);
    // The delimiter stands in front of alpha, and the expected tag has two blanks there.
    g.addChartData(u"10"_qs, u"\r\nalpha=60"_qs, QString());
    // A point without a value still gives a tag, so later points would keep their place against
    // the categories.
    g.addChartData(QString(), QString(), QString());

    const QString expected = crlf({u"<chart caption='Sales' showValues='0'>", u"<categories>",
                                   u"<category label='Jan' />", u"<vline color='FF0000' />",
                                   u"<category label='Feb' />", u"</categories>",
                                   u"<dataset seriesName='2009' color='AFD8F8'>", u"<set value='10'  alpha='60' />",
                                   u"<set  />", u"</dataset>", u"</chart>"});
    EXPECT_EQ(g.GetXML(), expected);
    EXPECT_EQ(xmlProblem(g.GetXML()), QString());
}

TEST(DataXmlWorkedExamples, SingleSeries) {
    QVData g;
    g.setChartType(1);
    g.setChartParams(u"caption=Sales"_qs);
    g.addCategory(u"Jan"_qs, QString(), QString());
    g.addCategory(u"Feb"_qs, QString(), QString());
    g.addChartData(u"10"_qs, QString(), QString());
    g.addChartData(u"20"_qs, u"color=FF0000"_qs, QString());

    // Here categories and points merge by position: Jan goes with 10, Feb with 20. The attribute
    // is spelled Value, with a capital.
    const QString expected = crlf({u"<chart caption='Sales'>", u"<set label='Jan'  Value='10' />",
                                   u"<set label='Feb'  Value='20' color='FF0000' />", u"</chart>"});
    EXPECT_EQ(g.GetXML(), expected);
    EXPECT_EQ(xmlProblem(g.GetXML()), QString());
}
