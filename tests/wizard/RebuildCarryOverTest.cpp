// What a chart made anew from the grid takes over from the chart it replaces, on small fixtures:
// the elements around the data body in their order, the styles in their place (the build's or the
// old chart's), the root's namespace names, what stands around the root, and the copies taken back.

#include "wizard/RebuildCarryOver.h"

#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace RebuildCarryOver;

TEST(RebuildCarryOver, WhatGoesOverKeepsItsNamesAndItsPlaces) {
    const QString old =
        u"<?xml version=\"1.0\"?><!--host--><chart xmlns:h=\"urn:h\" h:owner=\"app\" caption=\"old\">"
        u"<h:meta/><categories fontColor=\"1\"><category label=\"a\"/></categories><dataset><set value=\"1\"/>"
        u"</dataset><trendLines><line/></trendLines><trendlines/><styles><old/></styles><vTrendlines/><h:extra/>"
        u"</chart><?after it?>"_s;
    const QString build = u"<chart caption=\"new\"><categories><category label=\"b\"/></categories><dataset>"
                          u"<set value=\"2\"/></dataset><styles><built/></styles></chart>"_s;
    struct Case {
        const char* what;
        QString build;
        Styles styles;
        QString result;
    };
    const QString around = u"<?xml version=\"1.0\"?><!--host--><chart xmlns:h=\"urn:h\" h:owner=\"app\" "
                           u"caption=\"new\"><h:meta/><categories fontColor=\"1\"><category label=\"b\"/></categories>"
                           u"<dataset><set value=\"2\"/></dataset><trendLines><line/></trendLines>"_s;
    const QString after = u"<vTrendlines/><h:extra/></chart><?after it?>"_s;
    const Case cases[] = {
        {"the build's styles in the old chart's place", build, Styles::Rebuilt,
         around + u"<styles><built/></styles>"_s + after},
        {"the old chart's styles in their place", build, Styles::Chart, around + u"<styles><old/></styles>"_s + after},
        {"a build without styles takes the old chart's", QString(build).remove(u"<styles><built/></styles>"_s),
         Styles::Rebuilt, around + u"<styles><old/></styles>"_s + after},
    };
    const auto chart = XmlDoc::parse(old);
    ASSERT_TRUE(chart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = XmlDoc::parse(c.build);
        ASSERT_TRUE(parsed);
        const XmlDoc& rebuilt = *parsed;
        const Carried carried = carryOver(*chart, rebuilt, c.styles);
        EXPECT_TRUE(carried.any());
        EXPECT_EQ(rebuilt.text(), c.result);

        // Taken back, nothing copied is left (the attributes added stay); carried again, the same.
        takeBack(rebuilt, carried);
        QStringList left;
        for (const XmlNode& child : rebuilt.root().childElements())
            left.append(child.name());
        left.removeAll(u"styles"_s);
        EXPECT_EQ(left, (QStringList{u"categories"_s, u"dataset"_s}));
        EXPECT_EQ(rebuilt.documentNode().childNodes().size(), 1);
        carryOver(*chart, rebuilt, c.styles);
        EXPECT_EQ(rebuilt.text(), c.result);
    }
}

// A build that brings its own declaration keeps it, and nothing more goes around its root; a chart
// whose elements all stood before the data has them before the grid's.
TEST(RebuildCarryOver, ABuildsOwnPrologStandsAndElementsBeforeTheDataStayBefore) {
    const auto chart = XmlDoc::parse(u"<!--c--><chart><a/><b/><set value=\"1\"/></chart>"_s);
    const auto rebuilt = XmlDoc::parse(u"<?xml version=\"1.0\"?><chart><set value=\"2\"/></chart>"_s);
    ASSERT_TRUE(chart && rebuilt);
    carryOver(*chart, *rebuilt);
    EXPECT_EQ(rebuilt->text(), u"<?xml version=\"1.0\"?><chart><a/><b/><set value=\"2\"/></chart>"_s);
}
