// Window tokens and their ping over the library's own connection: a live window is answered on the
// GUI thread, so a blocked GUI thread answers nothing; a window that is gone is answered at once,
// unless a hang watch holds its token. Pings are answered only between startAnswering and
// stopAnswering; tokens alone need neither the bus nor a thread.

#include "platform/com/LibraryBus.h"
#include "platform/com/WindowTokens.h"
#include "support/TestTimes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

QDBusMessage pingMessage(int32_t token) {
    QDBusMessage message = QDBusMessage::createMethodCall(LibraryBus::connection().baseService(), WindowTokens::objectPath(),
                                                          QStringLiteral("vurloWizard.Window"), QStringLiteral("Ping"));
    message.setArguments({static_cast<uint>(token)});
    return message;
}

// Pings from the session connection, another connection than the library's, as the watchdog would.
QDBusMessage ping(int32_t token) {
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(pingMessage(token), TestTimes::eventMs());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, TestTimes::eventMs()));
    return pending.reply();
}

// Answers pings for the length of a test.
class WindowTokensPing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WindowTokens::startAnswering()); }
    void TearDown() override { WindowTokens::stopAnswering(); }
};

TEST(WindowTokens, ATokenAloneStartsNothingAndAnsweringEndsWithItsThread) {
    WindowTokens::stopAnswering();
    LibraryBus::close();
    auto window = std::make_unique<QObject>();
    const int32_t token = WindowTokens::attach(window.get());
    EXPECT_TRUE(WindowTokens::isLive(token));
    EXPECT_FALSE(WindowTokens::isAnswering());
    EXPECT_FALSE(LibraryBus::isOpen());

    ASSERT_TRUE(WindowTokens::startAnswering());
    EXPECT_TRUE(WindowTokens::startAnswering()); // once is enough
    EXPECT_EQ(ping(token).arguments(), QVariantList{true});
    WindowTokens::stopAnswering();
    EXPECT_FALSE(WindowTokens::isAnswering());
    // Withdrawn: the watchdog's ping finds no object, which stops a watch without a kill.
    const QDBusMessage gone = ping(token);
    EXPECT_EQ(gone.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(gone.errorName(), u"org.freedesktop.DBus.Error.UnknownObject");
    EXPECT_TRUE(WindowTokens::isLive(token));
}

TEST_F(WindowTokensPing, ATokenLivesAsLongAsItsWindowAndThePingSaysSo) {
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    const int32_t firstToken = WindowTokens::attach(first.get());
    const int32_t secondToken = WindowTokens::attach(second.get());
    EXPECT_GT(firstToken, 0);
    EXPECT_GT(secondToken, 0);
    EXPECT_NE(firstToken, secondToken);

    ASSERT_EQ(ping(firstToken).arguments(), QVariantList{true});
    first.reset();
    EXPECT_FALSE(WindowTokens::isLive(firstToken));
    EXPECT_TRUE(WindowTokens::isLive(secondToken));
    EXPECT_EQ(ping(firstToken).arguments(), QVariantList{false});
    EXPECT_EQ(ping(secondToken).arguments(), QVariantList{true});
    EXPECT_EQ(ping(0).arguments(), QVariantList{false});
}

TEST_F(WindowTokensPing, ABlockedGuiThreadDoesNotAnswer) {
    QObject window;
    const int32_t token = WindowTokens::attach(&window);
    ASSERT_EQ(ping(token).arguments(), QVariantList{true});

    QDBusMessage reply;
    std::thread caller([&] { reply = QDBusConnection::sessionBus().call(pingMessage(token), QDBus::Block, 500); });
    caller.join(); // the GUI thread processes nothing until the call has ended
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), u"org.freedesktop.DBus.Error.NoReply");

    // Once the thread runs again it answers; the late call is dropped.
    EXPECT_EQ(ping(token).arguments(), QVariantList{true});
}

TEST_F(WindowTokensPing, AWindowThatIsGoneIsAnsweredAtOnceWhileTheGuiThreadIsBlocked) {
    auto window = std::make_unique<QObject>();
    const int32_t token = WindowTokens::attach(window.get());
    ASSERT_EQ(ping(token).arguments(), QVariantList{true});
    window.reset();

    // A released window, and a token that never was: neither waits for the GUI thread.
    for (const int32_t gone : {token, int32_t(0)}) {
        QDBusMessage reply;
        std::thread caller(
            [&] { reply = QDBusConnection::sessionBus().call(pingMessage(gone), QDBus::Block, TestTimes::eventMs()); });
        caller.join(); // the GUI thread processes nothing until the call has ended
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << gone << ' ' << reply.errorName().toStdString();
        EXPECT_EQ(reply.arguments(), QVariantList{false}) << gone;
    }
}

// A watch's token outlives its window: still "true", still from the GUI thread, until answering
// stops; then it is a token like any other that is gone.
TEST_F(WindowTokensPing, AHeldTokenIsAnsweredFromTheGuiThreadAfterItsWindowIsGone) {
    auto window = std::make_unique<QObject>();
    const int32_t token = WindowTokens::attach(window.get());
    WindowTokens::hold(token);
    window.reset();
    EXPECT_FALSE(WindowTokens::isLive(token));
    EXPECT_EQ(ping(token).arguments(), QVariantList{true});

    QDBusMessage reply;
    std::thread caller([&] { reply = QDBusConnection::sessionBus().call(pingMessage(token), QDBus::Block, 500); });
    QThread::msleep(1500); // the GUI thread processes nothing meanwhile
    caller.join();
    EXPECT_EQ(reply.errorName(), u"org.freedesktop.DBus.Error.NoReply");

    WindowTokens::stopAnswering();
    ASSERT_TRUE(WindowTokens::startAnswering());
    EXPECT_EQ(ping(token).arguments(), QVariantList{false});
}

} // namespace
