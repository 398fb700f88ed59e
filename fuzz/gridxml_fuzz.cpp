// Chart data XML into the data grid and back, on the path the wizard takes: the chart is handed in
// to a chart session (parsed once; opened aside as a window opens it, or set), and the session hands
// its document to the grid (ChartSession::handToGrid -> GridModel::setParsedXml), with the data-key
// comparison of a hand-back after an update and, from 1 MiB of text on, the reading of the tree
// aside. Input fields: the chart XML, then one character of settings (the grid group and chart type
// the cells are laid out for), then one of flags (bit 0: the first hand-back compares the data, not
// the text; bit 1: the chart is opened as a window opens it).
//
// The grid takes the chart ("True") or refuses it and stays as it was; a chart it takes gives each
// value cell its point's value as the XML holds it, and its attribute text the point's other
// attributes (DataXmlCells.h, from its own parse of the text); the converter on its own
// fills the same cells from the text. A hand-back after an edit of the root's attributes alone does
// not reload the cells, so a cell typed meanwhile stays. The chart XML the grid builds from its
// cells is empty or parses, and handed to a new session and grid it loads into the same cells:
// every cell read back equals what went in, after the folding of a parser (a TAB, CR LF, CR or LF
// in a value reads as a blank, and blanks at either end of a value are not kept), the free last row
// left out; a reference XML knows that a cell holds as text ("&lt;") is written as it stands,
// never escaped twice, and reads back as its character.

#include "DataXmlCells.h"
#include "FuzzInput.h"
#include "datamodel/cDataConverter.h"
#include "grid/GridModel.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"

#include <QCoreApplication>

namespace {

void layOut(GridModel& grid, int settings) {
    grid.setQvChartGroup(settings % 8);
    grid.setQvChartType(settings / 8 % 64);
}

/// Every cell's text, attribute text, vertical line and line settings, in one text.
QString cells(const GridModel& grid) {
    QString out = QString::number(grid.Rows()) + u'x' + QString::number(grid.Cols()) + u'\n';
    // Each piece goes onto the one text: a cell's text may be a slice of the grid's whole store,
    // and a new text made from it would be as large as all that follows.
    for (int r = 0; r <= grid.Rows(); ++r) {
        for (int c = 0; c <= grid.Cols(); ++c) {
            out += grid.Data(r, c);
            out += u'\x1F';
            out += grid.SetAttributeAt(r, c);
            out += u'\x1F';
            out += QString::number(grid.VLineExistsAt(r, c));
            out += grid.VLineSettingsAt(r, c);
            out += u'\n';
        }
    }
    return out;
}

/// A character XML allows in a document.
bool allowed(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

/// `text` with each reference XML knows (the five named ones, a character of XML by number)
/// read as its character: the build writes such a reference in a cell as it stands (nothing is
/// escaped twice) and escapes every other "&", so that a reference reads back as its character.
QString referencesRead(const QString& text) {
    static const std::pair<QLatin1StringView, QChar> named[] = {
        {QLatin1StringView("amp;"), u'&'}, {QLatin1StringView("lt;"), u'<'}, {QLatin1StringView("gt;"), u'>'},
        {QLatin1StringView("quot;"), u'"'}, {QLatin1StringView("apos;"), u'\''}};
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).sliced(i + 1);
        qsizetype length = 0;
        if (text.at(i) == u'&') {
            for (const auto& [name, c] : named) {
                if (rest.startsWith(name)) {
                    out += c;
                    length = name.size();
                    break;
                }
            }
            if (length == 0 && rest.startsWith(u'#')) {
                const bool hex = rest.size() > 1 && rest.at(1) == u'x';
                const int base = hex ? 16 : 10;
                qsizetype at = hex ? 2 : 1;
                char32_t code = 0;
                bool any = false;
                for (; at < rest.size() && code <= 0x10FFFF; ++at) {
                    const char16_t c = rest.at(at).unicode();
                    const int digit = c >= u'0' && c <= u'9'           ? c - u'0'
                                      : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                                      : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                                      : -1;
                    if (digit < 0)
                        break;
                    code = code * char32_t(base) + char32_t(digit);
                    any = true;
                }
                if (any && at < rest.size() && rest.at(at) == u';' && allowed(code)) {
                    out += QString::fromUcs4(&code, 1);
                    length = at + 1;
                }
            }
        }
        if (length == 0)
            out += text.at(i);
        i += length;
    }
    return out;
}

/// A cell's text as it reads back from XML: a parser reads a TAB or a line end in a value as a
/// blank, and the build does not keep blanks at either end of a value.
QString folded(const QString& text) {
    QString out = text;
    out.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
    for (QChar& c : out)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    qsizetype from = 0;
    qsizetype to = out.size();
    while (from < to && out.at(from) == u' ')
        ++from;
    while (to > from && out.at(to - 1) == u' ')
        --to;
    return out.sliced(from, to - from);
}

bool blankRow(const GridModel& grid, int r) {
    for (int c = 1; c <= grid.Cols(); ++c)
        if (!folded(grid.Data(r, c)).isEmpty())
            return false;
    return true;
}

/// A new session and grid that take `xml` as the wizard hands a chart to the grid after an update.
struct Loaded {
    ChartSession session;
    GridModel grid;
    QString answer;
    Loaded(const QString& xml, int settings) {
        layOut(grid, settings);
        session.setGridModel(&grid);
        session.setChartXml(xml);
        QString handed = session.chartXml();
        answer = session.handToGrid(handed, IGridModel::Reload::WhenDataDiffers);
    }
    ~Loaded() { session.setGridModel(nullptr); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 3);
    const QString& chartXml = in[0];
    const int settings = in[1].isEmpty() ? 0 : in[1].front().unicode();
    const int flags = in[2].isEmpty() ? 0 : in[2].front().unicode();
    const auto firstRule = flags & 1 ? IGridModel::Reload::WhenDataDiffers : IGridModel::Reload::WhenTextDiffers;

    ChartSession session;
    GridModel grid;
    layOut(grid, settings);
    session.setGridModel(&grid);
    const auto unbind = qScopeGuard([&] { session.setGridModel(nullptr); });
    if (flags & 2)
        session.openChartXml(chartXml);
    else
        session.setChartXml(chartXml);
    const QString before = cells(grid);
    QString xml = session.chartXml();
    const QString answer = session.handToGrid(xml, firstRule);
    if (answer != u"True" && answer != u"<chart></chart>")
        FuzzInput::fail("the grid answers True or the empty chart", {chartXml, answer});
    if (answer != u"True") {
        if (cells(grid) != before)
            FuzzInput::fail("a refused chart leaves the grid as it was", {chartXml, cells(grid)});
    } else if (grid.Rows() < 1 || grid.Cols() < 2) {
        FuzzInput::fail("a loaded chart fills a category and a data set", {chartXml, cells(grid)});
    } else {
        DataXmlCells::check(grid, xml, settings % 8);
    }

    {
        GridModel direct;
        layOut(direct, settings);
        cDataConverter converter;
        converter.SetGridControl(direct);
        const bool loaded = converter.SetXMLToGrid(xml);
        if (loaded != (answer == u"True") || (loaded && cells(direct) != cells(grid)))
            FuzzInput::fail("the converter fills the cells the grid does", {chartXml, cells(grid), cells(direct)});
    }

    // An update that touches the root's attributes alone hands the chart back by its data: the
    // cells do not reload, and what was typed into them meanwhile stays.
    if (answer == u"True" && session.document()) {
        const QString typed = QStringLiteral("typed \u00E9");
        grid.setData(1, 1, typed);
        const QString edited = cells(grid);
        session.editDocument([](const XmlDoc& doc) { doc.root().setAttribute(QStringLiteral("fuzzedit"), QStringLiteral("1")); },
                             ChartSession::Touches::AttributesOnly);
        QString again = session.chartXmlAside();
        const QString second = session.handToGrid(again, IGridModel::Reload::WhenDataDiffers);
        if (second != u"True" || cells(grid) != edited)
            FuzzInput::fail("a hand-back of the same data keeps the cells as they are", {chartXml, second});
    }

    // The grid's own build: GetXML gives the bound chart's text where the cells cannot be built.
    const QString built = grid.buildXml().value_or(QString());
    if (!built.isEmpty() && answer == u"True") {
        FuzzInput::requireParses("the grid builds XML that parses", built);
        Loaded back(built, settings);
        if (back.answer != u"True")
            FuzzInput::fail("the grid loads the XML it built", {chartXml, built});
        // The rebuilt text itself may differ: by design a build writes a data set's attributes in
        // reverse order, and neither the free last row nor a vertical line without attributes.
        if (back.grid.Cols() != grid.Cols() || back.grid.Rows() > grid.Rows())
            FuzzInput::fail("the grid's XML keeps its data sets and adds no category", {chartXml, built, cells(back.grid)});
        for (int r = 0; r <= grid.Rows(); ++r) {
            if (r > back.grid.Rows()) {
                if (!blankRow(grid, r))
                    FuzzInput::fail("only a free last row is left out", {chartXml, built, QString::number(r)});
                continue;
            }
            for (int c = 1; c <= grid.Cols(); ++c) {
                if (r == 0 && c == 1)
                    continue; // the label column's header is the grid's own
                if (folded(back.grid.Data(r, c)) != folded(referencesRead(grid.Data(r, c))))
                    FuzzInput::fail("every cell reads back as it went in", {chartXml, built, QString::number(r),
                                                                             QString::number(c), grid.Data(r, c),
                                                                             back.grid.Data(r, c)});
            }
        }
        FuzzInput::requireParses("the grid builds XML that parses", back.grid.GetXML(), true);
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
