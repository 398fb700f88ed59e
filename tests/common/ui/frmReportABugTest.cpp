// The bug-report window on the forms layer: its design in twips, the comment placeholder, the
// checks before a send, the form body, and the report end to end against a server on 127.0.0.1.

#include "support/LoopbackHttpServer.h"
#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessageService.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"
#include "ChartBuilder/common/ui/frmReportABug.h"
#include "platform/services/NetworkHttpPoster.h"
#include "platform/files/SettingsStore.h"
#include "support/TestTimes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMap>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// The fields of a form body, decoded as a server decodes them ("+" is a blank).
QMap<QString, QString> formFields(const QString& body) {
    // The body is split at "&" and at the first "=" before anything is decoded, since a decoded
    // value may hold both signs. The map sorts by name, so the order of the fields has to be
    // checked on the raw body.
    QMap<QString, QString> fields;
    for (const QString& pair : body.split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        auto decode = [](QString text) {
            text.replace(u'+', u' ');
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1()));
        };
        fields.insert(decode(pair.left(eq)), decode(pair.mid(eq + 1)));
    }
    return fields;
}

// The form is loaded but not shown; a test that needs focus or real clicks shows it first.
class ReportABug : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        form = std::make_unique<frmReportABug>();
        form->load();
    }
    void TearDown() override {
        // The form goes first, while the test environment it was loaded in is still up.
        form.reset();
        VurloTest::TearDown();
    }
    // The comment box is left alone, so it keeps the placeholder unless a test sets it.
    void fill(const QString& name, const QString& email) {
        form->tbUserName->setText(name);
        form->tbEmail->setText(email);
        form->tbDebugInfo->setText(u"No charts found"_qs);
    }

    // Boxes shown so far; each is answered OK.
    const QList<MessageService::Request>& messages() const { return TestServices::messages().shown(); }
    // Call this before the click: the boxes open inside it, and each needs its answer waiting.
    static void expectBoxes(int count) {
        for (int i = 0; i < count; ++i)
            TestServices::messages().answerNext(MessageService::Answer::OK);
    }

    std::unique_ptr<frmReportABug> form;
};

// Positions and sizes are compared in twips, 15 to a pixel at 96 dpi, so the 8190 by 7335 window
// is 546 by 489 pixels. The title bar, 14355 wide, runs past the window's right edge.
TEST_F(ReportABug, ControlsSitWhereTheDesignPutsThem) {
    FormWindow* w = form->window();
    EXPECT_EQ(w->widthTwips(), 8190);
    EXPECT_EQ(w->heightTwips(), 7335);
    EXPECT_TRUE(w->keyPreview());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->picture().isNull());

    const struct {
        const char* name;
        Twips::Rect place;
    } cases[] = {
        {"btnTitlebar", {0, 0, 14355, 465}},      {"btnCross", {7365, 90, 480, 480}},
        {"tbUserName", {1530, 1290, 2745, 285}},  {"tbEmail", {4980, 1290, 2745, 285}},
        {"tbDebugInfo", {420, 1890, 7305, 2145}}, {"tbComments", {420, 4350, 7305, 1785}},
        {"btnSubmit", {4860, 6300, 1380, 345}},   {"btnCancel", {6360, 6300, 1380, 345}},
    };
    for (const auto& c : cases) {
        Control* control = w->findControl(QString::fromUtf8(c.name));
        // A missing control ends the test here, because the next line uses the pointer.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometryTwips(), c.place) << c.name;
    }
    EXPECT_EQ(form->btnSubmit->caption(), u"Submit"_qs);
    EXPECT_EQ(form->btnCancel->caption(), u"Cancel"_qs);
    EXPECT_EQ(form->btnCross->typeName(), u"Image"_qs);

    // Labels at their places, transparent, sized to their text.
    const struct {
        Label* label;
        double left, top;
        const char16_t* caption;
    } labels[] = {
        {form->Label1(5), 180, 120, u"Report a bug"},
        {form->Label1(0), 300, 780, u"Please review the information below & click submit"},
        {form->lbluserName, 450, 1320, u"User Name:"},
        {form->lblEmail, 4380, 1320, u"Email:"},
        {form->lblDebugInformation, 420, 1680, u"Debug information that will be submitted:"},
        {form->lblComments, 420, 4140, u"Please enter additional comments:"},
    };
    for (const auto& l : labels) {
        const QString caption = QString::fromUtf16(l.caption);
        EXPECT_EQ(l.label->caption(), caption);
        EXPECT_EQ(l.label->leftTwips(), l.left) << caption.toStdString();
        EXPECT_EQ(l.label->topTwips(), l.top) << caption.toStdString();
        EXPECT_EQ(l.label->backStyle(), 0) << caption.toStdString();
        // The width depends on the fonts of the machine, so it only has to be large enough for the
        // caption in the label's own font.
        EXPECT_GE(l.label->width(), QFontMetrics(l.label->font()).horizontalAdvance(caption)) << caption.toStdString();
    }
    EXPECT_TRUE(form->Label1(5)->isFontBold());
    EXPECT_EQ(form->Label1(5)->foreColor(), 0xFFFFFF);

    // The user can scroll through the debug information but not change it; only the comment is
    // open to editing.
    EXPECT_TRUE(form->tbDebugInfo->isLocked());
    EXPECT_FALSE(form->tbComments->isLocked());
    EXPECT_EQ(form->tbDebugInfo->scrollBars(), MultiLineTextBox::ScrollBars::Both);
    EXPECT_EQ(form->tbComments->text(), QString::fromUtf16(frmReportABug::kPlaceholder));

    // The frame holds the window, the cross and the title bar; no OK or Cancel label.
    ASSERT_NE(form->frame(), nullptr);
    EXPECT_EQ(form->frame()->SetForm(), w);
    EXPECT_EQ(form->btnTitlebar->mousePointer(), 15);
    // The image list counts its keys from 1.
    EXPECT_EQ(form->ImageList1.key(1), u"Hover"_qs);
    EXPECT_EQ(form->ImageList1.key(2), u"Clicked"_qs);
}

TEST_F(ReportABug, PlaceholderLeavesOnFocusAndComesBackWhenEmpty) {
    form->show();
    // Focus events come only in an active window, so without this the placeholder would not react.
    QApplication::setActiveWindow(form->window());

    const QString placeholder = QString::fromUtf16(frmReportABug::kPlaceholder);
    // Upper case shows that the comparison ignores case. When the box is left empty, the
    // placeholder returns in its original spelling.
    form->tbComments->setText(placeholder.toUpper()); // the placeholder ignoring case
    form->tbComments->setFocus();
    // Focus changes may be handled a little later by the event loop, so the test polls until the
    // text changes or the time is up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->tbComments->text().isEmpty(); }, TestTimes::eventMs()));
    form->tbUserName->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->tbComments->text() == placeholder; }, TestTimes::eventMs()));

    // The user's own text, blanks only included, stays in both directions.
    for (const QString& own : {u"   "_qs, u"Crashes on open"_qs}) {
        form->tbComments->setFocus();
        // Here the text should not change, so there is nothing to poll for; the short wait gives
        // an unwanted change time to happen. The text is set only after the focus has arrived, so
        // that clearing the placeholder cannot wipe it.
        QTest::qWait(10);
        form->tbComments->setText(own);
        form->tbUserName->setFocus();
        QTest::qWait(10);
        form->tbComments->setFocus();
        QTest::qWait(10);
        EXPECT_EQ(form->tbComments->text(), own);
    }
}

// The name is checked before the email, and one click shows one box and moves the focus to the
// field at fault. Nothing is sent, the form stays open and Submit can be pressed again.
TEST_F(ReportABug, NameAndEmailAreRequired) {
    form->show();
    expectBoxes(2);
    // A name of blanks counts as missing, although a comment of blanks is kept.
    fill(u"  "_qs, u"a@b.example"_qs);
    form->btnSubmit->click();
    EXPECT_EQ(form->window()->focusWidget(), form->tbUserName);
    fill(u"Ann"_qs, QString());
    form->btnSubmit->click();
    EXPECT_EQ(form->window()->focusWidget(), form->tbEmail);

    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, u"Please enter your name"_qs);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Exclamation);
    EXPECT_EQ(messages()[0].title, u"vurlo"_qs);
    EXPECT_EQ(messages()[1].text, u"Please enter your email"_qs);
    EXPECT_TRUE(form->btnSubmit->isOwnEnabled());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(TestServices::httpPoster().requests().isEmpty());
}

TEST(ReportBody, FieldsAreFormEncodedAndTheHtmlEscaped) {
    const QString body = frmReportABug::ReportBody(
        {u"Ann Lee"_qs, u"ann@x.example"_qs, u"A & <b>\r\nC=\"1\""_qs, u"x & y = 'z' + 1%"_qs});
    // The fields in their order, every value encoded; nothing of the data splits a field.
    EXPECT_TRUE(body.startsWith(u"username=Ann+Lee&email=ann%40x%2Eexample&debuginfo=A+%26+%3Cb%3E%0D%0AC%3D%221%22"
                                u"&comments=x+%26+y+%3D+%27z%27+%2B+1%25&htmldata="_qs))
        << body.toStdString();
    // The keys come out alphabetically because of the map; the order as sent is what the check
    // above covers.
    const auto fields = formFields(body);
    EXPECT_EQ(fields.keys(), (QStringList{u"comments"_qs, u"debuginfo"_qs, u"email"_qs, u"htmldata"_qs, u"username"_qs}));
    EXPECT_EQ(fields[u"comments"_qs], u"x & y = 'z' + 1%"_qs);
    // The same data is escaped differently here: the line break is %0D%0A in debuginfo but a br
    // element in the HTML, and blanks in the values become &nbsp;. An "&" from the data is escaped
    // once, and the "&" of an added &nbsp; must not be escaped again.
    EXPECT_EQ(fields[u"htmldata"_qs], u"<p>Username:&nbsp;Ann&nbsp;Lee</p><p>Email:&nbsp;ann@x.example</p>"
                                      u"<p>Debug Info: <br/>A&nbsp;&amp;&nbsp;&lt;b&gt;<br/>C=&quot;1&quot;</p>"
                                      u"<p>Comments: <br/>x&nbsp;&amp;&nbsp;y&nbsp;=&nbsp;&#39;z&#39;&nbsp;+&nbsp;1%</p>"_qs);

    // The placeholder is no comment; a name beyond ASCII comes back as written.
    const auto untouched =
        formFields(frmReportABug::ReportBody({u"Jörg"_qs, u"j@x"_qs, u"d"_qs, u"please describe the bug in more detail here."_qs}));
    EXPECT_EQ(untouched[u"username"_qs], u"Jörg"_qs);
    // The text passed in is the placeholder in lower case. It is recognised all the same and left
    // out of both the plain field and the HTML.
    EXPECT_EQ(untouched[u"comments"_qs], QString());
    EXPECT_TRUE(untouched[u"htmldata"_qs].endsWith(u"<p>Comments: <br/></p>"_qs));

    // A comment of blanks is the user's and is encoded like any other text.
    EXPECT_TRUE(frmReportABug::ReportBody({u"a"_qs, u"b"_qs, u"c"_qs, u"   "_qs}).contains(u"&comments=+++&"_qs));
}

TEST_F(ReportABug, ShowReportFillsTheBoxesShowsModallyAndReleases) {
    // ShowReport works with the registry's default instance, so the fixture's own form is put away
    // first.
    form.reset();
    QWidget owner;
    owner.setGeometry(100, 80, 900, 700);
    owner.show();

    // These copies outlive the form, which is already released when ShowReport returns.
    QString shownName, shownEmail, shownDebug;
    QPoint centreOffset;
    ModalRunner runner;
    // Set up beforehand, because ShowReport does not return while the window is open. The callback
    // runs inside that modal loop, and its click on Cancel is what ends the loop.
    runner.whenModal([&](QWidget* modal) {
        auto& report = FormRegistry::defaultInstance<frmReportABug>();
        EXPECT_EQ(modal, report.window());
        shownName = report.tbUserName->text();
        shownEmail = report.tbEmail->text();
        shownDebug = report.tbDebugInfo->text();
        centreOffset = modal->frameGeometry().center() - owner.frameGeometry().center();
        report.btnCancel->click();
    });
    frmReportABug::ShowReport(u"Ann"_qs, u"ann@x.example"_qs, u"Slide Number   : 1\r\n\r\n"_qs, &owner);

    EXPECT_TRUE(runner.driverRan());
    EXPECT_EQ(shownName, u"Ann"_qs);
    EXPECT_EQ(shownEmail, u"ann@x.example"_qs);
    EXPECT_EQ(shownDebug, u"Slide Number   : 1\r\n\r\n"_qs);
    // Centring works in whole pixels, so a difference of up to two, both directions added, is
    // accepted.
    EXPECT_LE(centreOffset.manhattanLength(), 2);
    // Releasing the instance means that the next report starts with a new form.
    EXPECT_FALSE(FormRegistry::exists<frmReportABug>());
}

// Closing unloads the form but keeps the object, so each round can show it again. None of the
// three ways asks a question or sends anything.
TEST_F(ReportABug, CancelCrossAndEscClose) {
    enum class Way { Cancel, Cross, Esc };
    for (Way way : {Way::Cancel, Way::Cross, Way::Esc}) {
        form->show();
        ASSERT_TRUE(form->isLoaded());
        switch (way) {
        case Way::Cancel: QTest::mouseClick(form->btnCancel, Qt::LeftButton); break;
        case Way::Cross: QTest::mouseClick(form->btnCross, Qt::LeftButton); break;
        case Way::Esc:
            // The key goes to the comment box, not to the window, and must still close the form;
            // that is what the window's key preview is for.
            form->tbComments->setFocus();
            QTest::keyClick(form->tbComments, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(form->isLoaded()) << int(way);
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(TestServices::httpPoster().requests().isEmpty());
}

// End to end against a server on 127.0.0.1 given as the maker's host.
class ReportABugSend : public ReportABug {
protected:
    void SetUp() override {
        ReportABug::SetUp();
        auto network = std::make_unique<NetworkHttpPoster>(5000);
        // Taken before the move, as network is empty afterwards; the tests need it to shorten the
        // timeout.
        poster = network.get();
        HttpPoster::setInstance(std::move(network));
        ASSERT_TRUE(server.listen());
        // Saved after the server is listening, so that its address can be reached. The form is
        // already loaded by now, and the setting still counts because it is read when a report is
        // sent.
        SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, server.authority());
        form->show();
        fill(u"Ann Lee"_qs, u"ann@x.example"_qs);
        form->tbComments->setText(u"It broke & stayed broken"_qs);
    }
    NetworkHttpPoster* poster = nullptr; // owned by the service slot
    LoopbackHttpServer server;
};

TEST_F(ReportABugSend, AcceptedReportThanksAndCloses) {
    expectBoxes(1);
    form->btnSubmit->click();

    // The click returns only after the answer has been handled, so the request and the message can
    // be checked without waiting.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/reportbug/Action.asp");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The expected body comes from ReportBody itself, so this proves that the form passes its four
    // texts in the right order; the encoding has its own test.
    EXPECT_EQ(request.body, frmReportABug::ReportBody({u"Ann Lee"_qs, u"ann@x.example"_qs, u"No charts found"_qs,
                                                       u"It broke & stayed broken"_qs})
                                .toUtf8());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"Thank you for reporting the bug. vurlo team will get back to you soon"_qs);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Information);
    EXPECT_EQ(messages()[0].title, u"vurlo"_qs);
    EXPECT_FALSE(form->isLoaded());
}

// Four failures run one after the other on the same form, so each also shows that the one before
// left it ready for another try. The server settings carry over: it is still silent in the last
// case, which does not matter because that one has no host to call.
TEST_F(ReportABugSend, FailedSendShowsTheStatusAndKeepsTheTexts) {
    bool submitOffWhileWaiting = false;
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {"ErrorStatus", [&] { server.setStatus(500); }, "Error: 500: 127.0.0.1 answered, but its reply was not "
                                                         "understood as having taken the report."},
        {"NotFound", [&] { server.setStatus(404); }, "Error: 404: 127.0.0.1 answered"},
        {"NeverAnswers",
         [&] {
             server.setSilent(true);
             // Keeps the wait for the silent server short.
             poster->setTimeoutMs(300);
             // Timers run while the window waits for the answer; Submit is off meanwhile. The first
             // turn of the event loop after the click is the wait's, however slow the machine.
             QTimer::singleShot(0, form->window(), [&] { submitOffWhileWaiting = !form->btnSubmit->isOwnEnabled(); });
         },
         "Error: the report was not sent: 127.0.0.1 could not be reached ("},
        {"NoHostSet", [&] { SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, QString()); },
         "Error: the report was not sent: no web address to send it to is set"},
    };
    for (const auto& c : cases) {
        // Boxes from the case before are dropped, so that exactly one is expected each time.
        TestServices::messages().clear();
        expectBoxes(1);
        c.arrange();
        form->btnSubmit->click();
        ASSERT_EQ(messages().size(), 1) << c.name;
        // The message says what failed, never "Error: " alone, and that the texts are kept.
        EXPECT_TRUE(messages()[0].text.startsWith(QString::fromUtf8(c.message))) << messages()[0].text.toStdString();
        EXPECT_TRUE(messages()[0].text.endsWith(u"Your texts stay here; press Submit to try again."_qs)) << c.name;
        EXPECT_EQ(messages()[0].icon, MessageService::Icon::Critical) << c.name;
        EXPECT_TRUE(form->isLoaded()) << c.name;
        // Submit is off during the wait because events are still handled then, and another click
        // could start a second send. It has to be on again after every failure.
        EXPECT_TRUE(form->btnSubmit->isOwnEnabled()) << c.name;
        EXPECT_EQ(form->tbUserName->text(), u"Ann Lee"_qs) << c.name;
        EXPECT_EQ(form->tbComments->text(), u"It broke & stayed broken"_qs) << c.name;
    }
    // The statuses 500 and 404 and the silent case each reached the server; the case without a
    // host did not.
    EXPECT_EQ(server.requests().size(), 3);
    // Stays false unless the timer fired during the wait and found Submit off.
    EXPECT_TRUE(submitOffWhileWaiting);
}

} // namespace
