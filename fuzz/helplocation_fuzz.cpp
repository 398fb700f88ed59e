// The help viewer's page rule over a Help folder made for the run: pages, a page in a subfolder,
// a link inside the folder, a link out of it, a folder named like a page, a page outside and one
// in a sibling folder whose name starts with the Help folder's ("Help2"), with a link to it.
// Input: the text asked for; a leading "@" stands for the Help folder's path, so that the fuzzer
// reaches inside it. A page is granted only as an existing regular ".html" file whose real path
// lies inside the folder, with an anchor of [A-Za-z0-9_.-]: one of the three pages made here, by
// its real path, known apart from the file system's reading of the path asked for (which the
// fuzzer cannot see into), so that a way out of the folder is seen however it is taken; and the very
// file the text names as written: a path is no URL, and a percent sign in it is one of its
// characters, never an escape ("0015%2ehtml" names no page).

#include "FuzzInput.h"
#include "helpviewer/HelpLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString g_help;
QString g_outside;
QString g_sibling;
QStringList g_pages; // the real paths of the folder's pages

void writeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        FuzzInput::fail("the Help folder can be made", {path});
    file.write("<html><body>page</body></html>");
}

bool isAnchor(const QString& anchor) {
    for (const QChar c : anchor)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.' && c != u'-')
            return false;
    return true;
}

void makeFolders() {
    static QTemporaryDir scratch;
    const QString root = QFileInfo(scratch.path()).canonicalFilePath();
    g_help = root + QStringLiteral("/Help");
    g_outside = root + QStringLiteral("/outside");
    g_sibling = g_help + QStringLiteral("2");
    QDir().mkpath(g_help + QStringLiteral("/sub/folder.html"));
    QDir().mkpath(g_outside);
    QDir().mkpath(g_sibling);
    writeFile(g_help + QStringLiteral("/0015.html"));
    writeFile(g_help + QStringLiteral("/Page.HTML"));
    writeFile(g_help + QStringLiteral("/notes.txt"));
    writeFile(g_help + QStringLiteral("/sub/inner.html"));
    writeFile(g_outside + QStringLiteral("/secret.html"));
    writeFile(g_sibling + QStringLiteral("/page.html"));
    QFile::link(QStringLiteral("../Help2/page.html"), g_help + QStringLiteral("/sibling.html"));
    QFile::link(QStringLiteral("../outside/secret.html"), g_help + QStringLiteral("/out.html"));
    QFile::link(QStringLiteral("../outside"), g_help + QStringLiteral("/outdir"));
    QFile::link(QStringLiteral("0015.html"), g_help + QStringLiteral("/alias.html"));
    g_pages = {g_help + QStringLiteral("/0015.html"), g_help + QStringLiteral("/Page.HTML"),
               g_help + QStringLiteral("/sub/inner.html")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_help.isEmpty())
        makeFolders();
    QString asked = FuzzInput::text(data, size);
    if (asked.startsWith(u'@'))
        asked = g_help + asked.mid(1);
    const auto url = HelpLocation::resolve(g_help, asked);
    if (!url)
        return 0;
    const QString path = url->toLocalFile();
    if (!url->isLocalFile() || !g_pages.contains(path))
        FuzzInput::fail("only a page inside the Help folder is granted", {asked, url->toString()});
    const QString named = QFileInfo(asked.section(u'#', 0, 0)).canonicalFilePath();
    if (path != named)
        FuzzInput::fail("the page granted is the file the text names as written", {asked, url->toString(), named});
    if (!isAnchor(url->fragment(QUrl::FullyDecoded)))
        FuzzInput::fail("an anchor is plain", {asked, url->toString()});
    return 0;
}
