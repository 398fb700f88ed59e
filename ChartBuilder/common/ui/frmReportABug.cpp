/*
 * Shows a modal form that collects a bug report and posts it to the web address from the settings.
 * ShowReport loads the default instance, fills in the caller's texts and runs it; createControls
 * lays out the window, and Form_Load attaches the frame that handles dragging, the cross and Esc.
 * btnSubmit_Press checks the boxes, has ReportBody encode them and posts through cPostData.
 * Success unloads the form, while a failure leaves it open for another try. The focus handlers
 * swap the comments placeholder in and out, and ReportBody leaves it out of the report.
 */
#include "frmReportABug.h"

#include "DialogPlacement.h"
#include "FrameArtwork.h"
#include "cPostData.h"

#include "platform/services/MessageService.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <QPainter>

namespace {

constexpr double kWidth = 8190;
constexpr double kHeight = 7335;
constexpr double kTitleHeight = 465;
// In twips like the sizes above. Both the painted cross and the btnCross control use it, so the
// hover picture lands exactly on the resting one.
const Twips::Rect kCross{7365, 90, 480, 480};

QFont designFont(const QString& family, double points, QFont::StyleHint hint, bool bold = false) {
    QFont font(family);
    font.setStyleHint(hint); // the design's fonts may be missing; keep their kind
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont verdana() {
    return designFont(QStringLiteral("Verdana"), 8.25, QFont::SansSerif);
}

QFont courierNew() {
    return designFont(QStringLiteral("Courier New"), 9, QFont::Monospace);
}

// The window's artwork: title strip, body, border, and the cross at rest under btnCross (the cross
// control shows only its hover and pressed pictures).
Picture reportBackground() {
    return Picture(FrameArtwork::plainFrame(QSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight)),
                                            Twips::toPixels(kTitleHeight), kCross.toPixels()));
}

void showMessage(const QString& text, MessageService::Icon icon) {
    MessageService::msgBox(text, MessageService::Buttons::OK, icon, QString::fromUtf16(frmReportABug::kMessageTitle));
}

// Text as HTML: markup characters escaped, line breaks as <br/>, blanks kept visible.
QString htmlText(const QString& text) {
    // Escaping has to come first: done later, it would turn the "&" and "<" of the entities and
    // tags added below into visible text.
    QString html = text.toHtmlEscaped();
    html.replace(u'\'', QStringLiteral("&#39;"));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    html.replace(u' ', QStringLiteral("&nbsp;"));
    return html;
}

} // namespace

frmReportABug::frmReportABug() : Form(QStringLiteral("frmReportABug")) {}

// Terminate: the frame goes with the form object.
frmReportABug::~frmReportABug() = default;

void frmReportABug::ShowReport(const QString& userName, const QString& email, const QString& debugInfo,
                               QWidget* owner) {
    auto& form = FormRegistry::defaultInstance<frmReportABug>();
    form.load();
    // The boxes are touched only once the form is loaded; a load that did not succeed skips
    // straight to the release.
    if (form.isLoaded()) {
        form.tbUserName->setText(userName);
        form.tbEmail->setText(email);
        form.tbDebugInfo->setText(debugInfo);
        DialogPlacement::centreOver(*form.window(), owner);
        form.showModal(owner);
        form.unload();
    }
    FormRegistry::release<frmReportABug>();
}

void frmReportABug::createControls(FormWindow& w) {
    w.setBorderless(true);
    w.setKeyPreview(true); // Esc reaches the frame before the focused box
    w.setWidthTwips(kWidth);
    w.setHeightTwips(kHeight);
    w.setPicture(reportBackground());

    // Font and caption are set before adjustSize(), because the label's size follows from them.
    auto label = [&](const QString& name, const QString& caption, double left, double top) {
        auto* l = w.add<Label>(name);
        l->setBackStyle(0);
        l->setFont(verdana());
        l->setCaption(caption);
        l->moveTwips(left, top);
        l->adjustSize();
        return l;
    };
    auto multiLine = [&](const QString& name, const Twips::Rect& place) {
        auto* box = w.add<MultiLineTextBox>(name);
        box->setFont(courierNew());
        box->setScrollBars(MultiLineTextBox::ScrollBars::Both);
        box->setGeometryTwips(place.left, place.top, place.width, place.height);
        return box;
    };
    // Submit and Cancel share one row and size, so only the left edge differs: 4860 + 1380 = 6240
    // leaves a gap of 120 before Cancel at 6360.
    auto button = [&](const QString& name, const QString& caption, double left) {
        auto* b = w.add<QVButton>(name);
        b->setFont(verdana());
        b->setCaption(caption);
        b->setGeometryTwips(left, 6300, 1380, 345);
        return b;
    };

    // Made in the design's order, which is also the stacking order: the title bar lies over the
    // title text (so a drag may start on it) and under the cross.
    Label1 = ControlArray<Label>(QStringLiteral("Label1"), &w);
    auto* title = new Label(&w);
    title->setBackStyle(0);
    title->setFont(designFont(QStringLiteral("Microsoft Sans Serif"), 9, QFont::SansSerif, true));
    title->setForeColor(0xFFFFFF);
    title->setCaption(QStringLiteral("Report a bug"));
    title->moveTwips(180, 120);
    title->adjustSize();
    Label1.add(title, 5);

    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    // Wider than the window's 8190; the window clips the rest, so the strip covers the full width.
    btnTitlebar->setGeometryTwips(0, 0, 14355, kTitleHeight);

    ImageList1 = ImageList(QStringLiteral("ImageList1"));
    FrameArtwork::fillImageList(ImageList1); // images 1 "Hover" and 2 "Clicked" are the cross's
    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setStretch(true); // the pictures fill the design's 480 x 480
    btnCross->setGeometryTwips(kCross.left, kCross.top, kCross.width, kCross.height);

    // The design's caption doubles the ampersand so that it shows as one; a plain-text label needs one.
    Label1.add(label(QString(), QStringLiteral("Please review the information below & click submit"), 300, 780), 0);
    lbluserName = label(QStringLiteral("lbluserName"), QStringLiteral("User Name:"), 450, 1320);
    tbUserName = w.add<TextBox>(QStringLiteral("tbUserName"));
    tbUserName->setFont(verdana());
    tbUserName->setGeometryTwips(1530, 1290, 2745, 285);
    lblEmail = label(QStringLiteral("lblEmail"), QStringLiteral("Email:"), 4380, 1320);
    tbEmail = w.add<TextBox>(QStringLiteral("tbEmail"));
    tbEmail->setFont(verdana());
    tbEmail->setGeometryTwips(4980, 1290, 2745, 285);
    lblDebugInformation = label(QStringLiteral("lblDebugInformation"),
                                QStringLiteral("Debug information that will be submitted:"), 420, 1680);
    tbDebugInfo = multiLine(QStringLiteral("tbDebugInfo"), {420, 1890, 7305, 2145});
    // The user can read what will be sent but not alter it; btnSubmit_Press reads it back from
    // this box.
    tbDebugInfo->setLocked(true);
    lblComments = label(QStringLiteral("lblComments"), QStringLiteral("Please enter additional comments:"), 420, 4140);
    tbComments = multiLine(QStringLiteral("tbComments"), {420, 4350, 7305, 1785});
    btnSubmit = button(QStringLiteral("btnSubmit"), QStringLiteral("Submit"), 4860);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), 6360);

    QObject::connect(tbComments->events(), &ControlEvents::GotFocus, this, [this] { tbComments_GotFocus(); });
    QObject::connect(tbComments->events(), &ControlEvents::LostFocus, this, [this] { tbComments_LostFocus(); });
    QObject::connect(btnSubmit, &QVButton::Press, this, [this] { btnSubmit_Press(); });
    QObject::connect(btnCancel, &QVButton::Press, this, [this] { btnCancel_Press(); });
}

void frmReportABug::Form_Load() {
    m_frame = std::make_unique<cAdvWindGUIHandler>();
    m_frame->SetForm(window());
    m_frame->SetCrossImage(btnCross);
    m_frame->SetTitlebar(btnTitlebar);
    // The frame keeps only this pointer, so ImageList1 must stay alive as long as m_frame uses it.
    m_frame->SetImageList(&ImageList1);
    tbComments->setText(QString::fromUtf16(kPlaceholder));
}

bool frmReportABug::IsPlaceholder(const QString& text) {
    // Only case is ignored. The placeholder with one extra blank counts as a real comment and is
    // sent.
    return text.compare(QString::fromUtf16(kPlaceholder), Qt::CaseInsensitive) == 0;
}

void frmReportABug::tbComments_GotFocus() {
    if (IsPlaceholder(tbComments->text()))
        tbComments->setText(QString());
}

void frmReportABug::tbComments_LostFocus() {
    if (tbComments->text().isEmpty())
        tbComments->setText(QString::fromUtf16(kPlaceholder));
}

void frmReportABug::btnCancel_Press() {
    // This button is a QVButton, not the Label that the frame's SetCancelButton takes, so it
    // closes the form itself instead of passing through m_frame.
    unload();
}

QString frmReportABug::ReportBody(const Report& report) {
    // An untouched comments box still holds the placeholder, which must go out as an empty field.
    const QString comments = IsPlaceholder(report.comments) ? QString() : report.comments;
    const QString html = QStringLiteral("<p>Username:&nbsp;") + htmlText(report.userName) + QStringLiteral("</p>") +
                         QStringLiteral("<p>Email:&nbsp;") + htmlText(report.email) + QStringLiteral("</p>") +
                         QStringLiteral("<p>Debug Info: <br/>") + htmlText(report.debugInfo) + QStringLiteral("</p>") +
                         QStringLiteral("<p>Comments: <br/>") + htmlText(comments) + QStringLiteral("</p>");
    // Each value is encoded separately, so the "&" and "=" between fields stay separators. A name
    // "A&B" goes out as "A%26B" in username; in htmldata it is escaped for HTML first and becomes
    // "A%26amp%3BB".
    return QStringLiteral("username=") + cPostData::FormEncode(report.userName) + QStringLiteral("&email=") +
           cPostData::FormEncode(report.email) + QStringLiteral("&debuginfo=") + cPostData::FormEncode(report.debugInfo) +
           QStringLiteral("&comments=") + cPostData::FormEncode(comments) + QStringLiteral("&htmldata=") +
           cPostData::FormEncode(html);
}

// Picks one of three texts: no address, no answer (empty status), or an answer that was not
// accepted. btnSubmit_Press puts "Error: " and the status in front, which is why the last text
// starts with a colon: a 500 reads "Error: 500: " and then the host.
QString frmReportABug::failureSentence(const QUrl& address, const QString& status, const QString& why) {
    const QString kept = QStringLiteral(" Your texts stay here; press Submit to try again.");
    if (address.isEmpty())
        return QStringLiteral("the report was not sent: no web address to send it to is set (the \"host\" "
                              "setting of the \"web\" group).") +
               kept;
    const QString host = address.host();
    if (status.isEmpty()) {
        QString sentence = QStringLiteral("the report was not sent: %1 could not be reached").arg(host);
        if (!why.isEmpty())
            sentence += QStringLiteral(" (%1)").arg(why);
        return sentence + u'.' + kept;
    }
    return QStringLiteral(": %1 answered, but its reply was not understood as having taken the report.").arg(host) + kept;
}

void frmReportABug::btnSubmit_Press() {
    // Keeps a second press from starting another post while this one waits. Every path that leaves
    // the form open must enable the button again.
    btnSubmit->setOwnEnabled(false);

    // A message box runs its own loop; the window may be gone when it returns.
    const auto refuse = [this](TextBox* box, const QString& message) {
        // Focus moves before the message, so the user is back in the incomplete box when it
        // closes.
        box->setFocus();
        showMessage(message, MessageService::Icon::Exclamation);
        if (isLoaded())
            btnSubmit->setOwnEnabled(true);
    };
    // Blanks alone count as missing. The name is checked first, so with both boxes blank only the
    // name is asked for.
    if (vb::Trim(tbUserName->text()).isEmpty())
        return refuse(tbUserName, QStringLiteral("Please enter your name"));
    if (vb::Trim(tbEmail->text()).isEmpty())
        return refuse(tbEmail, QStringLiteral("Please enter your email"));

    const QString body = ReportBody({tbUserName->text(), tbEmail->text(), tbDebugInfo->text(), tbComments->text()});
    QString status;
    // An empty address skips the post altogether; status then stays empty and failureSentence
    // reports the missing setting.
    const QUrl address = WebSettings::address(WebSettings::host(), QString::fromUtf16(kReportPath));
    // No answer leaves the status empty; the outcome says why for the message.
    const vb::StepOutcome sent = address.isEmpty() ? vb::StepOutcome{} : vb::runSteps(u"btnSubmit_Press", u"frmReportABug", [&](int& step) {
        step = 10;
        cPostData post;
        post.URL = address.toString();
        status = post.SimpleSend(body);
    });
    // The form may have been closed while the post waited; then there is neither a message to show
    // nor a button to enable.
    if (!isLoaded())
        return;

    // Only exactly 200 is success. Any other status, 204 included, takes the error path below and
    // keeps the form open.
    if (status.toLower() == u"200") {
        showMessage(QStringLiteral("Thank you for reporting the bug. vurlo team will get back to you soon"),
                    MessageService::Icon::Information);
        unload();
        return;
    }
    // With no answer the status is empty, and sent.description gives the reason shown in
    // parentheses.
    showMessage(QStringLiteral("Error: ") + status + failureSentence(address, status, sent.description),
                MessageService::Icon::Critical);
    if (isLoaded())
        btnSubmit->setOwnEnabled(true);
}
