/*
 * Decides which file a help request may open, working on real paths so that links and ".." cannot
 * disguise where a file lies. Both resolve and contentsInstead split the request at its first "#",
 * check the anchor and leave the folder test to insideFolder. A caller tries resolve first and
 * turns to contentsInstead when that gives nothing.
 */
#include "helpviewer/HelpLocation.h"

#include <QFileInfo>

namespace {

// An empty anchor passes, so "page.html" and "page.html#" are both accepted.
bool isAnchor(QStringView anchor) {
    for (const QChar c : anchor) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<QUrl> refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

// The canonical path is empty for a file that does not exist, which is why both paths are checked
// before they are compared.
QString HelpLocation::insideFolder(const QString& helpFolder, const QString& path) {
    const QString folder = QFileInfo(helpFolder).canonicalFilePath();
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (folder.isEmpty() || real.isEmpty() || !QFileInfo(real).isFile())
        return QString();
    // The added slash keeps out a sibling whose name merely begins alike: "/x/help-old/a.html" is
    // not inside "/x/help".
    if (!real.startsWith(folder + u'/'))
        return QString();
    return real;
}

std::optional<QUrl> HelpLocation::resolve(const QString& helpFolder, const QString& fileToOpen, QString* why) {
    // A second "#" falls into the anchor, where isAnchor refuses it.
    const qsizetype hash = fileToOpen.indexOf(u'#');
    const QString path = hash < 0 ? fileToOpen : fileToOpen.left(hash);
    const QString anchor = hash < 0 ? QString() : fileToOpen.mid(hash + 1);
    // Only absolute local paths: this refuses every URL ("http:", "file:") and relative names.
    if (!path.startsWith(u'/'))
        return refuse(why, QStringLiteral("not a help page path: %1").arg(fileToOpen));
    if (!isAnchor(anchor))
        return refuse(why, QStringLiteral("not a valid anchor: %1").arg(anchor));
    const QString real = insideFolder(helpFolder, path);
    if (real.isEmpty())
        return refuse(why, QStringLiteral("not a file of the help folder: %1").arg(path));
    // Tests the resolved name, so a link "a.html" that leads to "a.txt" is refused.
    if (!real.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        return refuse(why, QStringLiteral("not an HTML page: %1").arg(path));
    QUrl url = QUrl::fromLocalFile(real);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

std::optional<QUrl> HelpLocation::contentsInstead(const QString& helpFolder, const QString& fileToOpen,
                                                  QString* missingTopic) {
    const QString path = fileToOpen.section(u'#', 0, 0);
    const QString anchor = fileToOpen.contains(u'#') ? fileToOpen.section(u'#', 1) : QString();
    const QFileInfo asked(path);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to tell
    // that from a page that is simply absent.
    if (!path.startsWith(u'/') || !isAnchor(anchor) || asked.exists() || asked.isSymLink() ||
        !asked.fileName().endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        return std::nullopt;
    // Only a page asked for directly in the folder: its folder, resolved, is the Help folder.
    const QString folder = QFileInfo(helpFolder).canonicalFilePath();
    if (folder.isEmpty() || QFileInfo(asked.absolutePath()).canonicalFilePath() != folder)
        return std::nullopt;
    const QString contents = insideFolder(helpFolder, folder + u'/' + QString::fromLatin1(kContentsPage));
    if (contents.isEmpty())
        return std::nullopt;
    // Five characters are ".html": "axis.html" gives "axis".
    if (missingTopic)
        *missingTopic = asked.fileName().chopped(5);
    return QUrl::fromLocalFile(contents);
}
