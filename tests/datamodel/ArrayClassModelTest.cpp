/*
 * Exercises ArrayClass, the chart model that collects parameters, categories, data sets and points
 * in a tree of keyed nodes and turns it into chart XML. Most tests call the add operations and
 * then look into the tree through textAt and keysAt; the lifecycle tests compare the text from
 * GetXML. Order matters: the chart type and whatever was added before a point decide where that
 * point is filed. A call to GetXML also ends a model, since the next add starts an empty one.
 */
#include "GeneratorTestSupport.h"
#include "support/LogRecorder.h"

#include "datamodel/ArrayClass.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// The text under a path of keys, "" when a step is missing; never creates anything.
QString textAt(ArrayClass& g, const QStringList& path) {
    // Item() creates an empty node for a key it does not find, so the key is looked up in
    // getKeys() first; otherwise the check would change the model it inspects.
    if (!g.getKeys().contains(path.first()))
        return QString();
    NodeValue v = g.Item(path.first());
    for (qsizetype i = 1; i < path.size(); ++i) {
        // The path goes on but a text has been reached, so there is nothing further down.
        if (!v.isNode())
            return QString();
        const NodeValue* next = v.node->find(path.at(i));
        if (!next)
            return QString();
        v = *next;
    }
    // A node at the end of the path also gives "", so an empty result can mean a missing key, a
    // node or an empty text. Tests that must tell these apart check the keys as well.
    return v.isNode() ? QString() : v.text;
}

// Gives the keys in the order the node holds them, which the tests compare too. A missing step or
// a text at the end of the path gives an empty list.
QStringList keysAt(ArrayClass& g, const QStringList& path) {
    if (!g.getKeys().contains(path.first()))
        return {};
    NodeValue v = g.Item(path.first());
    for (qsizetype i = 1; i < path.size() && v.isNode(); ++i) {
        const NodeValue* next = v.node->find(path.at(i));
        if (!next)
            return {};
        v = *next;
    }
    return v.isNode() ? v.node->keys() : QStringList();
}

TEST(ParameterText, SplitsAtTheDelimiterAndTheFirstEquals) {
    ArrayClass g;
    // Of the five pieces only "a=1" and "b==2" survive: the empty one and "c" have no equals sign,
    // and " =3" has a blank name. "b==2" is cut at its first equals sign, which leaves "=2" as the
    // value.
    const auto pairs = g.parseParams(u"a=1;;b==2; =3;c"_qs, false);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(0), ArrayClass::ParamPair(u"a"_qs, u"1"_qs));
    EXPECT_EQ(pairs.at(1), ArrayClass::ParamPair(u"b"_qs, u"=2"_qs));
    EXPECT_TRUE(g.parseParams(QString(), false).isEmpty());
    // The joined text starts with a blank and ends each pair with "; ", while an empty list gives
    // no text at all.
    EXPECT_EQ(ArrayClass::joinParams(pairs), u" a=1; b==2; "_qs);
    EXPECT_EQ(ArrayClass::joinParams({}), QString());

    // Names stay untrimmed; another delimiter splits only at itself.
    g.setDelimiter(u"\r\n"_qs);
    // With a line break as delimiter the semicolon is ordinary text, so "1;y=2" stays one value.
    const auto crlf = g.parseParams(u" x =1;y=2\r\nz=3"_qs, false);
    ASSERT_EQ(crlf.size(), 2);
    EXPECT_EQ(crlf.at(0), ArrayClass::ParamPair(u" x "_qs, u"1;y=2"_qs));
}

TEST(ChartParams, TrimmedIntoParamsAndUnchangedIntoParam) {
    ArrayClass g;
    g.setChartParams(QString());
    g.setChartParams(u"noEquals;  =blank"_qs);
    EXPECT_FALSE(g.getKeys().contains(u"params"_qs)); // no pair, no node
    // The blanks around name and value are dropped, so both captions meet under one key. The later
    // value wins but keeps the first one's place, ahead of "x".
    g.setChartParams(u" caption = Sales ;caption=Again;x=1"_qs);
    EXPECT_EQ(keysAt(g, {u"params"_qs}), (QStringList{u"caption"_qs, u"x"_qs}));
    EXPECT_EQ(textAt(g, {u"params"_qs, u"caption"_qs}), u"Again"_qs); // replaced in place
    // A single parameter goes under "param", a node apart from "params", with its blanks kept.
    g.setChartParam(u" a "_qs, u" b "_qs);
    EXPECT_EQ(textAt(g, {u"param"_qs, u" a "_qs}), u" b "_qs);
}

TEST(AddOperations, CategoriesAndDataSetsFileTheirParameters) {
    ArrayClass g;
    // The label is given twice; the argument "Jan" wins over "label=X" from the parameters, and
    // the key appears once.
    g.addCategory(u"Jan"_qs, u"label=X;color=FF0000"_qs, QString());
    EXPECT_EQ(keysAt(g, {u"category"_qs, u"0"_qs}), (QStringList{u"label"_qs, u"color"_qs}));
    EXPECT_EQ(textAt(g, {u"category"_qs, u"0"_qs, u"label"_qs}), u"Jan"_qs);

    // Without a name argument the series name is taken from the parameters and filed under the
    // lower-case key.
    g.addDataset(QString(), u"seriesName=North"_qs);
    EXPECT_EQ(textAt(g, {u"dataset"_qs, u"0"_qs, u"seriesname"_qs}), u"North"_qs);
    // Keys differ by case: the argument fills "seriesname", while the parameter stays beside it
    // under its own spelling.
    g.addDataset(u"East"_qs, u"seriesName=North"_qs);
    EXPECT_EQ(textAt(g, {u"dataset"_qs, u"1"_qs, u"seriesname"_qs}), u"East"_qs);
    EXPECT_EQ(textAt(g, {u"dataset"_qs, u"1"_qs, u"seriesName"_qs}), u"North"_qs);
}

TEST(AddOperations, PointsGoToTheirRoute) {
    // Data-set route: an empty value is one blank; each data set numbers its points from 0.
    ArrayClass sets;
    sets.setChartType(u"11"_qs);
    for (int d = 0; d < 2; ++d) {
        sets.addDataset(u"S"_qs, QString());
        for (int j = 0; j < 3; ++j)
            sets.addChartData(j == 0 ? QString() : QString::number(j), QString(), QString());
    }
    EXPECT_EQ(keysAt(sets, {u"chartdata"_qs}), (QStringList{u"0"_qs, u"1"_qs}));
    EXPECT_EQ(keysAt(sets, {u"chartdata"_qs, u"1"_qs}), (QStringList{u"0"_qs, u"1"_qs, u"2"_qs}));
    EXPECT_EQ(textAt(sets, {u"chartdata"_qs, u"1"_qs, u"0"_qs, u"value"_qs}), u" "_qs);

    // Series rows: past type 10, a row holds as many points as there are categories.
    ArrayClass rows;
    // No data set is added here, so the rows are cut by the category count: with three categories,
    // points 0 to 2 fill row 0 and the fourth becomes point 0 of row 1.
    rows.setChartType(u"11"_qs);
    for (int c = 0; c < 3; ++c)
        rows.addCategory(u"C"_qs, QString(), QString());
    for (int j = 0; j < 4; ++j)
        rows.addChartData(u"v"_qs, QString(), QString());
    EXPECT_EQ(keysAt(rows, {u"chartdata"_qs}), (QStringList{u"0"_qs, u"1"_qs}));
    EXPECT_EQ(keysAt(rows, {u"chartdata"_qs, u"1"_qs}), QStringList{u"0"_qs});

    ArrayClass single;
    // Type 2 does not wrap, so all four points stay in row 0 although there are only three
    // categories.
    single.setChartType(u"2"_qs);
    for (int c = 0; c < 3; ++c)
        single.addCategory(u"C"_qs, QString(), QString());
    for (int j = 0; j < 4; ++j)
        single.addChartData(u"v"_qs, QString(), QString());
    EXPECT_EQ(keysAt(single, {u"chartdata"_qs}), QStringList{u"0"_qs});
    EXPECT_EQ(keysAt(single, {u"chartdata"_qs, u"0"_qs}).size(), 4);

    // Lineset route: "Value" with a capital V, an empty value stays empty.
    ArrayClass lines;
    lines.setChartType(u"11"_qs);
    lines.addMSLineset(u"Total"_qs, QString());
    // The parameter "value" does not replace "Value"; the point holds both keys.
    lines.addChartData(QString(), u"value=9"_qs, QString());
    lines.addChartData(QString(), QString(), QString());
    EXPECT_EQ(keysAt(lines, {u"lineset"_qs, u"0"_qs, u"0"_qs}), (QStringList{u"Value"_qs, u"value"_qs}));
    EXPECT_EQ(textAt(lines, {u"lineset"_qs, u"0"_qs, u"1"_qs, u"Value"_qs}), QString());
    // The text check above would also pass for a missing key, so this makes sure the key is there.
    EXPECT_TRUE(keysAt(lines, {u"lineset"_qs, u"0"_qs, u"1"_qs}).contains(u"Value"_qs));
}

TEST(AddOperations, PointsGoToTheChartDataTheRootHoldsNow) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    g.addDataset(u"S"_qs, QString());
    g.addChartData(u"1"_qs, QString(), QString());
    // The chart data replaced through the root's key map: the next point goes to the new node.
    g.Item(u"chartdata"_qs, NodeValue(DataNode::create()));
    // Numbering goes on from the points already added, not from what the new node holds, so this
    // point is number 1 in an otherwise empty series.
    g.addChartData(u"2"_qs, QString(), QString());
    EXPECT_EQ(keysAt(g, {u"chartdata"_qs, u"0"_qs}), QStringList{u"1"_qs});
    EXPECT_EQ(textAt(g, {u"chartdata"_qs, u"0"_qs, u"1"_qs, u"value"_qs}), u"2"_qs);
    // So does a series replaced in the chart data.
    g.Item(u"chartdata"_qs).node->set(u"0"_qs, NodeValue(DataNode::create()));
    // Again only the number carries over: point 2 is the sole entry of the replaced series.
    g.addChartData(u"3"_qs, u"color=FF0000"_qs, QString());
    EXPECT_EQ(keysAt(g, {u"chartdata"_qs, u"0"_qs}), QStringList{u"2"_qs});
    EXPECT_EQ(keysAt(g, {u"chartdata"_qs, u"0"_qs, u"2"_qs}), (QStringList{u"value"_qs, u"color"_qs}));
}

TEST(AddOperations, VerticalLinesFollowTheLastCategoryOrPoint) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    g.addVLine(u"a=1"_qs); // nothing yet: number 0
    EXPECT_EQ(textAt(g, {u"v0"_qs}), u"a=1"_qs);
    g.addCategory(u"A"_qs, QString(), QString());
    // The third argument is itself a vertical line, filed as "v1" for category 1.
    g.addCategory(u"B"_qs, QString(), u"color=1"_qs);
    g.addVLine(u"color=2"_qs); // replaces the line of category 1
    EXPECT_EQ(textAt(g, {u"v1"_qs}), u"color=2"_qs);
    // The filter matches any key containing "v"; "category" has none, so the two hits are "v0" and
    // "v1".
    EXPECT_EQ(g.getKeys().filter(u"v"_qs).size(), 2);
}

TEST(AddOperations, StyleTextsAreFiledWithTheDelimiter) {
    ArrayClass g;
    // The parameter text is appended as it is, not split into pairs, behind the name and type.
    g.defineStyle(u"Anim1"_qs, u"animation"_qs, u"param=_alpha;start=0"_qs);
    g.applyStyle(u"CAPTION"_qs, u"Anim1,Font1"_qs);
    EXPECT_EQ(textAt(g, {u"styledef"_qs, u"0"_qs}), u"name=Anim1; type=animation; param=_alpha;start=0"_qs);
    EXPECT_EQ(textAt(g, {u"styleapp"_qs, u"0"_qs}), u"toObject=CAPTION; styles=Anim1,Font1"_qs);
}

TEST(ModelLifecycle, FirstAddAfterABuildStartsAnEmptyModel) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    g.setDelimiter(u"|"_qs);
    g.addColors(u"FF0000"_qs);
    g.setChartParams(u"caption=Sales"_qs);
    g.addCategory(u"Jan"_qs, QString(), QString());
    const QString first = g.GetXML();
    // Building twice gives the same text: the model is emptied by the next add, not by the build
    // itself.
    EXPECT_EQ(g.GetXML(), first);
    // The delimiter set before the build still splits these parameters, so it outlives the reset,
    // as do the custom colours checked below.
    g.addCategory(u"Feb"_qs, u"a=1|b=2"_qs, QString());
    // The caption from before the build is gone along with the old category, and counting starts
    // again at one.
    EXPECT_EQ(g.getKeys(), QStringList{u"category"_qs});
    EXPECT_EQ(g.categoryCount, 1);
    EXPECT_EQ(g.GetXML(), crlf({u"<chart>", u"<categories>", u"<category label='Feb' a='1' b='2' />", u"</categories>",
                                u"</chart>"}));
    EXPECT_TRUE(g.Color.isCustomColors);
}

TEST(ModelLifecycle, ExternalXmlWinsUntilTheNextAdd) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    g.setRenderByExtXMLFlag(true);
    // With the flag set, the external text is returned even while it is empty; the model is not
    // used instead.
    EXPECT_EQ(g.GetXML(), QString());
    g.setExternalXML(u"<chart x='1'/>"_qs);
    EXPECT_EQ(g.GetXML(), u"<chart x='1'/>"_qs);
    // Adding to the model clears both the flag and the external text, so the next build comes from
    // the model again.
    g.setChartParam(u"a"_qs, u"1"_qs);
    EXPECT_FALSE(g.getRenderByExtXMLFlag());
    EXPECT_EQ(g.getExternalXML(), QString());
    EXPECT_EQ(g.GetXML(), crlf({u"<chart a='1'>", u"<categories>", u"</categories>", u"</chart>"}));
}

TEST(ModelLifecycle, ChartTypeTextAndKind) {
    ArrayClass never;
    EXPECT_EQ(never.GetXML(), QString()); // no kind, no text

    ArrayClass g;
    g.setChartType(u"11"_qs);
    // Three calls in a row that must not disturb the kind set by type 11: a number too large, a
    // text that is no number, and a valid number without an entry in the table.
    g.setChartType(u"70000"_qs); // not 16-bit: unchanged
    g.setChartType(u"abc"_qs);
    g.setChartType(u"38"_qs); // outside the table: the kind stays multi series
    g.addDataset(u"S"_qs, QString());
    EXPECT_EQ(g.GetXML(), crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='S'>",
                                u"</dataset>", u"</chart>"}));
}

TEST(ModelLifecycle, ReadingAMissingKeyLeavesAnEmptyNode) {
    ArrayClass g;
    // Reading is not free of side effects: the missing key is in the root afterwards, holding an
    // empty node.
    const NodeValue v = g.Item(u"nothing"_qs);
    ASSERT_TRUE(v.isNode());
    EXPECT_TRUE(v.node->isEmpty());
    EXPECT_EQ(g.getKeys(), QStringList{u"nothing"_qs});
    g.Item(u"nothing"_qs, NodeValue(u"text"_qs));
    EXPECT_EQ(g.Item(u"nothing"_qs).text, u"text"_qs);
}

TEST(SixteenBitCounts, AddsPastTheLimitAreRefusedAndLoggedOnce) {
    LogRecorder log;
    ArrayClass g;
    g.setChartType(u"11"_qs);
    // Five adds go past the limit, yet only one record is expected for them.
    for (int i = 0; i < ArrayClass::kMaxCount + 5; ++i)
        g.addCategory(u"c"_qs, QString(), QString());
    EXPECT_EQ(g.categoryCount, ArrayClass::kMaxCount);
    // The data set sends all points to one series, so they are not spread over rows by the
    // category count.
    g.addDataset(u"S"_qs, QString());
    for (int i = 0; i < ArrayClass::kMaxCount + 2; ++i)
        g.addChartData(u"1"_qs, QString(), QString());
    // One record for each operation that overflowed, in the order they ran: being refused in
    // addCategory does not silence addChartData.
    ASSERT_EQ(log.records().size(), 2);
    EXPECT_EQ(log.records().at(0).procedure, u"addCategory"_qs);
    EXPECT_EQ(log.records().at(0).code, QString::number(vb::ErrorNumber::Overflow));
    EXPECT_EQ(log.records().at(1).procedure, u"addChartData"_qs);
    const QString xml = g.GetXML();
    // Refused adds leave no trace in the text; exactly the accepted number of elements is written.
    EXPECT_EQ(xml.count(u"<category "_qs), ArrayClass::kMaxCount);
    EXPECT_EQ(xml.count(u"<set "_qs), ArrayClass::kMaxCount);
    EXPECT_EQ(xmlProblem(xml), QString());
}

} // namespace
