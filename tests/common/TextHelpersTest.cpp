/*
 * Covers three text helpers: recoding the value of one item in a delimited list, cutting a text at
 * its first delimiter, and writing a dictionary of attributes as name=value lines. The list helper
 * depends on the rules in config.dat, so its fixture writes that file first; the other two tests
 * write no file. The first two run from case tables, with SCOPED_TRACE identifying the failing
 * row.
 */
#include "common/mGridUtils.h"
#include "common/mUtils.h"
#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TranscodeList : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        QFile f(Paths::join(Paths::libraryFolder(), QStringLiteral("config.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed by the destructor when SetUp returns, which flushes the rule to disk
        // before the test body runs.
        f.write("[specialcharacters_dataxml]\nstart=&=&amp;\n");
    }
};

} // namespace

TEST_F(TranscodeList, OnlyTheFirstItemOfTheKeyIsTranscoded) {
    struct Case {
        const char* name;
        const char16_t* list;
        const char16_t* delimiter;
        const char16_t* key;
        bool encode;
        const char16_t* expected;
    };
    // The search ends at the first item whose name matches, even when it has no = to recode: in
    // x=&;label;label=& the bare label takes the turn and the last item stays as it is.
    const Case cases[] = {
        {"label encoded, colour untouched, CR LF kept", u"label=R&D\r\ncolor=F&F", u"\r\n", u"label", true,
         u"label=R&amp;D\r\ncolor=F&F"},
        {"decode", u"color=1\r\nlabel=R&amp;D", u"\r\n", u"label", false, u"color=1\r\nlabel=R&D"},
        {"name matched in lower case", u"Label=a&b", u"\r\n", u"label", true, u"Label=a&amp;b"},
        {"the key itself is not lower-cased", u"label=a&b", u"\r\n", u"Label", true, u"label=a&b"},
        {"value holding =", u"label=x=&", u";", u"label", true, u"label=x=&amp;"},
        {"later items of the key stay", u"label=&;label=&", u";", u"label", true, u"label=&amp;;label=&"},
        {"no item of the key", u"a=&;b=&;", u";", u"label", true, u"a=&;b=&;"},
        {"matching item without =", u"x=&;label;label=&", u";", u"label", true, u"x=&;label;label=&"},
        {"empty items stay", u";;label=&;", u";", u"label", true, u";;label=&amp;;"},
        {"empty list", u"", u";", u"label", true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mUtils::TranscodeListValue(QString::fromUtf16(c.list), QString::fromUtf16(c.delimiter),
                                             QString::fromUtf16(c.key), c.encode),
                  QString::fromUtf16(c.expected));
    }
}

TEST(FirstToken, TextBeforeTheFirstDelimiter) {
    struct Case {
        const char16_t* text;
        const char16_t* delimiter;
        const char16_t* expected;
    };
    // The match respects case, so aXbxc is cut at the small x. An empty delimiter cuts nothing and
    // gives the whole text.
    const Case cases[] = {
        {u"red,green,blue", u",", u"red"},
        {u"red", u",", u"red"},
        {u"   ", u",", u"   "},
        {u"", u",", u""},
        {u",a", u",", u""},
        {u" a , b", u",", u" a "},
        {u"aXbxc", u"x", u"aXb"},
        {u"a::b", u"::", u"a"},
        {u"a,b", u"", u"a,b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(mUtils::FirstToken(QString::fromUtf16(c.text), QString::fromUtf16(c.delimiter)),
                  QString::fromUtf16(c.expected));
    }
}

TEST(AttributesToText, WritesCellAttributeText) {
    auto dic = vb::makeAttributeDictionary();
    dic->set(u"Label"_qs, u"Jan"_qs);
    // SET and SeriesName are put in to show that they are left out of the expected text below.
    dic->set(u"SET"_qs, u"x"_qs);
    dic->set(u"SeriesName"_qs, u"s"_qs);
    dic->set(u"color"_qs, u"FF0000"_qs);
    dic->set(u"toolText"_qs, u"a=b"_qs);
    auto multiLine = vb::makeAttributeDictionary();
    multiLine->set(u"label"_qs, u"a\r\ncolor=00FF00"_qs);
    // CR LF counts as one break and becomes one blank, while LF CR is two breaks, so two blanks
    // stand between 3 and 4.
    multiLine->set(u"tooltext"_qs, u"1\r2\n3\n\r4"_qs);

    // Index 2 is a null pointer, 3 an empty dictionary, 4 lies past the end and -1 before the
    // start; each gives an empty text.
    std::vector<vb::AttributeDictionaryPtr> array{dic, multiLine, nullptr, vb::makeAttributeDictionary()};
    EXPECT_EQ(mGridUtils::AttributesToText(array, 0), u"Label=Jan\r\ncolor=FF0000\r\ntoolText=a=b\r\n"_qs);
    // No line break survives inside a value, so a value cannot add an attribute line.
    EXPECT_EQ(mGridUtils::AttributesToText(array, 1), u"label=a color=00FF00\r\ntooltext=1 2 3  4\r\n"_qs);
    EXPECT_EQ(mGridUtils::AttributesToText(array, 2), QString());
    EXPECT_EQ(mGridUtils::AttributesToText(array, 3), QString());
    EXPECT_EQ(mGridUtils::AttributesToText(array, 4), QString());
    EXPECT_EQ(mGridUtils::AttributesToText(array, -1), QString());

    const QList<vb::AttributeDictionaryPtr> list{dic};
    EXPECT_EQ(mGridUtils::AttributesToText(list, 0), mGridUtils::AttributesToText(array, 0));
    EXPECT_EQ(mGridUtils::AttributesToText(list, 1), QString());
}
