/*
 * Finds theme files, lists the theme names in them and merges one theme's settings for a renderer.
 * ThemeListItems and LoadThemeAttributes both take a list of paths such as GetThemeFiles returns,
 * and open each file through parseFile and themeElement. LoadThemeAttributes stops at the first
 * file with the wanted name, so the order of the list decides which of two themes of the same name
 * is used. Sections end up in slots numbered as in kThemeSections.
 */
#include "CommonAPIsThemes.h"

#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CommonAPIs {
namespace {

std::optional<XmlDoc> parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The bytes are read as UTF-8 whatever encoding the file declares. Callers see a file that
    // cannot be opened and one that does not parse alike, as an empty optional.
    return XmlDoc::parse(QString::fromUtf8(file.readAll()));
}

/// The theme element of a parsed file: its document element when that is named "theme".
XmlNode themeElement(const XmlDoc& doc) {
    const XmlNode root = doc.root();
    return root.hasBaseName(QLatin1StringView("theme"), Qt::CaseInsensitive) ? root : XmlNode();
}

std::optional<QString> themeName(const XmlNode& theme) {
    return theme.attribute(u"name", Qt::CaseInsensitive);
}

// The section's index in kThemeSections, so `dataset` gives 3; -1 marks an unlisted name, which
// readBlock passes over.
int sectionSlot(const XmlNode& section) {
    const QString name = vb::LCaseAscii(section.baseName());
    for (size_t slot = 0; slot < kThemeSections.size(); ++slot) {
        if (name == QStringView(kThemeSections[slot]))
            return int(slot);
    }
    return -1;
}

/// Each section of `block` into its slot; a later section of a name replaces the earlier whole.
void readBlock(const XmlNode& block, ThemeAttributeSets& sets) {
    block.forEachChildElement([&sets](const XmlNode& section) {
        if (const int slot = sectionSlot(section); slot >= 0)
            sets[size_t(slot)] = AttributesToDictionary(section);
    });
}

} // namespace

QStringList GetThemeFiles(const QString& folder, const QString& extension) {
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // The directory is read unsorted because this order replaces any other. It sets both the order
    // of the theme box and which file LoadThemeAttributes meets first.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    const QString wanted = extension.toLower();
    QStringList paths;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // Without a "." lastIndexOf gives -1 and mid(0) is the whole name; "ocean.xml" gives
        // mid(6), "xml". The extension must come without its dot, since the piece compared cannot
        // hold one.
        if (name.mid(name.lastIndexOf(u'.') + 1).toLower() == wanted)
            paths.append(entry.absoluteFilePath());
    }
    return paths;
}

QStringList ThemeListItems(const QStringList& files, QStringList* unreadable) {
    QStringList items{QStringLiteral("Default")};
    for (const QString& path : files) {
        const auto doc = parseFile(path);
        if (!doc) {
            if (unreadable)
                unreadable->append(path);
            continue;
        }
        // Names are not checked for duplicates: two files with the same theme name give two items,
        // and choosing either loads the first file's theme.
        const auto name = themeName(themeElement(*doc));
        // A name is never a path: only a listed name can be chosen, and it only selects its file.
        if (name && !name->isEmpty() && !name->contains(u'/') && !name->contains(QStringLiteral("..")))
            items.append(*name);
    }
    items.append(QStringLiteral("Custom"));
    return items;
}

std::optional<ThemeAttributeSets> LoadThemeAttributes(const QString& themeName, const QString& renderer,
                                                      const QStringList& files) {
    const bool threeD = renderer.contains(QStringLiteral("3d"), Qt::CaseInsensitive);
    for (const QString& path : files) {
        const auto doc = parseFile(path);
        if (!doc)
            continue;
        const XmlNode theme = themeElement(*doc);
        // Qualified because the parameter `themeName` hides the function of that name here.
        const auto name = CommonAPIs::themeName(theme);
        if (!name || name->compare(themeName, Qt::CaseInsensitive) != 0)
            continue;

        const XmlNode common = mXMLUtils::GetChildNodeByName(theme, QStringLiteral("common"));
        const XmlNode chartwise = mXMLUtils::GetChildNodeByName(theme, QStringLiteral("chartwise"));
        // A matching name ends the search even when the theme is incomplete; a later file with the
        // same name is not tried.
        if (common.isNull() || chartwise.isNull())
            return std::nullopt;
        ThemeAttributeSets sets;
        readBlock(mXMLUtils::GetChildNodeByName(common, threeD ? QStringLiteral("chart3d") : QStringLiteral("chart2d")),
                  sets);
        ThemeAttributeSets own;
        // With an empty renderer `own` stays empty and the result is the common 2D block alone.
        if (!renderer.isEmpty())
            readBlock(mXMLUtils::GetChildNodeByName(chartwise, renderer), own);
        // Merges key by key: a common `dataset` with color=red and alpha=50 and the renderer's
        // color=blue give color=blue and alpha=50. A section missing from the renderer's block
        // keeps its common values.
        for (size_t slot = 0; slot < sets.size(); ++slot) {
            if (!own[slot])
                continue;
            // A section that only the renderer's block holds has no common dictionary to write
            // into yet.
            if (!sets[slot])
                sets[slot] = vb::makeAttributeDictionary();
            for (const auto& [key, value] : *own[slot])
                sets[slot]->set(key, value);
        }
        return sets;
    }
    return std::nullopt;
}

vb::AttributeDictionaryPtr AttributesToDictionary(const XmlNode& element) {
    auto dictionary = vb::makeAttributeDictionary();
    element.forEachAttribute(
        [&dictionary](const XmlAttributeRef& a) { dictionary->set(vb::LCaseAscii(a.name()), a.value()); });
    return dictionary;
}

} // namespace CommonAPIs
