// The trend lines as values: rows and their entries written as the `trendlines` element and read
// back, the decision between writing and removing it, the order of the lines, the element read and
// written whatever its spelling, and what each chart type allows on the screen.

#include "wizard/TrendLines.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace TrendLines;

namespace {

XmlDoc parse(const QString& xml) {
    auto doc = XmlDoc::parse(xml);
    EXPECT_TRUE(doc.has_value()) << xml.toStdString();
    return doc ? std::move(*doc) : XmlDoc();
}

/// The names of the root's child elements, in order.
QStringList rootChildren(const XmlDoc& doc) {
    QStringList names;
    for (const XmlNode& child : doc.root().childElements())
        names.append(child.name());
    return names;
}

vb::AttributeDictionary styled(std::initializer_list<std::pair<QString, QString>> changes) {
    vb::AttributeDictionary d = defaults();
    for (const auto& [k, v] : changes)
        d.set(k, v);
    return d;
}

} // namespace

TEST(TrendLines, RowsWrittenAndReadBackGiveTheSameRows) {
    // Bad input is written as typed: no number check, start above end, empty and markup texts.
    const Rows rows{{0, {u"10"_s, u"20"_s, u"Target"_s, u"Reach it"_s}},
                    {1, {u"abc"_s, u"-5"_s, QString(), QString()}},
                    {2, {u" 30 "_s, u"3"_s, u"a < b & 'c' \"d\""_s, u"x&amp;y"_s}}};
    Entries entries;
    entries.set(0, styled({{u"color"_s, u"ff0000"_s}, {u"thickness"_s, u"abc"_s}, {u"parentyaxis"_s, u"s"_s},
                           {u"valueonright"_s, u"1"_s}, {u"dashed"_s, u"1"_s}}));
    entries.set(1, styled({{u"alpha"_s, QString()}, {u"istrendzone"_s, u"1"_s}, {u"showontop"_s, u"1"_s}}));
    entries.set(2, defaults());
    XmlDoc doc = parse(u"<chart caption='c'><set value='1'/></chart>"_s);
    ASSERT_TRUE(apply(doc, rows, entries));

    // Every line carries all fourteen attributes in their order; an empty style value its default.
    const QString xml = doc.text();
    EXPECT_TRUE(xml.startsWith(
        u"<chart caption=\"c\"><set value=\"1\"/><trendlines>"
        "<line startvalue=\"10\" endvalue=\"20\" displayvalue=\"Target\" tooltext=\"Reach it\" color=\"ff0000\" "
        "alpha=\"99\" thickness=\"abc\" dashed=\"1\" dashlen=\"5\" dashgap=\"2\" istrendzone=\"0\" showontop=\"0\" "
        "valueonright=\"1\" parentyaxis=\"s\"/>"
        "<line startvalue=\"abc\" endvalue=\"-5\" displayvalue=\"\" tooltext=\"\" color=\"333333\" alpha=\"99\" "
        "thickness=\"1\" dashed=\"0\" dashlen=\"5\" dashgap=\"2\" istrendzone=\"1\" showontop=\"1\" "
        "valueonright=\"0\" parentyaxis=\"p\"/>"_s))
        << xml.toStdString();
    // Markup reaches the XML escaped and the document still parses.
    EXPECT_TRUE(xml.contains(u"displayvalue=\"a &lt; b &amp; 'c' &quot;d&quot;\" tooltext=\"x&amp;amp;y\""_s));

    // Each entry now holds exactly the fourteen written keys.
    EXPECT_EQ(entries.get(0)->keys(),
              (QStringList{u"startvalue"_s, u"endvalue"_s, u"displayvalue"_s, u"tooltext"_s, u"color"_s, u"alpha"_s,
                           u"thickness"_s, u"dashed"_s, u"dashlen"_s, u"dashgap"_s, u"istrendzone"_s,
                           u"showontop"_s, u"valueonright"_s, u"parentyaxis"_s}));

    const QList<Line> lines = read(parse(xml));
    ASSERT_EQ(lines.size(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(lines[j].texts, rows.at(int16_t(j))) << j;
        EXPECT_EQ(lines[j].entry, *entries.get(int16_t(j))) << j;
    }
}

TEST(TrendLines, OnlyASingleRowWithBlankStartAndEndRemovesTheElement) {
    const QString chart = u"<chart><trendlines><line startvalue='1'/></trendlines><set/></chart>"_s;
    struct Case {
        const char* what;
        Rows rows;
        int lines; ///< -1: the element is gone
    };
    const Case cases[] = {
        {"blank single row", {{0, {}}}, -1},
        {"blanks are trimmed, the label plays no part", {{0, {u" "_s, QString(), u"Label"_s, u"Tip"_s}}}, -1},
        {"start without end", {{0, {u"10"_s, QString(), {}, {}}}}, 1},
        {"end without start", {{0, {QString(), u"7"_s, {}, {}}}}, 1},
        {"two rows, one blank", {{0, {}}, {1, {u"5"_s, {}, {}, {}}}}, 2},
        {"two blank rows", {{0, {}}, {3, {}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDoc doc = parse(chart);
        Entries entries;
        ASSERT_TRUE(apply(doc, c.rows, entries));
        const XmlNode element = doc.root().childElement(u"trendlines");
        if (c.lines < 0) {
            EXPECT_TRUE(element.isNull());
            EXPECT_TRUE(entries.isEmpty());
        } else {
            EXPECT_EQ(element.childElements().size(), c.lines);
            EXPECT_EQ(rootChildren(doc), (QStringList{u"set"_s, u"trendlines"_s}));
        }
    }
}

TEST(TrendLines, LinesFollowTheOrderTheEntriesWereMade) {
    // A row added before any update got its entry first; row 0 gets one only at the update.
    const Rows rows{{0, {u"1"_s, {}, {}, {}}}, {1, {u"2"_s, {}, {}, {}}}};
    Entries entries;
    entries.set(1, defaults());
    XmlDoc doc = parse(u"<chart/>"_s);
    ASSERT_TRUE(apply(doc, rows, entries));
    const auto startValues = [&doc] {
        QStringList starts;
        for (const XmlNode& line : doc.root().childElement(u"trendlines").childElements())
            starts.append(line.attribute(u"startvalue").value_or(u"<none>"_s));
        return starts;
    };
    EXPECT_EQ(startValues(), (QStringList{u"2"_s, u"1"_s}));

    // Clearing row 0 drops its entry: written again, it goes after the rows that kept theirs, and
    // before a new row 4, since rows without an entry get one in ascending order.
    entries.remove(0);
    const Rows cleared{{0, {}}, {1, {u"2"_s, {}, {}, {}}}, {4, {u"9"_s, {}, {}, {}}}};
    ASSERT_TRUE(apply(doc, cleared, entries));
    EXPECT_EQ(startValues(), (QStringList{u"2"_s, u""_s, u"9"_s}));
    EXPECT_FALSE(entries.contains(2));
}

TEST(TrendLines, TheElementIsReusedInAnyCaseAndEndsLast) {
    struct Case {
        QString chart;
        QStringList children; ///< the root's children after the write
    };
    const Case cases[] = {
        {u"<chart><trendlines><line startvalue='old'/></trendlines><set/><styles/></chart>"_s,
         {u"set"_s, u"styles"_s, u"trendlines"_s}},
        {u"<chart><TrendLines id='t'><line/></TrendLines><set/></chart>"_s, {u"set"_s, u"TrendLines"_s}},
        {u"<chart xmlns:v='urn:v'><v:TrendLines><line/></v:TrendLines><set/></chart>"_s,
         {u"set"_s, u"v:TrendLines"_s}},
        // A prolog is no obstacle: the root is the document element.
        {u"<?xml version='1.0'?><!-- made by hand --><chart><set/></chart>"_s, {u"set"_s, u"trendlines"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart.toStdString());
        XmlDoc doc = parse(c.chart);
        Entries entries;
        ASSERT_TRUE(apply(doc, {{0, {u"5"_s, u"6"_s, {}, {}}}}, entries));
        EXPECT_EQ(rootChildren(doc), c.children);
        const XmlNode element = doc.root().childElements().last();
        ASSERT_EQ(element.childElements().size(), 1);
        EXPECT_EQ(element.firstChildElement().attribute(u"startvalue"), u"5"_s);
    }
    // The rows go into the first element; another spelling beside it goes, wherever it stood.
    for (const QString& chart : {u"<chart><trendLines id='t'><line/></trendLines><set/><trendlines/></chart>"_s,
                                 u"<chart><TRENDLINES id='t'/><set/><trendlines><line/></trendlines><styles/></chart>"_s}) {
        SCOPED_TRACE(chart.toStdString());
        XmlDoc both = parse(chart);
        Entries written;
        ASSERT_TRUE(apply(both, {{0, {u"5"_s, {}, {}, {}}}}, written));
        const QStringList children = rootChildren(both);
        ASSERT_EQ(children.filter(u"trendlines"_s, Qt::CaseInsensitive).size(), 1) << children.join(u' ').toStdString();
        const XmlNode element = both.root().childElements().last();
        EXPECT_EQ(element.attribute(u"id"), u"t"_s);
        EXPECT_EQ(read(both).value(0).texts.start, u"5"_s);
    }

    // The element's own attributes stay.
    XmlDoc doc = parse(cases[1].chart);
    Entries entries;
    apply(doc, {{0, {u"5"_s, {}, {}, {}}}}, entries);
    EXPECT_EQ(doc.root().childElement(u"TrendLines").attribute(u"id"), u"t"_s);

    // The remover takes every such element, whatever its case; the single blank row does so.
    XmlDoc two = parse(u"<chart xmlns:v='urn:v'><trendlines/><set/><TRENDLINES/><v:trendlines/></chart>"_s);
    ASSERT_TRUE(apply(two, {{0, {}}}, entries));
    EXPECT_EQ(rootChildren(two), QStringList{u"set"_s});
}

TEST(TrendLines, TheReaderTakesTheElementTheWriterWritesInto) {
    // A comment is no line; any element is; names are read in any case; empty and missing style
    // values take their defaults; other attributes follow the fourteen keys, under their own names.
    const QList<Line> lines = read(parse(u"<chart><set/><trendlines><!-- note --><line startValue='1' Alpha='40' "
                                         "color='' dashlen='' foo='bar'/><zone endvalue='9' PARENTYAXIS='S'/>"
                                         "</trendlines></chart>"_s));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].texts, (RowTexts{u"1"_s, {}, {}, {}}));
    EXPECT_EQ(lines[0].entry.value(u"alpha"_s), u"40"_s);
    EXPECT_EQ(lines[0].entry.value(u"color"_s), u"333333"_s);
    EXPECT_EQ(lines[0].entry.value(u"dashlen"_s), u"5"_s);
    EXPECT_EQ(lines[0].entry.value(u"foo"_s), u"bar"_s);
    EXPECT_EQ(lines[0].entry.count(), 15);
    EXPECT_EQ(lines[1].texts.end, u"9"_s);
    EXPECT_EQ(lines[1].entry.value(u"parentyaxis"_s), u"S"_s);

    // The root's first element of that name in any spelling, as the writer takes it; only without
    // one does an element of the exact name deeper down count.
    struct Case {
        QString chart;
        QString start; ///< the first line's start value read
    };
    const Case cases[] = {
        {u"<chart><TrendLines><line startvalue='1'/></TrendLines></chart>"_s, u"1"_s},
        {u"<chart xmlns:v='urn:v'><v:trendLines><line startvalue='2'/></v:trendLines></chart>"_s, u"2"_s},
        {u"<chart><trendLines><line startvalue='3'/></trendLines><trendlines><line startvalue='4'/>"
         u"</trendlines></chart>"_s,
         u"3"_s},
        {u"<chart><a><trendlines><line startvalue='5'/></trendlines></a><TrendLines><line startvalue='6'/>"
         u"</TrendLines></chart>"_s,
         u"6"_s},
        {u"<chart><a><trendlines><line startvalue='7'/></trendlines></a></chart>"_s, u"7"_s},
    };
    for (const Case& c : cases) {
        const QList<Line> got = read(parse(c.chart));
        ASSERT_EQ(got.size(), 1) << c.chart.toStdString();
        EXPECT_EQ(got[0].texts.start, c.start) << c.chart.toStdString();
    }
    EXPECT_TRUE(read(parse(u"<chart/>"_s)).isEmpty());
}

// A line's attributes the screen has no box for go back with it, under the names it had (a prefix
// included), after the fourteen; the rows' texts and styles are written as the rows hold them.
TEST(TrendLines, ALinesOtherAttributesGoBackWithItUnderTheirOwnNames) {
    XmlDoc doc = parse(u"<chart xmlns:h='urn:h'><set value='1'/><trendLines><line myLineAttr='L1' startValue='1' "
                       u"h:note='n' Color='ff0000'/></trendLines></chart>"_s);
    const QList<Line> lines = read(doc);
    ASSERT_EQ(lines.size(), 1);
    Entries entries;
    entries.set(0, lines[0].entry);
    ASSERT_TRUE(apply(doc, Rows{{0, {u"2"_s, {}, u"Goal"_s, {}}}}, entries));
    EXPECT_EQ(doc.root().lastChildElement().xml(),
              u"<trendLines><line startvalue=\"2\" endvalue=\"\" displayvalue=\"Goal\" tooltext=\"\" color=\"ff0000\" "
              "alpha=\"99\" thickness=\"1\" dashed=\"0\" dashlen=\"5\" dashgap=\"2\" istrendzone=\"0\" showontop=\"0\" "
              "valueonright=\"0\" parentyaxis=\"p\" myLineAttr=\"L1\" h:note=\"n\"/></trendLines>"_s);
    // Read again, the line is the same: nothing stands pending.
    const QList<Line> again = read(doc);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].entry, *entries.get(0));
}

TEST(TrendLines, AHundredRowsComeBackInOrder) {
    Rows rows;
    Entries entries;
    for (int16_t i = 0; i < 100; ++i)
        rows[i] = {QString::number(i), QString::number(i * 2), u"L%1"_s.arg(i), QString()};
    XmlDoc doc = parse(u"<chart/>"_s);
    ASSERT_TRUE(apply(doc, rows, entries));
    const QList<Line> lines = read(parse(doc.text()));
    ASSERT_EQ(lines.size(), 100);
    for (int16_t i = 0; i < 100; ++i)
        EXPECT_EQ(lines[i].texts, rows[i]);
}

TEST(TrendLines, WhatEachChartTypeAllows) {
    struct Case {
        int type;
        Availability allowed;
    };
    //                      rows   tool   shape  axis   right
    const Case cases[] = {{1, {true, true, true, false, true}},     {11, {true, true, true, false, true}},
                          {22, {true, false, false, false, true}},  {23, {true, true, true, true, false}},
                          {25, {true, true, true, true, false}},    {27, {true, true, true, true, false}},
                          {28, {true, true, true, true, false}},    {36, {true, true, true, true, false}},
                          {24, {true, true, true, false, true}},    {3, {false, false, true, false, true}},
                          {6, {false, false, true, false, true}},   {38, {false, false, true, false, true}},
                          {39, {false, false, true, false, true}},  {7, {true, true, true, false, true}}};
    for (const Case& c : cases)
        EXPECT_EQ(availability(c.type), c.allowed) << c.type;
}

TEST(TrendLines, TheScrollValueAfterARemoval) {
    // Rows 0 to 3 scrolled fully down, row 3 removed: content 5145 high at -300 in 4785.
    EXPECT_EQ(scrollValueFor(-300, 5145, 4785), 83);
    // Halves go to the even neighbour.
    EXPECT_EQ(scrollValueFor(-165, 5145, 4785), 46);  // 45.83
    EXPECT_EQ(scrollValueFor(-9, 4985, 4785), 4);     // 4.5
    EXPECT_EQ(scrollValueFor(-11, 4985, 4785), 6);    // 5.5
    EXPECT_EQ(scrollValueFor(0, 5145, 4785), 0);
    EXPECT_EQ(scrollValueFor(-400, 5145, 4785), 100); // never above 100
}
