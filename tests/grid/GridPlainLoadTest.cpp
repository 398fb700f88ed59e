// A chart loaded by text through the plain reader against the same chart loaded the full way (the
// same document with a comment inside the root, which the reader hands over): the same grid, styles
// and flags included, and the same answer to a later hand-back of the same or other data.

#include "GridDump.h"
#include "datamodel/PlainDataXml.h"
#include "datamodel/PlainDataXmlCases.h"
#include "grid/GridModel.h"
#include "platform/xml/XmlDoc.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

/// `xml` with a comment before the root's end tag, which sends it the full way.
QString fullWay(const QString& xml) {
    QString commented = xml;
    return commented.insert(commented.lastIndexOf(u"</"), u"<!-- the full way -->"_s);
}

const QString kStarting = u"<chart><categories><category label='before'/></categories><dataset seriesName='s'>"
                          u"<set value='1'/></dataset><styles><old/></styles></chart>"_s;

class GridPlainLoadTest : public VurloTest, public ::testing::WithParamInterface<PlainCase> {
protected:
    void SetUp() override {
        for (GridModel* grid : {&plain, &full}) {
            grid->setQvChartType(GetParam().group == 1 ? 2 : 11);
            grid->setQvChartGroup(GetParam().group);
            QString starting = kStarting;
            grid->SetXML(starting);
        }
    }

    static QString handBack(GridModel& grid, QString xml) {
        const auto doc = XmlDoc::parse(xml);
        return grid.setParsedXml(xml, doc ? &*doc : nullptr, IGridModel::Reload::WhenDataDiffers);
    }

    GridModel plain;
    GridModel full;
};

TEST_P(GridPlainLoadTest, TheGridIsTheOneTheFullWayGives) {
    const PlainCase& c = GetParam();
    QString text = c.xml;
    const QString answer = plain.SetXML(text);
    QString commented = fullWay(c.xml);
    const auto doc = XmlDoc::parse(commented);
    if (c.read) {
        // The comment changes nothing but the way.
        ASSERT_TRUE(doc);
        EXPECT_EQ(PlainDataXml::dataChildrenXml(commented), std::nullopt);
        EXPECT_EQ(full.SetXML(commented), answer);
        EXPECT_EQ(answer, u"True"_s);
        EXPECT_EQ(gridDump(plain), gridDump(full));
    } else {
        // Handed over: the full way's answer on the text itself, and a refusal leaves the cells.
        GridModel starting;
        starting.setQvChartType(plain.qvChartType());
        starting.setQvChartGroup(plain.qvChartGroup());
        QString again = kStarting;
        starting.SetXML(again);
        if (answer != u"True"_s) {
            EXPECT_EQ(gridDump(plain).section(u'\n', 1), gridDump(starting).section(u'\n', 1));
        }
    }
    QCoreApplication::processEvents();
}

TEST_P(GridPlainLoadTest, AHandBackComparesTheDataAsAfterAFullLoad) {
    const PlainCase& c = GetParam();
    if (!c.read)
        return;
    QString text = c.xml;
    QString commented = fullWay(c.xml);
    ASSERT_EQ(plain.SetXML(text), u"True"_s);
    ASSERT_EQ(full.SetXML(commented), u"True"_s);
    for (GridModel* grid : {&plain, &full}) {
        // The same data with another private record: no reload, the edit stays.
        grid->setData(1, 1, u"edited"_s);
        QString sameData = c.xml;
        sameData.insert(sameData.lastIndexOf(u"</"), u"<PP_Internal a='1'/>"_s);
        EXPECT_EQ(handBack(*grid, sameData), u"True"_s);
        EXPECT_EQ(grid->Data(1, 1), u"edited"_s);
        // Other data, or the same for another chart type: a reload.
        grid->setQvChartType(grid->qvChartType() + 1);
        EXPECT_EQ(handBack(*grid, sameData), u"True"_s);
        EXPECT_NE(grid->Data(1, 1), u"edited"_s);
    }
    EXPECT_EQ(gridDump(plain), gridDump(full));
}

INSTANTIATE_TEST_SUITE_P(Charts, GridPlainLoadTest, ::testing::ValuesIn(plainCases()),
                         [](const auto& info) { return plainCaseName(info.param); });

} // namespace
