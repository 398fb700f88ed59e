// The theme record over host chart XML. Input fields: the chart XML, the theme name, the theme's
// settings (lines of name=value, "palettecolors" among them) and one byte of flags. The record
// written into XML that parses must parse and hold the theme name and the settings' names; naming
// the theme and dealing the palette never breaks the document; and taking the recorded theme off
// again takes each of those names off the root and out of the chart element.

#include "FuzzInput.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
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

    // The names recorded are taken off again: put each on the root and into the chart element, as
    // applying the theme does, then take the theme off. Names with "|" are left out, since the list
    // joins them with "||".
    bool plainNames = !settings->isEmpty();
    for (const auto& [name, value] : *settings)
        plainNames = plainNames && !name.contains(u'|') && XmlNames::isNCName(name);
    if (const auto doc = XmlDoc::parse(saved); doc && plainNames && !ThemeRecord::isCustom(themeName)) {
        QStringList names;
        for (const auto& [name, value] : *settings)
            names.prepend(vb::LCaseAscii(name));
        const XmlNode record = doc->root().childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        const XmlNode list = record.childElementByBaseName(u"themeattributes", Qt::CaseInsensitive);
        if (list.textOf() != names.join(QStringLiteral("||")))
            FuzzInput::fail("the record lists the settings' names, the last first", {chartXml, saved, names.join(u' ')});
        vb::AttributeDictionary element;
        for (const QString& name : names) {
            // An update writes the root's names in lower case: one attribute of each name.
            while (doc->root().attribute(name, Qt::CaseInsensitive))
                doc->root().removeAttribute(name, Qt::CaseInsensitive);
            doc->root().setAttribute(name, QStringLiteral("1"));
            element.set(name, QStringLiteral("1"));
        }
        if (!ThemeRecord::ClearPreviousTheme(*doc, themeName, &element))
            FuzzInput::fail("a recorded theme is taken off", {saved});
        for (const QString& name : names)
            if (doc->root().attribute(name, Qt::CaseInsensitive) || element.contains(name))
                FuzzInput::fail("taking the theme off takes each name it recorded", {saved, name, doc->text()});
    }
    return 0;
}
