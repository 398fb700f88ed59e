#include "platform/services/HelpViewerClient.h"
#include "support/TestEnvironment.h"
#include "support/TestTimes.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Plays the help viewer on the session bus and records what it is asked to show.
class ViewerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "VurloHelp.cHelp")
public:
    QStringList shown;
public slots:
    void Show_Help(const QString& path) { shown.append(path); }
};

TEST(HelpViewerClient, ShowHelpReachesTheViewerOnTheBus) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    ViewerStandIn viewer;
    const QString service = QString::fromUtf16(HelpViewerClient::kService);
    ASSERT_TRUE(bus.registerService(service));
    ASSERT_TRUE(
        bus.registerObject(QString::fromUtf16(HelpViewerClient::kPath), &viewer, QDBusConnection::ExportAllSlots));

    HelpViewerClient client;
    client.showHelp(u"/opt/vurlo/Help/0015.html#B2"_qs);
    client.showHelp(u"/opt/vurlo/Help/0025.html"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.shown.size() == 2; }, TestTimes::eventMs()));
    EXPECT_EQ(viewer.shown, QStringList({u"/opt/vurlo/Help/0015.html#B2"_qs, u"/opt/vurlo/Help/0025.html"_qs}));

    bus.unregisterObject(QString::fromUtf16(HelpViewerClient::kPath));
    bus.unregisterService(service);
}

// With nobody serving the name the request goes nowhere, at once and without a failure. A call that
// waited for an answer would cost the bus' 25 s call time-out; a busy machine takes far less than
// the bound to pass the request on.
TEST(HelpViewerClient, MissingViewerIsIgnoredWithoutWaiting) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    ASSERT_FALSE(bus.interface()->isServiceRegistered(QString::fromUtf16(HelpViewerClient::kService)).value());
    HelpViewerClient client;
    QElapsedTimer clock;
    clock.start();
    client.showHelp(u"/nowhere/Help/0000.html"_qs);
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace

#include "HelpViewerClientTest.moc"
