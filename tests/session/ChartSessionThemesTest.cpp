// Picking a theme and carrying it across a change of chart type, on the session alone: what goes
// onto the root, into the chart element and into the theme record, and what a later choice takes
// off again.

#include "session/ChartSession.h"
#include "common/CommonAPIsThemes.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"

#include "platform/xml/XmlDoc.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each colour attribute sits beside one that must survive the clearing, such as seriesname or
// value. The odd casing of Alpha tests name matching, and the root's USER background belongs to
// the chart, not to a theme.
const QString kChart = u"<chart caption='C' bgcolor='USER'>"
                       "<categories><category label='a'/></categories>"
                       "<dataset seriesname='S' color='FF0000' Alpha='50'><set value='1' color='00FF00' bordercolor='1'/></dataset>"
                       "<set value='2' color='0000FF' anchorbgcolor='2'/>"
                       "</chart>"_s;

// Each test starts from a fresh session holding kChart under the name Default, with three theme
// files in a temporary folder. Tests change source.renderer or source.hostSettings to steer which
// settings a pick reads.
class ThemedSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The digit in a value tells which block it came from: S2 from chart2d, S3 from chart3d.
        // The chartwise block adds showborder for the column2d renderer alone.
        write(u"a.xml"_s, u"<theme name='Sea'><common>"
                          "<chart2d><chart bgColor='S2' canvasbgcolor='C2' basefontcolor='F2'/></chart2d>"
                          "<chart3d><chart bgcolor='S3' canvasbasecolor='B3'/></chart3d></common>"
                          "<chartwise><column2d><chart showborder='0'/></column2d></chartwise></theme>"_s);
        // Sand shares only bgcolor with Sea, so Sea's other attributes can vanish only by being
        // removed, not overwritten.
        write(u"b.xml"_s, u"<theme name='Sand'><common><chart2d><chart bgcolor='D2' bad:name='x' v=\"&lt;'&amp;\"/>"
                          "</chart2d></common><chartwise/></theme>"_s);
        // Both blocks are present but empty, which makes this a readable theme with nothing to
        // apply.
        write(u"c.xml"_s, u"<theme name='Bare'><common/><chartwise/></theme>"_s);
        source.files = CommonAPIs::GetThemeFiles(m_dir.path(), u"xml"_s);
        source.renderer = u"column2d"_s;
        session.setInternalCall(false);
        session.setChartType(1);
        session.setChartXml(kChart);
        session.adoptRootAttributes();
        session.setThemeName(u"Default"_s);
    }
    // QFile closes on leaving this function, so the text is on disk before the folder is listed. A
    // failed ASSERT_TRUE returns from this helper only, not from SetUp.
    void write(const QString& name, const QString& text) {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    XmlNode root() const { return session.document()->root(); }
    // The lookup starts from the root on every call, so it sees the record as it stands after the
    // latest pick. An empty QString equals a null one, so comparing with QString() accepts either.
    QString record(const QString& child) const {
        const XmlNode internal = root().childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        return internal.childElement(child).textOf();
    }
    // The "-" fallback keeps a missing attribute distinct from an empty one.
    QString recordTheme() const {
        const XmlNode internal = root().childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        return internal.childElement(u"chart").attribute(u"themename").value_or(u"-"_s);
    }

    QTemporaryDir m_dir;
    ChartSession session;
    ChartSession::ThemeSource source;
};

TEST_F(ThemedSession, AFileThemePutsItsChartSectionOnTheRootAndRecordsIt) {
    // The spy must exist before the pick, since it counts only signals emitted after its
    // construction.
    QSignalSpy renders(&session, &ChartSession::renderRequested);
    ASSERT_TRUE(session.pickTheme(u"Sea"_s, source));
    EXPECT_EQ(renders.count(), 1);
    // Three values come from chart2d and showborder from the column2d entry. The file spells
    // bgColor with a capital, yet the key is found in lower case.
    for (const auto& [key, value] : std::initializer_list<std::pair<QString, QString>>{
             {u"bgcolor"_s, u"S2"_s}, {u"canvasbgcolor"_s, u"C2"_s}, {u"basefontcolor"_s, u"F2"_s},
             {u"showborder"_s, u"0"_s}}) {
        EXPECT_EQ(root().attribute(key), value) << key.toStdString();
        EXPECT_EQ(session.chartElement()->value(key), value) << key.toStdString();
    }
    // Names stand in reverse order of application: bgcolor was set first and ends up last, while
    // showborder from the chartwise block leads.
    EXPECT_EQ(record(u"themeattributes"_s), u"showborder||basefontcolor||canvasbgcolor||bgcolor"_s);
    EXPECT_EQ(recordTheme(), u"Sea"_s);
    EXPECT_EQ(root().attribute(u"themename"), u"Sea"_s);
    EXPECT_EQ(session.customAttributes()->value(u"themename"_s), u"Sea"_s);
    EXPECT_EQ(root().attribute(u"caption"), u"C"_s);

    // The same theme again leaves the same attributes and the same record.
    const auto sorted = [this] {
        // Sorting makes the comparison independent of position, as removing and setting an
        // attribute again may move it.
        QStringList pairs;
        for (const XmlAttribute& a : root().attributes())
            pairs.append(a.name + u'=' + a.value);
        pairs.sort();
        return pairs;
    };
    const QStringList once = sorted();
    ASSERT_TRUE(session.pickTheme(u"Sea"_s, source));
    EXPECT_EQ(sorted(), once);
    EXPECT_EQ(record(u"themeattributes"_s), u"showborder||basefontcolor||canvasbgcolor||bgcolor"_s);
}

TEST_F(ThemedSession, ThePreviousThemesAttributesGoWhenAnotherThemeOrDefaultIsPicked) {
    ASSERT_TRUE(session.pickTheme(u"Sea"_s, source));
    // Recording starts after the Sea pick, so the single record expected below comes from Sand's
    // bad:name.
    LogRecorder log;
    ASSERT_TRUE(session.pickTheme(u"Sand"_s, source));
    EXPECT_EQ(root().attribute(u"bgcolor"), u"D2"_s);
    for (const char16_t* gone : {u"canvasbgcolor", u"basefontcolor", u"showborder"}) {
        EXPECT_FALSE(root().hasAttribute(gone));
        EXPECT_FALSE(session.chartElement()->contains(QString::fromUtf16(gone)));
    }
    // A name that is no XML name is left out and logged; a value is escaped, so the chart parses.
    EXPECT_EQ(record(u"themeattributes"_s), u"v||bgcolor"_s);
    EXPECT_EQ(log.records().size(), 1);
    // The value of v holds a less-than sign, a quote and an ampersand; written raw, the first or
    // last would make the chart text malformed.
    EXPECT_TRUE(XmlDoc::parse(session.chartXml()));
    EXPECT_EQ(root().attribute(u"v"), u"<'&"_s);

    // The name matches whatever its case and is stored as typed. The chart's own USER background
    // does not return: Sea overwrote it, and removing the theme's attribute leaves none.
    ASSERT_TRUE(session.pickTheme(u"default"_s, source));
    EXPECT_FALSE(root().hasAttribute(u"bgcolor"));
    EXPECT_FALSE(root().hasAttribute(u"v"));
    EXPECT_EQ(record(u"themeattributes"_s), QString());
    EXPECT_EQ(root().attribute(u"themename"), u"default"_s);
}

TEST_F(ThemedSession, DefaultStripsTheSeriesAndPointColoursAndKeepsTheRest) {
    // No theme has been recorded yet, so the root's background stays. Colour, alpha, border and
    // anchor attributes go from the series and both points, leaving one attribute on each.
    ASSERT_TRUE(session.pickTheme(u"Default"_s, source));
    const XmlNode dataset = root().childElement(u"dataset");
    EXPECT_TRUE(dataset.attributes().size() == 1 && dataset.hasAttribute(u"seriesname"));
    EXPECT_EQ(dataset.firstChildElement().attributes().size(), 1);
    const XmlNode point = root().childElement(u"set");
    EXPECT_EQ(point.attributes().size(), 1);
    EXPECT_EQ(root().attribute(u"bgcolor"), u"USER"_s);
    EXPECT_EQ(root().childElement(u"categories").xml(), u"<categories><category label=\"a\"/></categories>"_s);
}

TEST_F(ThemedSession, CustomChangesNothingAndAThemeThatCannotBeReadAppliesNothing) {
    // Comparing the whole text shows that picking Custom touches neither attributes nor record;
    // the session's theme name stays as well.
    const QString before = session.chartXml();
    EXPECT_TRUE(session.pickTheme(u"CUSTOM"_s, source));
    EXPECT_EQ(session.chartXml(), before);
    EXPECT_EQ(session.themeName(), u"Default"_s);

    ASSERT_TRUE(session.pickTheme(u"Sea"_s, source));
    session.setThemeName(u"Custom"_s);
    session.setChartType(111);
    source.renderer = u"column3d"_s;
    // The snapshot follows the setters, so the comparison covers reapplyTheme alone. Were Custom
    // not to stop it, the 3D renderer would bring in S3 and B3.
    const QString themed = session.chartXml();
    EXPECT_TRUE(session.reapplyTheme(source));
    EXPECT_EQ(session.chartXml(), themed);

    // A theme whose file went, or without both blocks: the colours are cleared, the theme is not.
    session.setThemeName(u"Sea"_s);
    EXPECT_FALSE(session.pickTheme(u"Gone"_s, source));
    EXPECT_FALSE(root().childElement(u"dataset").hasAttribute(u"color"));
    EXPECT_FALSE(root().hasAttribute(u"canvasbasecolor"));
    // A theme without a chart section sets and records nothing.
    EXPECT_TRUE(session.pickTheme(u"Bare"_s, source));
    EXPECT_EQ(record(u"themeattributes"_s), QString());
}

TEST_F(ThemedSession, ATypeChangeReadsTheThreeDBlockForAThreeDRenderer) {
    ASSERT_TRUE(session.pickTheme(u"Sea"_s, source));
    source.renderer = u"Column3D"_s;
    // The theme comes from the session's current name, here still Sea; the source supplies the
    // files and the new renderer. Sea has no column3d entry, so showborder goes without a
    // replacement.
    ASSERT_TRUE(session.reapplyTheme(source));
    EXPECT_EQ(root().attribute(u"bgcolor"), u"S3"_s);
    EXPECT_EQ(root().attribute(u"canvasbasecolor"), u"B3"_s);
    for (const char16_t* gone : {u"canvasbgcolor", u"basefontcolor", u"showborder"})
        EXPECT_FALSE(root().hasAttribute(gone)) << QString::fromUtf16(gone).toStdString();
    EXPECT_EQ(record(u"themeattributes"_s), u"canvasbasecolor||bgcolor"_s);
    // A file theme keeps the data colours across the change; they were cleared when it was picked.
    EXPECT_EQ(session.chartElement()->value(u"bgcolor"_s), u"S3"_s);
}

TEST_F(ThemedSession, TheHostThemeGoesOnTheRootButNotIntoTheChartElement) {
    auto host = vb::makeAttributeDictionary();
    // Mixed-case keys must arrive on the root in lower case, and the key with a space must be
    // skipped with one log record.
    host->set(u"BaseFontColor"_s, u"H1"_s);
    host->set(u"bad name"_s, u"x"_s);
    host->set(u"canvasBgColor"_s, u"H2"_s);
    source.hostSettings = host;
    LogRecorder log;
    ASSERT_TRUE(session.pickTheme(u"PowerPoint Theme"_s, source));
    EXPECT_EQ(root().attribute(u"basefontcolor"), u"H1"_s);
    EXPECT_EQ(root().attribute(u"canvasbgcolor"), u"H2"_s);
    // This is the difference from a file theme, whose values are written to both places.
    EXPECT_FALSE(session.chartElement()->contains(u"basefontcolor"_s));
    EXPECT_EQ(record(u"themeattributes"_s), u"canvasbgcolor||basefontcolor"_s);
    EXPECT_EQ(log.records().size(), 1);
    EXPECT_FALSE(root().childElement(u"dataset").hasAttribute(u"color"));
}

TEST(ThemePalette, FunnelAndPyramidPointsAreDealtThePaletteInTurn) {
    const struct {
        int type;
        QString theme;
        QString palette;
        // Three points against two colours make the palette wrap: A, B, A. A point that keeps its
        // own colour still uses up its turn, so under Custom the third gets A, not B.
        QStringList expected; // colour of each top-level point, "-" for none
    } cases[] = {
        {38, u"Default"_s, u"A,B"_s, {u"A"_s, u"B"_s, u"A"_s}},
        {39, u"Custom"_s, u"A,B"_s, {u"A"_s, u"OWN"_s, u"A"_s}}, // the marked point keeps its colour
        {39, u"Sea"_s, u"A,B"_s, {u"A"_s, u"B"_s, u"A"_s}},      // marked, but only Custom keeps it
        {11, u"Custom"_s, u"A,B"_s, {u"-"_s, u"OWN"_s, u"-"_s}}, // other types are dealt nothing
        {38, u"Default"_s, QString(), {u"-"_s, u"-"_s, u"-"_s}}, // an empty palette deals nothing
    };
    for (const auto& c : cases) {
        ChartSession session;
        session.setInternalCall(false);
        session.setChartType(c.type);
        session.setThemeName(c.theme);
        session.setChartXml(u"<chart><set value='1' color='X'/><set value='2' color='OWN' color_cc='1'/>"
                            "<set value='3'/></chart>"_s);
        // The palette is read from the chart element, so it must be set before the update that
        // deals it out.
        session.ensureChartElement().set(u"palettecolors"_s, c.palette);
        // The text passed in has no points, yet the session's three remain. Unmarked colours are
        // cleared even where nothing is dealt, which is why X is gone for type 11.
        ASSERT_TRUE(session.updateChartXml(u"<chart></chart>"_s));
        QStringList colours;
        for (const XmlNode& point : session.document()->root().childElements())
            if (point.name() == u"set")
                colours.append(point.attribute(u"color").value_or(u"-"_s));
        EXPECT_EQ(colours, c.expected) << c.type << ' ' << c.theme.toStdString();
        EXPECT_EQ(session.document()->root().attribute(u"themename"), c.theme);
    }
}

} // namespace
