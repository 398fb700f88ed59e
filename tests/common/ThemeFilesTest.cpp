// Theme files: which files of the folder are listed, what the theme box offers for them, and the
// attribute sets one theme gives one renderer.

#include "support/QtPrinters.h"
#include "support/TestPaths.h"
#include "ChartBuilder/common/CommonAPIsThemes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace CommonAPIs;

// Gives a test a folder of its own for theme files. QTemporaryDir deletes the folder and its
// content when the object goes, so the returned paths are good only while it lives.
class ThemeFolder {
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }
    void write(const QString& name, const QString& text) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Lists the folder afresh at each call, so files written between two calls are seen.
    QStringList files() const { return GetThemeFiles(folder(), u"xml"_s); }

private:
    QTemporaryDir m_dir;
};

QString theme(const QString& name, const QString& body) {
    return u"<theme name='"_s + name + u"'>"_s + body + u"</theme>"_s;
}

// A small body with both blocks that a theme needs to be loaded; chartwise may be empty.
const QString kBlocks = u"<common><chart2d><chart bgcolor='111111'/></chart2d></common><chartwise/>"_s;

// Flattens a dictionary to name=value texts in its own iteration order, so comparisons check order
// as well as content. The pointer must not be null.
QStringList keys(const vb::AttributeDictionaryPtr& d) {
    QStringList k;
    for (const auto& e : *d)
        k.append(e.first + u'=' + e.second);
    return k;
}

TEST(ThemeFiles, ListsFilesWhoseLastNamePieceIsTheExtensionSortedByName) {
    ThemeFolder dir;
    // b.XML shows that the extension is matched without regard to case; xml has no dot, so the
    // whole name is its last piece and it is listed. The folder sub.xml made below matches by name
    // but is no file.
    for (const QString& name : {u"b.XML"_s, u"A.xml"_s, u"C.xml.bak"_s, u"D.txt"_s, u"xml"_s})
        dir.write(name, u"<x/>"_s);
    QDir(dir.folder()).mkdir(u"sub.xml"_s);
    EXPECT_EQ(dir.files(), (QStringList{dir.path(u"A.xml"_s), dir.path(u"b.XML"_s), dir.path(u"xml"_s)}));
    EXPECT_TRUE(GetThemeFiles(dir.path(u"missing"_s), u"xml"_s).isEmpty());
}

TEST(ThemeFiles, BoxItemsAreDefaultTheNamedThemesInOrderAndCustom) {
    ThemeFolder dir;
    EXPECT_EQ(ThemeListItems(dir.files()), (QStringList{u"Default"_s, u"Custom"_s}));

    dir.write(u"1.xml"_s, theme(u"Sea"_s, kBlocks));
    dir.write(u"2.xml"_s, u"<theme><common/><chartwise/></theme>"_s);                 // no name
    // Element and attribute names match in any case, and a theme without blocks is still offered,
    // though LoadThemeAttributes would give nothing for it.
    dir.write(u"3.xml"_s, u"<?xml version='1.0'?><!-- c --><Theme NAME='Prolog'/>"_s); // listed
    dir.write(u"4.xml"_s, theme(u"Sea"_s, kBlocks));                                  // same name twice
    dir.write(u"5.xml"_s, u"<notatheme name='X'/>"_s);
    dir.write(u"6.xml"_s, theme(u"../evil"_s, kBlocks));
    dir.write(u"7.xml"_s, theme(QString(), kBlocks));
    dir.write(u"8.xml"_s, u"<theme name='broken'>"_s);
    QStringList unreadable;
    EXPECT_EQ(ThemeListItems(dir.files(), &unreadable),
              (QStringList{u"Default"_s, u"Sea"_s, u"Prolog"_s, u"Sea"_s, u"Custom"_s}));
    // Files 2, 5, 6 and 7 are well-formed XML without a usable theme and are passed over silently;
    // 8.xml lacks its end tag, so it is the one reported as unreadable.
    EXPECT_EQ(unreadable, QStringList{dir.path(u"8.xml"_s)});
}

TEST(ThemeFiles, RendererBlockOverridesTheCommonBlockKeyByKey) {
    ThemeFolder dir;
    dir.write(u"t.xml"_s, theme(u"Sea"_s, u"<common>"
                                          "<chart2d><chart bgcolor='C1' canvasbgcolor='C2'/><plotcolors a='1'/></chart2d>"
                                          "<chart3d><chart bgcolor='D1'/></chart3d></common>"
                                          "<chartwise><!-- a comment is passed over -->"
                                          "<Column2D><chart bgColor='R1' showborder='0'/><bogus x='1'/></Column2D>"
                                          "<column3d><chart showborder='1'/></column3d></chartwise>"_s));
    // SEA finds the theme Sea. Slot 0 holds the chart section: bgcolor C1 gives way to R1,
    // canvasbgcolor C2 stays from the common block and showborder comes from the renderer. Slot 1
    // holds plotcolors; bogus fills no slot.
    const auto twoD = LoadThemeAttributes(u"SEA"_s, u"column2d"_s, dir.files());
    ASSERT_TRUE(twoD);
    EXPECT_EQ(keys((*twoD)[0]), (QStringList{u"bgcolor=R1"_s, u"canvasbgcolor=C2"_s, u"showborder=0"_s}));
    EXPECT_EQ(keys((*twoD)[1]), QStringList{u"a=1"_s});
    for (size_t slot = 2; slot < twoD->size(); ++slot)
        EXPECT_FALSE((*twoD)[slot]) << slot;

    // Both 3D spellings read the 3D block; a renderer without a block gets the common one alone.
    for (const QString& renderer : {u"column3d"_s, u"MSColumn3D"_s}) {
        const auto sets = LoadThemeAttributes(u"Sea"_s, renderer, dir.files());
        ASSERT_TRUE(sets) << renderer.toStdString();
        EXPECT_EQ((*sets)[0]->value(u"bgcolor"_s), u"D1"_s) << renderer.toStdString();
    }
    // The column3d block belongs to that renderer alone, so its showborder must not reach
    // mscolumn3d.
    EXPECT_EQ((*LoadThemeAttributes(u"Sea"_s, u"mscolumn3d"_s, dir.files()))[0]->contains(u"showborder"_s), false);
}

TEST(ThemeFiles, ASectionReadsItsAttributesWithTheLaterOfANameAndTheLaterSectionWinning) {
    ThemeFolder dir;
    dir.write(u"t.xml"_s,
              theme(u"Sea"_s, u"<common><chart2d><chart a='1'/><chart bgColor='1' BGCOLOR='2' v=\"it's &lt;&amp;\">"
                              "<child x='1'/></chart></chart2d></common><chartwise/>"_s));
    // The second chart section replaces the first as a whole, so a=1 is gone. Within it BGCOLOR
    // comes after bgColor and wins, under the lower-case name; the nested child adds nothing.
    const auto sets = LoadThemeAttributes(u"Sea"_s, u"column2d"_s, dir.files());
    ASSERT_TRUE(sets);
    EXPECT_EQ(keys((*sets)[0]), (QStringList{u"bgcolor=2"_s, u"v=it's <&"_s}));
}

TEST(ThemeFiles, AThemeIsNotReadWithoutBothBlocksOrAMatchingFile) {
    ThemeFolder dir;
    dir.write(u"1.xml"_s, theme(u"NoWise"_s, u"<common/>"_s));
    dir.write(u"2.xml"_s, theme(u"NoCommon"_s, u"<chartwise/>"_s));
    dir.write(u"3.xml"_s, theme(u"Twice"_s, u"<common><chart2d><chart a='first'/></chart2d></common><chartwise/>"_s));
    dir.write(u"4.xml"_s, theme(u"Twice"_s, u"<common><chart2d><chart a='second'/></chart2d></common><chartwise/>"_s));
    dir.write(u"5.xml"_s, u"<?xml version='1.0'?>"_s + theme(u"Prolog"_s, kBlocks));
    EXPECT_FALSE(LoadThemeAttributes(u"NoWise"_s, u"column2d"_s, dir.files()));
    EXPECT_FALSE(LoadThemeAttributes(u"NoCommon"_s, u"column2d"_s, dir.files()));
    EXPECT_FALSE(LoadThemeAttributes(u"Gone"_s, u"column2d"_s, dir.files()));
    // Two files carry the same name; the one listed first, 3.xml, is used.
    EXPECT_EQ((*LoadThemeAttributes(u"twice"_s, u"column2d"_s, dir.files()))[0]->value(u"a"_s), u"first"_s);
    // A declaration before the theme does not keep it from applying.
    EXPECT_EQ((*LoadThemeAttributes(u"Prolog"_s, u"column2d"_s, dir.files()))[0]->value(u"bgcolor"_s), u"111111"_s);
}

TEST(ThemeFiles, ShippedThemesAllParseAndCarryBothBlocksForTheCommonRenderers) {
    // The literals join only if VURLO_SOURCE_DIR expands to one, so the build has to define it as
    // a quoted path.
    const QString folder = QStringLiteral(VURLO_SOURCE_DIR "/data/Themes");
    const QStringList files = GetThemeFiles(folder, u"xml"_s);
    QStringList unreadable;
    const QStringList items = ThemeListItems(files, &unreadable);
    EXPECT_TRUE(unreadable.isEmpty());
    ASSERT_GE(items.size(), 6);
    // Default and Custom frame the list and have no file; mid drops both. With 6 items, mid(1, 4)
    // yields the four theme names.
    for (const QString& name : items.mid(1, items.size() - 2)) {
        for (const QString& renderer : {u"column2d"_s, u"column3d"_s, u"pie2d"_s, u"line2d"_s}) {
            const auto sets = LoadThemeAttributes(name, renderer, files);
            ASSERT_TRUE(sets && (*sets)[0]) << name.toStdString() << ' ' << renderer.toStdString();
            for (const QString& key : {u"bgcolor"_s, u"basefontcolor"_s, u"palettecolors"_s})
                EXPECT_TRUE((*sets)[0]->contains(key)) << name.toStdString() << ' ' << key.toStdString();
        }
    }
}

} // namespace
