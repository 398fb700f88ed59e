// The chart defaults files: one per catalogue name, written from the table, copied beside the
// built library and readable by the defaults-file rules. And the table itself: each attribute
// belongs to the chart types it is listed for, and each default is one its controls can load.

#include "ChartConfigTable.h"
#include "platform/files/Paths.h"
#include "support/TestPaths.h"
#include "wizard/ChartCatalogue.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = QList<std::pair<QString, QString>>;

// Reads the section "chart" the way the defaults reader does: a blank line is spaces only; a line
// starting with "[" closes the section, and a header in any case and between blanks opens it; a
// line starting with ";" is a comment; any other line of the open section must hold "=", is split
// at the first one, the key lower-cased, every quote taken out of the value. nullopt when a line
// of the section has no "=".
std::optional<Entries> readChartSection(const QByteArray& text) {
    Entries entries;
    bool open = false;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the break after the last line
        if (line.count(u' ') == line.size())
            continue;
        if (open && line.startsWith(u'['))
            open = false;
        QString trimmed = line;
        while (trimmed.startsWith(u' '))
            trimmed.remove(0, 1);
        while (trimmed.endsWith(u' '))
            trimmed.chop(1);
        if (trimmed.toLower() == u"[chart]") {
            open = true;
            continue;
        }
        if (line.startsWith(u';') || !open)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QString key = line.left(equals).toLower();
        const QString value = line.mid(equals + 1).remove(u'"');
        auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
        if (same != entries.end())
            same->second = value;
        else
            entries.append({key, value});
    }
    return entries;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString sourceFile(const QString& name) {
    return QStringLiteral(VURLO_SOURCE_DIR "/data/configs/") + name + QStringLiteral(".cfg");
}

// The build tree's data folder, which the built library reads, not the tests' private one.
QString builtDataFolder() {
    return QStringLiteral(VURLO_BUILD_DATA_DIR);
}

// What the table lists, by chart type number.
const QHash<int, QHash<QString, QString>>& tableByType() {
    static const QHash<int, QHash<QString, QString>> byType = [] {
        QHash<int, QHash<QString, QString>> result;
        for (int type = 1; type <= 63; ++type) {
            for (const auto& a : ChartConfigTable::attributes(ChartCatalogue::chartNameByNumber(type).toStdString()))
                result[type].insert(QString::fromStdString(a.name), QString::fromStdString(a.value));
        }
        return result;
    }();
    return byType;
}

// "" when the two texts are equal, else the first line where they part.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = a.value(i, "(end of file)");
        const QByteArray right = e.value(i, "(end of file)");
        if (left != right)
            return "line " + std::to_string(i + 1) + ": \"" + left.toStdString() + "\" where it should read \"" +
                   right.toStdString() + "\"";
    }
    return std::string();
}

// How the screens and windows load each attribute, and so what its default must look like for
// the load to go through: a check box takes 0 or 1, a spin box a whole number in its range, a
// colour box RRGGBB (some show "automatic" for an empty value), a list one of its items.
QString loadProblem(const QString& name, const QString& value) {
    // clang-format off
    static const QSet<QString> checks{
        u"showlabels"_qs, u"slantlabels"_qs, u"showvalues"_qs, u"rotatevalues"_qs, u"placevaluesinside"_qs,
        u"showpercentvalues"_qs, u"showpercentintooltip"_qs, u"showtooltip"_qs, u"showtooltipshadow"_qs,
        u"stack100percent"_qs, u"showexportdatamenuitem"_qs, u"rotateyaxisname"_qs, u"formatnumber"_qs,
        u"formatnumberscale"_qs, u"forcedecimals"_qs, u"showyaxisvalues"_qs, u"forceyaxisvaluedecimals"_qs,
        u"setadaptiveymin"_qs, u"adjustdiv"_qs, u"setadaptivesymin"_qs, u"forcesyaxisvaluedecimals"_qs,
        u"primaryaxisonleft"_qs, u"divlineisdashed"_qs, u"showalternatehgridcolor"_qs, u"vdivlineisdashed"_qs,
        u"showalternatevgridcolor"_qs, u"showlegend"_qs, u"interactivelegend"_qs, u"legendmarkercircle"_qs,
        u"reverselegend"_qs, u"legendallowdrag"_qs, u"legendshadow"_qs, u"showplotborder"_qs,
        u"plotborderdashed"_qs, u"useroundedges"_qs, u"showshadow"_qs, u"drawanchors"_qs, u"linedashed"_qs,
        u"scrolltoend"_qs, u"is2d"_qs, u"issliced"_qs, u"showlabelsatcenter"_qs, u"streamlineddata"_qs,
        u"ishollow"_qs, u"percentofprevious"_qs, u"usesameslantangle"_qs, u"showsumatend"_qs,
        u"showconnectors"_qs, u"connectordashed"_qs, u"showcumulativeline"_qs, u"showlinevalues"_qs,
        u"usepercentdistribution"_qs, u"showxaxispercentvalues"_qs, u"enablerotation"_qs, u"showborder"_qs,
        u"showcanvasbg"_qs, u"showcanvasbase"_qs, u"zeroplaneshowborder"_qs, u"enablesmartlabels"_qs,
        u"skipoverlaplabels"_qs, u"issmartlineslanted"_qs};
    static const QHash<QString, std::pair<int, int>> spins{
        {u"numdivlines"_qs, {0, 100}}, {u"divlinethickness"_qs, {0, 100}}, {u"divlinealpha"_qs, {0, 100}},
        {u"divlinedashlen"_qs, {0, 100}}, {u"divlinedashgap"_qs, {0, 100}}, {u"alternatehgridalpha"_qs, {0, 100}},
        {u"numvdivlines"_qs, {0, 100}}, {u"vdivlinethickness"_qs, {0, 100}}, {u"vdivlinealpha"_qs, {0, 100}},
        {u"vdivlinedashlen"_qs, {0, 100}}, {u"vdivlinedashgap"_qs, {0, 100}}, {u"alternatevgridalpha"_qs, {0, 100}},
        {u"legendbgalpha"_qs, {0, 100}}, {u"legendborderalpha"_qs, {0, 100}}, {u"legendborderthickness"_qs, {1, 100}},
        {u"plotfillalpha"_qs, {0, 100}}, {u"plotfillangle"_qs, {0, 360}}, {u"plotborderdashlen"_qs, {0, 360}},
        {u"plotborderdashgap"_qs, {0, 360}}, {u"anchorsides"_qs, {3, 20}}, {u"anchorradius"_qs, {2, 20}},
        {u"anchoralpha"_qs, {0, 100}}, {u"anchorborderthickness"_qs, {1, 100}}, {u"anchorbgalpha"_qs, {0, 100}},
        {u"linethickness"_qs, {0, 360}}, {u"linealpha"_qs, {0, 100}}, {u"linedashlen"_qs, {0, 360}},
        {u"linedashgap"_qs, {0, 360}}, {u"numvisibleplot"_qs, {1, 100}}, {u"funnelyscale"_qs, {0, 40}},
        {u"pyramidyscale"_qs, {0, 40}}, {u"connectoralpha"_qs, {1, 100}}, {u"connectorthickness"_qs, {1, 100}},
        {u"connectordashlen"_qs, {1, 100}}, {u"connectordashgap"_qs, {1, 100}}, {u"pieradius"_qs, {0, 500}},
        {u"slicingdistance"_qs, {1, 100}}, {u"startingangle"_qs, {0, 360}}, {u"radius3d"_qs, {0, 100}},
        {u"pieinnerfacealpha"_qs, {0, 100}}, {u"pieouterfacealpha"_qs, {0, 100}}, {u"pieyscale"_qs, {30, 80}},
        {u"pieslicedepth"_qs, {0, 200}}, {u"doughnutradius"_qs, {0, 500}}, {u"bgalpha"_qs, {0, 100}},
        {u"borderthickness"_qs, {0, 100}}, {u"borderalpha"_qs, {0, 100}}, {u"canvasbgalpha"_qs, {0, 100}},
        {u"canvasbgangle"_qs, {0, 360}}, {u"canvasborderthickness"_qs, {0, 100}},
        {u"canvasborderalpha"_qs, {0, 100}}, {u"canvasbasedepth"_qs, {0, 100}}, {u"canvasbgdepth"_qs, {0, 100}},
        {u"basefontsize"_qs, {1, 100}}, {u"outcnvbasefontsize"_qs, {1, 500}}, {u"zeroplanealpha"_qs, {0, 100}},
        {u"zeroplanethickness"_qs, {0, 100}}, {u"smartlabelclearance"_qs, {0, 500}},
        {u"labeldistance"_qs, {0, 500}}, {u"smartlinethickness"_qs, {0, 100}}, {u"smartlinealpha"_qs, {0, 100}}};
    // Colour boxes that show an empty value as "no colour", meaning the plot's own.
    static const QSet<QString> automaticColours{u"plotbordercolor"_qs,   u"plotgradientcolor"_qs,
                                                u"anchorbordercolor"_qs, u"linecolor"_qs,
                                                u"positivecolor"_qs,     u"negativecolor"_qs};
    static const QHash<QString, QStringList> lists{
        {u"labeldisplay"_qs, {u"auto"_qs, u"wrap"_qs, u"rotate"_qs, u"none"_qs, u"stagger"_qs}},
        {u"valueposition"_qs, {u"Auto"_qs, u"Above"_qs, u"Below"_qs}},
        {u"legendposition"_qs, {u"right"_qs, u"bottom"_qs}}};
    // Whole numbers typed into plain boxes.
    static const QSet<QString> wholeNumbers{
        u"labelstep"_qs,          u"staggerlines"_qs,       u"decimals"_qs,          u"chartleftmargin"_qs,
        u"chartrightmargin"_qs,   u"charttopmargin"_qs,     u"chartbottommargin"_qs, u"captionpadding"_qs,
        u"xaxisnamepadding"_qs,   u"yaxisnamepadding"_qs,   u"yaxisvaluespadding"_qs, u"labelpadding"_qs,
        u"valuepadding"_qs,       u"canvaspadding"_qs};
    // Numbers whose box, left empty, means "as wide as needed" or "from the data".
    static const QSet<QString> automaticNumbers{u"yaxisnamewidth"_qs, u"yaxisminvalue"_qs,  u"yaxismaxvalue"_qs,
                                                u"pyaxisminvalue"_qs, u"pyaxismaxvalue"_qs, u"syaxisminvalue"_qs,
                                                u"syaxismaxvalue"_qs};
    static const QSet<QString> texts{
        u"caption"_qs,        u"subcaption"_qs,         u"xaxisname"_qs,          u"yaxisname"_qs,
        u"pyaxisname"_qs,     u"syaxisname"_qs,         u"legendcaption"_qs,      u"numberprefix"_qs,
        u"numbersuffix"_qs,   u"defaultnumberscale"_qs, u"sumlabel"_qs,           u"decimalseparator"_qs,
        u"numberscaleunit"_qs, u"numberscalevalue"_qs,  u"basefont"_qs,           u"outcnvbasefont"_qs,
        u"bgratio"_qs,        u"canvasbgratio"_qs,      u"plotfillratio"_qs};
    // clang-format on
    static const QRegularExpression colour(u"^[0-9A-F]{6}$"_qs);
    static const QRegularExpression whole(u"^[0-9]+$"_qs);
    static const QRegularExpression number(u"^-?[0-9]+(\\.[0-9]+)?$"_qs);

    if (checks.contains(name))
        return value == u"0" || value == u"1" ? QString() : u"not 0 or 1"_qs;
    if (spins.contains(name)) {
        const auto [low, high] = spins.value(name);
        bool ok = false;
        const int n = value.toInt(&ok);
        return ok && whole.match(value).hasMatch() && n >= low && n <= high ? QString() : u"outside its spin"_qs;
    }
    if (name.endsWith(u"color")) {
        if (value.isEmpty() && automaticColours.contains(name))
            return QString();
        const QStringList items =
            name == u"bgcolor" || name == u"canvasbgcolor" ? value.split(u',') : QStringList{value};
        for (const QString& item : items) {
            if (!colour.match(item).hasMatch())
                return u"not RRGGBB"_qs;
        }
        return QString();
    }
    if (lists.contains(name))
        return lists.value(name).contains(value) ? QString() : u"not an item of its list"_qs;
    if (wholeNumbers.contains(name))
        return whole.match(value).hasMatch() ? QString() : u"not a whole number"_qs;
    if (automaticNumbers.contains(name))
        return value.isEmpty() || number.match(value).hasMatch() ? QString() : u"not a number"_qs;
    if (name == u"thousandseparator")
        return value.size() == 1 ? QString() : u"not one character"_qs;
    return texts.contains(name) ? QString() : u"read by no screen or window"_qs;
}

TEST(ChartConfigTable, CanBeWrittenAndFollowsTheCatalogue) {
    for (const std::string& problem : ChartConfigTable::problems())
        ADD_FAILURE() << problem;
    const auto names = ChartConfigTable::chartNames();
    ASSERT_EQ(names.size(), 63u);
    for (int type = 1; type <= 63; ++type)
        EXPECT_EQ(QString::fromStdString(names[size_t(type - 1)]), ChartCatalogue::chartNameByNumber(type)) << type;
    EXPECT_TRUE(ChartConfigTable::attributes("nosuchchart").empty());
    EXPECT_TRUE(ChartConfigTable::fileText("nosuchchart").empty());
}

class ChartConfigFile : public ::testing::TestWithParam<int> {
protected:
    QString name() const { return ChartCatalogue::chartNameByNumber(GetParam()); }
};

TEST_P(ChartConfigFile, IsWrittenFromTheTableAndSitsBesideTheLibrary) {
    const QByteArray source = readFile(sourceFile(name()));
    EXPECT_EQ(firstDifference(source, QByteArray::fromStdString(ChartConfigTable::fileText(name().toStdString()))), "")
        << "data/configs/" << name().toStdString() << ".cfg differs from the table: build the target chart-configs";
    const QString built = builtDataFolder() + u"/configs/"_qs + name() + u".cfg"_qs;
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    EXPECT_EQ(firstDifference(readFile(built), source), "") << built.toStdString();
}

TEST_P(ChartConfigFile, ReadsAsTheTableSays) {
    const QByteArray text = readFile(sourceFile(name()));
    for (const char c : text)
        ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "a byte outside printable ASCII: " << int(c);
    const auto read = readChartSection(text);
    ASSERT_TRUE(read.has_value()) << "a line of the chart section without \"=\"";
    std::vector<std::string> readLines;
    for (const auto& [key, value] : *read)
        readLines.push_back((key + u'=' + value).toStdString());
    std::vector<std::string> tableLines;
    for (const ChartConfigTable::Attribute& a : ChartConfigTable::attributes(name().toStdString()))
        tableLines.push_back(a.name + "=" + a.value);
    EXPECT_EQ(readLines, tableLines);
    EXPECT_FALSE(readLines.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryCatalogueName, ChartConfigFile, ::testing::Range(1, 64),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return ChartCatalogue::chartNameByNumber(p.param).toStdString();
                         });

// Every default the table gives can be loaded by the controls that show it.
TEST(ChartConfigRules, DefaultsAreValuesTheControlsCanLoad) {
    for (int type = 1; type <= 63; ++type) {
        for (const auto& a : ChartConfigTable::attributes(ChartCatalogue::chartNameByNumber(type).toStdString())) {
            const QString problem = loadProblem(QString::fromStdString(a.name), QString::fromStdString(a.value));
            EXPECT_TRUE(problem.isEmpty()) << ChartCatalogue::chartNameByNumber(type).toStdString() << ": " << a.name
                                           << "=" << a.value << ": " << problem.toStdString();
        }
    }
}

// Which chart types list an attribute follows from what the chart types are: each rule names the
// types that must list all of its attributes, and every other type must list none of them.
TEST(ChartConfigRules, AttributesBelongToTheirChartTypes) {
    struct Rule {
        const char* what;
        QSet<int> types;
        QStringList attributes;
    };
    QSet<int> everyType;
    for (int type = 1; type <= 63; ++type)
        everyType.insert(type);
    const QSet<int> noAxes{3, 4, 5, 6, 37, 38, 39, 40};
    const QSet<int> threeDCanvas{1, 10, 14, 16, 19, 22, 24, 25, 28, 55, 58, 60, 63};
    const QList<Rule> rules{
        {"two value axes",
         {23, 25, 27, 28, 36},
         {u"pyaxisname"_qs, u"syaxisname"_qs, u"pyaxisminvalue"_qs, u"pyaxismaxvalue"_qs, u"syaxisminvalue"_qs,
          u"syaxismaxvalue"_qs, u"setadaptivesymin"_qs, u"forcesyaxisvaluedecimals"_qs, u"primaryaxisonleft"_qs}},
        {"100% stacks", {59, 60, 61, 62, 63}, {u"stack100percent"_qs}},
        {"funnel and pyramid", {38, 39}, {u"is2d"_qs, u"issliced"_qs, u"showlabelsatcenter"_qs}},
        {"funnel", {38}, {u"streamlineddata"_qs, u"ishollow"_qs, u"funnelyscale"_qs, u"percentofprevious"_qs}},
        {"pyramid", {39}, {u"pyramidyscale"_qs}},
        {"scroll charts", {31, 32, 33, 34, 35, 36}, {u"numvisibleplot"_qs, u"scrolltoend"_qs}},
        {"waterfall", {47}, {u"showsumatend"_qs, u"sumlabel"_qs, u"showconnectors"_qs, u"connectordashed"_qs}},
        {"Pareto", {54, 55}, {u"showcumulativeline"_qs, u"showlinevalues"_qs}},
        {"Marimekko", {56}, {u"usepercentdistribution"_qs, u"showxaxispercentvalues"_qs}},
        {"pies and doughnuts",
         {3, 4, 5, 6},
         {u"pieradius"_qs, u"startingangle"_qs, u"slicingdistance"_qs, u"enablesmartlabels"_qs}},
        {"3-D pies", {3, 5}, {u"pieyscale"_qs, u"pieslicedepth"_qs}},
        {"flat pies", {4, 6}, {u"radius3d"_qs}},
        {"doughnuts", {5, 6}, {u"doughnutradius"_qs}},
        {"a 3-D canvas", threeDCanvas, {u"showcanvasbase"_qs, u"canvasbasedepth"_qs, u"zeroplaneshowborder"_qs}},
        {"axes", everyType - noAxes, {u"xaxisname"_qs, u"labelstep"_qs, u"canvasbgcolor"_qs}},
        {"value axes", everyType - QSet<int>{3, 4, 5, 6, 37, 38, 39}, {u"numdivlines"_qs, u"showyaxisvalues"_qs}},
        {"a legend",
         everyType - QSet<int>{1, 2, 7, 8, 9, 37, 43, 44, 47, 54, 55},
         {u"showlegend"_qs, u"legendposition"_qs}},
        // The title and legend style buttons start from the chart's fonts, whatever its type.
        {"fonts", everyType, {u"basefont"_qs, u"basefontsize"_qs, u"outcnvbasefont"_qs, u"outcnvbasefontcolor"_qs}},
    };
    const auto& table = tableByType();
    ASSERT_EQ(table.size(), 63);
    for (const Rule& rule : rules) {
        for (int type = 1; type <= 63; ++type) {
            for (const QString& attribute : rule.attributes)
                EXPECT_EQ(table[type].contains(attribute), rule.types.contains(type))
                    << rule.what << ": " << ChartCatalogue::chartNameByNumber(type).toStdString() << " and "
                    << attribute.toStdString();
        }
    }
}

TEST(ChartConfigRules, ShapesWithoutAxesListNoAxisAttribute) {
    const auto& table = tableByType();
    for (int type : {3, 4, 5, 6, 38, 39}) {
        for (const QString& key : table[type].keys()) {
            for (const char* axisWord : {"axis", "divline", "grid", "canvas", "zeroplane", "labeldisplay", "labelstep",
                                         "adjustdiv", "adaptive"})
                EXPECT_FALSE(key.contains(QLatin1String(axisWord)))
                    << ChartCatalogue::chartNameByNumber(type).toStdString() << " lists " << key.toStdString();
        }
    }
}

TEST(ChartConfigRules, DefaultsThatDependOnTheType) {
    const auto& table = tableByType();
    // The chart update writes "1" for the 100% stacks; their default agrees.
    for (int type : {59, 60, 61, 62, 63})
        EXPECT_EQ(table[type].value(u"stack100percent"_qs), u"1") << type;
    // A single value axis titles itself with yaxisname; two axes take the primary and secondary names.
    EXPECT_TRUE(table[11].contains(u"yaxisname"_qs));
    EXPECT_FALSE(table[23].contains(u"yaxisname"_qs));
    EXPECT_FALSE(table[23].contains(u"yaxisminvalue"_qs));
    // A flat bar chart bands its upright grid lines through the vertical band box, without
    // vertical grid lines of its own; a column chart has both groups.
    for (int type : {9, 15, 20, 62}) {
        EXPECT_EQ(table[type].value(u"showalternatevgridcolor"_qs), u"1") << type;
        EXPECT_FALSE(table[type].contains(u"numvdivlines"_qs)) << type;
        EXPECT_FALSE(table[type].contains(u"showalternatehgridcolor"_qs)) << type;
    }
    EXPECT_TRUE(table[11].contains(u"numvdivlines"_qs));
    EXPECT_TRUE(table[11].contains(u"showalternatehgridcolor"_qs));
    // Lines show their anchors; multi-series areas keep theirs transparent; a solid 3-D combination has none.
    EXPECT_EQ(table[12].value(u"anchoralpha"_qs), u"100");
    EXPECT_EQ(table[13].value(u"anchoralpha"_qs), u"0");
    EXPECT_FALSE(table[22].contains(u"drawanchors"_qs));
    // The count of grid lines that ticking "Show axis grid lines" fills in.
    EXPECT_EQ(table[11].value(u"numdivlines"_qs), u"4");
}

} // namespace
