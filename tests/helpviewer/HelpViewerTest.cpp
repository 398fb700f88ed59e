// The help viewer: its window, the pages it agrees to show and its links. The viewer class runs in
// this process and is called over the bus, so the replies are the real ones and its windows can be
// looked at; the last test starts the program itself by activation.

#include "helpviewer/Form1.h"
#include "helpviewer/HelpBrowser.h"
#include "helpviewer/cHelp.h"
#include "platform/com/ComObject.h"
#include "platform/vb/Error.h"
#include "cHelpAdaptor.h"
#include "support/QtPrinters.h"
#include "support/TestTimes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString helpFolder = QStringLiteral(VURLO_TEST_HELP_FOLDER);

QString page(const QString& name) {
    return helpFolder + u'/' + name;
}

QUrl pageUrl(const QString& name, const QString& anchor = QString()) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(page(name)).canonicalFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QList<Form1*> viewerWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<Form1*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<Form1*>(widget))
            windows.append(form);
    }
    return windows;
}

bool isCentred(const QWidget* window) {
    const QPoint offset = window->geometry().center() - window->screen()->availableGeometry().center();
    return offset.manhattanLength() <= 2;
}

// A viewer object served on a connection of its own under a name of this process, called from the
// session connection, as the wizard would call it.
class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("helpViewerUnderTest"));
        ASSERT_TRUE(m_server.isConnected());
        help = std::make_unique<cHelp>(helpFolder);
        new CHelpAdaptor(help.get());
        ASSERT_TRUE(m_server.registerObject(QStringLiteral("/cHelp"), help.get(), QDBusConnection::ExportAdaptors));
        ASSERT_TRUE(m_server.registerService(m_name));
    }
    void TearDown() override {
        m_server.unregisterService(m_name);
        m_server.unregisterObject(QStringLiteral("/cHelp"));
        help.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("helpViewerUnderTest"));
        ASSERT_TRUE(viewerWindows().isEmpty());
    }

    QDBusMessage call(const QString& member, const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(m_name, QStringLiteral("/cHelp"), QStringLiteral("VurloHelp.cHelp"), member);
        message.setArguments(args);
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(message, TestTimes::eventMs());
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, TestTimes::eventMs()));
        return pending.reply();
    }
    QDBusMessage showHelp(const QString& fileToOpen) { return call(QStringLiteral("Show_Help"), {fileToOpen}); }

    std::unique_ptr<cHelp> help;

private:
    QString m_name = QStringLiteral("vurloTest.p%1.cHelp").arg(QCoreApplication::applicationPid());
    QDBusConnection m_server{QString()};
};

TEST_F(HelpViewer, TwoRequestsGiveOneWindowOnTheSecondPageWithItsAnchor) {
    ASSERT_EQ(showHelp(page(u"0000.html"_qs)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(showHelp(page(u"0015.html#B2"_qs)).type(), QDBusMessage::ReplyMessage);

    const QList<Form1*> windows = viewerWindows();
    ASSERT_EQ(windows.size(), 1);
    Form1* form = windows.front();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), u"vurlo help");
    EXPECT_EQ(form->size(), QSize(12960 / 15, 7380 / 15));
    EXPECT_TRUE(isCentred(form));
    EXPECT_EQ(form->WB->source(), pageUrl(u"0015.html"_qs, u"B2"_qs));
    EXPECT_TRUE(form->WB->toPlainText().contains(u"Second part."));
}

TEST_F(HelpViewer, RefusesEverythingButPagesOfTheHelpFolder) {
    const QStringList refused = {
        page(u"../outside/secret.html"_qs), // ".." out of the folder
        page(u"outside.html"_qs),           // a link out of the folder
        page(u"notes.txt"_qs),              // not a page
        page(u"missing.html"_qs),           // no such file
        page(u"folder.html"_qs),            // a folder
        u"https://example.com/0000.html"_qs,
        u"file://"_qs + page(u"0000.html"_qs),
        u"0000.html"_qs, // relative
        page(u"0000.html#a b"_qs),
        page(u"0000.html#x\"onload"_qs),
        QString(),
    };
    for (const QString& request : refused) {
        const QDBusMessage reply = showHelp(request);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << qPrintable(request);
        EXPECT_EQ(reply.errorName(), u"org.freedesktop.DBus.Error.AccessDenied") << qPrintable(request);
    }
    EXPECT_TRUE(viewerWindows().isEmpty());

    // A refusal leaves an open window on its page; a link within the folder and any case of the
    // extension are fine.
    ASSERT_EQ(showHelp(page(u"alias.html#B1"_qs)).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(help->form()->WB->source(), pageUrl(u"0015.html"_qs, u"B1"_qs));
    EXPECT_EQ(showHelp(page(u"notes.txt"_qs)).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(help->form()->WB->source(), pageUrl(u"0015.html"_qs, u"B1"_qs));
}

TEST_F(HelpViewer, UnloadWithoutAWindowDoesNothingAndAClosedWindowReopensCentred) {
    EXPECT_EQ(call(QStringLiteral("Unload_Help")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(viewerWindows().isEmpty());

    ASSERT_EQ(showHelp(page(u"0000.html"_qs)).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(viewerWindows().size(), 1);
    EXPECT_EQ(call(QStringLiteral("Unload_Help")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(viewerWindows().isEmpty());

    // The user moves the window away and closes it; the next request makes it again, centred.
    ASSERT_EQ(showHelp(page(u"0000.html"_qs)).type(), QDBusMessage::ReplyMessage);
    help->form()->move(3, 3);
    help->form()->close();
    EXPECT_TRUE(viewerWindows().isEmpty());
    ASSERT_EQ(showHelp(page(u"0015.html"_qs)).type(), QDBusMessage::ReplyMessage);
    const QList<Form1*> windows = viewerWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(isCentred(windows.front()));
    EXPECT_EQ(windows.front()->WB->source(), pageUrl(u"0015.html"_qs));
}

TEST(HelpViewerWindow, ATopicWithoutAPageOpensTheContentsUnderALineThatSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(u"index.html"_qs, "<html><body><p>Contents of the help.</p></body></html>");
    write(u"0025.html"_qs, "<html><body><p>Chart types.</p></body></html>");
    QDir(folder).mkdir(u"sub"_qs);
    cHelp help(folder);
    const QUrl contents = QUrl::fromLocalFile(folder + u"/index.html"_qs);

    help.Show_Help(folder + u"/0047.html"_qs);
    ASSERT_NE(help.form(), nullptr);
    EXPECT_EQ(help.form()->WB->source(), contents);
    EXPECT_TRUE(help.form()->lblNotice->isVisibleTo(help.form()));
    EXPECT_TRUE(help.form()->lblNotice->text().contains(u"no help page on this part of the wizard yet (topic 0047)"_qs));
    // The page view starts below the line.
    EXPECT_GE(help.form()->WB->geometry().top(), help.form()->lblNotice->geometry().bottom());

    // A button without a topic of its own asks for ".html" alone: the contents, with the line.
    help.Show_Help(folder + u"/.html"_qs);
    EXPECT_EQ(help.form()->WB->source(), contents);
    EXPECT_TRUE(help.form()->lblNotice->text().startsWith(u"There is no help page on this part of the wizard yet. "_qs));

    // A page that exists shows alone; the line goes.
    help.Show_Help(folder + u"/0025.html"_qs);
    EXPECT_EQ(help.form()->WB->source(), QUrl::fromLocalFile(folder + u"/0025.html"_qs));
    EXPECT_FALSE(help.form()->lblNotice->isVisibleTo(help.form()));

    // Only a page asked for in the folder itself: other missing paths are still refused.
    for (const QString& request : {folder + u"/sub/0047.html"_qs, folder + u"/../0047.html"_qs,
                                   folder + u"/0047.txt"_qs, folder + u"/0047.html#a b"_qs}) {
        help.Show_Help(request);
        EXPECT_EQ(help.form()->WB->source(), QUrl::fromLocalFile(folder + u"/0025.html"_qs)) << qPrintable(request);
    }
    help.Unload_Help();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpViewerWindow, ThePageViewFillsTheWindowBelowTheBannerAfterAGap) {
    Form1 form(helpFolder);
    form.show();
    const int bannerHeight = form.Picture1[1]->height();
    ASSERT_GT(bannerHeight, 0);
    EXPECT_EQ(form.Picture1[1]->geometry(), QRect(0, 0, form.width(), bannerHeight));
    const int top = bannerHeight + qRound(100 / 15.0);

    form.resize(1000, 600);
    EXPECT_EQ(form.WB->geometry(), QRect(0, top, 1000, 600 - top));
    // Lower than the banner and the gap: the view keeps its height, and still the full width.
    form.resize(700, top - 10);
    EXPECT_EQ(form.WB->geometry(), QRect(0, top, 700, 600 - top));
    EXPECT_FALSE(form.picTOPBAR->isVisible());
    EXPECT_FALSE(form.backgroundIMG->isVisible());
}

TEST(HelpViewerWindow, LinksAndResourcesStayInsideTheHelpFolder) {
    QList<QUrl> opened;
    HelpBrowser::setUrlOpener([&opened](const QUrl& url) { opened.append(url); });
    HelpBrowser browser(helpFolder);
    browser.navigate(pageUrl(u"0000.html"_qs));

    EXPECT_FALSE(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(u"style.css"_qs)).toByteArray().isEmpty());
    for (const QString& outside : {u"../outside/secret.html"_qs, u"outside.html"_qs, u"https://example.com/a.png"_qs})
        EXPECT_TRUE(browser.loadResource(QTextDocument::ImageResource, QUrl(outside)).toByteArray().isEmpty())
            << qPrintable(outside);
    EXPECT_TRUE(browser.loadResource(QTextDocument::HtmlResource, QUrl(u"notes.txt"_qs)).toByteArray().isEmpty());

    emit browser.anchorClicked(QUrl(u"../outside/secret.html"_qs));
    EXPECT_EQ(browser.source(), pageUrl(u"0000.html"_qs));
    emit browser.anchorClicked(QUrl(u"https://example.com/"_qs));
    EXPECT_EQ(browser.source(), pageUrl(u"0000.html"_qs));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://example.com/"_qs)});
    emit browser.anchorClicked(QUrl(u"0015.html#B2"_qs));
    EXPECT_EQ(browser.source(), pageUrl(u"0015.html"_qs, u"B2"_qs));
    HelpBrowser::setUrlOpener({});
}

// The files of a folder that anything opens or reads while it is watched (inotify sees every route:
// the document's resources, Qt's own image loading, a link).
class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        m_ok = m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS) >= 0;
    }
    ~FolderWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isWatching() const { return m_ok; }
    /// The names touched since the last call.
    QStringList touched() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.append(event->len ? QString::fromLocal8Bit(event->name) : QString());
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        names.removeDuplicates();
        return names;
    }

private:
    int m_fd;
    bool m_ok = false;
};

// A page of the Help folder that points outside it, in every way a page can name a file: nothing
// outside the folder is opened, by the document's loader, by Qt's image handler (which loads a
// picture by its bare name when the resource it got is no picture: an absolute path, a file URL,
// or a name relative to the working folder) or by a link, and the outside picture never shows.
TEST(HelpViewerWindow, PicturesStylesAndLinksOutsideTheHelpFolderReadNothing) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString help = root.filePath(u"Help"_qs);
    const QString outside = root.filePath(u"outside"_qs);
    ASSERT_TRUE(QDir().mkpath(help) && QDir().mkpath(outside));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto picture = [](const QString& path, QColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "PNG"));
    };
    // Pure red marks the outside pictures on screen; each page also shows a green one of its own.
    for (const QString& name : {u"secret.png"_qs, u"plain.png"_qs, u"missing.png"_qs})
        picture(outside + u'/' + name, Qt::red, QSize(40, 30));
    write(outside + u"/secret.css"_qs, "body { background-color: #ff0000 }");
    write(outside + u"/secret.html"_qs, "<html><body>secret</body></html>");
    picture(help + u"/inside.png"_qs, Qt::green, QSize(3, 2));
    write(help + u"/plain.png"_qs, "not a picture"); // its name, read from the working folder, is outside
    ASSERT_TRUE(QFile::link(outside + u"/secret.png"_qs, help + u"/leak.png"_qs));
    ASSERT_TRUE(QFile::link(outside, help + u"/shelf"_qs));

    const QString absolute = outside + u"/secret.png"_qs;
    struct Page {
        const char* name;
        QString body;
    };
    const QList<Page> pages = {
        {"dotDot", u"<img src='../outside/secret.png'>"_qs},
        {"fileUrl", u"<img src='file://"_qs + absolute + u"'>"_qs},
        {"absolutePath", u"<img src='"_qs + absolute + u"'>"_qs},
        {"absolutePathSized", u"<img src='"_qs + absolute + u"' width='20' height='20'>"_qs},
        {"fileLink", u"<img src='leak.png'>"_qs},
        {"folderLink", u"<img src='shelf/secret.png'>"_qs},
        {"notAPicture", u"<img src='plain.png'>"_qs},
        {"missing", u"<img src='missing.png'>"_qs},
        {"cssBackground", u"<div style='background-image: url(../outside/secret.png)'>x</div>"_qs},
        {"tableBackground", u"<table background='shelf/secret.png'><tr><td>x</td></tr></table>"_qs},
        {"styleSheet", u"<link rel='stylesheet' href='../outside/secret.css'></link>x"_qs},
    };
    // Qt's image handler takes a bare name from the working folder.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outside));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

    HelpBrowser browser(help);
    browser.resize(400, 300);
    FolderWatch watch(outside);
    ASSERT_TRUE(watch.isWatching());
    const auto shows = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    for (const Page& page : pages) {
        const QString path = help + u'/' + QString::fromLatin1(page.name) + u".html"_qs;
        write(path, (u"<html><body>"_qs + page.body + u"<img src='inside.png'></body></html>"_qs).toUtf8());
        browser.navigate(QUrl::fromLocalFile(path));
        const QImage shown = browser.grab().toImage(); // lays the page out, which loads its pictures
        ASSERT_EQ(browser.source(), QUrl::fromLocalFile(path)) << page.name;
        EXPECT_EQ(browser.document()->resource(QTextDocument::ImageResource, QUrl(u"inside.png"_qs)).value<QImage>().size(),
                  QSize(3, 2))
            << page.name;
        EXPECT_EQ(watch.touched(), QStringList()) << page.name;
        EXPECT_FALSE(shows(shown, qRgb(255, 0, 0))) << page.name;
        EXPECT_TRUE(shows(shown, qRgb(0, 255, 0))) << page.name;
    }

    // Links out of the folder, in the same ways, go nowhere and read nothing.
    const QString start = help + u"/links.html"_qs;
    write(start, "<html><body>links</body></html>");
    browser.navigate(QUrl::fromLocalFile(start));
    for (const QString& link : {u"../outside/secret.html"_qs, u"file://"_qs + outside + u"/secret.html"_qs,
                                outside + u"/secret.html"_qs, u"shelf/secret.html"_qs}) {
        emit browser.anchorClicked(QUrl(link));
        EXPECT_EQ(browser.source(), QUrl::fromLocalFile(start)) << qPrintable(link);
    }
    EXPECT_EQ(watch.touched(), QStringList());
}

TEST(HelpViewerProgram, IsStartedByTheBusAndAnswersThroughLateBoundCalls) {
    const ComObject viewer = ComObject::create(QStringLiteral("VurloHelp.cHelp"));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Unload_Help"), {}, TestTimes::eventMs()));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Show_Help"), {page(u"0000.html"_qs)}, TestTimes::eventMs()));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Show_Help"), {page(u"0015.html#B1"_qs)}, TestTimes::eventMs()));
    try {
        viewer.call(QStringLiteral("Show_Help"), {u"https://example.com/0000.html"_qs}, TestTimes::eventMs());
        ADD_FAILURE() << "a URL was accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), ComObject::AutomationError);
        EXPECT_TRUE(e.description().contains(u"not a help page path"));
    }
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Unload_Help"), {}, TestTimes::eventMs()));
}

} // namespace
