// The chart file whose path comes back in sChartFullName reads as it declares: a chart handed in
// declaring ISO-8859-1 or UTF-16 (in either byte order) and finished, with or without Apply, after
// a change of chart group or a style made in the designer, keeps its declaration and is kept in that
// encoding, and any XML reader reading the file by its own declaration reads the chart handed back.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/Form.h"
#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"
#include "styles/ui/frmStyles.h"
#include "wizard/ui/ChartBuilder.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

class ChartFileEncoding : public WizardTest {
protected:
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The root's caption and every category label, read from the file's bytes as an XML reader
    // reads them: by the file's own declaration (and mark).
    static QStringList readByDeclaration(const QByteArray& bytes) {
        QXmlStreamReader reader(bytes);
        QStringList read;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == u"chart" && read.isEmpty())
                read.append(reader.attributes().value(u"caption"_qs).toString());
            else if (reader.name() == u"category")
                read.append(reader.attributes().value(u"label"_qs).toString());
        }
        if (reader.hasError())
            return {u"unreadable: "_qs + reader.errorString()};
        return read;
    }
};

struct EncodingCase {
    const char* name;
    const char* declared;
    bool apply;
};

// Café, Fév and € (which ISO-8859-1 cannot hold: a character reference there).
const QString kChart = u"<chart caption=\"Caf\u00e9 \u20ac\"><categories><category label=\"Jan\"/><category label=\"F\u00e9v\"/>"
                       u"</categories><dataset seriesName=\"North\"><set value=\"1\"/><set value=\"2\"/></dataset></chart>"_qs;

TEST_F(ChartFileEncoding, TheChartFileIsWrittenInTheEncodingItsDeclarationNames) {
    for (const EncodingCase& c : {EncodingCase{"ISO-8859-1 finished", "ISO-8859-1", false},
                                  EncodingCase{"ISO-8859-1 applied and finished", "ISO-8859-1", true},
                                  EncodingCase{"UTF-16 finished", "UTF-16", false},
                                  EncodingCase{"UTF-16 applied and finished", "UTF-16", true},
                                  EncodingCase{"UTF-8 finished", "UTF-8", false},
                                  EncodingCase{"windows-1252, which is not written: UTF-8 said so", "windows-1252", true}}) {
        SCOPED_TRACE(c.name);
        const QString declaration = u"<?xml version=\"1.0\" encoding=\"%1\"?>"_qs.arg(QLatin1String(c.declared));
        ChartBuilder builder;
        bool opened = false;
        const bool apply = c.apply;
        whenShown([apply](frmChartBuilder& form) {
            if (apply) {
                IGridModel& grid = form.QVGridControl1()->model();
                grid.setData(2, 2, u"20"_qs);
                form.btnGrid_Click(2); // Apply
            }
            form.btnFin->click();
        });
        builder.ShowWizard(opened, true, 11, declaration + kChart);
        ASSERT_TRUE(builder.bWizardFinished);
        ASSERT_FALSE(builder.sChartFullName.isEmpty());
        // The chart handed back keeps its declaration.
        EXPECT_TRUE(builder.QuorvexXML.startsWith(declaration)) << builder.QuorvexXML.left(80).toStdString();

        const QByteArray file = bytesOf(builder.sChartFullName);
        const QString declared = QString::fromLatin1(c.declared);
        if (declared == u"ISO-8859-1") {
            EXPECT_TRUE(file.startsWith(declaration.toLatin1())) << file.left(80).constData();
            EXPECT_TRUE(file.contains("caption=\"Caf\xE9 &#8364;\"")) << file.constData();
            EXPECT_TRUE(file.contains("label=\"F\xE9v\"")) << file.constData();
        } else if (declared == u"UTF-16") {
            EXPECT_TRUE(file.startsWith(QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12))) << file.left(16).toHex().constData();
        } else if (declared == u"UTF-8") {
            EXPECT_EQ(file, builder.QuorvexXML.toUtf8());
        } else {
            // An encoding not written here: UTF-8 bytes under a declaration that says UTF-8.
            EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><chart ")) << file.left(80).constData();
        }
        EXPECT_EQ(readByDeclaration(file), (QStringList{u"Caf\u00e9 \u20ac"_qs, u"Jan"_qs, u"F\u00e9v"_qs}));
        // The bytes are those that vurlo-host's --out writes of the chart handed back.
        QString error;
        if (const auto encoded = HostFileReader::encodeXml(builder.QuorvexXML, error))
            EXPECT_EQ(file, *encoded);
        else
            EXPECT_EQ(declared, u"windows-1252"_qs) << error.toStdString();
        const auto text = HostFileReader::decodeXml(file, error);
        ASSERT_TRUE(text) << error.toStdString();
        if (c.apply) {
            EXPECT_TRUE(text->contains(u"value=\"20\"")) << text->toStdString();
        }
    }
}

// Every command that puts a new tree in the chart's place keeps the declaration the host gave, and
// the chart file is written in the byte order it names: the bytes themselves, the project's own
// reader and an XML reader taking the file by its declaration agree on the chart handed back.
TEST_F(ChartFileEncoding, TheDeclarationOutlivesAGroupChangeAndAStyleAndTheFileIsInItsByteOrder) {
    enum class Command { Finish, GroupChange, Style };
    // A host may hand the text in with the mark its file had (U+FEFF): it is no part of the chart.
    const struct {
        const char* declared;
        bool marked;
        QByteArray start;
    } declarations[] = {
        {"UTF-16BE", false, QByteArray("\xFE\xFF\0<\0?\0x", 7)},
        {"UTF-16BE", true, QByteArray("\xFE\xFF\0<\0?\0x", 7)},
        {"UTF-16LE", false, QByteArray("\xFF\xFE<\0?\0x\0", 8)},
        {"UTF-16", true, QByteArray("\xFF\xFE<\0?\0x\0", 8)},
        {"ISO-8859-1", false, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><chart ")},
    };
    const std::pair<Command, const char*> commands[] = {
        {Command::Finish, "finished"}, {Command::GroupChange, "group changed"}, {Command::Style, "style made"}};
    for (const auto& d : declarations) {
        for (const auto& [command, done] : commands) {
            SCOPED_TRACE(std::string(d.declared) + (d.marked ? " with a mark " : " ") + done);
            const QString declaration = u"<?xml version=\"1.0\" encoding=\"%1\"?>"_qs.arg(QLatin1String(d.declared));
            ChartBuilder builder;
            bool opened = false;
            bool styled = false;
            whenShown([command, &styled](frmChartBuilder& form) {
                if (command == Command::GroupChange)
                    form.cbChartType->setCurrentIndex(0); // single series
                if (command == Command::Style) {
                    // The caption's font style, made in the designer opened from the titles screen.
                    ModalRunner designer;
                    designer.whenModal([](QWidget*) {
                        emit FormRegistry::defaultInstance<frmStyles>().btnOK->events()->Click();
                    });
                    form.TitleCosmetics_Click(0);
                    styled = form.VurloCharts1()->chartXML().contains(u"<styles>"_qs);
                }
                form.btnFin->click();
            });
            builder.ShowWizard(opened, true, 11, (d.marked ? QString(QChar(0xFEFF)) : QString()) + declaration + kChart);
            ASSERT_TRUE(builder.bWizardFinished);
            if (command == Command::Style) {
                EXPECT_TRUE(styled);
            }
            EXPECT_TRUE(builder.QuorvexXML.startsWith(declaration)) << builder.QuorvexXML.left(80).toStdString();

            const QByteArray file = bytesOf(builder.sChartFullName);
            EXPECT_TRUE(file.startsWith(d.start)) << file.left(16).toHex(' ').constData();
            QString error;
            const auto text = HostFileReader::decodeXml(file, error);
            ASSERT_TRUE(text) << error.toStdString();
            const auto read = XmlDoc::parse(*text);
            const auto handedBack = XmlDoc::parse(builder.QuorvexXML);
            ASSERT_TRUE(read && handedBack);
            EXPECT_EQ(read->root().xml(), handedBack->root().xml());
            const QStringList byDeclaration = readByDeclaration(file);
            ASSERT_FALSE(byDeclaration.isEmpty());
            EXPECT_EQ(byDeclaration.first(), u"Caf\u00e9 \u20ac"_qs);
        }
    }
}

} // namespace
