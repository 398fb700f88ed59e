#include "platform/services/HttpPoster.h"
#include "platform/services/NetworkHttpPoster.h"
#include "support/GapMeter.h"
#include "support/LoopbackHttpServer.h"
#include "support/StallClock.h"
#include "support/TestEnvironment.h"
#include "support/TestTimes.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

TEST(HttpPoster, PostsOnlyOverHttpsOrToTheLoopback) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://reports.example.org/reportbug/Action.asp", true},
        {"http://reports.example.org/reportbug/Action.asp", false},
        {"http://127.0.0.1:4000/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:4000/x", true},
        {"http://127.0.0.1.example.org/x", false},
        {"ftp://127.0.0.1/x", false},
        {"https:///x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpPoster::isAllowedUrl(QUrl(QString::fromUtf8(c.url))), c.allowed) << c.url;
}

TEST(NetworkHttpPoster, RefusedAddressIsNeverContacted) {
    NetworkHttpPoster poster(2000);
    const HttpResponse response = poster.post(QUrl(u"http://example.org/x"_qs), {}, "a=1");
    EXPECT_FALSE(response.answered());
    EXPECT_FALSE(response.error.isEmpty());
}

TEST(NetworkHttpPoster, SendsBodyAndHeadersAndReportsTheStatus) {
    LoopbackHttpServer server(200);
    ASSERT_TRUE(server.listen());
    NetworkHttpPoster poster(5000);

    const QByteArray body = "name=J%C3%BCrgen&x=1";
    HttpResponse response = poster.post(server.url(u"/reportbug/Action.asp"_qs),
                                        {{"Content-Type", "application/x-www-form-urlencoded"}}, body);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "ok");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].target, "/reportbug/Action.asp");
    EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requests()[0].body, body);

    server.setStatus(404);
    response = poster.post(server.url(u"/x"_qs), {}, "a");
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.answered());
    server.setStatus(500);
    EXPECT_EQ(poster.post(server.url(u"/x"_qs), {}, "a").status, 500);
}

TEST(NetworkHttpPoster, ClosedPortGivesNoAnswer) {
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    NetworkHttpPoster poster(5000);
    const HttpResponse response = poster.post(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), {}, "a");
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
}

// A server that never answers costs the time-out and little more, and the window's event loop keeps
// turning while the post waits (timers, painting, pings). Both are read as a watchdog sees them, less
// what load keeps the work from running: a post that waited past its time-out, or held the loop
// until it gave up, fails on any machine.
TEST(NetworkHttpPoster, SilentServerTimesOutWhileTimersRun) {
    LoopbackHttpServer server;
    server.setSilent(true);
    ASSERT_TRUE(server.listen());
    constexpr int kTimeoutMs = 400;
    NetworkHttpPoster poster(kTimeoutMs);

    GapMeter meter;
    QElapsedTimer clock;
    clock.start();
    StallClock held;
    const HttpResponse response = poster.post(server.url(u"/x"_qs), {}, "a=1");
    const qint64 heldMs = held.elapsedMs();
    const qint64 elapsed = clock.elapsed();

    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
    // The time-out runs on the wall clock: it cannot end the wait sooner, however busy the machine.
    EXPECT_GE(elapsed, kTimeoutMs - 50);
    // The allowance covers making the connection and ending it.
    EXPECT_LT(heldMs, kTimeoutMs + TestTimes::scaled(200));
    EXPECT_LT(meter.longestMs(), kTimeoutMs / 2);
    EXPECT_EQ(server.requests().size(), 1);
}

} // namespace
