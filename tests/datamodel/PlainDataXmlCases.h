/*
 * Supplies named chart texts, each marked with whether the plain reader is expected to take it and
 * with the group of the grid it is loaded into. The list is built once, on first use, largely from
 * one small chart that is wrapped, extended or edited in a single spot, and each caller gets the
 * same list. One helper writes the chart that is too long to spell out, and another turns a case's
 * name into one a test framework accepts. A new case belongs in the half of the list that fits its
 * flag.
 */
#pragma once
// Charts for comparing the plain reader with the full parse: texts the reader reads, and texts it
// must hand over, each for a grid of some group. The converter's and the grid's tests load each
// both ways and compare the whole outcome.

#include <QString>
#include <string>
#include <vector>

// The entries are filled in by position: name, text, flag and, where it is not 2, the group. A
// field put between these would shift the values of the entries, so a new one belongs at the end
// with a default.
struct PlainCase {
    // Written as a plain phrase with spaces and signs, and passed through plainCaseName before it
    // serves as a test name. It should stay ASCII, as it is read as Latin-1 there.
    const char* name;
    // Not necessarily well-formed. Some texts are broken, such as the one left unclosed, while
    // others are proper XML that is still handed over, such as the one with CDATA. Being handed
    // over therefore says nothing about whether the full parse accepts the text.
    QString xml;
    /// Whether the plain reader reads the text (false: it hands it over).
    bool read;
    // The group can decide the outcome on its own. The same small chart is read for a grid of
    // group 7 but handed over for group 1, where it is read only once points stand directly under
    // the root. Cases without a number use group 2.
    int group = 2;
};

/// A case's name as a test name: letters and digits, the rest "_".
inline std::string plainCaseName(const PlainCase& c) {
    // Works on a copy, so the case keeps its readable name for messages.
    QString name = QString::fromLatin1(c.name);
    // The reference is needed, as the characters are replaced in place.
    for (QChar& ch : name) {
        // Each other character becomes exactly one underscore, so "U+FFFE" turns into "U_FFFE" and
        // "a declaration of version 1." into "a_declaration_of_version_1_". Two names that differ
        // only in spaces or signs would become the same, and GoogleTest refuses repeated names
        // within one set of cases. The test for letters also lets through those beyond ASCII,
        // which is one more reason to keep the names plain.
        if (!ch.isLetterOrNumber())
            ch = u'_';
    }
    return name.toStdString();
}

// Writes a chart with the given number of categories and one data set with just as many points, so
// the two sides match at any length. The case list calls it with 32768, one more than 32767, to
// show that the plain reader has no limit there. A count of 0 would give an empty category list
// and an empty data set.
inline QString manyCategories(int count) {
    QString xml = QStringLiteral("<chart><categories>");
    // The labels count from 1, so each is different and a category that is lost or moved can be
    // told from its neighbours.
    for (int i = 1; i <= count; ++i)
        xml += QStringLiteral("<category label='%1'/>").arg(i);
    xml += QStringLiteral("</categories><dataset seriesName='s'>");
    // The remainder keeps the values between 0 and 96 while the labels run on. Point 96 has the
    // value 96, point 97 has 0, point 98 has 1, and the last of 32768 points has 79. A point
    // shifted against its category therefore shows as a wrong value.
    for (int i = 1; i <= count; ++i)
        xml += QStringLiteral("<set value='%1'/>").arg(i % 97);
    return xml + QStringLiteral("</dataset></chart>");
}

// An inline function has one static list for the whole program, so the tests that include this
// header share it instead of each building their own. It is made at the first call, which also
// lets a test use it while its cases are still being registered, without depending on the order in
// which source files are initialised. The reference stays valid until the program ends.
inline const std::vector<PlainCase>& plainCases() {
    // The function is called on the spot. That gives the building code room for local texts which
    // the cases share, and still leaves the finished list constant.
    static const std::vector<PlainCase> cases = [] {
        // Two categories and one data set of two points, without a root element. Cases put their
        // own root around it, so they can place a comment, text or points directly before or after
        // the ordinary content. Since the counts match, whatever a case adds is the only thing
        // unusual about it.
        const QString body = QStringLiteral("<categories><category label='A'/><category label='B'/></categories>"
                                            "<dataset seriesName='S'><set value='1'/><set value='2'/></dataset>");
        // The smallest ordinary chart here, and the base for the cases that change one spot. They
        // copy it first, because replace works in place and this text is constant. 'A' with its
        // quotes occurs once in it, so an edit hits the first label only. If that label were
        // renamed, replace would find nothing and return the chart unchanged: a case marked as
        // handed over would then fail, but the one with an entity would go on passing without
        // testing anything.
        const QString chart = QStringLiteral("<chart>") + body + QStringLiteral("</chart>");
        // Many cases come in pairs that mark a border. Comments are read before and after the root
        // but not inside it. Version 1.10 is read, while 2.0 and a bare "1." are not. The
        // reference &#x1F600; is read, yet the same character written directly is handed over.
        // U+FEFF is read inside a value but not as the first character of the text. When the
        // reader learns a new form, its case moves from the second half to the first with its flag
        // turned.
        std::vector<PlainCase> c = {
            // ---- read ----
            {"plain",
             QStringLiteral("<chart caption='Sales'><categories><category label='A'/><category label='B'/>"
                            "</categories><dataset seriesName='S1' color='AFD8F8'><set value='1'/>"
                            "<set value='2.5'/></dataset><dataset seriesName=\"S2\"><set value=\"3\"/>"
                            "<set value=\"-4\"/></dataset></chart>"),
             true},
            {"quotes and whitespace",
             QStringLiteral("\n <chart >\r\n<categories >\t<category label=\"A\" />\n<category\r\nlabel = 'B'\t/>"
                            "</categories\n>\n<dataset seriesName = \"x\"><set value=\"1\"></set>"
                            "<set value='2' >  </set></dataset>\n</chart >\n\t"),
             true},
            {"as the grid writes it",
             QStringLiteral("<chart caption='c'>\r\n<categories>\r\n<category label='A' />\r\n<category label='B' />"
                            "\r\n<category label='C' >\r\n</category>\r\n<category label='D'/><category label='E' "
                            "/></categories>\r\n<dataset seriesName='s'>\r\n<set Value='1' />\r\n<set Value='2' />"
                            "\r\n<set Value='3' ></set>\r\n<set Value='4'\t/>\r\n<set Value='5'/>\r\n</dataset>"
                            "</chart>"),
             true},
            {"names in odd case",
             QStringLiteral("<Chart><CATEGORIES><Category LABEL='A' ToolText='t'/><category Label='B' label='b'/>"
                            "</CATEGORIES><DataSet SeriesName='s' COLOR='ff0000' Alpha='50'>"
                            "<Set VALUE='1' Color='00ff00'/><SET Value='2' value='3' label='L' toolText='x'/>"
                            "</DataSet></Chart>"),
             true},
            {"vertical lines",
             QStringLiteral("<chart><categories><category label='A'/><vline color='FF0000' Label='x'/>"
                            "<category label='B'/><vline/><category label='C'/><vline thickness='2'/>"
                            "<vline alpha='5'/></categories><dataset><set value='1'/><set value='2'/>"
                            "<set value='3'/></dataset></chart>"),
             true},
            {"a line on the only category",
             QStringLiteral("<chart><categories><category label='A'/><VLine color='1'/></categories>"
                            "<dataset><set value='1'/></dataset></chart>"),
             true},
            {"categories later and again, points missing and extra",
             QStringLiteral("<chart><dataset seriesName='a'><set value='1'/></dataset><categories>"
                            "<category label='x'/></categories><categories><category label='A'/>"
                            "<category label='B'/><category label='C'/></categories><dataset seriesName='b'>"
                            "<set value='5' color='123456'/><set value='6'/><set value='7'/><set value='8' "
                            "color='654321' alpha='1'/></dataset></chart>"),
             true},
            {"series names blank, missing and repeated",
             QStringLiteral("<chart><categories><category label='A'/></categories><dataset seriesName=''>"
                            "<set value='1'/></dataset><dataset seriesName='  '><set value='2'/></dataset>"
                            "<dataset><set/></dataset><dataset seriesName='x' set='y' seriesname='z' "
                            "Color='F0F0F0'/></chart>"),
             true},
            {"styles, trend lines and the private record",
             QStringLiteral("<chart>") + body +
                 QStringLiteral("<trendlines><line startValue='1' color='009900'/></trendlines><styles>"
                                "<definition><style name='f' type='font' font='\"Arial\"' size='9'/>"
                                "</definition><application><apply toObject='caption' styles='f'></apply>"
                                "</application></styles><styles><other/></styles><PP_Internal>"
                                "<chart animation='1'/></PP_Internal></chart>"),
             true},
            {"characters beyond ASCII and quotes in values",
             QStringLiteral("<chart><categories><category label='\u00C4 > \u00FC' hover=\"it's\"/></categories>"
                            "<dataset seriesName='\u03A3\uFEFF'><set value='\u20AC1' toolText='a\"b'/>"
                            "<set value='\uFEFF2'/></dataset></chart>"),
             true},
            {"nested and unknown elements",
             QStringLiteral("<chart><categories><category label='A'><x><y/></x></category><foo>"
                            "<category label='no'/></foo></categories><dataset><set value='1'><z/></set>"
                            "<point value='2'/></dataset><unknown><deep><deeper a='1'/></deep></unknown></chart>"),
             true},
            {"points with labels, colours and empty values",
             QStringLiteral("<chart><categories><category label='A'/><category label='B'/><category label='C'/>"
                            "</categories><dataset><set value='' label='L'/><set label='only'/>"
                            "<set value='3' color='zz' link='u'/></dataset></chart>"),
             true},
            {"empty elements",
             QStringLiteral("<chart><categories/><categories><category/></categories><dataset/></chart>"), true},
            {"more categories than 32767", manyCategories(32768), true},
            {"a grid for XY data", chart, true, 7},
            {"an entity", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A&amp;B'")), true},
            {"references everywhere",
             QStringLiteral("<chart caption='&lt;c&gt;'><categories><category label='&quot;A&apos;'/>"
                            "<category label='B'/><category label='&#10;C&#x9;'/><category label='D'/>"
                            "<category label='E' toolText='&#x1F600;&amp;'/><vline color='&#65;'/></categories>"
                            "<dataset seriesName='S&amp;1' color='&#x41;FD8F8'><set value='&#49;'/><set value='2'/>"
                            "<set value='3&#13;'/><set value='4' toolText='&lt;b&gt;'/><set value='&#x2D;5'/></dataset>"
                            "<trendlines><line startValue='1' displayValue='&amp;'/></trendlines></chart>"),
             true},
            {"references in the styles",
             QStringLiteral("<chart>") + body + QStringLiteral("<styles><definition><style name='a&amp;b&lt;&gt;' "
                                                               "font='&quot;x&apos;&#9;&#10;&#13;&#x7F;&#xE4;'/>"
                                                               "</definition></styles></chart>"),
             true},
            {"points under the root",
             QStringLiteral("<chart><set label='a' value='1'/><set label='b' value='2'/>"
                            "<vline color='1'/><set value='3'/></chart>"),
             true},
            {"points under the root with a body",
             QStringLiteral("<chart>") + body + QStringLiteral("<set value='9'/></chart>"), true},
            {"a single-series grid", QStringLiteral("<chart>") + body + QStringLiteral("<set value='9'/></chart>"),
             true, 1},
            {"points under the root of every kind",
             QStringLiteral("<vline color='0'/><chart caption='c'><vline color='0'/><SET Label='a&amp;' VALUE='1'/>"
                            "<set value='2' label='b'/><set/><set label='x' value='3' label2='y' color='FF0000'>"
                            "<child/></set><VLine/><set value='4' Value='5' link='u'/><vline thickness='2'/>"
                            "<vline alpha='3'/><set label='  '/><other/><set color='00FF00' label='c'/></chart>")
                 .mid(QStringLiteral("<vline color='0'/>").size()),
             true},
            {"a single-series grid of points before and after the data sets",
             QStringLiteral("<chart><set value='0' color='1'/><categories><category label='A'/><category label='B'/>"
                            "<category label='C'/></categories><dataset><set value='1' color='2'/><set value='2'/>"
                            "</dataset><set value='x'/><dataset seriesName='s2'><set value='5'/></dataset>"
                            "<set value='7' color='3' toolText='t'/><set/><set value='9'/><set value='10'/></chart>"),
             true, 1},
            {"a single-series grid of a root point per category",
             QStringLiteral("<chart>") + body + QStringLiteral("<set value='9'/><set value='8'/></chart>"), true, 1},
            {"a single-series grid of one category with lines",
             QStringLiteral("<chart><categories><category label='A'/><vline color='1'/></categories><dataset/>"
                            "<set label='L' value='1'/><vline color='2'/></chart>"),
             true, 1},
            // Points written as the one before are read by their shape; each one here departs from it.
            {"points under the root written alike and not",
             QStringLiteral("<chart><set label='a' value='1'/><set label='b' value='2' /><set label='c' value='3'>"
                            "</set><set label='d&amp;' value='4'/><set label='e' value='5'/><set label='f' value='6' "
                            "color='1'/><set label='' value=''/><set label='g\"' value='7'/><set value='8' label='h'/>"
                            "<set value='9' label='i'/><set value='10'/><set value='11'/><set value='12' /><vline/>"
                            "<set Value='13'/><set label=\"j'\" value=\"14\"/><set label=\"k\" value='15'/>"
                            "<set label='l' value='16'/><set label='n' value='17'/></chart>"),
             true},
            {"a single-series grid of points written alike",
             QStringLiteral("<chart>") + body +
                 QStringLiteral("<set label='x' value='9'/><set label='y' value='8'/><set label='z' value='7' "
                                "color='1'/><set label='w' value='6'/></chart>"),
             true, 1},
            {"points under the root written alike with a body",
             QStringLiteral("<chart><set label='x' value='9'/>") + body +
                 QStringLiteral("<set label='y' value='8'/><vline color='1'/><set label='z' value='7'/></chart>"),
             true},
            {"a declaration", QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>") + chart, true},
            {"declarations as XML allows them",
             QStringLiteral("<?xml version = \"1.10\"\r\n standalone='no' ?>\n") + chart, true},
            {"a declaration, standalone", QStringLiteral("<?xml version='1.0' encoding='utf-8' standalone='yes'?>") + chart,
             true},
            {"comments before and after the root",
             QStringLiteral("<?xml version='1.0'?><!-- sales -->\n<!---->") + chart +
                 QStringLiteral("\r\n<!-- by month - \u00E4 <x> & -->\n"),
             true},

            // ---- handed over ----
            {"a comment in the root", QStringLiteral("<chart><!-- c -->") + body + QStringLiteral("</chart>"), false},
            {"a comment holding two dashes", QStringLiteral("<!-- a -- b -->") + chart, false},
            {"a comment ending in a dash", QStringLiteral("<!-- a --->") + chart, false},
            {"a comment left open", chart + QStringLiteral("<!-- a"), false},
            {"a comment with a control character", QStringLiteral("<!-- a") + QChar(1) + QStringLiteral(" -->") + chart,
             false},
            {"a declaration after a comment", QStringLiteral("<!-- a --><?xml version='1.0'?>") + chart, false},
            {"a declaration after whitespace", QStringLiteral(" <?xml version='1.0'?>") + chart, false},
            {"a declaration after the root", chart + QStringLiteral("<?xml version='1.0'?>"), false},
            {"a declaration of version 2", QStringLiteral("<?xml version='2.0'?>") + chart, false},
            {"a declaration of version 1.", QStringLiteral("<?xml version='1.'?>") + chart, false},
            {"a declaration without a version", QStringLiteral("<?xml encoding='UTF-8'?>") + chart, false},
            {"a declaration out of order", QStringLiteral("<?xml version='1.0' standalone='no' encoding='UTF-8'?>") + chart,
             false},
            {"a declaration with another pseudo-attribute", QStringLiteral("<?xml version='1.0' x='1'?>") + chart, false},
            {"a declaration of a bad encoding", QStringLiteral("<?xml version='1.0' encoding='8bit'?>") + chart, false},
            {"a declaration of a bad standalone", QStringLiteral("<?xml version='1.0' standalone='No'?>") + chart,
             false},
            {"a declaration run together", QStringLiteral("<?xml version='1.0'encoding='UTF-8'?>") + chart, false},
            {"a declaration in capitals", QStringLiteral("<?XML version='1.0'?>") + chart, false},
            {"a declaration left open", QStringLiteral("<?xml version='1.0'") + chart, false},
            {"a processing instruction named xml-...", QStringLiteral("<?xml-stylesheet href='a'?>") + chart, false},
            {"a processing instruction", QStringLiteral("<?pi x?>") + chart, false},
            {"a DOCTYPE", QStringLiteral("<!DOCTYPE chart>") + chart, false},
            {"CDATA", QStringLiteral("<chart><![CDATA[x]]>") + body + QStringLiteral("</chart>"), false},
            {"text content", QStringLiteral("<chart>text") + body + QStringLiteral("</chart>"), false},
            {"a bare ampersand", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A&B'")), false},
            {"a reference to a control character",
             QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A&#1;B'")), false},
            {"a reference to a surrogate", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'&#xD800;'")),
             false},
            {"a reference beyond Unicode", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'&#x110000;'")),
             false},
            {"a reference without its end", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'&amp'")),
             false},
            {"an unknown entity", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'&nbsp;'")), false},
            {"a reference in capitals", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'&#X41;'")),
             false},
            {"a tab in a value", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A\tB'")), false},
            {"a line break in a value", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A\r\nB'")),
             false},
            {"a control character",
             QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A") + QChar(1) + u'\''), false},
            {"a lone surrogate",
             QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'A") + QChar(0xD800) + u'\''), false},
            {"a character pair beyond the plane",
             QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'\U0001F600'")), false},
            {"U+FFFE", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("'\uFFFE'")), false},
            {"a non-ASCII name",
             QString(chart)
                 .replace(QStringLiteral("<chart>"), QStringLiteral("<ch\u00E4rt>"))
                 .replace(QStringLiteral("</chart>"), QStringLiteral("</ch\u00E4rt>")),
             false},
            {"a prefixed name",
             QString(chart)
                 .replace(QStringLiteral("<dataset "), QStringLiteral("<x:dataset xmlns:x='u' "))
                 .replace(QStringLiteral("</dataset>"), QStringLiteral("</x:dataset>")),
             false},
            {"a repeated attribute",
             QString(chart).replace(QStringLiteral("label='A'"), QStringLiteral("label='A' label='B'")), false},
            {"attributes run together",
             QString(chart).replace(QStringLiteral("label='A'"), QStringLiteral("label='A'x='1'")), false},
            {"a byte-order mark first", QChar(0xFEFF) + chart, false},
            {"text after the root", chart + QStringLiteral("x"), false},
            {"a second root", chart + QStringLiteral("<chart/>"), false},
            {"unclosed", QStringLiteral("<chart>") + body, false},
            {"a wrong end tag", QStringLiteral("<chart>") + body + QStringLiteral("</chart2>"), false},
            {"an unquoted value", QString(chart).replace(QStringLiteral("'A'"), QStringLiteral("A")), false},
            {"blank", QStringLiteral("  \n"), false},
            {"empty", QString(), false},
            {"only the root", QStringLiteral("<chart caption='x'/>"), false},
            {"no data set", QStringLiteral("<chart><categories><category label='A'/></categories></chart>"), false},
            {"no category", QStringLiteral("<chart><dataset><set value='1'/></dataset></chart>"), false},
            {"a line before the first category",
             QStringLiteral("<chart><categories><vline color='1'/><category label='A'/></categories>"
                            "<dataset><set value='1'/></dataset></chart>"),
             false},
            {"a single-series grid without root points", chart, false, 1},
        };
        // The finished list leaves the function as a whole and becomes the static one. The local
        // texts end here, which is fine because each case holds a string of its own.
        return c;
    }();
    // Returned by reference, so asking for the list again costs nothing and does not copy the text
    // of 32768 categories.
    return cases;
}
