// Chart data XML loaded both ways: through the plain reader, which reads the text or hands it
// over, and through the full parse alone. Input fields: the chart XML, then one character of
// settings (the grid group and chart type the cells are laid out for). Whatever the reader reads
// parses, and gives the cells, styles text and data key the full parse gives; a converter and a
// grid end up the same either way, with the same answer, and a grid that takes the chart holds in
// each value cell its point's value as the XML holds it and in its attribute text the point's
// other attributes (DataXmlCells.h, from its own parse of the text).

#include "DataXmlCells.h"
#include "FuzzInput.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "datamodel/PlainDataXml.h"
#include "datamodel/cDataConverter.h"
#include "grid/GridModel.h"
#include "platform/xml/XmlDoc.h"

#include <QCoreApplication>

namespace {

void layOut(GridModel& grid, int settings) {
    grid.setQvChartGroup(settings % 8);
    grid.setQvChartType(settings / 8 % 64);
}

/// Every field of every cell the load may write, and the styles text, in one text.
QString cells(const GridModel& grid) {
    QString out = QString::number(grid.Rows()) + u'x' + QString::number(grid.Cols()) + u'\n' + grid.StyleXML() + u'\n';
    // Each piece goes onto the one text: a cell's text may be a slice of the grid's whole store,
    // and a new text made from it would be as large as all that follows.
    for (int r = 0; r <= grid.Rows(); ++r) {
        for (int c = 0; c <= grid.Cols(); ++c) {
            out += grid.Data(r, c);
            out += u'\x1F';
            out += grid.SetAttributeAt(r, c);
            out += u'\x1F';
            out += grid.VLineSettingsAt(r, c);
            out += u'\x1F';
            out += QString::number(grid.CellColor(r, c));
            out += QString::number(grid.VLineExistsAt(r, c));
            out += QString::number(grid.VLineBeforeAt(r, c));
            out += QString::number(grid.VLineAfterAt(r, c));
            out += u'\n';
        }
    }
    return out;
}

/// The grid after a load through the converter alone: `byText` the converter's own way (the plain
/// reader first), otherwise the parsed document read.
QString convertedCells(const QString& xml, int settings, bool byText, bool& loaded) {
    GridModel grid;
    layOut(grid, settings);
    cDataConverter converter;
    converter.SetGridControl(grid);
    if (byText) {
        loaded = converter.SetXMLToGrid(xml);
    } else {
        const auto doc = XmlDoc::parse(xml);
        loaded = doc && converter.SetXMLToGrid(*doc);
        if (loaded)
            DataXmlCells::check(grid, xml, settings % 8);
    }
    return cells(grid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 2);
    const QString& chartXml = in[0];
    const int settings = in[1].isEmpty() ? 0 : in[1].front().unicode();

    bool loadedByText = false;
    bool loadedByDocument = false;
    const QString byText = convertedCells(chartXml, settings, true, loadedByText);
    const QString byDocument = convertedCells(chartXml, settings, false, loadedByDocument);
    if (loadedByText != loadedByDocument || byText != byDocument)
        FuzzInput::fail("the converter fills the same cells either way", {chartXml, byText, byDocument});

    std::optional<QString> styles;
    std::optional<CellLoad> load;
    {
        const mXMLUtils::SpecialCharsScope codec;
        load = PlainDataXml::read(chartXml, settings % 8, &styles);
    }
    if (!load)
        return 0;

    // Read: the text parses, and the reader wrote its styles and data children as the document does.
    const auto doc = XmlDoc::parse(chartXml);
    if (!doc)
        FuzzInput::fail("what the plain reader reads parses", {chartXml});
    std::optional<QString> docStyles;
    QByteArray docChildren;
    doc->root().forEachChildElement([&](const XmlNode& child) {
        const bool isStyles = child.hasBaseName(QLatin1StringView("styles"), Qt::CaseInsensitive);
        if (isStyles && !docStyles)
            docStyles = child.xml();
        if (!isStyles && !child.hasBaseName(QLatin1StringView("pp_internal"), Qt::CaseInsensitive) &&
            !child.hasBaseName(QLatin1StringView("trendlines"), Qt::CaseInsensitive))
            child.appendXml(docChildren);
    });
    if (styles != docStyles)
        FuzzInput::fail("the reader writes the styles as the document does",
                        {chartXml, styles.value_or(QStringLiteral("-"))});
    if (PlainDataXml::dataChildrenXml(chartXml) != std::optional<QByteArray>(docChildren))
        FuzzInput::fail("the reader writes the data children as the document does", {chartXml});

    // A grid loads it as it loads the same document behind a comment, which goes the full way.
    GridModel plain;
    GridModel full;
    layOut(plain, settings);
    layOut(full, settings);
    QString text = chartXml;
    QString commented = QStringLiteral("<!---->") + chartXml;
    const QString plainAnswer = plain.SetXML(text);
    const QString fullAnswer = full.SetXML(commented);
    if (plainAnswer != fullAnswer || cells(plain) != cells(full))
        FuzzInput::fail("the grid loads the same either way", {chartXml, cells(plain), cells(full)});
    if (plainAnswer == u"True")
        DataXmlCells::check(plain, chartXml, settings % 8);
    // Hand-backs of the same data compare alike after either load.
    for (GridModel* grid : {&plain, &full}) {
        grid->setData(1, 1, QStringLiteral("edited"));
        QString again = chartXml;
        grid->setParsedXml(again, &*doc, IGridModel::Reload::WhenDataDiffers);
    }
    if (cells(plain) != cells(full))
        FuzzInput::fail("a hand-back of the same data compares alike", {chartXml, cells(plain), cells(full)});
    QCoreApplication::sendPostedEvents();
    return 0;
}
