/*
 * Drives the bug report form through its real widgets: layout, the placeholder in the comments
 * box, the checks on name and email, the request body, and sending with its outcomes. Message
 * boxes go through a scripted service, so a test queues its answers with expectBoxes before the
 * click that raises them and then reads what was shown. The sending tests use a second fixture
 * that routes the post to a local HTTP server and puts its address in the settings.
 */
#include "common/frmReportABug.h"
#include "platform/services/NetworkHttpPoster.h"
#include "platform/services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedMessageService.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Holds a new form for each test, built after the base environment is up. It starts hidden; tests
// that need focus show it themselves.
class ReportABug : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        form = std::make_unique<frmReportABug>();
    }
    void TearDown() override {
        // The form is destroyed first, while the environment set up by the base still stands.
        form.reset();
        VurloTest::TearDown();
    }
    // Stands in for a user's entries and sets the debug text directly, as that box is read-only to
    // the user.
    void fill(const QString& name, const QString& email) {
        form->tbUserName->setText(name);
        form->tbEmail->setText(email);
        form->tbDebugInfo->setPlainText(u"No charts found"_qs);
    }

    // Boxes shown so far; each is answered OK.
    const QList<MessageService::Request>& messages() const { return TestServices::messages().shown(); }
    void expectBoxes(int count) {
        for (int i = 0; i < count; ++i)
            TestServices::messages().answerNext(MessageService::Answer::OK);
    }

    std::unique_ptr<frmReportABug> form;
};

// Places are the design's twips at 15 twips per pixel.
TEST_F(ReportABug, ControlsSitWhereTheDesignPutsThem) {
    EXPECT_EQ(form->size(), QSize(546, 489));
    const struct {
        const char* name;
        QRect place;
    } cases[] = {
        {"btnTitlebar", {0, 0, 957, 31}},  {"btnCross", {491, 6, 32, 32}},       {"tbUserName", {102, 86, 183, 19}},
        {"tbEmail", {332, 86, 183, 19}},   {"tbDebugInfo", {28, 126, 487, 143}}, {"tbComments", {28, 290, 487, 119}},
        {"btnSubmit", {324, 420, 92, 23}}, {"btnCancel", {424, 420, 92, 23}},
    };
    // The controls are looked up by object name, so renaming one in the form fails here even if it
    // has not moved.
    for (const auto& c : cases) {
        auto* control = form->findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(form->Label1.value(5)->pos(), QPoint(12, 8));
    EXPECT_EQ(form->Label1.value(0)->text(), u"Please review the information below & click submit"_qs);
    EXPECT_TRUE(form->tbDebugInfo->isReadOnly());
    EXPECT_EQ(form->tbComments->toPlainText(), QString::fromUtf16(frmReportABug::kPlaceholder));
}

TEST_F(ReportABug, PlaceholderLeavesOnFocusAndComesBackWhenEmpty) {
    form->show();
    // Keyboard focus belongs to the active window; without this the focus changes that remove and
    // restore the placeholder might not arrive.
    QApplication::setActiveWindow(form.get());

    // The capitals show that the placeholder is recognised without regard to case.
    form->tbComments->setPlainText(u"PLEASE DESCRIBE THE BUG IN MORE DETAIL HERE."_qs);
    form->tbComments->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->tbComments->toPlainText().isEmpty(); }, 1000));
    form->tbUserName->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->tbComments->toPlainText() == QString::fromUtf16(frmReportABug::kPlaceholder); }, 1000));

    // A text of blanks is the user's and stays.
    form->tbComments->setFocus();
    // Lets the focus change be handled first, so that clearing the placeholder cannot fall on the
    // blanks set next.
    QTest::qWait(10);
    form->tbComments->setPlainText(u"   "_qs);
    form->tbUserName->setFocus();
    QTest::qWait(10);
    EXPECT_EQ(form->tbComments->toPlainText(), u"   "_qs);
}

TEST_F(ReportABug, NameAndEmailAreRequired) {
    form->show();
    expectBoxes(2);
    fill(u"  "_qs, u"a@b.example"_qs);
    form->btnSubmit->click();
    fill(u"Ann"_qs, QString());
    form->btnSubmit->click();

    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, u"Please enter your name"_qs);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Exclamation);
    EXPECT_EQ(messages()[1].text, u"Please enter your email"_qs);
    EXPECT_TRUE(form->btnSubmit->isEnabled());
    EXPECT_TRUE(TestServices::httpPoster().requests().isEmpty());
}

TEST_F(ReportABug, BodyFieldsAreEncodedAndTheHtmlEscaped) {
    // The plain fields are percent-encoded once: a blank is %20, CR LF is %0D%0A. The htmldata
    // field is HTML-escaped first and then percent-encoded, so & turns into &amp; and then
    // %26amp%3B, while CR LF becomes a single line-break element.
    const QString body =
        frmReportABug::ReportBody({u"Ann Lee"_qs, u"ann@x.example"_qs, u"A & <b>\r\nC=\"1\""_qs, u"x & y = 'z'"_qs});
    EXPECT_EQ(body, u"username=Ann%20Lee&email=ann%40x.example&debuginfo=A%20%26%20%3Cb%3E%0D%0AC%3D%221%22"
                    u"&comments=x%20%26%20y%20%3D%20%27z%27&htmldata="_qs +
                        QString::fromLatin1(QUrl::toPercentEncoding(
                            u"<p>Username:&nbsp;Ann&nbsp;Lee</p><p>Email:&nbsp;ann@x.example</p>"
                            u"<p>Debug Info: <br/>A&nbsp;&amp;&nbsp;&lt;b&gt;<br/>C=&quot;1&quot;</p>"
                            u"<p>Comments: <br/>x&nbsp;&amp;&nbsp;y&nbsp;=&nbsp;&#39;z&#39;</p>"_qs)));

    // Every field decodes back to what the user wrote; the placeholder is no comment.
    const QString withPlaceholder =
        frmReportABug::ReportBody({u"Jörg"_qs, u"j@x"_qs, u"d"_qs, u"please describe the bug in more detail here."_qs});
    // QUrlQuery splits at & and =, so the fields come apart rightly only because those characters
    // are encoded inside the values.
    const QUrlQuery fields(withPlaceholder);
    EXPECT_EQ(fields.queryItemValue(u"username"_qs, QUrl::FullyDecoded), u"Jörg"_qs);
    EXPECT_EQ(fields.queryItemValue(u"comments"_qs, QUrl::FullyDecoded), QString());
    EXPECT_TRUE(fields.queryItemValue(u"htmldata"_qs, QUrl::FullyDecoded).endsWith(u"<p>Comments: <br/></p>"_qs));
}

// End to end against a server on 127.0.0.1 given as the maker's host.
class ReportABugSend : public ReportABug {
protected:
    void SetUp() override {
        ReportABug::SetUp();
        HttpPoster::setInstance(&poster);
        ASSERT_TRUE(server.listen());
        // The form was built before this line, so the host has to be looked up when the report is
        // sent, not when the form is made; the NoHostSet case relies on that as well.
        SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, server.authority());
        form->show();
        fill(u"Ann Lee"_qs, u"ann@x.example"_qs);
        form->tbComments->setPlainText(u"It broke & stayed broken"_qs);
    }
    NetworkHttpPoster poster{5000};
    LoopbackHttpServer server;
};

TEST_F(ReportABugSend, AcceptedReportThanksAndCloses) {
    expectBoxes(1);
    form->btnSubmit->click();

    // There is no wait after the click: the post has to be finished, answer included, when click
    // returns.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/reportbug/Action.asp");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, frmReportABug::ReportBody({u"Ann Lee"_qs, u"ann@x.example"_qs, u"No charts found"_qs,
                                                       u"It broke & stayed broken"_qs})
                                .toUtf8());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"Thank you for reporting the bug. vurlo team will get back to you soon"_qs);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Information);
    EXPECT_EQ(messages()[0].title, u"vurlo"_qs);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ReportABugSend, FailedSendShowsTheStatusAndKeepsTheTexts) {
    // The cases run in order on one form and their changes add up: the server stays silent and the
    // timeout short from the third on. NoHostSet comes last since nothing restores the host.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {"ErrorStatus", [&] { server.setStatus(500); }, "Error: 500"},
        {"NotFound", [&] { server.setStatus(404); }, "Error: 404"},
        {"NeverAnswers",
         [&] {
             server.setSilent(true);
             poster.setTimeoutMs(300);
         },
         "Error: "},
        {"NoHostSet", [&] { SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, QString()); }, "Error: "},
    };
    for (const auto& c : cases) {
        TestServices::messages().clear();
        expectBoxes(1);
        c.arrange();
        form->btnSubmit->click();
        ASSERT_EQ(messages().size(), 1) << c.name;
        // When no status came back, as after a timeout or with no host, nothing follows the blank.
        EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(messages()[0].icon, MessageService::Icon::Critical) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_TRUE(form->btnSubmit->isEnabled()) << c.name;
        EXPECT_EQ(form->tbUserName->text(), u"Ann Lee"_qs) << c.name;
        EXPECT_EQ(form->tbComments->toPlainText(), u"It broke & stayed broken"_qs) << c.name;
    }
    // The posts answered 500 and 404 and the unanswered one reached the server; with no host
    // nothing was sent, which makes 3 and not 4.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(ReportABugSend, CancelAndCrossClose) {
    form->btnCancel->click();
    EXPECT_FALSE(form->isVisible());
    // Cancel leaves the form object alive, so it can be shown again for the cross.
    form->show();
    QTest::mouseClick(form->btnCross, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
