// Draws the pictures of the documentation with the real engine, offscreen: every offered chart
// type with its built-in sample as one contact sheet, and the wizard window with a chart open.
//
// A third picture shows charts that once drew wrongly or unreadably, at the preview's size and at
// twice it, for anyone to look at.
//
//   vurlo-chart-sheet --sheet <file.png> [--wizard <file.png>] [--fixtures <file.png>]

#include "platform/chartctl/ChartPreviewWidget.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"
#include "wizard/ui/frmChartBuilder.h"
#include "platform/forms/FormWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Pictures per row of the contact sheet, which makes it 6 × 337 = 2022 pixels wide. The number of
// rows follows from how many types are offered.
constexpr int kColumns = 6;
constexpr QSize kCell(337, 285); // the wizard's preview area
// Height of the strip above each picture that holds its caption. It adds to the picture's height
// wherever a row is placed, so contact-sheet rows stand 285 + 22 = 307 pixels apart.
constexpr int kCaption = 22;

/// The font of the captions over the pictures.
QFont captionFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, so that the text fits the fixed caption strip whatever
    // resolution the screen reports.
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Draws the contact sheet with one preview widget that is reused for each type in turn, and copies
// each picture into its cell before the next type replaces it. The result is false when the image
// cannot be saved.
bool drawSheet(const QString& path) {
    QList<int> types;
    // The offered types are gathered first because the sheet's height depends on their count.
    // Cells go by position in this list, not by type number, so a type that is not offered leaves
    // no hole.
    for (int type = 1; type <= 63; ++type)
        if (ChartCatalogue::isOffered(type))
            types.append(type);
    // Rounds up, so that a last row that is not full still gets its room: 13 types give (13 + 5) /
    // 6 = 3 rows, 12 types give 17 / 6 = 2.
    const int rows = int((types.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCell.width(), rows * (kCell.height() + kCaption), QImage::Format_RGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    painter.setFont(captionFont());

    ChartPreviewWidget preview(ChartCatalogue::chartNameByNumber);
    preview.resize(kCell);
    // Set before show(): the widget then goes through showing and layout as usual, but no window
    // appears.
    preview.setAttribute(Qt::WA_DontShowOnScreen);
    preview.show();
    for (qsizetype i = 0; i < types.size(); ++i) {
        const int type = types[i];
        // Type and XML are only stored by their setters. The picture changes at render(), which
        // therefore comes after both, or the cell would show the chart before it.
        preview.setChartType(type);
        preview.setChartXML(ChartTypeChange::xmlForType(type));
        preview.render(true);
        // Top left corner of the cell, caption strip included. Entry 8 falls in column 2 of row 1,
        // at x = 2 × 337 = 674 and y = 1 × 307 = 307.
        const QPoint at(int(i % kColumns) * kCell.width(), int(i / kColumns) * (kCell.height() + kCaption));
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QRect(at, QSize(kCell.width(), kCaption)), Qt::AlignCenter,
                         QStringLiteral("%1  %2").arg(type).arg(ChartCatalogue::chartNameByNumber(type)));
        // Drawing into a rectangle, not at a point, scales an image of another size to the cell,
        // so it cannot run over its neighbours.
        painter.drawImage(QRect(at + QPoint(0, kCaption), kCell), preview.chartImage());
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Taking 1
        // off each keeps the frame inside its own cell.
        painter.drawRect(QRect(at + QPoint(0, kCaption), kCell).adjusted(0, 0, -1, -1));
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    return sheet.save(path);
}

/// Charts that once drew wrongly or unreadably, each with what to look for.
struct Fixture {
    // Title and chart name point at string literals, which live as long as the program, so a
    // copied Fixture stays valid.
    const char* title;
    const char* chartName;
    QString xml;
};

// Builds a chart of `sets` data sets with one point for each label. `attributes` goes into the
// root tag and `extra` after the last data set, both as they are. Nothing is escaped, so labels
// must hold no apostrophe, ampersand or "<". Values are not written unless a point asks for it,
// and animation is off so that a picture shows the finished chart.
QString categoriesFixture(const QStringList& labels, const QString& attributes, int sets = 1,
                          const QString& extra = QString()) {
    QString xml = QStringLiteral("<chart animation='0' showValues='0' %1><categories>").arg(attributes);
    for (const QString& label : labels)
        xml += QStringLiteral("<category label='%1'/>").arg(label);
    xml += QStringLiteral("</categories>");
    for (int s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='Region %1'>").arg(s + 1);
        // The values follow from the positions alone, so each run draws the same chart. They lie
        // between 20 and 49: point 3 of data set 1 gives 20 + (21 + 13) % 30 = 24.
        for (qsizetype i = 0; i < labels.size(); ++i)
            xml += QStringLiteral("<set value='%1'/>").arg(20 + (i * 7 + s * 13) % 30);
        xml += QStringLiteral("</dataset>");
    }
    return xml + extra + QStringLiteral("</chart>");
}

/// Four categories by `sets` data sets, values written.
QString manySetsFixture(int sets) {
    // Unlike categoriesFixture this leaves showValues out, since the fixtures that use it are
    // about the value texts and the narrow bars beneath them.
    QString xml = QStringLiteral("<chart animation='0' caption='4 quarters by %1 stores'><categories>").arg(sets);
    for (int k = 0; k < 4; ++k)
        xml += QStringLiteral("<category label='C%1'/>").arg(k);
    xml += QStringLiteral("</categories>");
    // Values lie between 20 and 99 and repeat from run to run: store index 2 in category 3 gives
    // 20 + (14 + 87) % 80 = 41.
    for (int s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='Store %1'>").arg(s + 1);
        for (int k = 0; k < 4; ++k)
            xml += QStringLiteral("<set value='%1'/>").arg(20 + (s * 7 + k * 29) % 80);
        xml += QStringLiteral("</dataset>");
    }
    return xml + QStringLiteral("</chart>");
}

/// `xml` with the third data set's second February standing out, its own text written.
QString withOwnText(QString xml) {
    // The closing apostrophe is part of the search, so "Region 30" would not match. Without a
    // third data set `at` is -1 and the text comes back unchanged.
    qsizetype at = xml.indexOf(QStringLiteral("seriesName='Region 3'"));
    // Steps to the 14th point after the series name, index 13: twelve months of the first year,
    // then January and February of the second. The test of `at` stops the search once it fails;
    // otherwise it would start again from the top of the text and hit a point of another data set.
    for (int i = 0; i < 14 && at >= 0; ++i)
        at = xml.indexOf(QStringLiteral("<set "), at + 1);
    // Replaces the whole tag, from "<set " up to and including its ">". The new value 62 is above
    // the 49 that categoriesFixture can reach, so the point rises clear of the other lines.
    if (at >= 0)
        xml.replace(at, xml.indexOf(u'>', at) + 1 - at,
                    QStringLiteral("<set value='62' showValue='1' displayValue='FEBPEAK'/>"));
    return xml;
}

QList<Fixture> fixtures() {
    // 123 months are ten years and three months, far more labels than fit side by side. Two
    // fixtures take just the first 40.
    QStringList months;
    QDate month(2005, 1, 1);
    for (int i = 0; i < 123; ++i, month = month.addMonths(1))
        months << month.toString(QStringLiteral("MMM yyyy"));
    // 1,461 days are four years with one leap day: 3 × 365 + 366.
    QStringList days;
    QDate day(2009, 1, 1);
    for (int i = 0; i < 1461; ++i, day = day.addDays(1))
        days << day.toString(Qt::ISODate);
    // The order here is the order of the rows. Charts that need attributes on single points, or
    // values of their own, are written out, because categoriesFixture sets neither.
    return {
        {"empty label: Q1, Q2 under their bars", "mscolumn2d", categoriesFixture({"Q1", "Q2", ""}, QString())},
        {"Q2 hidden; B's own value text", "mscolumn2d",
         QStringLiteral("<chart animation='0' showValues='0'><categories><category label='Q1'/>"
                        "<category label='Q2' showLabel='0'/><category label='Q3'/></categories>"
                        "<dataset seriesName='S'><set value='10'/><set value='20' showValue='1' displayValue='Peak'/>"
                        "<set value='30'/></dataset></chart>")},
        {"dashed trend line (3 px, 5/2) and div lines", "mscolumn2d",
         categoriesFixture({"A", "B", "C"},
                           QStringLiteral("divLineIsDashed='1' divLineThickness='2' showAlternateHGridColor='0'"), 1,
                           QStringLiteral("<trendlines><line startValue='35' color='D64646' thickness='3' "
                                          "dashed='1' dashLen='5' dashGap='2' displayValue='Target'/></trendlines>"))},
        {"forced decimals on the axis", "column2d",
         QStringLiteral("<chart animation='0' numberPrefix='$' decimals='3' forceDecimals='1'>"
                        "<set label='A' value='400'/><set label='B' value='800'/></chart>")},
        {"legend: 14 data sets at the bottom", "mscolumn2d",
         categoriesFixture({"Q1", "Q2", "Q3", "Q4"}, QString(), 14)},
        {"legend: 32 data sets at the right", "mscolumn2d",
         categoriesFixture({"Q1", "Q2", "Q3", "Q4"}, QStringLiteral("legendPosition='RIGHT'"), 32)},
        {"123 monthly labels, automatic", "msline", categoriesFixture(months, QString())},
        {"1,461 daily labels, automatic", "msline", categoriesFixture(days, QString())},
        {"40 months, wrapped", "msline", categoriesFixture(months.mid(0, 40), QStringLiteral("labelDisplay='WRAP'"))},
        {"40 months, staggered on 3 lines", "msline",
         categoriesFixture(months.mid(0, 40), QStringLiteral("labelDisplay='STAGGER' staggerLines='3'"))},
        {"log axis: K/M scaling and separators", "logmscolumn2d",
         QStringLiteral("<chart animation='0' showValues='0' numberPrefix='$'><categories><category label='2019'/>"
                        "<category label='2020'/><category label='2021'/></categories><dataset seriesName='Start-ups'>"
                        "<set value='850'/><set value='42000'/><set value='3600000'/></dataset>"
                        "<dataset seriesName='Listed'><set value='12500000'/><set value='98000000'/>"
                        "<set value='7400000'/></dataset></chart>")},
        {"log axis: no scaling, forced decimals", "logmsline",
         QStringLiteral("<chart animation='0' showValues='0' formatNumberScale='0' decimals='1' forceDecimals='1' "
                        "thousandSeparator=' '><categories><category label='A'/><category label='B'/>"
                        "<category label='C'/></categories><dataset seriesName='Counts'><set value='0.4'/>"
                        "<set value='75'/><set value='26000'/></dataset></chart>")},
        {"no caption: the top value label whole", "mscolumn2d",
         categoriesFixture({"Q1", "Q2", "Q3", "Q4"}, QStringLiteral("numberPrefix='US$' yAxisMaxValue='1200000'"))},
        {"long labels staggered: the last one whole", "mscolumn2d",
         categoriesFixture({"Northwest Territories", "South Atlantic Seaboard", "Central Plains and Prairies",
                            "Mountain West Highlands", "Pacific Northwest Coast", "Gulf Coast and Delta"},
                           QStringLiteral("labelDisplay='STAGGER' caption='Sales by region'"))},
        {"long labels slanted: the last one whole", "msline",
         categoriesFixture({"Northwest Territories", "South Atlantic Seaboard", "Central Plains and Prairies",
                            "Mountain West Highlands", "Pacific Northwest Coast", "Gulf Coast and Delta"},
                           QStringLiteral("labelDisplay='ROTATE' slantLabels='1'"))},
        {"8,000 data sets: C0 to C3 each in its place", "mscolumn2d", manySetsFixture(8000)},
        {"2,000 data sets: no value wider than its bar", "mscolumn2d", manySetsFixture(2000)},
        {"no auto adjust: 6 div lines between the limits", "mscolumn2d",
         categoriesFixture({"Q1", "Q2", "Q3", "Q4"}, QStringLiteral("adjustDiv='0' numDivLines='6'"), 2)},
        {"16-point labels: Foo drawn between the others", "mscolumn2d",
         categoriesFixture({"North America", "Foo", "South America"}, QStringLiteral("labelStep='1'"), 2,
                           QStringLiteral("<styles><definition><style name='Big' type='font' size='16'/></definition>"
                                          "<application><apply toObject='DATALABELS' styles='Big'/></application>"
                                          "</styles>"))},
        {"123 months by 5: a point's own FEBPEAK", "msline", withOwnText(categoriesFixture(months, QString(), 5))},
        {"Seattle weather by kind", "pie2d",
         QStringLiteral("<chart animation='0' showPercentValues='1' decimals='2'><set label='drizzle' value='53'/>"
                        "<set label='fog' value='101'/><set label='rain' value='641'/><set label='snow' value='26'/>"
                        "<set label='sun' value='640'/></chart>")},
    };
}

/// The fixtures drawn at the preview's size and at twice it, a row each.
bool drawFixtures(const QString& path) {
    const QList<Fixture> all = fixtures();
    // 674 by 570 pixels. The larger picture sets the row height, and the smaller one stands at the
    // top left with plain background beneath it.
    const QSize large = kCell * 2;
    QImage sheet(kCell.width() + large.width(), int(all.size()) * (large.height() + kCaption), QImage::Format_RGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    painter.setFont(captionFont());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const int top = int(i) * (large.height() + kCaption);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QRect(0, top, sheet.width(), kCaption), Qt::AlignCenter,
                         QStringLiteral("%1  (%2)").arg(QString::fromUtf8(all[i].title), QString::fromLatin1(all[i].chartName)));
        int left = 0;
        for (QSize size : {kCell, large}) {
            // Each picture gets a new widget, so nothing carries over from another fixture or
            // size. The name function returns this fixture's chart name for any number, and holds
            // its own copy of it.
            ChartPreviewWidget preview([name = QString::fromLatin1(all[i].chartName)](int) { return name; });
            preview.resize(size);
            preview.setAttribute(Qt::WA_DontShowOnScreen);
            preview.show();
            // Any number would give the same name here, as the function above ignores it.
            preview.setChartType(1);
            preview.setChartXML(all[i].xml);
            preview.render(true);
            // The chart fits its labels to the preview's size on the resize and lays them out at
            // the next turn of the event loop, as a window does before it is seen.
            preview.chart();
            QApplication::processEvents();
            const QRect place(QPoint(left, top + kCaption), size);
            painter.drawImage(place, preview.chartImage());
            painter.setPen(QColor(0xC0, 0xC0, 0xC0));
            painter.drawRect(place.adjusted(0, 0, -1, -1));
            left += size.width();
        }
    }
    painter.end();
    return sheet.save(path);
}

// Opens the wizard on a prepared chart, lets it settle and saves a picture of its window. The
// result is false when the wizard does not open or the file cannot be written.
bool drawWizard(const QString& path) {
    frmChartBuilder form;
    form.Form_Load1();
    bool opened = false;
    // A multi-series column chart with a trend line, as a person would have it after a few options.
    const QString xml = ChartTypeChange::xmlForType(11).replace(
        QStringLiteral("</chart>"),
        QStringLiteral("<trendlines><line startvalue='300000' displayvalue='Target' color='D64646' dashed='1'/>"
                       "</trendlines></chart>"));
    // The type number must be the one the XML was made for, 11 in both places.
    form.ShowEditForm(opened, 11, xml, true, nullptr);
    if (!opened || !form.window())
        return false;
    FormWindow* window = form.window();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    // The preview animates its first drawing: the picture is taken once it has come to rest.
    QElapsedTimer settling;
    settling.start();
    // Events have to keep running while the time passes, since the animation advances through
    // them; a plain sleep would leave it standing still. Each call handles events for at most
    // about 50 ms, so the wait ends soon after two seconds.
    while (settling.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Taken while the window still exists. The outcome is kept so that the form can be unloaded
    // before returning.
    const bool saved = window->grab().toImage().save(path);
    form.unload();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is made, which picks its platform then. It replaces any
    // value already in the environment, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // Naming a value ("file") is what makes the option take an argument; without it the option
    // would be a mere switch.
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("Contact sheet of the offered types."),
                                   QStringLiteral("file"));
    const QCommandLineOption wizard(QStringLiteral("wizard"), QStringLiteral("The wizard window with a chart."),
                                    QStringLiteral("file"));
    const QCommandLineOption faults(QStringLiteral("fixtures"),
                                    QStringLiteral("Charts once drawn wrongly, at the preview's size and twice it."),
                                    QStringLiteral("file"));
    parser.addOptions({sheet, wizard, faults});
    // Ends the program by itself after --help, and with an error on an unknown option or a missing
    // file name.
    parser.process(app);
    // The drawing call stands before "&& ok" in each case, so one failure does not keep the other
    // pictures from being drawn: if the sheet fails, the wizard is still drawn and the exit code
    // is 1. With no option given nothing is drawn and the exit code is 0.
    bool ok = true;
    if (parser.isSet(sheet))
        ok = drawSheet(parser.value(sheet)) && ok;
    if (parser.isSet(wizard))
        ok = drawWizard(parser.value(wizard)) && ok;
    if (parser.isSet(faults))
        ok = drawFixtures(parser.value(faults)) && ok;
    if (!ok)
        std::fputs("a picture could not be drawn or written\n", stderr);
    return ok ? 0 : 1;
}
