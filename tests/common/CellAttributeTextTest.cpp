// The cell attribute text: reading into a dictionary (the two variants), writing back, the header
// reads and writes, and the merge of a window's changes; values that hold "=", line breaks and
// markup characters.

#include "common/CellAttributeText.h"
#include "platform/files/Paths.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using CellAttributeText::Variant;

namespace {

// Checks the conversions between attribute text, which is key=value lines ended by CR LF, and
// vb::AttributeDictionary, and the functions that read, set or merge values. Two tables drive
// toAttributes and withHeaderValue; single tests cover fromAttributes, headerValue and
// applyChanges. This helper flattens a dictionary into a list, so the read table checks the order
// of the entries as well as their content. The last test writes a config.dat, because its entries
// decide how Item values are decoded.
QList<std::pair<QString, QString>> entries(const vb::AttributeDictionary& d) {
    QList<std::pair<QString, QString>> out;
    for (const auto& e : d)
        out.append(e);
    return out;
}

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct ReadCase {
    const char* name;
    QString text;
    Variant variant;
    QList<std::pair<QString, QString>> expected;
};

// VurloTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReadTable : public VurloTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, ReadsTheLines) {
    EXPECT_EQ(entries(*CellAttributeText::toAttributes(GetParam().text, GetParam().variant)), GetParam().expected);
}

const auto I = Variant::Item;
const auto V = Variant::VerticalLine;

// Keys come out in lower case and split at the first "=". Item drops label, value and seriesname
// in any case, but only as whole names, so showlabel stays. A line without "=" or with a blank
// name is skipped. A repeated key takes the later value at the earlier position: Color=1, alpha=2,
// color=3 gives color 3, then alpha 2.
INSTANTIATE_TEST_SUITE_P(
    CellAttributeText, ReadTable,
    ::testing::Values(
        ReadCase{"TwoLines", u"color=FF0000\r\nalpha=50\r\n"_s, I, {{u"color"_s, u"FF0000"_s}, {u"alpha"_s, u"50"_s}}},
        ReadCase{"SplitAtFirstEquals", u"toolText=a=b\r\n"_s, I, {{u"tooltext"_s, u"a=b"_s}}},
        ReadCase{"ItemSkipsLabelValueSeriesName",
                 u"label=Product A\r\nshowlabel=0\r\nVALUE=3\r\nSeriesName=s\r\n"_s, I, {{u"showlabel"_s, u"0"_s}}},
        ReadCase{"LineKeepsLabel", u"label=Product A\r\nshowlabel=0\r\n"_s, V,
                 {{u"label"_s, u"Product A"_s}, {u"showlabel"_s, u"0"_s}}},
        ReadCase{"Empty", QString(), I, {}},
        ReadCase{"MalformedPiecesSkipped", u"\r\nnoequals\r\n=x\r\n =y\r\ncolor=1\r\n\r\n"_s, I,
                 {{u"color"_s, u"1"_s}}},
        ReadCase{"NoFinalLineEnd", u"a=1\r\nb=2"_s, I, {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}},
        ReadCase{"LoneLfIsNoLineEnd", u"a=1\nb=2\r\n"_s, I, {{u"a"_s, u"1\nb=2"_s}}},
        ReadCase{"LaterLineWinsInPlace", u"Color=1\r\nalpha=2\r\ncolor=3\r\n"_s, I,
                 {{u"color"_s, u"3"_s}, {u"alpha"_s, u"2"_s}}},
        ReadCase{"MarkupKept", u"tooltext=<b>'R&D'</b>\r\n"_s, V, {{u"tooltext"_s, u"<b>'R&D'</b>"_s}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellAttributeTextWrite, WritesLowerCaseKeysAndOneLineValues) {
    vb::AttributeDictionary d;
    d.set(u"Color"_s, u"FF0000"_s);
    d.set(u"alpha"_s, u"50"_s);
    EXPECT_EQ(CellAttributeText::fromAttributes(d), u"color=FF0000\r\nalpha=50\r\n"_s);
    // Read and written back, the text is the same.
    const QString text = u"color=FF0000\r\nalpha=50\r\n"_s;
    EXPECT_EQ(CellAttributeText::fromAttributes(*CellAttributeText::toAttributes(text, Variant::Item)), text);
    EXPECT_EQ(CellAttributeText::fromAttributes(vb::AttributeDictionary()), QString());
    // A value with a line break cannot add an attribute line.
    d.set(u"tooltext"_s, u"a\r\ncolor=00FF00\rb\nc"_s);
    // CR LF becomes one space, and so does a lone CR or LF. Kept as a line break, the inner
    // color=00FF00 would be read back as a line of its own and replace FF0000, since the later
    // line wins.
    EXPECT_EQ(CellAttributeText::fromAttributes(d), u"color=FF0000\r\nalpha=50\r\ntooltext=a color=00FF00 b c\r\n"_s);
    // A very long value stays whole.
    vb::AttributeDictionary longValue;
    longValue.set(u"tooltext"_s, QString(100000, u'x'));
    // Only the length is compared, 100000 characters in and out.
    EXPECT_EQ(CellAttributeText::toAttributes(CellAttributeText::fromAttributes(longValue), Variant::Item)
                  ->value(u"tooltext"_s)
                  .size(),
              100000);
}

struct HeaderCase {
    const char* name;
    QString text;
    QString key;
    QString value;
    QString expected;
};

class HeaderWrite : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderWrite, SetsOneAttribute) {
    EXPECT_EQ(CellAttributeText::withHeaderValue(GetParam().text, GetParam().key, GetParam().value),
              GetParam().expected);
}

// An existing line keeps its name as spelled, spaces included, and everything after its first "="
// is replaced: " ParentYAxis =P=Q" becomes " ParentYAxis =S". A new key is added at the end in
// lower case, after a missing final line end has been supplied. Text of blanks alone counts as
// empty, so the blanks vanish.
INSTANTIATE_TEST_SUITE_P(
    CellAttributeText, HeaderWrite,
    ::testing::Values(
        HeaderCase{"EmptyCell", QString(), u"parentYAxis"_s, u"S"_s, u"parentyaxis=S\r\n"_s},
        HeaderCase{"BlankCell", u"   "_s, u"parentYAxis"_s, u"S"_s, u"parentyaxis=S\r\n"_s},
        HeaderCase{"Appended", u"renderas=line\r\n"_s, u"parentYAxis"_s, u"S"_s,
                   u"renderas=line\r\nparentyaxis=S\r\n"_s},
        HeaderCase{"ReplacedInPlace", u"parentyaxis=P\r\nalpha=50\r\n"_s, u"parentYAxis"_s, u"S"_s,
                   u"parentyaxis=S\r\nalpha=50\r\n"_s},
        HeaderCase{"NameTrimmedAndFolded", u" ParentYAxis =P=Q\r\n"_s, u"parentyaxis"_s, u"S"_s,
                   u" ParentYAxis =S\r\n"_s},
        HeaderCase{"NoFinalLineEnd", u"alpha=50"_s, u"renderas"_s, u"area"_s, u"alpha=50\r\nrenderas=area\r\n"_s},
        HeaderCase{"ValueLineBreakFlattened", u"a=1\r\n"_s, u"a"_s, u"x\r\ncolor=1"_s, u"a=x color=1\r\n"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellAttributeTextHeader, ReadsEverythingAfterTheFirstEquals) {
    // The key is matched without regard to case, while the value keeps its own: "Line", not
    // "line".
    EXPECT_EQ(CellAttributeText::headerValue(u"renderas=Line\r\n"_s, u"RenderAs"_s), u"Line"_s);
    // A missing key gives empty text. QString's comparison treats null and empty alike, so this
    // does not tell the two apart.
    EXPECT_EQ(CellAttributeText::headerValue(u"renderas=Line\r\n"_s, u"parentyaxis"_s), QString());
    EXPECT_EQ(CellAttributeText::headerValue(u"tooltext=a=b=c\r\n"_s, u"tooltext"_s), u"a=b=c"_s);
    EXPECT_EQ(CellAttributeText::headerValue(u"  \r\n"_s, u"x"_s), QString());
    // Undecoded, and the first matching line wins.
    EXPECT_EQ(CellAttributeText::headerValue(u"x=&amp;\r\nx=2\r\n"_s, u"X"_s), u"&amp;"_s);
}

TEST(CellAttributeTextMerge, KeepsTheCellsOwnAndAddsTheChanges) {
    const auto cell = CellAttributeText::toAttributes(u"label=L\r\nalpha=50\r\nlink=x=y\r\n"_s, Variant::Item);
    vb::AttributeDictionary changes;
    changes.set(u"Color"_s, u"FF0000"_s);
    changes.set(u"color_cc"_s, u"FF0000"_s);
    changes.set(u"alpha"_s, u"20"_s);
    // alpha changes from 50 to 20 where it stands; the new keys follow in the order they were set.
    // The label was already dropped when the cell was read as Item.
    EXPECT_EQ(CellAttributeText::applyChanges(*cell, changes),
              u"alpha=20\r\nlink=x=y\r\ncolor=FF0000\r\ncolor_cc=FF0000\r\n"_s);
    // No changes: the cell's own attributes in their normal form; the label line is gone.
    EXPECT_EQ(CellAttributeText::applyChanges(*cell, vb::AttributeDictionary()), u"alpha=50\r\nlink=x=y\r\n"_s);
}

class CellAttributeTextCodec : public VurloTest {};

TEST_F(CellAttributeTextCodec, ItemValuesAreDecodedLineValuesAreNot) {
    QFile f(Paths::join(Paths::libraryFolder(), u"config.dat"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The entry pairs the plain "&" with its coded form "&amp;".
    f.write("[specialcharacters_dataxml]\nstart=&=&amp;\n");
    // Closing flushes the buffered write, so the text is on disk before toAttributes needs it.
    f.close();
    const QString text = u"label=R&amp;D\r\ntooltext=R&amp;D\r\n"_s;
    EXPECT_EQ(CellAttributeText::toAttributes(text, Variant::Item)->value(u"tooltext"_s), u"R&D"_s);
    // The vertical line variant keeps the label, so the label itself can show that nothing was
    // decoded.
    EXPECT_EQ(CellAttributeText::toAttributes(text, Variant::VerticalLine)->value(u"label"_s), u"R&amp;D"_s);
}

} // namespace
