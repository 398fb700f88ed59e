#include "common/mXMLUtilsSpecialChars.h"
#include "platform/files/Paths.h"

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using mXMLUtils::DecodeSpecialChars;
using mXMLUtils::EncodeSpecialChars;

namespace {

class SpecialChars : public VurloTest {
protected:
    void writeConfig(const QByteArray& text) {
        QFile f(Paths::join(Paths::libraryFolder(), QStringLiteral("config.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

} // namespace

TEST_F(SpecialChars, WithoutTheFileBothDirectionsAreTheIdentity) {
    for (const QString& text : {u"a & b < c"_qs, u"&amp;"_qs, u"  "_qs, QString()}) {
        EXPECT_EQ(EncodeSpecialChars(text), text);
        EXPECT_EQ(DecodeSpecialChars(text), text);
    }
    writeConfig("[other]\nstart=a=b\n"); // no section of ours
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"a"_qs);
}

TEST_F(SpecialChars, AmpersandRuleEncodesAndDecodes) {
    writeConfig("[specialcharacters_dataxml]\r\nstart=&=&amp;\r\n");
    EXPECT_EQ(EncodeSpecialChars(u"R&D & Co"_qs), u"R&amp;D &amp; Co"_qs);
    EXPECT_EQ(DecodeSpecialChars(u"R&amp;D &amp; Co"_qs), u"R&D & Co"_qs);
    // One pass: the output of a replacement is not searched again by the same rule.
    EXPECT_EQ(EncodeSpecialChars(u"&amp;"_qs), u"&amp;amp;"_qs);
    EXPECT_EQ(EncodeSpecialChars(QString()), QString());
}

TEST_F(SpecialChars, GroupsApplyInOrderStartMiddleEndInBothDirections) {
    // Chained rules: a->b in "start", b->c in "end"; encoding turns "a" into "c". Decoding also
    // takes "start" first (b->a, nothing to do in "c"), then "end" (c->b): "c" decodes to "b".
    writeConfig("[specialcharacters_dataxml]\nend=b=c\nstart=a=b\n");
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"c"_qs);
    EXPECT_EQ(DecodeSpecialChars(u"c"_qs), u"b"_qs);
    EXPECT_EQ(DecodeSpecialChars(u"b"_qs), u"a"_qs);

    // Within a group, list order.
    writeConfig("[specialcharacters_dataxml]\nmiddle=x=y y=z\n");
    EXPECT_EQ(EncodeSpecialChars(u"x"_qs), u"z"_qs);
    EXPECT_EQ(DecodeSpecialChars(u"z"_qs), u"y"_qs);
}

TEST_F(SpecialChars, OddRulesAndBlanks) {
    struct Case {
        const char* name;
        QByteArray value;
        const char16_t* plain;
        const char16_t* encoded;
    };
    const Case cases[] = {
        {"rule without =", "abc", u"abc", u"abc"},
        {"two = use the first two parts", "a=b=c", u"a", u"b"},
        {"empty from-text", "=x", u"x-x", u"x-x"},
        {"double, leading and trailing blanks", "  a=1   b=2  ", u"ab", u"12"},
        {"empty to-text deletes when encoding", "a=", u"banana", u"bnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig("[specialcharacters_dataxml]\nstart=" + c.value + "\n");
        EXPECT_EQ(EncodeSpecialChars(QString::fromUtf16(c.plain)), QString::fromUtf16(c.encoded));
    }
    // The empty from-text changes nothing when decoding either.
    writeConfig("[specialcharacters_dataxml]\nstart==x\n");
    EXPECT_EQ(DecodeSpecialChars(u"x-x"_qs), u"x-x"_qs);
}

TEST_F(SpecialChars, AnEditActsAtTheNextCall) {
    writeConfig("[specialcharacters_dataxml]\nstart=a=1\n");
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"1"_qs);
    writeConfig("[specialcharacters_dataxml]\nstart=a=2\n"); // same size, same second
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"2"_qs);
    QFile::remove(Paths::join(Paths::libraryFolder(), QStringLiteral("config.dat")));
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"a"_qs);
    writeConfig("[specialcharacters_dataxml]\nstart=a=2\n"); // back, as a new file
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"2"_qs);
}

TEST_F(SpecialChars, AScopeHoldsTheRulesUntilItsOperationEnds) {
    writeConfig("[specialcharacters_dataxml]\nstart=a=1\n");
    {
        const mXMLUtils::SpecialCharsScope operation;
        EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"1"_qs);
        writeConfig("[specialcharacters_dataxml]\nstart=a=2\n");
        {
            const mXMLUtils::SpecialCharsScope inner; // takes the outer scope's rules
            EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"1"_qs);
        }
        EXPECT_EQ(DecodeSpecialChars(u"1"_qs), u"a"_qs);
        QFile::remove(Paths::join(Paths::libraryFolder(), QStringLiteral("config.dat")));
        EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"1"_qs);
    }
    // The operation over, the next call looks at the file again.
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"a"_qs);
    {
        // A scope begun without the file keeps the identity even when the file appears.
        const mXMLUtils::SpecialCharsScope operation;
        writeConfig("[specialcharacters_dataxml]\nstart=a=3\n");
        EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"a"_qs);
    }
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"3"_qs);
}

TEST_F(SpecialChars, TheFileComesFromTheCurrentLibraryFolder) {
    writeConfig("[specialcharacters_dataxml]\nstart=a=1\n");
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"1"_qs);
    Paths::setLibraryFolder(testFolder());
    EXPECT_EQ(EncodeSpecialChars(u"a"_qs), u"a"_qs);
}

TEST_F(SpecialChars, RulesThatFeedEachOtherStopAtABoundedLength) {
    // Nineteen rules, each turning one letter into ten of the next: a text of one "a" would grow to
    // ten to the nineteenth characters.
    QByteArray rules;
    for (char c = 'a'; c < 'a' + 19; ++c)
        rules += QByteArray(1, c) + '=' + QByteArray(10, char(c + 1)) + ' ';
    writeConfig("[specialcharacters_dataxml]\nstart=" + rules.trimmed() + "\n");
    const qsizetype bound = 32 + 1024;

    LogRecorder log;
    const QString encoded = EncodeSpecialChars(u"a"_qs);
    // "a" became ten "b", a hundred "c", a thousand "d"; ten thousand "e" were past the bound, and so
    // every later rule found nothing to replace.
    EXPECT_EQ(encoded, QString(1000, u'd'));
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"EncodeSpecialChars"_qs);
    EXPECT_TRUE(log.records()[0].description.contains(u"d=eeeeeeeeee"_qs)) << log.records()[0].description.toStdString();

    // A longer text may grow further, but never past 32 times its length and the allowance.
    const QString longer(3000, u'a');
    EXPECT_EQ(EncodeSpecialChars(longer), QString(30000, u'b'));
    EXPECT_LE(EncodeSpecialChars(QString(100, u'a')).size(), 100 * 32 + 1024);

    // Decoding reverses the rules; the same rules written the other way round grow when decoding.
    QByteArray reversed;
    for (char c = 'a'; c < 'a' + 19; ++c)
        reversed += QByteArray(10, char(c + 1)) + '=' + QByteArray(1, c) + ' ';
    writeConfig("[specialcharacters_dataxml]\nstart=" + reversed.trimmed() + "\n");
    log.clear();
    EXPECT_LE(DecodeSpecialChars(u"a"_qs).size(), bound);
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"DecodeSpecialChars"_qs);
    // Entity rules stay well inside the bound.
    writeConfig("[specialcharacters_dataxml]\nstart=&=&amp; <=&lt;\n");
    log.clear();
    EXPECT_EQ(EncodeSpecialChars(QString(500, u'&')).size(), 2500);
    EXPECT_TRUE(log.records().isEmpty());
}
