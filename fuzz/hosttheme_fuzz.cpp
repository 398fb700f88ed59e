// The host's --theme file and what opening a chart does with it. Input fields: the theme file's
// bytes, then the chart XML (the new chart's sample when empty). The file read through the
// command line gives the settings its text gives; written into a chart that parses, the theme
// record and the settings leave XML that parses, with each setting whose name is an XML name on
// the root, its value kept.

#include "FuzzInput.h"
#include "common/mXMLUtils.h"
#include "host/HostOptions.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"
#include "wizard/ChartTypeChange.h"
#include "wizard/ThemeRecord.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

void requireSameFromFile(const QByteArray& bytes, const vb::AttributeDictionaryPtr& settings) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("theme.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FuzzInput::fail("the theme file can be written", {path});
    file.write(bytes);
    file.close();
    QString error;
    const auto options = HostOptions::parse({QStringLiteral("new"), QStringLiteral("--theme"), path}, error);
    if (!options) // a file the host refuses, with its message
        return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF"))
        return;
    const auto& read = options->themeSettings;
    if (!read || read->count() != settings->count())
        FuzzInput::fail("the theme file gives the settings of its text", {QString::fromUtf8(bytes)});
    for (const auto& [name, value] : *settings)
        if (read->get(name) != value)
            FuzzInput::fail("the theme file gives the settings of its text", {QString::fromUtf8(bytes), name, value});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [themeFile, chartXml] = FuzzInput::fileAndText(data, size);
    if (chartXml.isEmpty())
        chartXml = ChartTypeChange::sampleXml(ChartTypeChange::Sample::General);

    const auto settings = HostOptions::readThemeSettings(FuzzInput::text(data, size_t(themeFile.size())));
    requireSameFromFile(themeFile, settings);

    QString xml = ThemeRecord::SaveThemeInfo(chartXml, QStringLiteral("PowerPoint Theme"), settings);
    xml = mXMLUtils::SetRootAttributes(xml, settings);
    if (!XmlDoc::parse(chartXml))
        return 0;
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        FuzzInput::fail("a chart with the host's theme parses", {chartXml, xml});
    QHash<QString, QString> expected;
    for (const auto& [name, value] : *settings) {
        const QString key = vb::LCaseAscii(name);
        if (XmlNames::isNCName(key) && XmlNames::removeForbiddenChars(key) == key)
            expected.insert(key, XmlNames::removeForbiddenChars(value));
    }
    const XmlNode root = doc->root();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (root.attribute(it.key()) != it.value())
            FuzzInput::fail("a setting's value reaches the chart root", {it.key(), it.value(), xml});
    return 0;
}
