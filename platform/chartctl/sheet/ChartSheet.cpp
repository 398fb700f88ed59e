// Draws the pictures of the documentation with the real engine, offscreen: every offered chart
// type with its built-in sample as one contact sheet, and the wizard window with a chart open.
//
//   vurlo-chart-sheet --sheet <file.png> [--wizard <file.png>]

#include "platform/chartctl/ChartPreviewWidget.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"
#include "wizard/ui/frmChartBuilder.h"
#include "platform/forms/FormWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kColumns = 6;
constexpr QSize kCell(337, 285); // the wizard's preview area
constexpr int kCaption = 22;

bool drawSheet(const QString& path) {
    QList<int> types;
    for (int type = 1; type <= 63; ++type)
        if (ChartCatalogue::isOffered(type))
            types.append(type);
    const int rows = int((types.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCell.width(), rows * (kCell.height() + kCaption), QImage::Format_RGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);

    ChartPreviewWidget preview(ChartCatalogue::chartNameByNumber);
    preview.resize(kCell);
    preview.setAttribute(Qt::WA_DontShowOnScreen);
    preview.show();
    for (qsizetype i = 0; i < types.size(); ++i) {
        const int type = types[i];
        preview.setChartType(type);
        preview.setChartXML(ChartTypeChange::xmlForType(type));
        preview.render(true);
        const QPoint at(int(i % kColumns) * kCell.width(), int(i / kColumns) * (kCell.height() + kCaption));
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.drawText(QRect(at, QSize(kCell.width(), kCaption)), Qt::AlignCenter,
                         QStringLiteral("%1  %2").arg(type).arg(ChartCatalogue::chartNameByNumber(type)));
        painter.drawImage(QRect(at + QPoint(0, kCaption), kCell), preview.chartImage());
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawRect(QRect(at + QPoint(0, kCaption), kCell).adjusted(0, 0, -1, -1));
    }
    painter.end();
    return sheet.save(path);
}

bool drawWizard(const QString& path) {
    frmChartBuilder form;
    form.Form_Load1();
    bool opened = false;
    // A multi-series column chart with a trend line, as a person would have it after a few options.
    const QString xml = ChartTypeChange::xmlForType(11).replace(
        QStringLiteral("</chart>"),
        QStringLiteral("<trendlines><line startvalue='300000' displayvalue='Target' color='D64646' dashed='1'/>"
                       "</trendlines></chart>"));
    form.ShowEditForm(opened, 11, xml, true, nullptr);
    if (!opened || !form.window())
        return false;
    FormWindow* window = form.window();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    // The preview animates its first drawing: the picture is taken once it has come to rest.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool saved = window->grab().toImage().save(path);
    form.unload();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("Contact sheet of the offered types."),
                                   QStringLiteral("file"));
    const QCommandLineOption wizard(QStringLiteral("wizard"), QStringLiteral("The wizard window with a chart."),
                                    QStringLiteral("file"));
    parser.addOptions({sheet, wizard});
    parser.process(app);
    bool ok = true;
    if (parser.isSet(sheet))
        ok = drawSheet(parser.value(sheet)) && ok;
    if (parser.isSet(wizard))
        ok = drawWizard(parser.value(wizard)) && ok;
    if (!ok)
        std::fputs("a picture could not be drawn or written\n", stderr);
    return ok ? 0 : 1;
}
