#pragma once
// The bug-report window: the user's name and e-mail address, the debug information (read only) and
// a comment, posted to the maker's site on Submit.
//
// The opener loads the window, fills tbUserName, tbEmail and tbDebugInfo, shows it modally and
// releases it afterwards. Submit checks the name and address, builds the form body
// (ReportBody) and posts it through cPostData to "/reportbug/Action.asp" on the host of the
// setting "web/host"; a 200 answer thanks the user and closes the window, anything else
// shows "Error: " and the status and leaves every text in place.

#include <QDialog>
#include <QMap>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmReportABug : public QDialog {
    Q_OBJECT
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

    explicit frmReportABug(QWidget* parent = nullptr);
    ~frmReportABug() override;

    /// The form body: the fields username, email, debuginfo, comments and htmldata, in that order,
    /// each percent-encoded from UTF-8 and joined with "&". htmldata holds the four texts as HTML
    /// paragraphs, escaped, with CR LF as "<br/>" and blanks as "&nbsp;".
    static QString ReportBody(const Report& report);
    /// True when `text` is the placeholder, ignoring case.
    static bool IsPlaceholder(const QString& text);

    /// Closes the window; the modal show returns.
    void Unload();

    // Controls, named as the window's design names them.
    QMap<int, QLabel*> Label1;
    QLabel* btnTitlebar = nullptr;
    QLabel* btnCross = nullptr;
    QMap<QString, QPixmap> ImageList1;
    QLabel* lbluserName = nullptr;
    QLineEdit* tbUserName = nullptr;
    QLabel* lblEmail = nullptr;
    QLineEdit* tbEmail = nullptr;
    QLabel* lblDebugInformation = nullptr;
    QPlainTextEdit* tbDebugInfo = nullptr;
    QLabel* lblComments = nullptr;
    QPlainTextEdit* tbComments = nullptr;
    QPushButton* btnSubmit = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void tbComments_GotFocus();
    void tbComments_LostFocus();
    void btnSubmit_Click();
    void btnCancel_Click();

    QPoint m_dragOffset;
    bool m_dragging = false;
};
