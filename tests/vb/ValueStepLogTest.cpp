/*
 * Exercises values that carry their kind, the step runner that turns exceptions into log records,
 * and the event pump that limits how often events are handled. A step body writes its progress
 * into an int passed by reference. When it throws, that number and the error details go both to
 * the log and to the returned outcome, and the tests compare the two. The pump keeps its handler,
 * slice and counter in shared state, so its test counts calls from one setting to the next and
 * resets at the end.
 */
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Value.h"

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <QThread>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vb;

TEST(VbValue, KindsAndTextForms) {
    const Value empty;
    const Value null = Value::null();
    const Value number(12.5);
    const Value zero(0);
    const Value text(u"abc"_qs);

    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(number.isNumber());
    EXPECT_TRUE(text.isText());

    EXPECT_EQ(empty.toText(), QString());
    // Null has the same text form as Empty, so only isNull or equalsText can tell them apart.
    EXPECT_EQ(null.toText(), QString());
    EXPECT_EQ(number.toText(), u"12.5"_qs);
    EXPECT_EQ(zero.toText(), u"0"_qs);

    // Empty equals "", Null equals nothing, a number compares by its text form.
    EXPECT_TRUE(empty.equalsText(QString()));
    EXPECT_FALSE(null.equalsText(QString()));
    EXPECT_TRUE(zero.equalsText(u"0"_qs));
    // The argument is compared exactly with the text "0"; it is neither trimmed nor parsed,
    // although " 0 " would read as zero.
    EXPECT_FALSE(zero.equalsText(u" 0 "_qs));
    EXPECT_TRUE(Value(u""_qs).equalsText(QString()));

    // Kinds stay visible: the number 1 and the text "1" are different values.
    EXPECT_NE(Value(1), Value(u"1"_qs));
    EXPECT_NE(Value::empty(), Value(u""_qs));
    // Comparing values is not comparing texts: two Nulls are equal here, yet Null equals no text,
    // not even an empty one.
    EXPECT_EQ(Value::null(), Value::null());
    EXPECT_EQ(number.number(), 12.5);
    EXPECT_EQ(text.number(), 0.0);
}

TEST(VbStepLog, FailuresAreLoggedWithStepAndNeverPropagate) {
    LogRecorder log;

    int reached = 0;
    const StepOutcome completed = runSteps(u"Quiet", u"mTest", [&](int& step) {
        step = 10;
        reached = step;
    });
    // The outcome itself converts to true on success. The error number cannot stand in for it,
    // because a failure from a foreign exception also carries 0.
    EXPECT_TRUE(completed);
    EXPECT_EQ(completed.step, 10);
    EXPECT_EQ(completed.number, 0);
    EXPECT_EQ(completed.description, QString());
    EXPECT_EQ(reached, 10);
    EXPECT_TRUE(log.records().isEmpty());

    // A braced list is evaluated from left to right, so the records arrive in the same order as
    // the outcomes and can be paired by index below.
    const QList<StepOutcome> failures = {
        runSteps(u"UpdateChartXML", u"frmChartBuilder",
                 [&](int& step) {
                     step = 10;
                     step = 20;
                     // The body had moved from 10 to 20, and only the last step reached before the
                     // throw is recorded.
                     throw Error(ErrorNumber::SubscriptOutOfRange);
                 }),
        runSteps(u"Custom", u"cThing",
                 [&](int& step) {
                     step = 5;
                     throw Error(1001, u"Own text"_qs);
                 }),
        runSteps(u"Std", u"mStd", [&](int&) { throw std::runtime_error("bad thing"); }),
        runSteps(u"Other", u"mOther",
                 [&](int& step) {
                     step = 30;
                     throw 42;
                 }),
    };

    // Exceptions other than Error have no number, so their code is 0. A standard exception
    // supplies its own message, while a thrown int can only give "Unknown error". The step is 0 in
    // the third record because that body never set one.
    const QList<LogRecord> expected = {
        {u"20"_qs, u"9"_qs, u"Subscript out of range"_qs, u"UpdateChartXML"_qs, u"frmChartBuilder"_qs},
        {u"5"_qs, u"1001"_qs, u"Own text"_qs, u"Custom"_qs, u"cThing"_qs},
        {u"0"_qs, u"0"_qs, u"bad thing"_qs, u"Std"_qs, u"mStd"_qs},
        {u"30"_qs, u"0"_qs, u"Unknown error"_qs, u"Other"_qs, u"mOther"_qs},
    };
    EXPECT_EQ(log.records(), expected);

    // Each outcome tells the caller what its record says.
    ASSERT_EQ(failures.size(), expected.size());
    for (qsizetype i = 0; i < failures.size(); ++i) {
        const StepOutcome& failure = failures.at(i);
        EXPECT_FALSE(failure);
        EXPECT_EQ(QString::number(failure.step), expected.at(i).step);
        EXPECT_EQ(QString::number(failure.number), expected.at(i).code);
        EXPECT_EQ(failure.description, expected.at(i).description);
    }
}

// Each body counts itself before throwing, so a total of 4 shows that every one ran and that a
// failure did not stop the steps after it.
TEST(VbStepLog, SkippedStepsSwallowEveryFailureWithoutARecord) {
    LogRecorder log;
    int ran = 0;
    skipOnError([&] {
        ++ran;
        throw Error(ErrorNumber::ObjectNotSet);
    });
    skipOnError([&] {
        ++ran;
        throw std::runtime_error("bad thing");
    });
    skipOnError([&] {
        ++ran;
        throw 42;
    });
    skipOnError([&] { ++ran; });
    EXPECT_EQ(ran, 4);
    EXPECT_TRUE(log.records().isEmpty());
}

TEST(VbStepLog, AFailingSinkDoesNotEscape) {
    // The sink is shared by everything that logs, so it is saved here and put back at the end;
    // otherwise later tests would log into the one that throws.
    const StepLog::Sink previous = StepLog::sink();
    StepLog::setSink([](const LogRecord&) { throw std::runtime_error("sink broke"); });
    // The sink's exception is swallowed, and the outcome still reports the original failure.
    EXPECT_NO_THROW(EXPECT_FALSE(runSteps(u"P", u"M", [](int&) { throw Error(5); })));
    StepLog::setSink(previous);
}

// An Error built from a number alone looks up its text; a number without one, such as 12345, gets
// the general message.
TEST(VbStepLog, ErrorNumbersCarryTheRuntimeTexts) {
    EXPECT_EQ(Error(5).description(), u"Invalid procedure call or argument"_qs);
    EXPECT_EQ(Error(13).description(), u"Type mismatch"_qs);
    EXPECT_EQ(Error(91).description(), u"Object variable or With block variable not set"_qs);
    EXPECT_EQ(Error(380).description(), u"Invalid property value"_qs);
    EXPECT_EQ(Error(457).description(), u"This key is already associated with an element of this collection"_qs);
    EXPECT_EQ(Error(12345).description(), u"Application-defined or object-defined error"_qs);
}

class VbEventPump : public VurloTest {};

TEST_F(VbEventPump, PumpsOncePerSliceThroughTheInjectedHandler) {
    int pumped = 0;
    EventPump::setHandler([&] { ++pumped; });
    // A slice no busy machine outlasts between the calls.
    EventPump::setSliceMs(600000);

    EventPump::doEvents(); // the first call pumps at once
    for (int i = 0; i < 1000; ++i)
        EventPump::doEvents(); // all within the same slice
    EXPECT_EQ(pumped, 1);

    // The shorter slice counts from the last pump: after sleeping 60 ms the 40 ms are over, so the
    // next call pumps.
    EventPump::setSliceMs(40);
    QThread::msleep(60);
    EventPump::doEvents();
    EXPECT_EQ(pumped, 2);

    EventPump::doEventsNow(); // ignores the slice
    EXPECT_EQ(pumped, 3);
    EXPECT_EQ(EventPump::pumpCount(), 3);

    // With a slice of zero every call is due, which takes the count from 3 to 3 + 5 = 8.
    EventPump::setSliceMs(0);
    for (int i = 0; i < 5; ++i)
        EventPump::doEvents();
    EXPECT_EQ(pumped, 8);

    // Clears the handler as well as the counter. The handler captures a local variable of this
    // test, so it must not stay installed after the test returns.
    EventPump::reset();
    EXPECT_EQ(EventPump::pumpCount(), 0);
    EventPump::doEvents(); // back to the real event loop: the handler is gone
    EXPECT_EQ(pumped, 8);
}
