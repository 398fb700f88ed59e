// The help viewer: its window, the pages it agrees to show and its links. The viewer class runs in
// this process and is called over the bus, so the replies are the real ones and its windows can be
// looked at; the last test starts the program itself by activation.

#include "helpviewer/Form1.h"
#include "helpviewer/HelpBrowser.h"
#include "helpviewer/cHelp.h"
#include "platform/com/ComObject.h"
#include "platform/vb/Error.h"
#include "cHelpAdaptor.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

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
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(message, 10000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 15000));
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

// A page of the Help folder that points outside it, in every way a page can name a file: the
// document gets nothing for any of them, not even through Qt's own resource loader.
TEST(HelpViewerWindow, PicturesAndStylesOutsideTheHelpFolderLoadNothing) {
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
    write(outside + u"/secret.png"_qs, "SECRET");
    write(outside + u"/secret.css"_qs, "SECRET { }");
    write(help + u"/inside.png"_qs, "INSIDE");
    ASSERT_TRUE(QFile::link(outside + u"/secret.png"_qs, help + u"/leak.png"_qs));
    ASSERT_TRUE(QFile::link(outside, help + u"/shelf"_qs));

    const QString absolute = outside + u"/secret.png"_qs;
    struct Page {
        const char* name;
        QString body;
        QString reference;
        QTextDocument::ResourceType type = QTextDocument::ImageResource;
    };
    const QList<Page> pages = {
        {"dotDot", u"<img src='../outside/secret.png'>"_qs, u"../outside/secret.png"_qs},
        {"fileUrl", u"<img src='file://"_qs + absolute + u"'>"_qs, u"file://"_qs + absolute},
        {"absolutePath", u"<img src='"_qs + absolute + u"'>"_qs, absolute},
        {"fileLink", u"<img src='leak.png'>"_qs, u"leak.png"_qs},
        {"folderLink", u"<img src='shelf/secret.png'>"_qs, u"shelf/secret.png"_qs},
        {"cssBackground", u"<div style='background-image: url(../outside/secret.png)'>x</div>"_qs,
         u"../outside/secret.png"_qs},
        {"tableBackground", u"<table background='shelf/secret.png'><tr><td>x</td></tr></table>"_qs,
         u"shelf/secret.png"_qs},
        {"styleSheet", u"<link rel='stylesheet' href='../outside/secret.css'>x"_qs, u"../outside/secret.css"_qs,
         QTextDocument::StyleSheetResource},
    };
    HelpBrowser browser(help);
    browser.resize(400, 300);
    for (const Page& page : pages) {
        const QString path = help + u'/' + QString::fromLatin1(page.name) + u".html"_qs;
        write(path, (u"<html><body>"_qs + page.body + u"<img src='inside.png'></body></html>"_qs).toUtf8());
        browser.navigate(QUrl::fromLocalFile(path));
        browser.grab(); // lays the page out, which loads its pictures
        ASSERT_EQ(browser.source(), QUrl::fromLocalFile(path)) << page.name;
        EXPECT_EQ(browser.document()->resource(QTextDocument::ImageResource, QUrl(u"inside.png"_qs)).toByteArray(),
                  QByteArray("INSIDE"))
            << page.name;
        EXPECT_TRUE(browser.document()->resource(page.type, QUrl(page.reference)).toByteArray().isEmpty())
            << page.name;
    }
}

TEST(HelpViewerProgram, IsStartedByTheBusAndAnswersThroughLateBoundCalls) {
    const ComObject viewer = ComObject::create(QStringLiteral("VurloHelp.cHelp"));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Unload_Help"), {}, 15000));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Show_Help"), {page(u"0000.html"_qs)}, 15000));
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Show_Help"), {page(u"0015.html#B1"_qs)}, 15000));
    try {
        viewer.call(QStringLiteral("Show_Help"), {u"https://example.com/0000.html"_qs}, 15000);
        ADD_FAILURE() << "a URL was accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), ComObject::AutomationError);
        EXPECT_TRUE(e.description().contains(u"not a help page path"));
    }
    EXPECT_NO_THROW(viewer.call(QStringLiteral("Unload_Help"), {}, 15000));
}

} // namespace
