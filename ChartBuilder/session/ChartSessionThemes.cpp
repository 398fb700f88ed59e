// The theme operations of the session: picking a theme in the box, and taking a theme off and
// putting it on again around a change of chart type.

#include "ChartSession.h"

#include "common/CommonAPIsThemes.h"
#include "common/mXMLUtils.h"
#include "grid/GridModel.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"
#include "wizard/ChartAttributeModel.h"
#include "wizard/ThemeRecord.h"


namespace {

/// The theme's attributes whose names can go onto the root; each other one is logged and left out,
/// so that it is neither recorded nor kept in the chart element.
vb::AttributeDictionaryPtr rootNamesOnly(const vb::AttributeDictionary& attributes, QStringView procedure) {
    auto valid = vb::makeAttributeDictionary();
    for (const auto& [name, value] : attributes) {
        const QString key = vb::LCaseAscii(name);
        if (XmlNames::isNCName(key) && XmlNames::removeForbiddenChars(key) == key)
            valid->set(key, value);
        else
            vb::StepLog::write(0, vb::ErrorNumber::InvalidProcedureCall,
                               QStringLiteral("Invalid attribute name: ") + key, procedure, u"frmChartBuilder");
    }
    return valid;
}

enum class ThemeKind { Custom, Default, Host, File };

ThemeKind kindOf(const QString& name) {
    const QString key = vb::LCaseAscii(name);
    if (key == u"custom")
        return ThemeKind::Custom;
    if (key == u"default")
        return ThemeKind::Default;
    if (key == u"powerpoint theme")
        return ThemeKind::Host;
    return ThemeKind::File;
}

} // namespace

bool ChartSession::pickTheme(const QString& name, const ThemeSource& source) {
    const ThemeKind kind = kindOf(name);
    if (kind == ThemeKind::Custom)
        return true;
    setThemeName(name);
    if (!m_customAttributes)
        m_customAttributes = vb::makeAttributeDictionary();
    m_customAttributes->set(QStringLiteral("themename"), name);

    bool applied = true;
    // Taking the colours off visits every point: aside. The grid's items lose them alike, so that
    // cells the chart has not taken stay in the grid and bring no colour back when it takes them.
    if (hasDataColours())
        editDataAlike([](const XmlDoc& doc) { ThemeRecord::ClearTheme(doc); },
                      [](GridModel& grid) { grid.removeItemAttributes(&ThemeRecord::isDataColour); });
    editDocument(
        [&](const XmlDoc& doc) {
            ThemeRecord::ClearPreviousTheme(doc, name, m_chartElement.get());
            if (kind != ThemeKind::Default)
                applied = putTheme(doc, name, source);
        },
        Touches::AttributesOnly);
    // A file theme is shown whatever the flag was; the other entries follow the flag.
    if (kind == ThemeKind::File)
        setUpdateEnabled(true);
    updateChartXml(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
    return applied;
}

bool ChartSession::reapplyTheme(const ThemeSource& source) {
    const QString name = m_themeName;
    const ThemeKind kind = kindOf(name);
    if (kind == ThemeKind::Custom)
        return true;
    const bool coloured = kind != ThemeKind::File && hasDataColours();
    // "Default" on a chart without a theme to take off or colours to clear changes nothing: the
    // chart is left as it is, its text included.
    if (kind == ThemeKind::Default && !coloured && !(m_doc && ThemeRecord::HasPreviousTheme(*m_doc)))
        return true;
    bool applied = true;
    editDocument(
        [&](const XmlDoc& doc) {
            ThemeRecord::ClearPreviousTheme(doc, name, m_chartElement.get());
            if (coloured)
                ThemeRecord::ClearTheme(doc);
            if (kind != ThemeKind::Default)
                applied = putTheme(doc, name, source);
        },
        coloured ? Touches::Data : Touches::AttributesOnly);
    return applied;
}

bool ChartSession::hasDataColours() {
    // A theme sets the root's attributes and its record; only colours taken off the points touch
    // the data, and a chart without any keeps its data side (and the readings of it) as they are.
    // Looking for them visits every point: aside, on a handle of its own, the run busy meanwhile.
    if (!m_doc)
        return false;
    bool found = false;
    readTreeAside([&found](const XmlDoc& tree) { found = ThemeRecord::HasDataColours(tree); });
    return found;
}

bool ChartSession::putTheme(const XmlDoc& doc, const QString& name, const ThemeSource& source) {
    if (kindOf(name) == ThemeKind::Host) {
        putHostTheme(doc, name, source.hostSettings);
        return true;
    }
    const auto sets = CommonAPIs::LoadThemeAttributes(name, source.renderer, source.files);
    if (!sets)
        return false;
    // A theme without a chart section sets nothing and leaves no record.
    if (!(*sets)[0])
        return true;
    const vb::AttributeDictionaryPtr chart = rootNamesOnly(*(*sets)[0], u"GetChartThemes");
    ThemeRecord::SaveThemeInfo(doc, name, chart);
    vb::AttributeDictionary& element = ensureChartElement();
    for (const auto& [key, value] : *chart)
        element.set(key, value);
    mXMLUtils::SetRootAttributes(doc.root(), chart);
    return true;
}

void ChartSession::putHostTheme(const XmlDoc& doc, const QString& name, const vb::AttributeDictionaryPtr& settings) {
    if (!settings)
        return;
    const vb::AttributeDictionaryPtr valid = rootNamesOnly(*settings, u"ApplyPowerPointTheme");
    ThemeRecord::SaveThemeInfo(doc, name, valid);
    mXMLUtils::SetRootAttributes(doc.root(), valid);
}
