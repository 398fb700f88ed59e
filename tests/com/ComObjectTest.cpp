// Creation by ProgID and calls by member name, for classes of this process and for a class served
// on the bus.

#include "platform/com/ComObject.h"
#include "platform/vb/Error.h"
#include "support/TestTimes.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Checks that one way of calling by name reaches both an object made in this process and a service
// on the session bus, and that failures of either kind arrive as vb::Error. Adder is registered
// under a ProgID and called through its invokable methods and its property. EchoService answers
// the same sort of call as raw bus messages on a second thread. A registration outlasts the
// ComObject values made from it, so the first test removes its class again before it ends.
class Adder : public QObject {
    Q_OBJECT
    Q_PROPERTY(int calls READ calls)
public:
    Q_INVOKABLE int Add(int a, int b) {
        ++m_calls;
        return a + b;
    }
    Q_INVOKABLE void Reset() { m_calls = 0; }
    int calls() const { return m_calls; }

private:
    int m_calls = 0;
};

// Gives 0 when the action throws nothing, so an expected failure that does not happen shows up as
// a wrong number. Only vb::Error is caught; another exception leaves this function.
int32_t errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(ComObject, InProcessClassesAreMadeFromTheRegistryAndCalledByName) {
    ComObject::registerClass(u"vurloTest.Adder"_qs, [] { return std::make_shared<Adder>(); });
    const ComObject adder = ComObject::create(u"vurloTest.Adder"_qs);
    ASSERT_NE(qobject_cast<Adder*>(adder.localObject()), nullptr);
    // Each creation is a new object.
    EXPECT_NE(ComObject::create(u"vurloTest.Adder"_qs).localObject(), adder.localObject());

    // The text "40" becomes the int 40, so the sum is 42 and m_calls goes from 0 to 1.
    EXPECT_EQ(adder.call(u"Add"_qs, {2, u"40"_qs}), QVariant(42)); // arguments convert as they can
    // calls is a property, not an invokable method: a call without arguments reads it.
    EXPECT_EQ(adder.call(u"calls"_qs), QVariant(1));
    EXPECT_EQ(adder.call(u"Reset"_qs), QVariant());
    EXPECT_EQ(adder.call(u"calls"_qs), QVariant(0));

    struct Case {
        const char* what;
        std::function<void()> action;
        int32_t number;
    };
    // The actions hold adder by reference and run in the loop below, while it still exists. The
    // last case both creates and calls, so it passes whichever of the two steps throws.
    const Case cases[] = {
        {"unknown member", [&] { adder.call(u"Subtract"_qs, {1, 2}); }, ComObject::MemberNotSupported},
        {"wrong argument count", [&] { adder.call(u"Add"_qs, {1}); }, ComObject::MemberNotSupported},
        {"argument that does not convert", [&] { adder.call(u"Add"_qs, {1, u"x"_qs}); }, vb::ErrorNumber::TypeMismatch},
        {"empty reference", [] { ComObject().call(u"Add"_qs); }, vb::ErrorNumber::ObjectNotSet},
        {"ProgID that is no bus name", [] { ComObject::create(u"NoSuchClass"_qs); }, ComObject::CannotCreateObject},
        {"bus name nobody serves", [] { ComObject::create(u"vurloTest.Nobody.Serves"_qs).call(u"X"_qs); }, ComObject::CannotCreateObject},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.action), c.number) << c.what;

    ComObject::unregisterClass(u"vurloTest.Adder"_qs);
    EXPECT_EQ(errorNumberOf([] { ComObject::create(u"vurloTest.Adder"_qs).call(u"Add"_qs, {1, 2}); }), ComObject::CannotCreateObject);
}

TEST(ComObject, WhatCannotBeReachedKeepsItsNumberAndSaysWhatFailed) {
    // A lambda that returns a value cannot use the ASSERT macros, which return void. It records a
    // failure and returns an empty text, which then fails the caller's check too.
    const auto descriptionOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), ComObject::CannotCreateObject);
            return e.description();
        }
        ADD_FAILURE() << "no failure";
        return QString();
    };
    const QString noName = descriptionOf([] { ComObject::create(u"NoSuchClass"_qs); });
    EXPECT_TRUE(noName.contains(u"\"NoSuchClass\""_qs)) << noName.toStdString();
    // The malformed ProgID above fails without a bus; the text expected below comes only from a
    // bus that answers.
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    const QString nobody = descriptionOf([] { ComObject::create(u"vurloTest.Nobody.Serves"_qs).call(u"X"_qs); });
    EXPECT_TRUE(nobody.startsWith(u"vurloTest.Nobody.Serves cannot be reached: the session bus has no such service"_qs))
        << nobody.toStdString();
}

// A class on the bus, served from a thread of its own so that blocking calls from this thread work.
class EchoService : public QDBusVirtualObject {
public:
    // Raised on the server thread and read on the test thread, hence atomic.
    QAtomicInt notes;
    QString introspect(const QString&) const override { return QString(); }
    // Returning true tells QtDBus the message is dealt with, so it sends no error of its own. Note
    // gets no reply, so a caller must not wait for one.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == u"Echo")
            connection.send(message.createReply(message.arguments()));
        else if (message.member() == u"Fail")
            connection.send(message.createErrorReply(u"vurloTest.Error.Failed"_qs, u"it failed"_qs));
        else if (message.member() == u"Note")
            notes.fetchAndAddOrdered(message.arguments().value(0).toInt());
        else
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, u"no such member"_qs));
        return true;
    }
};

TEST(ComObject, OutOfProcessClassesAreCalledByNameOnTheBus) {
    // The process id keeps test runs side by side from claiming one name. The "p" is needed
    // because a part of a bus name may not begin with a digit: process 4321 gives
    // vurloTest.p4321.Echo.
    const QString progId = u"vurloTest.p%1.Echo"_qs.arg(QCoreApplication::applicationPid());
    QThread serverThread;
    serverThread.start();
    EchoService service;
    service.moveToThread(&serverThread);
    QDBusConnection server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"echoServer"_qs);
    // The object is in place before the name is claimed, so whoever sees the name also finds the
    // object.
    ASSERT_TRUE(server.registerVirtualObject(ComObject::objectPathFor(progId), &service));
    ASSERT_TRUE(server.registerService(progId));

    const ComObject echo = ComObject::create(progId);
    EXPECT_EQ(echo.busName(), progId);
    EXPECT_EQ(echo.call(u"Echo"_qs, {u"text"_qs}), QVariant(u"text"_qs));
    // A reply with one value comes back as that value, a reply with several as a list.
    EXPECT_EQ(echo.call(u"Echo"_qs, {1, u"two"_qs}), QVariant(QVariantList{1, u"two"_qs}));
    try {
        echo.call(u"Fail"_qs);
        ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), ComObject::AutomationError);
        EXPECT_EQ(e.description(), u"it failed");
    }
    EXPECT_EQ(errorNumberOf([&] { echo.call(u"Missing"_qs); }), ComObject::MemberNotSupported);

    echo.post(u"Note"_qs, {5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.notes.loadAcquire() == 5; }, TestTimes::eventMs()));

    server.unregisterService(progId);
    server.unregisterObject(ComObject::objectPathFor(progId));
    QDBusConnection::disconnectFromBus(u"echoServer"_qs);
    // A QThread must not be destroyed while it runs. Once wait returns, service is destroyed
    // first, being declared later, and no thread is handling its messages.
    serverThread.quit();
    serverThread.wait();
}

} // namespace

#include "ComObjectTest.moc"
