// The chart defaults files: the reader's line rules, the refusal of names that are no chart name,
// and the one log record of a failed read.

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "support/TestPaths.h"

#include "datamodel/cDataModel.h"
#include "platform/files/Paths.h"
#include "wizard/ChartCatalogue.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// The tests put real files into the configs folder below the library folder, read them back
// through cDataModel, and judge a read both by the stored map and by the number of log records it
// left.
class DefaultsFileTest : public VurloTest {
protected:
    QString configs() const { return Paths::join(Paths::libraryFolder(), QStringLiteral("configs")); }
    // ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
    // runs on after a failed open. Opening with WriteOnly truncates, so a second write to the same
    // name replaces the old contents.
    void write(const QString& fileName, const QByteArray& bytes) const {
        QDir().mkpath(configs());
        QFile file(Paths::join(configs(), fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    /// The attributes stored for `name` after a read; nullopt when the map is missing or holds null.
    static std::optional<Entries> read(cDataModel& model, const QString& name) {
        model.SetDefaultChartParameters(name);
        if (!model.oChartTagAttributes || !model.oChartTagAttributes->contains(name))
            return std::nullopt;
        // The name can be in the map with a null set, the mark of a failed read. Turning that into
        // nullopt keeps it apart from an empty list, which means the read succeeded and found no
        // entries.
        const vb::AttributeDictionaryPtr attributes = model.oChartTagAttributes->value(name);
        if (!attributes)
            return std::nullopt;
        Entries entries;
        for (const auto& [key, value] : *attributes)
            entries.emplace_back(key, value);
        return entries;
    }
    LogRecorder log;
};

struct ReaderCase {
    const char* name;
    QByteArray file;
    std::optional<Entries> expected; ///< nullopt: the read fails and logs once
};

// GoogleTest finds this overload through the namespace of ReaderCase, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// TEST_P needs a fixture that also carries a parameter; the second base adds it without changing
// DefaultsFileTest for the plain TEST_F cases.
class DefaultsFileReader : public DefaultsFileTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(DefaultsFileReader, ReadsTheChartSectionByTheLineRules) {
    write(QStringLiteral("column2d.cfg"), GetParam().file);
    cDataModel model;
    EXPECT_EQ(read(model, QStringLiteral("column2d")), GetParam().expected);
    // The test is whether the optional holds a list, not whether the list has entries: an empty
    // file expects an empty list and no record, a malformed line expects nullopt and one record.
    EXPECT_EQ(log.records().size(), GetParam().expected ? 0 : 1);
}

// A bad line fails the whole read, so a=1 above it is lost as well. Blanks and tabs differ: a line
// of three blanks is skipped, a line of two tabs is an entry without an equals sign. [CHART] is
// recognised between blanks, but an indented [other] is not taken as a header. In the repeated-key
// case A=3 becomes a=3 and overwrites the first entry where it stands, ahead of b. The lone byte
// E9 is not valid UTF-8, which brings in the Windows-1252 reading.
const std::vector<ReaderCase> kReaderCases = {
    {"HeaderInCapitalsBetweenBlanks", "  [CHART]  \nshowValues=1\n", Entries{{"showvalues", "1"}}},
    {"KeyLowerCasedValueKeepsCase", "[chart]\nNumberPrefix=$ AbC\n", Entries{{"numberprefix", "$ AbC"}}},
    {"BlanksAroundTheEqualsSignStay", "[chart]\ncaption = Sales\n", Entries{{"caption ", " Sales"}}},
    {"SecondEqualsSignBelongsToTheValue", "[chart]\na=b=c\n", Entries{{"a", "b=c"}}},
    {"DoubleQuotesRemovedWhereverTheyStand", "[chart]\na=\"x\"y\"\n", Entries{{"a", "xy"}}},
    {"RepeatedKeyKeepsItsPlaceAndTheLaterValue", "[chart]\na=1\nb=2\nA=3\n", Entries{{"a", "3"}, {"b", "2"}}},
    {"TwoChartSectionsMakeOneSet", "[chart]\na=1\n[other]\nb=2\n[Chart]\nc=3\n", Entries{{"a", "1"}, {"c", "3"}}},
    {"CommentsAndBlankLinesSkipped", "[chart]\n;a=1\n   \n\nb=2\n", Entries{{"b", "2"}}},
    {"EntriesOutsideTheSectionIgnored", "x=0\n[chart]\nb=2\n[colors]\nc=3\n", Entries{{"b", "2"}}},
    {"EmptyValueIsSupported", "[chart]\nsubcaption=\n", Entries{{"subcaption", ""}}},
    {"AnyLineEnd", "[chart]\r\na=1\rb=2\nc=3", Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}},
    {"Windows1252WhenNotUtf8", "[chart]\ncaption=caf\xe9\n", Entries{{"caption", u"caf\u00e9"_qs}}},
    {"NoChartSectionGivesAnEmptySet", "[colors]\na=1\n", Entries{}},
    {"EmptyFileGivesAnEmptySet", "", Entries{}},
    {"IndentedOtherHeaderIsAnEntryWithoutEquals", "[chart]\na=1\n [other]\nb=2\n", std::nullopt},
    {"LineOfTabsInsideTheSectionFails", "[chart]\na=1\n\t\t\n", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsFileReader, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultsFileTest, NewModelHasNoDefaultsAndChartTypeOne) {
    cDataModel model;
    EXPECT_EQ(model.oChartTagAttributes, nullptr);
    EXPECT_EQ(model.iChartType, 1);
}

TEST_F(DefaultsFileTest, BlankNameLeavesTheLastReadInPlace) {
    write(QStringLiteral("pie2d.cfg"), "[chart]\na=1\n");
    cDataModel model;
    model.SetDefaultChartParameters(QStringLiteral("pie2d"));
    // The pointer is kept so that the later comparison asks for the very same map; a fresh read
    // with equal contents would not pass.
    const cDataModel::ChartDefaultsPtr before = model.oChartTagAttributes;
    model.SetDefaultChartParameters(QString());
    model.SetDefaultChartParameters(QStringLiteral("   "));
    EXPECT_EQ(model.oChartTagAttributes, before);
    EXPECT_TRUE(log.records().isEmpty());
}

// The same model reads the same name twice with a changed file in between. A cache by name would
// bring back a=1 and miss b.
TEST_F(DefaultsFileTest, EveryReadTakesTheFileAsItIsNow) {
    write(QStringLiteral("pie2d.cfg"), "[chart]\na=1\n");
    cDataModel model;
    EXPECT_EQ(read(model, QStringLiteral("pie2d")), (Entries{{"a", "1"}}));
    write(QStringLiteral("pie2d.cfg"), "[chart]\na=2\nb=\n");
    EXPECT_EQ(read(model, QStringLiteral("pie2d")), (Entries{{"a", "2"}, {"b", ""}}));
}

// The name passed has capitals while the file is in small letters, and the read still finds it.
// The result, however, is stored under the spelling passed, so a caller has to look it up with
// exactly that spelling.
TEST_F(DefaultsFileTest, AttributeSetFindsKeysInAnyCaseButTheNameOnlyAsPassed) {
    write(QStringLiteral("mscolumn2d.cfg"), "[chart]\nShowValues=0\n");
    cDataModel model;
    model.SetDefaultChartParameters(QStringLiteral("MSColumn2D"));
    ASSERT_TRUE(model.oChartTagAttributes);
    EXPECT_FALSE(model.oChartTagAttributes->contains(QStringLiteral("mscolumn2d")));
    const vb::AttributeDictionaryPtr attributes = model.oChartTagAttributes->value(QStringLiteral("MSColumn2D"));
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->get(QStringLiteral("SHOWVALUES")), u"0"_qs);
    EXPECT_EQ(attributes->storedKey(QStringLiteral("ShowValues")), u"showvalues"_qs);
}

TEST_F(DefaultsFileTest, MissingFileStoresNullAndLogsTheStepAndPath) {
    cDataModel model;
    model.SetDefaultChartParameters(QStringLiteral("bubble"));
    ASSERT_TRUE(model.oChartTagAttributes);
    // A failed read still puts a map in place, with one entry whose value is null. Code that uses
    // it must check the set as well as the map.
    EXPECT_EQ(model.oChartTagAttributes->count(), 1);
    EXPECT_EQ(model.oChartTagAttributes->value(QStringLiteral("bubble")), nullptr);
    ASSERT_EQ(log.records().size(), 1);
    const vb::LogRecord& record = log.records().first();
    EXPECT_EQ(record.step, u"10"_qs);
    // Only the tail of the description is compared, which leaves the wording before the colon
    // open.
    EXPECT_TRUE(record.description.endsWith(u": Looking for "_qs + Paths::join(configs(), u"bubble.cfg"_qs) + u'.'))
        << record.description.toStdString();
    EXPECT_EQ(record.procedure, u"GetChartDefaultValueAsDIC"_qs);
    EXPECT_EQ(record.module, u"cDataModel"_qs);
}

TEST_F(DefaultsFileTest, NamesOutsideTheCatalogueNeverReachTheFileSystem) {
    // Files a path trick would reach, each with an attribute that must not appear.
    write(QStringLiteral("column2d.cfg"), "[chart]\nfromconfigs=1\n");
    // This file lies one level above configs, where ../secret would lead if the name were simply
    // joined to the folder.
    QFile outside(Paths::join(Paths::libraryFolder(), QStringLiteral("secret.cfg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("[chart]\nsecret=1\n");
    outside.close();
    // Besides the path tricks, the list holds near misses of a valid name: a leading blank, a
    // trailing slash and an added extension. Names are neither trimmed nor repaired, and unlike a
    // wholly blank name, each of these is logged as a failed read.
    for (const QString& name : {u"../secret"_qs, u"..%2Fsecret"_qs, u"column2d/../../secret"_qs, u"/etc/passwd"_qs,
                                u"column2d/"_qs, u" column2d"_qs, u"column2d.cfg"_qs, u"nochart"_qs, u".."_qs}) {
        // Cleared for each name, so the count below belongs to one read. It is taken before
        // chartDefaults runs, which keeps that call out of it.
        log.clear();
        cDataModel model;
        model.SetDefaultChartParameters(name);
        ASSERT_TRUE(model.oChartTagAttributes) << name.toStdString();
        EXPECT_EQ(model.oChartTagAttributes->value(name), nullptr) << name.toStdString();
        EXPECT_EQ(log.records().size(), 1) << name.toStdString();
        EXPECT_EQ(cDataModel::chartDefaults(name), nullptr) << name.toStdString();
    }
}

TEST_F(DefaultsFileTest, EveryCatalogueNameReadsTheFileOfItsName) {
    // All files are written before the first is read, and each holds its own chart name. A name
    // that led to another chart's file would therefore bring back the wrong text instead of merely
    // failing to open.
    for (int type = 1; type <= 63; ++type) {
        const QString name = ChartCatalogue::chartNameByNumber(type);
        write(name + QStringLiteral(".cfg"), "[chart]\nname=" + name.toUtf8() + "\n");
    }
    for (int type = 1; type <= 63; ++type) {
        const QString name = ChartCatalogue::chartNameByNumber(type);
        const vb::AttributeDictionaryPtr defaults = cDataModel::chartDefaults(name);
        ASSERT_TRUE(defaults) << name.toStdString();
        EXPECT_EQ(defaults->value(QStringLiteral("name")), name);
    }
    EXPECT_TRUE(log.records().isEmpty());
}

// The shipped defaults files, once they are part of the tree: every catalogue name reads a set that
// is not empty, with nothing logged.
TEST_F(DefaultsFileTest, ShippedFilesReadForEveryCatalogueName) {
    const QString shipped = QStringLiteral(VURLO_SOURCE_DIR "/data");
    if (!QFile::exists(Paths::join(shipped, QStringLiteral("configs"))))
        GTEST_SKIP() << "data/configs is not in this tree";
    // From here on configs() leads into the source tree, so this test must only read: a call to
    // write() would overwrite a shipped file.
    Paths::setLibraryFolder(shipped);
    for (int type = 1; type <= 63; ++type) {
        const QString name = ChartCatalogue::chartNameByNumber(type);
        const vb::AttributeDictionaryPtr defaults = cDataModel::chartDefaults(name);
        ASSERT_TRUE(defaults) << name.toStdString();
        EXPECT_FALSE(defaults->isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(log.records().isEmpty());
}

} // namespace
