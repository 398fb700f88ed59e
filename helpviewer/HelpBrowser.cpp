#include "helpviewer/HelpBrowser.h"

#include "helpviewer/HelpLocation.h"

#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace {
HelpBrowser::UrlOpener& urlOpener() {
    static HelpBrowser::UrlOpener opener;
    return opener;
}
} // namespace

HelpBrowser::HelpBrowser(QString helpFolder, QWidget* parent) : QTextBrowser(parent), m_helpFolder(std::move(helpFolder)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

void HelpBrowser::setUrlOpener(UrlOpener opener) {
    urlOpener() = std::move(opener);
}

void HelpBrowser::navigate(const QUrl& page) {
    setSource(page, QTextDocument::HtmlResource);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant loaded = loadFromFolder(type, name);
    if (type != QTextDocument::ImageResource)
        return loaded;
    // Qt's image handler, given a resource that is no picture, loads the picture itself by the name
    // the page gave: an absolute path, or a name relative to the working folder. So every picture
    // resource is a decoded image: the file's own, or the sign of a missing picture.
    QImage image;
    if (image.loadFromData(loaded.toByteArray()))
        return image;
    return missingPicture();
}

QVariant HelpBrowser::loadFromFolder(int type, const QUrl& name) {
    // A refusal is an empty resource, never a null one: for a null one the document tries Qt's own
    // loader, which reads any local file.
    const QVariant refused = QVariant(QByteArray());
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile())
        return refused;
    const QString real = HelpLocation::insideFolder(m_helpFolder, url.toLocalFile());
    if (real.isEmpty())
        return refused;
    if (type == QTextDocument::HtmlResource && !real.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        return refused;
    const QVariant loaded = QTextBrowser::loadResource(type, QUrl::fromLocalFile(real));
    return loaded.isNull() ? refused : loaded;
}

QImage HelpBrowser::missingPicture() {
    // Drawn here rather than taken from the style or an icon theme, which may read files of their own.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 15, 15);
    painter.drawLine(3, 3, 12, 12);
    painter.drawLine(12, 3, 3, 12);
    return image;
}

void HelpBrowser::followLink(const QUrl& link) {
    if (link.scheme() == u"http" || link.scheme() == u"https") {
        if (urlOpener())
            urlOpener()(link);
        else
            QDesktopServices::openUrl(link);
        return;
    }
    const QUrl target = link.isRelative() ? source().resolved(link) : link;
    if (!target.isLocalFile())
        return;
    QString request = target.toLocalFile();
    if (target.hasFragment())
        request += u'#' + target.fragment();
    if (const std::optional<QUrl> page = HelpLocation::resolve(m_helpFolder, request))
        navigate(*page);
}
