#pragma once
// The bug-report window: the user's name and e-mail address, the debug information (read only) and
// a comment, posted to the maker's site on Submit.
//
//   frmReportABug (Form)                  lives from the opener's first use to its release
//     +- window (FormWindow, borderless, key preview)        exists while the report is open
//     |    +- Label1(5) title, btnTitlebar, btnCross, Label1(0) and the field labels
//     |    +- tbUserName, tbEmail, tbDebugInfo (locked), tbComments
//     |    +- btnSubmit, btnCancel (QVButton)
//     +- frame (cAdvWindGUIHandler)      title drag, cross, Esc; made on load, dropped with the form
//
// Open it with ShowReport(). Submit checks the name and address, builds the form body (ReportBody)
// and posts it through cPostData to "/reportbug/Action.asp" on the host of the setting "web/host";
// a 200 answer thanks the user and closes the window, anything else shows "Error: " and the status
// and leaves every text in place.

#include "cAdvWindGUIHandler.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/QVButton.h"
#include "platform/forms/TextBox.h"

#include <QUrl>
#include <memory>

class frmReportABug final : public Form {
public:
    /// The comment box's text until the user writes one.
    static constexpr char16_t kPlaceholder[] = u"Please describe the bug in more detail here.";
    /// Title of every message box of the window.
    static constexpr char16_t kMessageTitle[] = u"vurlo";
    /// Path of the report on the maker's host.
    static constexpr char16_t kReportPath[] = u"/reportbug/Action.asp";

    /// The texts a report carries.
    struct Report {
        QString userName;
        QString email;
        QString debugInfo;
        /// The comment box's text; the placeholder counts as no comment.
        QString comments;
    };

    frmReportABug();
    ~frmReportABug() override;

    /// Opens the report: loads the window (the thread's default one), puts the texts into the name,
    /// e-mail and debug boxes, shows it modally centred on `owner` (the screen when null), then
    /// unloads and releases it. Returns when the report is closed, sent or not.
    static void ShowReport(const QString& userName, const QString& email, const QString& debugInfo,
                           QWidget* owner = nullptr);

    /// The form body: the fields username, email, debuginfo, comments and htmldata, in that order,
    /// each form-encoded (cPostData::FormEncode) and joined with "&". htmldata holds the four texts
    /// as HTML paragraphs, escaped, with CR LF as "<br/>" and blanks as "&nbsp;".
    static QString ReportBody(const Report& report);
    /// True when `text` is the placeholder, ignoring case.
    static bool IsPlaceholder(const QString& text);
    /// What follows "Error: " and the status (empty when no answer came) in the message of a
    /// failed send: that no address is set, that `address`'s host could not be reached (`why`
    /// from the network), or that its answer did not take the report.
    static QString failureSentence(const QUrl& address, const QString& status, const QString& why);

    /// The window's frame while loaded; nullptr before the first load.
    cAdvWindGUIHandler* frame() const { return m_frame.get(); }

    // Controls, named as the window's design names them; valid while the window is loaded.
    ControlArray<Label> Label1;
    Label* btnTitlebar = nullptr;
    Image* btnCross = nullptr;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    Label* lbluserName = nullptr;
    TextBox* tbUserName = nullptr;
    Label* lblEmail = nullptr;
    TextBox* tbEmail = nullptr;
    Label* lblDebugInformation = nullptr;
    MultiLineTextBox* tbDebugInfo = nullptr;
    Label* lblComments = nullptr;
    MultiLineTextBox* tbComments = nullptr;
    QVButton* btnSubmit = nullptr;
    QVButton* btnCancel = nullptr;

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;

private:
    void tbComments_GotFocus();
    void tbComments_LostFocus();
    void btnSubmit_Press();
    void btnCancel_Press();

    std::unique_ptr<cAdvWindGUIHandler> m_frame;
};
