/*
 * Pins down how IniFile finds a value in INI text and how it changes one. The reading tests put
 * bytes into a real file and ask read for a key, while the editing tests work on text or bytes in
 * memory. An edited text is read back with find, so quoting, the choice of section and the place
 * of a new line must agree between writer and reader. An edit answers with the whole new content,
 * or with std::nullopt when it refuses.
 */
#include "platform/files/IniFile.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// One lookup in one file. An expected QString() equals any empty string, so these rows cannot tell
// a missing key from an empty value; the find checks further down do that.
struct IniCase {
    const char* name;
    QByteArray file;
    const char16_t* section;
    const char16_t* key;
    QString expected;
};

class IniFileRead : public VurloTest {
protected:
    // Each call overwrites the same test.ini, so a path from an earlier call shows the newest
    // bytes. The file is closed before the path is returned, so the bytes are no longer held in
    // QFile's buffer when the reader opens it.
    QString write(const QByteArray& bytes) {
        const QString path = testFolder() + QStringLiteral("/test.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        return path;
    }
};

} // namespace

TEST_F(IniFileRead, FollowsTheOldProfileRules) {
    const QByteArray v254(254, 'x');
    // The first 254 characters differ from the last 46, so a cut at the wrong place or from the
    // wrong end shows up as a z in the result.
    const QByteArray v300 = QByteArray(254, 'y') + QByteArray(46, 'z');
    // Some rows fix an order of steps. 250 letters, four blanks and "bbb" make 257 characters; the
    // cut at 254 leaves the blanks at the end and only then are they trimmed, giving 250. The
    // search also stops at the first match: a second [S] is not merged into [s], and a bare "k"
    // line hides the "k=v" after it.
    const IniCase cases[] = {
        {"plain", "[s]\nk=v\n", u"s", u"k", u"v"_qs},
        {"254 characters whole", "[s]\nk=" + v254 + "\n", u"s", u"k", QString::fromLatin1(v254)},
        {"300 characters cut to 254", "[s]\nk=" + v300 + "\n", u"s", u"k", QString::fromLatin1(v300.left(254))},
        {"cut, then trailing blanks go", "[s]\nk=" + QByteArray(250, 'a') + "    bbb\n", u"s", u"k",
         QString::fromLatin1(QByteArray(250, 'a'))},
        {"trailing blanks go", "[s]\nk=abc   \n", u"s", u"k", u"abc"_qs},
        {"blanks around name and value", "[s]\n   k   =   v w  \n", u"s", u"k", u"v w"_qs},
        {"double quotes stripped", "[s]\nk=\"a b \"\n", u"s", u"k", u"a b"_qs},
        {"single quotes stripped", "[s]\nk='x'\n", u"s", u"k", u"x"_qs},
        {"one pair only", "[s]\nk=\"\"x\"\"\n", u"s", u"k", u"\"x\""_qs},
        {"unmatched quotes stay", "[s]\nk=\"x'\n", u"s", u"k", u"\"x'"_qs},
        {"lone quote stays", "[s]\nk=\"\n", u"s", u"k", u"\""_qs},
        {"no inline comment", "[s]\nstart=&=&amp; <=&lt;\n", u"s", u"start", u"&=&amp; <=&lt;"_qs},
        {"semicolon inside a value", "[s]\nk=a;b\n", u"s", u"k", u"a;b"_qs},
        {"comma inside a value", "[s]\nk=a,b\n", u"s", u"k", u"a,b"_qs},
        {"comment line", "[s]\n;k=commented\nk=real\n", u"s", u"k", u"real"_qs},
        {"indented comment line", "[s]\n   ;k=commented\n", u"s", u"k", QString()},
        {"value after the first =", "[s]\nk=a=b=c\n", u"s", u"k", u"a=b=c"_qs},
        {"section ignoring case", "[SpecialCharacters]\nKey=v\n", u"specialcharacters", u"KEY", u"v"_qs},
        {"blanks around the section name", "[ s ]\nk=v\n", u"s", u"k", u"v"_qs},
        {"first key wins", "[s]\nk=1\nK=2\n", u"s", u"k", u"1"_qs},
        {"first section wins", "[s]\na=1\n[t]\nk=x\n[S]\nk=2\n", u"s", u"k", QString()},
        {"key in another section", "[t]\nk=1\n[s]\nj=2\n", u"s", u"k", QString()},
        {"key before any section", "k=1\n[s]\n", u"s", u"k", QString()},
        {"BOM skipped", "\xEF\xBB\xBF[s]\nk=v\n", u"s", u"k", u"v"_qs},
        // Only the file's own mark goes; a second one makes the first line no section header.
        {"second BOM is text", "\xEF\xBB\xBF\xEF\xBB\xBF[s]\nk=v\n", u"s", u"k", QString()},
        {"CR LF lines", "[s]\r\nk=v\r\nj=w\r\n", u"s", u"k", u"v"_qs},
        {"last line without line end", "[s]\nk=v", u"s", u"k", u"v"_qs},
        {"UTF-8", "[s]\nk=gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\n", u"s", u"k", u"grüß €"_qs},
        {"Windows-1252 fallback", "[s]\nk=gr\xFC\xDF \x80\n", u"s", u"k", u"grüß €"_qs},
        {"empty value reads as missing", "[s]\nk=\n", u"s", u"k", QString()},
        {"quoted empty value", "[s]\nk=\"\"\n", u"s", u"k", QString()},
        {"missing section", "[t]\nk=v\n", u"s", u"k", QString()},
        {"missing key", "[s]\nj=v\n", u"s", u"k", QString()},
        {"empty file", "", u"s", u"k", QString()},
        {"line without = is no value", "[s]\nk\nk=v\n", u"s", u"k", QString()},
        {"malformed lines around", "garbage\n[s\nk=v\n", u"s", u"k", u"v"_qs},
        {"blank lines and stray text", "\n\n[s]\n\nnoise\nk=v\n", u"s", u"k", u"v"_qs},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.file);
        EXPECT_EQ(IniFile::read(path, QString::fromUtf16(c.section), QString::fromUtf16(c.key)), c.expected);
    }
}

// A path that cannot be read gives the same empty result as a missing key, so a caller of read
// cannot tell the two apart by the value.
TEST_F(IniFileRead, MissingFileOrPathGivesEmpty) {
    EXPECT_EQ(IniFile::read(testFolder() + QStringLiteral("/none.ini"), u"s"_qs, u"k"_qs), QString());
    EXPECT_EQ(IniFile::read(QString(), u"s"_qs, u"k"_qs), QString());
    EXPECT_EQ(IniFile::read(testFolder(), u"s"_qs, u"k"_qs), QString()); // a folder
}

// A value remembered from an earlier read would fail here: the file is rewritten and then removed
// between reads, with nothing telling IniFile about it.
TEST_F(IniFileRead, EveryReadSeesTheFileAsItIsNow) {
    const QString path = write("[s]\nk=first\n");
    EXPECT_EQ(IniFile::read(path, u"s"_qs, u"k"_qs), u"first"_qs);
    write("[s]\nk=second\n");
    EXPECT_EQ(IniFile::read(path, u"s"_qs, u"k"_qs), u"second"_qs);
    QFile::remove(path);
    EXPECT_EQ(IniFile::read(path, u"s"_qs, u"k"_qs), QString());
}

namespace {

// One edit: text is the content before, expected the whole content after. The value serves twice,
// as what is set and as what find must give back.
struct EditCase {
    const char* name;
    QString text;
    const char16_t* section;
    const char16_t* key;
    QString value;
    QString expected;
};

} // namespace

// One value set in a text: the other lines stay, and the reader reads the value back as given.
TEST(IniFileEdit, SetsOneValueWhereTheReaderReadsIt) {
    // A replaced line takes the caller's spelling of the key and loses its blanks, so "HOST = old"
    // becomes "host=new", but the section header stays as the user wrote it. A new key goes after
    // the section's last line with content, ahead of the blank line that parts it from the next
    // section. Since the reader strips one pair of quotes and outer blanks, a value that has
    // either at its ends is wrapped in double quotes.
    const EditCase cases[] = {
        {"into an empty text", QString(), u"web", u"host", u"example.org"_qs, u"[web]\nhost=example.org\n"_qs},
        {"over the key, comments and other keys kept", u"; mine\n[web]\nHOST = old\nport=1\n"_qs, u"Web", u"host",
         u"new"_qs, u"; mine\n[web]\nhost=new\nport=1\n"_qs},
        {"last in its section, before the next one", u"[a]\nx=1\n\n[b]\ny=2\n"_qs, u"a", u"k", u"v"_qs,
         u"[a]\nx=1\nk=v\n\n[b]\ny=2\n"_qs},
        {"a new section after a text without a last line end", u"[a]\nx=1"_qs, u"b", u"k", u"v"_qs,
         u"[a]\nx=1\n\n[b]\nk=v\n"_qs},
        {"the section's last line without a line end", u"[a]\nx=1"_qs, u"a", u"k", u"v"_qs, u"[a]\nx=1\nk=v\n"_qs},
        {"the first of two sections of the name, the one read", u"[a]\n[a]\nk=old\n"_qs, u"a", u"k", u"v"_qs,
         u"[a]\nk=v\n[a]\nk=old\n"_qs},
        {"CR LF lines stay CR LF", u"[a]\r\nx=1\r\n"_qs, u"a", u"k", u"v"_qs, u"[a]\r\nx=1\r\nk=v\r\n"_qs},
        {"blanks at the ends quoted", QString(), u"a", u"k", u" v "_qs, u"[a]\nk=\" v \"\n"_qs},
        {"a quoted value quoted again", QString(), u"a", u"k", u"'v'"_qs, u"[a]\nk=\"'v'\"\n"_qs},
        {"an empty value", u"[a]\nk=1\n"_qs, u"a", u"k", QString(), u"[a]\nk=\n"_qs},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edited = IniFile::withValue(c.text, QString::fromUtf16(c.section), QString::fromUtf16(c.key), c.value);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->toStdString(), c.expected.toStdString());
        // An empty optional equals no QString, not even a null one, so in the row with the empty
        // value this passes only if the key's line is really there.
        EXPECT_EQ(IniFile::find(*edited, QString::fromUtf16(c.section), QString::fromUtf16(c.key)), c.value);
    }
    // What no line can hold is refused, and nothing is written.
    for (const auto& [section, key, value] :
         {std::tuple{u"a"_qs, u"k"_qs, u"two\nlines"_qs}, std::tuple{u"a]"_qs, u"k"_qs, u"v"_qs},
          std::tuple{u"a"_qs, u"k=x"_qs, u"v"_qs}, std::tuple{u"a"_qs, u";k"_qs, u"v"_qs},
          std::tuple{u" "_qs, u"k"_qs, u"v"_qs}})
        EXPECT_FALSE(IniFile::withValue(u"[a]\n"_qs, section, key, value)) << section.toStdString() << key.toStdString();
    // A missing key is told from an empty one, and find does not cut a long value.
    EXPECT_EQ(IniFile::find(u"[a]\nk=\n"_qs, u"a"_qs, u"k"_qs), QString());
    // A caller that needs a default only for a key that is not there must test for std::nullopt,
    // not for an empty string.
    EXPECT_EQ(IniFile::find(u"[a]\nk=\n"_qs, u"a"_qs, u"other"_qs), std::nullopt);
    EXPECT_EQ(IniFile::find(u"[a]\nk="_qs + QString(300, u'x'), u"a"_qs, u"k"_qs), QString(300, u'x'));
}

// An edit whose bytes would not give the value back is refused with a reason, and nothing is
// written: the user's file stays as it was.
TEST(IniFileEdit, BytesThatWouldNotReadTheValueBackAreRefused) {
    // The input of one refused edit; the value is "v" in all of them, so the cause lies in the
    // file's bytes or in the names.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString section;
        QString key;
    };
    // The lengths are given because the text holds NUL bytes, at which a plain C string would end.
    // The mark's 2 bytes, 12 for six UTF-16 units and 1 stray byte make 15, so the last byte is
    // half a unit.
    const QByteArray utf16Odd = QByteArray("\xFF\xFE", 2) + QByteArray("[\0s\0]\0\n\0k\0=\0", 12) + QByteArray("\x01", 1);
    // The second row starts from a file of a single NUL byte and puts NULs in the names, so the
    // added lines themselves change how the whole is decoded. In the third, a surrogate without
    // its partner has no valid encoded form, so the key could not be found again under the same
    // name.
    const Case cases[] = {
        {"a UTF-16 file cut to an odd length", utf16Odd, QStringLiteral("s"), QStringLiteral("new")},
        {"a file the new lines would make read as UTF-16", QByteArray("\0", 1), QString(QChar(0)) + QStringLiteral(";\x02"),
         QString(QChar(0)) + QStringLiteral(";")},
        {"a name with a lone surrogate", QByteArray("[s]\nk=1\n"), QStringLiteral("s"),
         QString(QChar(0xD800)) + QStringLiteral("k")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so a reason left by one row cannot pass for the reason of the
        // next.
        QString why;
        EXPECT_EQ(IniFile::withValueInFile(c.bytes, c.section, c.key, QStringLiteral("v"), &why), std::nullopt);
        EXPECT_FALSE(why.isEmpty());
    }
    // An ordinary file is still edited.
    EXPECT_EQ(IniFile::withValueInFile(QByteArray("[s]\r\nk=1\r\n"), QStringLiteral("s"), QStringLiteral("k"),
                                       QStringLiteral("2")),
              QByteArray("[s]\r\nk=2\r\n"));
}
