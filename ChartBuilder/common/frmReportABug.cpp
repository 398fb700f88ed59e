/*
 * Shows a frameless dialog that collects a bug report and posts it to the web service. The
 * constructor runs Form_Load, which builds and places the controls; eventFilter then handles the
 * title strip, the cross and the comments box. Submit checks the name and email, has ReportBody
 * encode the fields, sends them through cPostData and closes the dialog only on status "200". The
 * placeholder text is shared state of a kind: the focus handlers put it in and take it out, and
 * ReportBody must recognise it so that it is not sent as a comment.
 */
#include "frmReportABug.h"

#include "cPostData.h"
#include "platform/services/MessageService.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/Text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

namespace {

constexpr double kTwipsPerPixel = 15.0;

int px(int twips) {
    // Positions are given in twips at a fixed 15 to the pixel: the dialog's 8190 by 7335 becomes
    // 546 by 489.
    return qRound(twips / kTwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QFont makeFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The cross in its three states, drawn here until the window's artwork is delivered.
QPixmap crossPixmap(const QColor& back, const QColor& pen) {
    // 480 twips make 32 pixels; the insets of 5 and 11 leave a 22 pixel square with a 10 pixel
    // cross in it.
    QPixmap pixmap(px(480), px(480));
    // A new pixmap's content is undefined, so it is cleared before the shapes are painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(back);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(5, 5, -5, -5), 3, 3);
    painter.setPen(QPen(pen, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(pixmap.rect()).adjusted(11, 11, -11, -11);
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    return pixmap;
}

void showMessage(const QString& text, MessageService::Icon icon) {
    MessageService::msgBox(text, MessageService::Buttons::OK, icon, QString::fromUtf16(frmReportABug::kMessageTitle));
}

QString formEncode(const QString& text) {
    // The text is encoded as UTF-8 and escaped to plain ASCII, so reading it as Latin-1 loses
    // nothing: "a&b c" becomes "a%26b%20c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Text as HTML: markup characters escaped, line breaks as <br/>, blanks kept visible.
QString htmlText(const QString& text) {
    // Escaping has to come first; done later it would turn the "&" and "<" of the entities and
    // tags added below into visible text. "a <b" ends as "a&nbsp;&lt;b".
    QString html = text.toHtmlEscaped();
    // toHtmlEscaped leaves the single quote alone, so it is replaced here.
    html.replace(u'\'', u"&#39;"_qs);
    html.replace(u"\r\n"_qs, u"<br/>"_qs);
    html.replace(u' ', u"&nbsp;"_qs);
    return html;
}

} // namespace

frmReportABug::frmReportABug(QWidget* parent) : QDialog(parent) {
    Form_Load();
}

frmReportABug::~frmReportABug() = default;

void frmReportABug::Form_Load() {
    setObjectName(u"frmReportABug"_qs);
    // Without a system frame the window has no title bar of its own; the strip and the cross,
    // served by eventFilter, move and close it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(u"Report a bug"_qs);
    setFixedSize(px(8190), px(7335));

    const QFont verdana = makeFont(u"Verdana"_qs, 8.25);
    const QFont courier = makeFont(u"Courier New"_qs, 9);
    // The helpers make the controls children of the dialog, which deletes them. There is no
    // layout, so a label takes its size from its text, and the font must be set before adjustSize
    // measures it.
    auto label = [&](const QString& name, const QString& text, int left, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFont(verdana);
        l->setText(text);
        l->move(px(left), px(top));
        l->adjustSize();
        return l;
    };
    auto lineEdit = [&](const QString& name, const QRect& place) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setFont(verdana);
        e->setGeometry(place);
        return e;
    };
    auto textBox = [&](const QString& name, const QRect& place) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(name);
        e->setFont(courier);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setGeometry(place);
        return e;
    };
    auto button = [&](const QString& name, const QString& caption, const QRect& place) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFont(verdana);
        // In a dialog, Enter in a line edit presses an auto-default button; turning that off keeps
        // Enter from submitting or cancelling.
        b->setAutoDefault(false);
        b->setGeometry(place);
        return b;
    };

    btnTitlebar = new QLabel(this);
    btnTitlebar->setObjectName(u"btnTitlebar"_qs);
    // 14355 twips are 957 pixels, wider than the dialog, which clips the strip to its own width.
    btnTitlebar->setGeometry(twipsRect(0, 0, 14355, 465));
    btnTitlebar->setCursor(Qt::SizeAllCursor);
    btnTitlebar->installEventFilter(this);

    Label1[5] = label(u"Label1(5)"_qs, u"Report a bug"_qs, 180, 120);
    Label1[5]->setFont(makeFont(u"Microsoft Sans Serif"_qs, 9, true));
    Label1[5]->setStyleSheet(u"color: white"_qs);
    // Measured again because the helper sized the label for the smaller, regular font.
    Label1[5]->adjustSize();
    // Lets a press on the caption reach the strip beneath, so the window can be dragged by its
    // title too.
    Label1[5]->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImageList1.insert(u"Hover"_qs, crossPixmap(QColor(0xc8, 0x3c, 0x32), Qt::white));
    ImageList1.insert(u"Clicked"_qs, crossPixmap(QColor(0x8c, 0x1e, 0x18), Qt::white));
    // Made after the strip, so it lies above it where the two overlap and gets the mouse there.
    btnCross = new QLabel(this);
    btnCross->setObjectName(u"btnCross"_qs);
    btnCross->setGeometry(twipsRect(7365, 90, 480, 480));
    btnCross->setPixmap(crossPixmap(QColor(0x2a, 0x4a, 0x7a), QColor(0xdd, 0xe6, 0xf2)));
    // Keeps the picture at rest with the control; eventFilter reads it back when the pointer
    // leaves or a button is released outside.
    btnCross->setProperty("normalPixmap", btnCross->pixmap());
    btnCross->setCursor(Qt::PointingHandCursor);
    btnCross->installEventFilter(this);

    // The caption's doubled ampersand shows as one.
    Label1[0] = label(u"Label1(0)"_qs, u"Please review the information below & click submit"_qs, 300, 780);
    lbluserName = label(u"lbluserName"_qs, u"User Name:"_qs, 450, 1320);
    tbUserName = lineEdit(u"tbUserName"_qs, twipsRect(1530, 1290, 2745, 285));
    lblEmail = label(u"lblEmail"_qs, u"Email:"_qs, 4380, 1320);
    tbEmail = lineEdit(u"tbEmail"_qs, twipsRect(4980, 1290, 2745, 285));
    lblDebugInformation = label(u"lblDebugInformation"_qs, u"Debug information that will be submitted:"_qs, 420, 1680);
    tbDebugInfo = textBox(u"tbDebugInfo"_qs, twipsRect(420, 1890, 7305, 2145));
    tbDebugInfo->setReadOnly(true);
    lblComments = label(u"lblComments"_qs, u"Please enter additional comments:"_qs, 420, 4140);
    tbComments = textBox(u"tbComments"_qs, twipsRect(420, 4350, 7305, 1785));
    tbComments->installEventFilter(this);
    btnSubmit = button(u"btnSubmit"_qs, u"Submit"_qs, twipsRect(4860, 6300, 1380, 345));
    btnCancel = button(u"btnCancel"_qs, u"Cancel"_qs, twipsRect(6360, 6300, 1380, 345));
    connect(btnSubmit, &QPushButton::clicked, this, &frmReportABug::btnSubmit_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmReportABug::btnCancel_Click);

    tbComments->setPlainText(QString::fromUtf16(kPlaceholder));
}

void frmReportABug::Unload() {
    close();
}

bool frmReportABug::IsPlaceholder(const QString& text) {
    // Compares the whole text without case, so a comment that merely contains the placeholder
    // counts as the user's own.
    return text.compare(QString::fromUtf16(kPlaceholder), Qt::CaseInsensitive) == 0;
}

void frmReportABug::tbComments_GotFocus() {
    // Only the placeholder is cleared; a comment already typed survives a return to the box.
    if (IsPlaceholder(tbComments->toPlainText()))
        tbComments->clear();
}

void frmReportABug::tbComments_LostFocus() {
    // Only a truly empty box gets the placeholder back; blanks count as a comment.
    if (tbComments->toPlainText().isEmpty())
        tbComments->setPlainText(QString::fromUtf16(kPlaceholder));
}

void frmReportABug::btnCancel_Click() {
    Unload();
}

QString frmReportABug::ReportBody(const Report& report) {
    const QString comments = IsPlaceholder(report.comments) ? QString() : report.comments;
    const QString html = u"<p>Username:&nbsp;"_qs + htmlText(report.userName) + u"</p>"_qs + u"<p>Email:&nbsp;"_qs +
                         htmlText(report.email) + u"</p>"_qs + u"<p>Debug Info: <br/>"_qs + htmlText(report.debugInfo) +
                         u"</p>"_qs + u"<p>Comments: <br/>"_qs + htmlText(comments) + u"</p>"_qs;
    // Values are percent-encoded one by one, so an "&" or "=" typed by the user cannot begin
    // another field. `htmldata` repeats the same four values as one formatted page, encoded once
    // more as a whole.
    return u"username="_qs + formEncode(report.userName) + u"&email="_qs + formEncode(report.email) +
           u"&debuginfo="_qs + formEncode(report.debugInfo) + u"&comments="_qs + formEncode(comments) +
           u"&htmldata="_qs + formEncode(html);
}

void frmReportABug::btnSubmit_Click() {
    // Disabled until the outcome is known, so a second click cannot send the report twice. Paths
    // that leave the dialog open enable the button again.
    btnSubmit->setEnabled(false);
    // Turns null if the dialog is destroyed while a message is shown or the report is being sent;
    // it is tested after those calls, before a member is used.
    QPointer<frmReportABug> self(this);

    const auto refuse = [&](QLineEdit* box, const QString& message) {
        box->setFocus();
        showMessage(message, MessageService::Icon::Exclamation);
        if (self)
            btnSubmit->setEnabled(true);
    };
    // Trimming is for the test alone: blanks are refused as a name, but an accepted one is sent as
    // typed. The email below is only checked for being filled in, not for its form.
    if (vb::Trim(tbUserName->text()).isEmpty())
        return refuse(tbUserName, u"Please enter your name"_qs);
    if (vb::Trim(tbEmail->text()).isEmpty())
        return refuse(tbEmail, u"Please enter your email"_qs);

    const QString body =
        ReportBody({tbUserName->text(), tbEmail->text(), tbDebugInfo->toPlainText(), tbComments->toPlainText()});
    QString status;
    try {
        cPostData post;
        post.URL = WebSettings::address(WebSettings::host(), QString::fromUtf16(kReportPath)).toString();
        status = post.SimpleSend(body);
    } catch (...) {
        // No answer: the status stays empty and the message says "Error: " alone.
    }
    if (!self)
        return;

    // Any other status, the empty one included, is shown as an error and leaves the dialog open
    // with its input, so the user can try again.
    if (status.toLower() == u"200") {
        showMessage(u"Thank you for reporting the bug. vurlo team will get back to you soon"_qs,
                    MessageService::Icon::Information);
        if (self)
            Unload();
        return;
    }
    showMessage(u"Error: "_qs + status, MessageService::Icon::Critical);
    if (self)
        btnSubmit->setEnabled(true);
}

bool frmReportABug::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends an event here. The focus events of the comments box instead run on to
    // the base class at the end, so the box still handles them itself.
    if (watched == tbComments) {
        if (event->type() == QEvent::FocusIn)
            tbComments_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            tbComments_LostFocus();
    } else if (watched == btnTitlebar) {
        // The cast comes before the kind of event is known, so `mouse` may be used only after a
        // test for a mouse event type.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // A compositor that moves windows itself (Wayland) takes the drag; otherwise move by hand.
            if (windowHandle() && windowHandle()->startSystemMove())
                return true;
            m_dragging = true;
            // The distance from the window's corner to the pointer stays fixed during the drag: a
            // press at (500, 300) on a window at (450, 290) stores (50, 10), and moving to (520,
            // 310) puts the window at (470, 300).
            m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease)
            m_dragging = false;
    } else if (watched == btnCross) {
        const QPixmap normal = btnCross->property("normalPixmap").value<QPixmap>();
        switch (event->type()) {
        case QEvent::Enter:
            btnCross->setPixmap(ImageList1.value(u"Hover"_qs));
            break;
        case QEvent::Leave:
            btnCross->setPixmap(normal);
            break;
        case QEvent::MouseButtonPress:
            btnCross->setPixmap(ImageList1.value(u"Clicked"_qs));
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release comes to the cross even when the pointer has left it, so sliding off
            // before letting go calls the close off. Any button shows the pressed picture, but
            // only the left one closes.
            const bool inside = btnCross->rect().contains(mouse->position().toPoint());
            btnCross->setPixmap(inside ? ImageList1.value(u"Hover"_qs) : normal);
            if (inside && mouse->button() == Qt::LeftButton)
                Unload();
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReportABug::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    // The dialog's artwork: a title band, the body and a thin border.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf2, 0xf4, 0xf7));
    // The band is 31 + 8 = 39 pixels high, enough to lie behind the whole cross, which ends at 6 +
    // 32 = 38.
    painter.fillRect(QRect(0, 0, width(), px(465) + 8), QColor(0x2a, 0x4a, 0x7a));
    painter.setPen(QColor(0x1c, 0x33, 0x55));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; the smaller
    // rectangle keeps the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
