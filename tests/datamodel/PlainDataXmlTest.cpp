// The plain reader against the full parse: every chart it reads gives the cells that reading the
// parsed document gives, its styles text and data key are what the document writes, and every
// chart it hands over gives the full way's result.

#include "MemoryGrid.h"
#include "PlainDataXmlCases.h"
#include "support/TestEnvironment.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "datamodel/PlainDataXml.h"
#include "datamodel/cDataConverter.h"
#include "platform/files/Paths.h"
#include "platform/xml/XmlDoc.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    bool loaded = false;
    std::vector<MemoryGrid::Cell> cells;
    int rows = 0;
    int cols = 0;
};

// A grid with cells of its own, so that a refusal shows whether they stayed.
MemoryGrid startingGrid(int group) {
    MemoryGrid grid;
    grid.setChartTypeAndGroup(group == 1 ? 2 : 11, group);
    grid.fill({{u""_s, u"before"_s}, {u"x"_s, u"1"_s}});
    return grid;
}

Outcome outcomeOf(MemoryGrid& grid, bool loaded) {
    return {loaded, grid.cells(), grid.Rows(), grid.Cols()};
}

// The converter's own way: the plain reader first, the full parse when it hands over.
Outcome byText(const PlainCase& c) {
    MemoryGrid grid = startingGrid(c.group);
    cDataConverter converter;
    converter.SetGridControl(grid);
    const bool loaded = converter.SetXMLToGrid(c.xml);
    return outcomeOf(grid, loaded);
}

// The full way alone: the parsed document read.
Outcome byDocument(const PlainCase& c) {
    MemoryGrid grid = startingGrid(c.group);
    const auto doc = XmlDoc::parse(c.xml);
    cDataConverter converter;
    converter.SetGridControl(grid);
    const bool loaded = doc && converter.SetXMLToGrid(*doc);
    return outcomeOf(grid, loaded);
}

void expectSameOutcome(const PlainCase& c) {
    const Outcome fast = byText(c);
    const Outcome full = byDocument(c);
    EXPECT_EQ(fast.loaded, full.loaded);
    EXPECT_EQ(fast.rows, full.rows);
    EXPECT_EQ(fast.cols, full.cols);
    ASSERT_EQ(fast.cells.size(), full.cells.size());
    for (std::size_t i = 0; i < full.cells.size(); ++i) {
        const MemoryGrid::Cell& a = fast.cells[i];
        const MemoryGrid::Cell& b = full.cells[i];
        EXPECT_TRUE(a == b) << "cell " << i << ": [" << a.data.toStdString() << "|" << a.attributes.toStdString() << "|"
                            << a.vlineSettings.toStdString() << "] against [" << b.data.toStdString() << "|"
                            << b.attributes.toStdString() << "|" << b.vlineSettings.toStdString() << "]";
    }
}

/// The document's first styles element and its data children, as the document writes them.
std::pair<std::optional<QString>, QByteArray> writtenByDocument(const XmlDoc& doc) {
    std::optional<QString> styles;
    QByteArray children;
    doc.root().forEachChildElement([&](const XmlNode& child) {
        const bool isStyles = child.hasBaseName(QLatin1StringView("styles"), Qt::CaseInsensitive);
        if (isStyles && !styles)
            styles = child.xml();
        if (!isStyles && !child.hasBaseName(QLatin1StringView("pp_internal"), Qt::CaseInsensitive) &&
            !child.hasBaseName(QLatin1StringView("trendlines"), Qt::CaseInsensitive))
            child.appendXml(children);
    });
    return {styles, children};
}

class PlainDataXmlTest : public VurloTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainDataXmlTest, ReadsOrHandsOverAndGivesTheFullWaysCells) {
    const PlainCase& c = GetParam();
    std::optional<QString> styles;
    std::optional<CellLoad> load;
    {
        const mXMLUtils::SpecialCharsScope codec;
        load = PlainDataXml::read(c.xml, c.group, &styles);
    }
    EXPECT_EQ(load.has_value(), c.read);
    if (load) {
        // What the reader reads, the full parse accepts, and writes back the same way.
        const auto doc = XmlDoc::parse(c.xml);
        ASSERT_TRUE(doc);
        const auto [docStyles, docChildren] = writtenByDocument(*doc);
        EXPECT_EQ(styles, docStyles);
        EXPECT_EQ(PlainDataXml::dataChildrenXml(c.xml), std::optional<QByteArray>(docChildren));
    }
    expectSameOutcome(c);
}

TEST_P(PlainDataXmlTest, DecodesAsTheFullWayUnderTheCodecsRules) {
    QFile file(Paths::join(Paths::libraryFolder(), u"config.dat"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Labels and series names are decoded; values are not.
    file.write("[specialcharacters_dataxml]\nstart=&=A <=2\n");
    file.close();
    expectSameOutcome(GetParam());
    if (std::string_view(GetParam().name) == "plain") {
        const Outcome fast = byText(GetParam());
        EXPECT_EQ(fast.cells[std::size_t(fast.cols + 2)].data, u"&"_s); // the first label
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, PlainDataXmlTest, ::testing::ValuesIn(plainCases()),
                         [](const auto& info) { return plainCaseName(info.param); });

TEST(PlainDataXml, DataChildrenOfTextsThatAreNotPlain) {
    EXPECT_EQ(PlainDataXml::dataChildrenXml(u"<chart><!-- c --></chart>"), std::nullopt);
    EXPECT_EQ(PlainDataXml::dataChildrenXml(u"<chart/>"), std::optional<QByteArray>(QByteArray()));
    EXPECT_EQ(PlainDataXml::dataChildrenXml(u"<chart a='1'><set value=\"1\" a='\"'></set><x><y/></x></chart>"),
              std::optional<QByteArray>("<set value=\"1\" a=\"&quot;\"/><x><y/></x>"));
}

} // namespace

namespace {

// Whatever prolog or epilogue the reader takes, the full parse takes, with the same cells; a
// spread of declarations and comments near the edges of what XML allows.
TEST(PlainDataXml, APrologTheReaderTakesTheFullParseTakes) {
    const QString chart = u"<chart><categories><category label='A'/></categories><dataset seriesName='S'>"
                          u"<set value='1'/></dataset></chart>"_s;
    std::vector<QString> prologs;
    for (const QString& space : {u""_s, u" "_s, u"\t"_s, u"\r\n "_s})
        for (const QString& version : {u"1.0"_s, u"1.10"_s, u"1."_s, u"2.0"_s, u"1.0a"_s, u""_s})
            for (const QString& eq : {u"="_s, u" = "_s})
                for (const QString& encoding : {QString(), u"UTF-8"_s, u"u_8.x-y"_s, u"8bit"_s, u""_s})
                    for (const QString& standalone : {QString(), u"yes"_s, u"No"_s})
                        for (const QString& end : {u"?>"_s, u" ?>"_s, u">"_s}) {
                            QString d = u"<?xml"_s + space + u"version"_s + eq + u"'"_s + version + u"'"_s;
                            if (!encoding.isNull())
                                d += space + u"encoding"_s + eq + u"\""_s + encoding + u"\""_s;
                            if (!standalone.isNull())
                                d += space + u"standalone"_s + eq + u"'"_s + standalone + u"'"_s;
                            prologs.push_back(d + end);
                        }
    for (const QString& comment : {u""_s, u"-"_s, u"a-"_s, u"-a"_s, u"a--b"_s, u"a - b"_s, u"<chart/>"_s,
                                  u"\t\r\n"_s, u"\u00E4\uFFFD"_s, u"\uFFFF"_s, QString(QChar(0xDC00))})
        prologs.push_back(u"<!--"_s + comment + u"-->"_s);
    int read = 0;
    for (const QString& prolog : prologs) {
        for (const QString& xml : {prolog + chart, chart + prolog, prolog + u"\n"_s + chart + u"\n"_s + prolog}) {
            SCOPED_TRACE(xml.toStdString());
            std::optional<CellLoad> load;
            {
                const mXMLUtils::SpecialCharsScope codec;
                load = PlainDataXml::read(xml, 2, nullptr);
            }
            if (!load)
                continue;
            ++read;
            EXPECT_TRUE(XmlDoc::parse(xml).has_value());
            expectSameOutcome({"prolog", xml, true});
        }
    }
    EXPECT_GT(read, 0);
}

// Whatever reference the reader decodes, the full parse decodes the same way: codes at the edges of
// what XML allows, in decimal and in hex, in a label, a value, a series name and a written element.
TEST(PlainDataXml, AReferenceTheReaderDecodesTheFullParseDecodesAlike) {
    std::vector<QString> references = {u"&amp;"_s, u"&lt;"_s, u"&gt;"_s, u"&quot;"_s, u"&apos;"_s, u"&AMP;"_s,
                                       u"&amp"_s,  u"&#;"_s,  u"&#x;"_s, u"&#X41;"_s, u"&#0065;"_s, u"&#x0041;"_s};
    for (const uint code : {0x0u, 0x8u, 0x9u, 0xAu, 0xDu, 0x1Fu, 0x20u, 0x7Fu, 0xD7FFu, 0xD800u, 0xDFFFu, 0xE000u,
                            0xFFFDu, 0xFFFEu, 0xFFFFu, 0x10000u, 0x10FFFFu, 0x110000u, 0x1000000u}) {
        references.push_back(u"&#"_s + QString::number(code) + u";"_s);
        references.push_back(u"&#x"_s + QString::number(code, 16) + u";"_s);
        references.push_back(u"&#x"_s + QString::number(code, 16).toUpper() + u";"_s);
    }
    int read = 0;
    for (const QString& r : references) {
        const QString xml = u"<chart><categories><category label='a"_s + r + u"'/><category label='b"_s + r +
                            u"' x='1'/></categories><dataset seriesName='"_s + r + u"'><set value='"_s + r +
                            u"1'/><set value='2' toolText='"_s + r + u"'/></dataset><styles a='"_s + r +
                            u"'/></chart>"_s;
        SCOPED_TRACE(xml.toStdString());
        std::optional<QString> styles;
        std::optional<CellLoad> load;
        {
            const mXMLUtils::SpecialCharsScope codec;
            load = PlainDataXml::read(xml, 2, &styles);
        }
        if (!load)
            continue;
        ++read;
        const auto doc = XmlDoc::parse(xml);
        ASSERT_TRUE(doc);
        const auto [docStyles, docChildren] = writtenByDocument(*doc);
        EXPECT_EQ(styles, docStyles);
        EXPECT_EQ(PlainDataXml::dataChildrenXml(xml), std::optional<QByteArray>(docChildren));
        expectSameOutcome({"reference", xml, true});
    }
    EXPECT_GT(read, 0);
}

} // namespace
