/*
 * Checks which addresses may reach the desktop: first the rule UrlOpener::isWebUrl over a table,
 * then DesktopUrlOpener with a recording object registered as the handler of four schemes. Those
 * handlers hold for the whole process, so the test removes them itself.
 */
#include "platform/services/UrlOpener.h"
#include "platform/services/DesktopUrlOpener.h"
#include "support/TestEnvironment.h"

#include <QDesktopServices>
#include <QObject>
#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyWebAddressesWithAHostPass) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://example.org/feedback", true},
        {"HTTP://example.org/", true},
        {"http://127.0.0.1:8080/x?y=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"https:///nohost", false},
        {"/relative/path", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlOpener::isWebUrl(QUrl(QString::fromUtf8(c.url))), c.web) << c.url;
}

// Stands in for the browser: QDesktopServices hands web addresses of a scheme to it.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by its name through the meta-object, so it must stay a slot taking one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

TEST(DesktopUrlOpener, HandsWebAddressesToTheDesktopAndNothingElse) {
    BrowserStandIn browser;
    // With file and mailto caught too, an address wrongly passed on would show up in the count
    // below.
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");

    DesktopUrlOpener opener;
    EXPECT_TRUE(opener.open(QUrl(u"https://example.org/refer"_qs)));
    EXPECT_FALSE(opener.open(QUrl(u"file:///tmp/x.sh"_qs)));
    EXPECT_FALSE(opener.open(QUrl(u"mailto:a@example.org"_qs)));

    // A failing ASSERT_EQ returns from the test, so the handlers come off before it.
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(u"https://example.org/refer"_qs));
}

} // namespace

#include "UrlOpenerTest.moc"
