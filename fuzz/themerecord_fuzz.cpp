// The theme record over host chart XML. Input fields: the chart XML, the theme name, the theme's
// settings (lines of name=value, "palettecolors" among them) and one byte of flags. The record
// written into XML that parses must parse and hold the theme name; naming the theme and dealing
// the palette never breaks the document.

#include "FuzzInput.h"
#include "platform/xml/XmlNames.h"
#include "wizard/ThemeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 4);
    const QString& chartXml = in[0];
    const QString& themeName = in[1];
    const auto settings = FuzzInput::nameValueLines(in[2]);
    const int flags = in[3].isEmpty() ? 0 : in[3].front().unicode();
    const QString kept = XmlNames::removeForbiddenChars(themeName);

    const QString saved = ThemeRecord::SaveThemeInfo(chartXml, themeName, settings);
    if (const auto doc = XmlDoc::parse(chartXml)) {
        const auto written = XmlDoc::parse(saved);
        if (!written)
            FuzzInput::fail("the theme record leaves XML that parses", {chartXml, saved});
        const XmlNode record = written->root().childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        const XmlNode recordChart = record.childElementByBaseName(u"chart", Qt::CaseInsensitive);
        if (recordChart.attribute(u"themename") != kept)
            FuzzInput::fail("the theme record holds the theme name", {chartXml, themeName, saved});
    } else if (saved != chartXml) {
        FuzzInput::fail("XML that does not parse stays as it is", {chartXml, saved});
    }

    if (const auto doc = XmlDoc::parse(saved)) {
        ThemeRecord::SetThemeNameAndPalette(*doc, themeName, *settings, flags & 1);
        const QString text = doc->text();
        FuzzInput::requireParses("naming the theme leaves XML that parses", text);
        if (doc->root().attribute(u"themename") != kept)
            FuzzInput::fail("the root holds the theme name", {saved, themeName, text});
    }
    return 0;
}
