/*
 * Feeds awkward texts to the chart generator and checks that the XML it gives stays well formed.
 * One test crosses chart types, entry places and texts, and looks only at well-formedness. The
 * others pin down exact output: how a point's value is repaired, which attribute names are left
 * out and logged, and what blank arguments leave behind. The tests build a generator of their own,
 * add data in the order the chart needs it, and read the result through GetXML at the end.
 */
#include "GeneratorTestSupport.h"
#include "support/LogRecorder.h"

#include "datamodel/QVData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString E;

// Texts a cell, a host or a file may hand the generator.
const QStringList kHostile = {
    u"'"_qs, u"5' link='x"_qs, u"<b>"_qs, u"a&b"_qs, u"&bogus;"_qs, u"&#0;"_qs, u"\""_qs, u"x\u0001y\u001Fz"_qs,
    u"\t\r\n"_qs, QString(), u"   "_qs, u"=\u00e9="_qs, QString(QChar(0xD800)) + u"lone"_qs, u"\uFFFE"_qs,
    u"]]>"_qs, u"--><!--"_qs,
};

// Every place a hostile text can enter, with the text put there.
const std::vector<std::pair<const char*, std::function<void(QVData&, const QString&)>>> kPlaces = {
    {"label", [](QVData& g, const QString& t) { g.addCategory(t, E, E); }},
    {"labelParamValue", [](QVData& g, const QString& t) { g.addCategory(u"L"_qs, u"toolText="_qs + t, E); }},
    {"paramName", [](QVData& g, const QString& t) { g.addCategory(u"L"_qs, t + u"=1"_qs, E); }},
    {"vline", [](QVData& g, const QString& t) { g.addCategory(u"L"_qs, E, u"color="_qs + t + u";"_qs + t + u"=2"_qs); }},
    {"seriesName", [](QVData& g, const QString& t) { g.addDataset(t, E); }},
    {"value", [](QVData& g, const QString& t) {
         // A point belongs to a data set, so one is opened first. The text then serves as a value,
         // and in the second point as both name and value of a parameter.
         g.addDataset(u"S"_qs, E);
         g.addChartData(t, E, E);
         g.addChartData(u"1"_qs, t + u"="_qs + t, E);
     }},
    {"chartParam", [](QVData& g, const QString& t) {
         g.setChartParam(t, t);
         // The semicolon separates parameters here, so a text that brings its own, such as
         // &bogus;, is also cut in the middle.
         g.setChartParams(u"caption="_qs + t + u";"_qs + t + u"=x"_qs);
         g.setCategoriesParams(t + u"="_qs + t);
     }},
    {"trendLine", [](QVData& g, const QString& t) {
         g.addTrendLine(u"startValue="_qs + t);
         g.addVTrendLine(t + u"="_qs + t);
     }},
    {"style", [](QVData& g, const QString& t) {
         g.defineStyle(t, t, t + u"=1"_qs);
         g.applyStyle(t, t);
     }},
    {"lineset", [](QVData& g, const QString& t) {
         g.addCategory(u"L"_qs, E, E);
         // The same text is the line set's name in both calls, so that the data is added under the
         // name just given.
         g.addMSLineset(t, t + u"="_qs + t);
         g.addMSLinesetData(t, u"a="_qs + t);
     }},
};

// Five chart types, ten places and sixteen texts give 800 documents. The checks do not stop the
// loops, so one run reports each combination that fails.
TEST(HostileInput, EveryPlaceGivesWellFormedXml) {
    LogRecorder log; // left-out pairs are logged, not written to the user's log
    for (const int chartType : {11, 1, 26, 29, 30}) {
        for (const auto& [place, put] : kPlaces) {
            for (const QString& text : kHostile) {
                // A new generator for each combination keeps one text from affecting the next, and
                // the failure message then names the exact cause.
                QVData g;
                g.setChartType(chartType);
                g.createMSStDataset();
                put(g, text);
                // An ordinary data set and point follow the text, so damage that spills over into
                // later elements shows up too.
                g.addDataset(u"S"_qs, E);
                g.addChartData(u"1"_qs, E, E);
                const QString xml = g.GetXML();
                EXPECT_EQ(xmlProblem(xml), QString())
                    << "type " << chartType << ", " << place << ", text \"" << text.toStdString() << "\"\n"
                    << xml.toStdString();
            }
        }
    }
}

// The expected text is a whole set element, to the space: two spaces follow the value, and
// parameters come after them.
struct RepairCase {
    const char* name;
    std::function<void(QVData&)> fill;
    QString expectedSet;
};

class ValueRepair : public ::testing::TestWithParam<RepairCase> {};

// Values are repaired for apostrophes and nothing else; references and ">" pass unchanged.
TEST_P(ValueRepair, KeepsOneAttributePerPair) {
    // The data set is opened before the case runs, because the cases add points only.
    QVData g;
    g.setChartType(11);
    g.addDataset(u"S"_qs, E);
    GetParam().fill(g);
    const QString xml = g.GetXML();
    EXPECT_TRUE(xml.contains(GetParam().expectedSet)) << xml.toStdString();
    // The check above looks at one element. This one reads the whole document, so a correct point
    // in broken surroundings still fails.
    EXPECT_EQ(xmlProblem(xml), QString());
}

// An apostrophe would end the attribute, so 5' link='x has to come out as one value and not as a
// second attribute. A character reference needs a lower-case x, so the ampersand of &#X41; is
// escaped, while &#10; stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRepair,
    ::testing::Values(
        RepairCase{"apostropheInjection", [](QVData& g) { g.addChartData(u"5' link='x"_qs, E, E); },
                   u"<set value='5&apos; link=&apos;x'  />"_qs},
        RepairCase{"lessThanAndBareAmpersand", [](QVData& g) { g.addChartData(u"<5 & >6"_qs, E, E); },
                   u"<set value='&lt;5 &amp; >6'  />"_qs},
        RepairCase{"referencesStay", [](QVData& g) { g.addChartData(u"&amp;&#10;&lt;\""_qs, E, E); },
                   u"<set value='&amp;&#10;&lt;\"'  />"_qs},
        RepairCase{"malformedCharacterReferences", [](QVData& g) { g.addChartData(u"A&#X41;&#x0x41;"_qs, E, E); },
                   u"<set value='A&amp;#X41;&amp;#x0x41;'  />"_qs},
        RepairCase{"forbiddenCharactersDropped", [](QVData& g) { g.addChartData(u"1\u00022"_qs, E, E); },
                   u"<set value='12'  />"_qs},
        RepairCase{"paramValueRepaired", [](QVData& g) { g.addChartData(u"1"_qs, u"toolText=it's"_qs, E); },
                   u"<set value='1'  toolText='it&apos;s' />"_qs}),
    [](const ::testing::TestParamInfo<RepairCase>& p) { return std::string(p.param.name); });

TEST(HostileInput, BadOrRepeatedNamesAreLeftOutAndLoggedOnce) {
    LogRecorder log;
    QVData g;
    g.setChartType(11);
    // Of these three pairs only caption is kept: a space or a colon in the name is enough to leave
    // a pair out.
    g.setChartParams(u"caption=A;a b=1;x:y=2"_qs);
    g.setChartParam(u"caption"_qs, u"B"_qs);
    g.setChartParam(QString(), u"C"_qs);
    g.addDataset(u"S"_qs, E);
    // The name "a b" now comes three more times and with another value, yet the expected log holds
    // it once, so records are kept down by name and not by pair.
    for (int j = 0; j < 3; ++j)
        g.addChartData(u"1"_qs, u"value2=1;a b=2"_qs, E);
    const QString xml = g.GetXML();
    EXPECT_TRUE(xml.startsWith(u"<chart caption='A'>\r\n"_qs)) << xml.toStdString();
    EXPECT_EQ(xml.count(u"<set value='1'  value2='1' />"_qs), 3);
    EXPECT_EQ(xmlProblem(xml), QString());
    QStringList logged;
    for (const auto& r : log.records())
        logged.append(r.description);
    // The order matters too. The later caption B is reported as a repeat, and the first value, A,
    // stays on the element.
    EXPECT_EQ(logged, (QStringList{u"Attribute \"a b\" left out: not an XML name"_qs,
                                   u"Attribute \"x:y\" left out: not an XML name"_qs,
                                   u"Attribute \"caption\" left out: already on the element"_qs,
                                   u"Attribute \"\" left out: not an XML name"_qs}));
}

TEST(HostileInput, EmptyInputsEverywhere) {
    QVData g;
    g.setChartType(11);
    g.setParamDelimiter(QString()); // no delimiter: a parameter text is one item
    g.setChartParams(E);
    g.addCategory(E, E, E);
    g.addVLine(E);
    g.addDataset(E, E);
    g.addChartData(E, E, E);
    g.addTrendLine(E);
    g.defineStyle(E, E, E);
    g.applyStyle(E, E);
    // The blank vertical line leaves no element at all, while the blank category, point and trend
    // line keep theirs without attributes.
    EXPECT_EQ(g.GetXML(), crlf({u"<chart>", u"<categories>", u"<category />", u"</categories>", u"<dataset>",
                                u"<set  />", u"</dataset>", u"<trendlines> ", u"<line />", u"</trendlines>",
                                u"<styles> ", u"<definition>", u"<style name=' type= ' />", u"</definition>",
                                u"<application>", u"<apply  toObject=' styles=' />", u"</application>",
                                u"</styles>", u"</chart>"}));
}

} // namespace
