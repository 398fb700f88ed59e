// Chart data XML into the data grid and back. Input fields: the chart XML, then one character of
// settings (the grid group and chart type the cells are laid out for). The grid takes the XML
// ("True") or refuses it and stays as it was; the converter on its own fills the same cells; the
// chart XML the grid builds from its cells is empty or parses, and a new grid loads it with the
// same data sets and no more categories, and builds XML that parses from it again.

#include "FuzzInput.h"
#include "datamodel/cDataConverter.h"
#include "grid/GridModel.h"
#include "platform/xml/XmlDoc.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 2);
    const QString& chartXml = in[0];
    const int settings = in[1].isEmpty() ? 0 : in[1].front().unicode();

    GridModel grid;
    layOut(grid, settings);
    const QString before = cells(grid);
    QString xml = chartXml;
    const QString answer = grid.SetXML(xml);
    if (answer != u"True" && answer != u"<chart></chart>")
        FuzzInput::fail("the grid answers True or the empty chart", {chartXml, answer});
    if (answer != u"True") {
        if (cells(grid) != before)
            FuzzInput::fail("a refused chart leaves the grid as it was", {chartXml, cells(grid)});
    } else if (grid.Rows() < 1 || grid.Cols() < 2) {
        FuzzInput::fail("a loaded chart fills a category and a data set", {chartXml, cells(grid)});
    }

    GridModel direct;
    layOut(direct, settings);
    cDataConverter converter;
    converter.SetGridControl(direct);
    const bool loaded = converter.SetXMLToGrid(xml);
    if (loaded != (answer == u"True") || (loaded && cells(direct) != cells(grid)))
        FuzzInput::fail("the converter fills the cells the grid does", {chartXml, cells(grid), cells(direct)});

    const QString built = grid.GetXML();
    if (!built.isEmpty()) {
        FuzzInput::requireParses("the grid builds XML that parses", built);
        GridModel second;
        layOut(second, settings);
        QString again = built;
        if (second.SetXML(again) != u"True")
            FuzzInput::fail("the grid loads the XML it built", {chartXml, built});
        // The rebuilt text itself may differ: by design a build writes a data set's attributes in
        // reverse order, blanks in values raw (a parser folds them), and neither the free last row
        // nor a vertical line without attributes.
        if (second.Cols() != grid.Cols() || second.Rows() > grid.Rows())
            FuzzInput::fail("the grid's XML keeps its data sets and adds no category", {chartXml, built, cells(second)});
        FuzzInput::requireParses("the grid builds XML that parses", second.GetXML(), true);
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
