// The wizard window's frame: title strip and close image, the preview area, the floating panels,
// the command buttons and links, the shortcut keys and the help topics.

#include "frmChartBuilder.h"

#include "platform/forms/BusyGate.h"

#include "wizard/ChartCatalogue.h"
#include "SessionPreview.h"
#include "WizardArtwork.h"
#include "WizardModule.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/frmReportABug.h"
#include "common/mReg_Handler.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "common/ui/mUtilsReport.h"
#include "frmChartBuilderDesign.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbKeys.h"
#include "platform/services/ClipboardService.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWindow>

using namespace frmChartBuilderDesign;

namespace {

/// The share image of the side panel.
QPixmap sharePicture() {
    // The painter works in raw pixels, not twips, so the image keeps this 96 by 22 size whatever
    // scale the form's controls use.
    QPixmap pixmap(96, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1D, 0x9B, 0xF0));
    // The half-pixel inset keeps the antialiased outline inside the pixmap: the shape runs from
    // 0.5 to 95.5 across and from 0.5 to 21.5 down, so no edge is cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 95, 21), 10, 10);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 96, 22), Qt::AlignCenter, QStringLiteral("Share"));
    return pixmap;
}

/// The window's background: the face colour, the title strip and the close image at rest, which
/// shows whenever the close image itself holds no picture.
Picture wizardBackground(const QPixmap& crossAtRest, const QPoint& crossPixels) {
    // The design size is in twips while QPainter draws in pixels, so each design measure is
    // converted here. The strip's 435 twips must match the title label and the close image's
    // centring in createFrame.
    QPixmap pixmap(Twips::toPixels(kDesignWidth), Twips::toPixels(kDesignHeight));
    pixmap.fill(QColor(0xFA, 0xFB, 0xFC));
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, pixmap.width(), Twips::toPixels(435)), VbColor::toQColor(kTitleStripColor));
    painter.setPen(QColor(0xB8, 0xC4, 0xCC));
    // A one-pixel outline is drawn one pixel past a rectangle's right and bottom, so the rectangle
    // is shrunk by one there; otherwise those two edges would fall outside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.drawPixmap(crossPixels, crossAtRest);
    return Picture(pixmap);
}

} // namespace

// Builds the window's fixed parts and must run before createLinks, which puts the share image
// inside the panel made here. The close image exists twice: painted at rest into the background,
// and as a control on top that holds a picture only while hovered or pressed.
void frmChartBuilder::createFrame(FormWindow& w) {
    ImageList1 = ImageList(QStringLiteral("ImageList1"));
    // The order of these two calls fixes the indexes the mouse handlers use: picture 1 is the
    // hover image and picture 2 the clicked one.
    ImageList1.addFile(QStringLiteral(":/artwork/cross_hover.png"), QStringLiteral("cross_hover"));
    ImageList1.addFile(QStringLiteral(":/artwork/cross_clicked.png"), QStringLiteral("cross_clicked"));

    const QPixmap crossAtRest(QStringLiteral(":/artwork/cross_normal.png"));
    // Position in twips: 60 in from the right edge and centred in the 435-high strip. An image 240
    // twips high would get a top of (435 - 240) / 2 = 97.5.
    const double crossLeft = kDesignWidth - 60 - Twips::fromPixels(crossAtRest.width());
    const double crossTop = (435 - Twips::fromPixels(crossAtRest.height())) / 2;
    // The resting cross is painted at the same spot where btnCross is placed below. If the two
    // positions differed, the cross would seem to jump when the hover picture appears.
    w.setPicture(wizardBackground(crossAtRest, QPoint(Twips::toPixels(crossLeft), Twips::toPixels(crossTop))));

    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    btnTitlebar->setCaption(QStringLiteral("   vurlo Chart Wizard"));
    btnTitlebar->setForeColor(VbColor::kWhite);
    btnTitlebar->setFontBold(true);
    btnTitlebar->setMousePointer(15);
    place(btnTitlebar, 0, 0, 14355, 435);
    connect(btnTitlebar->events(), &ControlEvents::MouseDown, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseDown(b, s, x, y); });
    // Moves over the title strip matter even without a drag, because they also take the hover
    // picture off the close image.
    connect(btnTitlebar->events(), &ControlEvents::MouseMove, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseMove(b, s, x, y); });
    connect(btnTitlebar->events(), &ControlEvents::MouseUp, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseUp(b, s, x, y); });

    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setStretch(true);
    place(btnCross, crossLeft, crossTop, Twips::fromPixels(crossAtRest.width()),
          Twips::fromPixels(crossAtRest.height()));
    // The title label runs along the same strip, so the close image is brought to the front to
    // receive its own mouse events.
    btnCross->raise();
    connect(btnCross->events(), &ControlEvents::Click, this, [this] { btnCross_Click(); });
    connect(btnCross->events(), &ControlEvents::MouseDown, this, [this] { btnCross_MouseDown(); });
    connect(btnCross->events(), &ControlEvents::MouseMove, this,
            [this](int b, int, double, double) { btnCross_MouseMove(b); });
    connect(btnCross->events(), &ControlEvents::MouseUp, this, [this] { btnCross_MouseUp(); });

    // The layout switch keeps the layout mode in its Tag; it stays hidden until the layouts have
    // placed it and given it its picture.
    btnResize = w.add<Image>(QStringLiteral("btnResize"));
    btnResize->setOwnVisible(false);

    panel = w.add<PictureBox>(QStringLiteral("panel"));
    place(panel, 0, 675, 2805, 8520);
    flatten(panel, kScreenColor, kScreenOutline);

    lblTitle = w.add<Label>(QStringLiteral("lblTitle"));
    lblTitle->setBackStyle(0);
    lblTitle->setFontBold(true);
    lblTitle->setCaption(QStringLiteral("Please select a chart type below"));
    place(lblTitle, kScreenLeft, 1725, kScreenWidth, 330);

    lblChartNotice = w.add<Label>(QStringLiteral("lblChartNotice"));
    lblChartNotice->setBackStyle(1);
    lblChartNotice->setBackColor(VbColor::rgb(0xFF, 0xF4, 0xCE));
    lblChartNotice->setForeColor(VbColor::rgb(0x80, 0x20, 0x00));
    lblChartNotice->setWordWrap(true);
    lblChartNotice->setMargin(4);
    // The notice spans from 885 to 1665 twips, which ends 60 above lblTitle at 1725, and its width
    // leaves 240 free at the window's right edge.
    place(lblChartNotice, kScreenLeft, 885, kDesignWidth - kScreenLeft - 240, 780);
    lblChartNotice->setOwnVisible(false);

    // The three timers belong to the window and are only created and given their intervals here;
    // none of them is started in this method.
    Timer_LegndMouseClick = new QTimer(&w);
    Timer_LegndMouseClick->setObjectName(QStringLiteral("Timer_LegndMouseClick"));
    Timer_LegndMouseClick->setInterval(10);
    Timer_MouseClick = new QTimer(&w);
    Timer_MouseClick->setObjectName(QStringLiteral("Timer_MouseClick"));
    Timer_MouseClick->setInterval(10);
    Timer_TrendAdvWindow = new QTimer(&w);
    Timer_TrendAdvWindow->setObjectName(QStringLiteral("Timer_TrendAdvWindow"));
    Timer_TrendAdvWindow->setInterval(50);
}

// Everything in this area is a child of pcChartBack, so the positions below are relative to that
// box and move with it.
void frmChartBuilder::createPreviewArea(FormWindow& w) {
    pcChartBack = w.add<PictureBox>(QStringLiteral("pcChartBack"));
    place(pcChartBack, kPreviewBackLeft, kScreenTop, kPreviewBackWidth, kScreenHeight);
    flatten(pcChartBack, kScreenColor, kScreenOutline);
    lblChartCaption = w.add<Label>(QStringLiteral("lblChartCaption"), pcChartBack);
    lblChartCaption->setBackStyle(0);
    lblChartCaption->setFontBold(true);
    lblChartCaption->setCaption(QStringLiteral("Chart preview: 2D Column"));
    place(lblChartCaption, 60, 240, 5055, 315);
    m_preview = new ChartPreviewWidget(ChartCatalogue::chartNameByNumber, pcChartBack);
    m_preview->setObjectName(QStringLiteral("VurloCharts1"));
    // Joins the session to the widget just created. m_session is dereferenced, so it must already
    // exist when this method runs, and m_preview has to be made first.
    m_previewControl = std::make_unique<SessionPreview>(*m_session, m_preview);
    auto* animateLabel = w.add<Label>(QStringLiteral("lblAnimate"), pcChartBack);
    animateLabel->setBackStyle(0);
    animateLabel->setCaption(QStringLiteral("Animate chart in:"));
    place(animateLabel, 60, 5040, 1740, 285);
    chkAnimation = w.add<CheckBox>(QStringLiteral("chkAnimation"), pcChartBack);
    chkAnimation->setCaption(QStringLiteral("Preview"));
    chkAnimation->setValue(1);
    place(chkAnimation, 1860, 5010, 1320, 315);
    chkAnimatePresentation = w.add<CheckBox>(QStringLiteral("chkAnimatePresentation"), pcChartBack);
    chkAnimatePresentation->setCaption(QStringLiteral("Presentation"));
    chkAnimatePresentation->setValue(1);
    place(chkAnimatePresentation, 3240, 5010, 1800, 315);
    // Both boxes are bound to the session; their handlers run on changes made by code too.
}

// Makes one help image inside the given parent, with left and top in that parent's twips. It is
// constructed directly rather than through the window's add, so it has to be named and registered
// by hand.
PictureBox* frmChartBuilder::addHelpImage(FormWindow& w, const QString& name, QWidget* parent, double left,
                                          double top) {
    auto* image = new PictureBox(parent);
    image->setName(name);
    w.registerControl(image);
    image->setBorderStyle(0);
    // The picture is drawn at the pixel equivalent of kHelpImageSize, the same size the control is
    // given on the next line.
    image->setPicture(Picture(FrameArtwork::helpPicture(Twips::toPixels(kHelpImageSize))));
    place(image, left, top, kHelpImageSize, kHelpImageSize);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTipText(QStringLiteral("Help"));
    return image;
}

// createTrendLinePanel has to come first, because the loop and the lookup of element 1 below use
// HELP_Trendline, which must hold its images by then.
void frmChartBuilder::createFloatingPanels(FormWindow& w) {
    createTrendLinePanel(w);
    HELP_Trendline.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_Trendline_Click(p->index()); });
    });
    // Pressing the panel's help image must not let the panel's timer close the panel around it.
    PictureBox* panelHelp = HELP_Trendline(1);
    connect(panelHelp->events(), &ControlEvents::MouseDown, this, [this] { Timer_TrendAdvWindow->stop(); });
    // Starting the timer again begins a full interval, so its next tick comes about 50 ms after
    // the release, however long the button was held.
    connect(panelHelp->events(), &ControlEvents::MouseUp, this, [this] { Timer_TrendAdvWindow->start(); });
}

void frmChartBuilder::createCommandButtons(FormWindow& w) {
    btnCancel = w.add<QVButton>(QStringLiteral("btnCancel"));
    btnCancel->setCaption(QStringLiteral("Cancel"));
    // Cancel ends at 11565 + 1260 = 12825, leaving a gap of 120 before Finish at 12945. Move or
    // widen the two together.
    place(btnCancel, 11565, kCommandTop, 1260, 420);
    connect(btnCancel, &QVButton::Press, this, [this] { btnCancel_Click(); });
    btnFin = w.add<QVButton>(QStringLiteral("btnFin"));
    btnFin->setCaption(QStringLiteral("Finish"));
    place(btnFin, 12945, kCommandTop, 1260, 420);
    connect(btnFin, &QVButton::Press, this, [this] { btnFin_Click(); });
    // Finish stops a paste or an import under way, and then runs; Cancel and the close box are
    // refused while one runs (the progress panel's Cancel stops it).
    BusyGate::markStopControl(btnFin);
    // The window shows when the run is busy, and refuses what reaches it meanwhile.
    m_busyGate = new BusyGate(&w);
}

// Gives the text links one common look through makeLink and connects each to its handler. Needs
// the panel from createFrame for the share image.
void frmChartBuilder::createLinks(FormWindow& w) {
    const auto makeLink = [](Label* label, const QString& caption) {
        label->setBackStyle(0);
        label->setCaption(caption);
        label->setForeColor(kLinkColor);
        label->setCursor(Qt::PointingHandCursor);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    };
    Label4 = ControlArray<Label>(QStringLiteral("Label4"), &w);
    auto* address = new Label(&w);
    Label4.add(address, 0);
    // With no host configured the label shows a plain caption instead of an address. It can still
    // be clicked; openWebPage then writes a log entry and opens nothing.
    const QString host = WebSettings::host();
    makeLink(address, host.isEmpty() ? QStringLiteral("vurlo on the web") : host);
    address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right-aligned text ends at 9525 + 4680 = 14205, in line with the right edge of the
    // Finish button at 12945 + 1260.
    place(address, 9525, 525, 4680, 285);
    auto* maker = new Label(&w);
    Label4.add(maker, 1);
    makeLink(maker, QStringLiteral("A product of vurlo"));
    place(maker, 225, kLinkTop, 2400, 255);
    Label4.forEach([this](Label* l) {
        // The label pointer is captured by value since the parameter l ends with each pass of the
        // loop; the index is read from the label at the time of the click.
        connect(l->events(), &ControlEvents::Click, this, [this, l] { Label4_Click(l->index()); });
    });
    Link_TellAFriend = w.add<Label>(QStringLiteral("Link_TellAFriend"));
    makeLink(Link_TellAFriend, QStringLiteral("Tell a friend"));
    // The three links in this row stand 135 twips apart: this one ends at 9765 and the next starts
    // at 9900, which in turn ends at 12030 before 12165. A longer caption means shifting its
    // neighbours.
    place(Link_TellAFriend, 8490, kLinkTop, 1275, 255);
    connect(Link_TellAFriend->events(), &ControlEvents::Click, this, [this] { Link_TellAFriend_Click(); });
    Link_Feedback = w.add<Label>(QStringLiteral("Link_Feedback"));
    makeLink(Link_Feedback, QStringLiteral("Submit your feedback"));
    place(Link_Feedback, 9900, kLinkTop, 2130, 255);
    connect(Link_Feedback->events(), &ControlEvents::Click, this, [this] { Link_Feedback_Click(); });
    btnSubmitABug = w.add<Label>(QStringLiteral("btnSubmitABug"));
    makeLink(btnSubmitABug, QStringLiteral("Report a bug"));
    place(btnSubmitABug, 12165, kLinkTop, 1500, 255);
    connect(btnSubmitABug->events(), &ControlEvents::Click, this, [this] { btnSubmitABug_Click(); });
    Tweet_link = w.add<Image>(QStringLiteral("Tweet_link"), panel);
    Tweet_link->setPicture(Picture(sharePicture()));
    // Relative to the panel, not the window: the panel's top is at 675, so the image sits at 8475
    // in window terms.
    Tweet_link->moveTwips(225, 7800);
    Tweet_link->setCursor(Qt::PointingHandCursor);
    Tweet_link->setToolTipText(QStringLiteral("Tell others about vurlo"));
    connect(Tweet_link->events(), &ControlEvents::Click, this, [this] { Tweet_link_Click(); });
}

void frmChartBuilder::btnCross_MouseDown() {
    const Picture& clicked = ImageList1.picture(2);
    // The picture is set only when it differs, which spares a needless change; the hover handler
    // does the same, where it matters more because moves arrive in quick succession.
    if (!(btnCross->picture() == clicked))
        btnCross->setPicture(clicked);
}

void frmChartBuilder::btnCross_MouseMove(int Button) {
    // While a button is held the clicked picture must stay, so only moves with no button down
    // bring up the hover picture.
    if (Button != 0)
        return;
    const Picture& hover = ImageList1.picture(1);
    if (!(btnCross->picture() == hover))
        btnCross->setPicture(hover);
}

void frmChartBuilder::btnCross_MouseUp() {
    // An empty picture lets the resting cross in the window's background show through. The next
    // move over the image without a button brings the hover picture back.
    btnCross->setPicture(Picture());
}

// Handles the form's shortcuts before the key travels on. KeyCode is a reference: setting it to 0
// at the end marks the key as used, while every early return leaves it unchanged for whoever comes
// next.
void frmChartBuilder::Form_KeyDown(int& KeyCode, int Shift) {
    constexpr int ctrlShift = VbKeys::kCtrlMask | VbKeys::kShiftMask;
    constexpr int keyC = 'C', keyI = 'I', keyX = 'X', keyF1 = 112, keyF4 = 115;
    if (Shift == VbKeys::kAltMask && KeyCode == keyF4) {
        // The key goes on; nothing else acts on it here.
        btnCancel_Click();
        return;
    }
    // The comparison is exact, so Ctrl+Shift+Alt with a letter is not taken as a shortcut.
    if (Shift != ctrlShift)
        return;
    // Without a preview all the Ctrl+Shift shortcuts are passed over, including the F1 list of
    // shortcuts, and the key stays unused.
    IChartPreview* preview = VurloCharts1();
    if (!preview)
        return;
    switch (KeyCode) {
    case keyI:
        // The mode is flipped and the chart rendered again first; the message then reads the mode
        // back from the preview, so it reports the state actually in force.
        preview->setDebugMode(!preview->debugMode());
        preview->render(true);
        if (preview->debugMode())
            showInfo(QStringLiteral("Chart is now running in debug mode.\r\nTo disable debug mode, press "
                                    "Ctrl+Shift+I again."));
        else
            showInfo(QStringLiteral("Chart is now running in normal mode."));
        // Brings the wizard back to the front after the message.
        if (FormWindow* w = window())
            w->activateWindow();
        break;
    case keyC: {
        // The old pauses for pending events around the clipboard are left out: nothing but the grid's
        // long operations yields.
        ClipboardService& clipboard = ClipboardService::instance();
        clipboard.clear();
        clipboard.setImage(preview->chartImage());
        showInfo(QStringLiteral("Chart image copied to clipboard.\r\nYou may now paste it in an Image Editing "
                                "Application like Microsoft Paint."));
        break;
    }
    case keyX: {
        // Written aside where out of date: a large chart would stop the window.
        const QString xml = m_session->chartXmlAside();
        // The clipboard is emptied only once the XML is in hand, so its old content stays there
        // while the XML is being written.
        ClipboardService::instance().clear();
        ClipboardService::instance().setText(xml);
        showInfo(QStringLiteral("Chart XML data has been copied to clipboard."));
        break;
    }
    case keyF1:
        showInfo(QStringLiteral("During chart creation: \r\n\r\nCTRL+SHIFT+I:\tToggle chart's debug mode.\r\n"
                                "CTRL+SHIFT+C:\tCopy chart's image to clipboard.\r\nCTRL+SHIFT+X:\tCopy chart's XML "
                                "data to clipboard.\r\n"),
                 QStringLiteral("Shortcut Keys"));
        break;
    default:
        return;
    }
    KeyCode = 0;
}

// Passes the window's token along with the topic, or 0 when withWindow is false, as the chart
// types topic asks.
void frmChartBuilder::showHelp(const QString& topic, bool withWindow) {
    mReg_Handler::ShowHelpTopic(withWindow ? qintptr(m_token) : 0, topic);
}

void frmChartBuilder::HELP_ChartTypes_Click() {
    showHelp(QStringLiteral("0025"), false);
}

void frmChartBuilder::HELP_DataProperties_Click(int Index) {
    // The position in the table is the index of the help image, so index 3 opens topic 0024. The
    // bound in the test below is written by hand and must grow with the table; other indexes open
    // nothing.
    static constexpr const char16_t* topics[] = {u"0009", u"0010", u"0011", u"0024", u"0046"};
    if (Index >= 0 && Index < 5)
        showHelp(QString::fromUtf16(topics[Index]));
}

void frmChartBuilder::Help_CreateApplyStyle_Click() {
    showHelp(QStringLiteral("0000"));
}

void frmChartBuilder::HELP_NumberFormat_Click() {
    showHelp(QStringLiteral("0012"));
}

void frmChartBuilder::HELP_GridLine_Click(int Index) {
    static constexpr const char16_t* topics[] = {u"0015", u"0016", u"0017"};
    if (Index >= 0 && Index < 3)
        showHelp(QString::fromUtf16(topics[Index]));
}

void frmChartBuilder::HELP_Legend_Click() {
    showHelp(QStringLiteral("0023"));
}

void frmChartBuilder::HELP_Trendline_Click(int Index) {
    // Index 1 is the image whose presses pause the panel's timer in createFloatingPanels; it opens
    // 0019, and index 0 opens 0018.
    if (Index == 0 || Index == 1)
        showHelp(Index == 0 ? QStringLiteral("0018") : QStringLiteral("0019"));
}

// Joins the configured host with the path and hands the address to the shell. An empty address is
// logged under the calling procedure's name, which is the only use of that parameter, and nothing
// is opened.
void frmChartBuilder::openWebPage(const QString& path, QStringView procedure) {
    const QUrl url = WebSettings::address(WebSettings::host(), path);
    if (url.isEmpty()) {
        vb::StepLog::write(10, 0, QStringLiteral("No web host is set (web/host)"), procedure, kModule);
        return;
    }
    CommonAPIs::OpenInShell(m_token, url.toString());
}

void frmChartBuilder::Label4_Click(int Index) {
    // Both labels, the address and the maker line, lead to the site's root page.
    if (Index == 0 || Index == 1)
        openWebPage(QStringLiteral("/"), u"Label4_Click");
}

void frmChartBuilder::Link_Feedback_Click() {
    openWebPage(QStringLiteral("/feedback"), u"Link_Feedback_Click");
}

void frmChartBuilder::Link_TellAFriend_Click() {
    openWebPage(QStringLiteral("/refer"), u"Link_TellAFriend_Click");
}

void frmChartBuilder::Tweet_link_Click() {
    mUtils::PostStatusLink();
}

void frmChartBuilder::btnSubmitABug_Click() {
    // step is set before each call, so it names the stage under way: while the e-mail is being
    // read it is 30. The three values are gathered first because the report needs them all when it
    // opens.
    vb::runSteps(u"btnSubmitABug_Click", kModule, [&](int& step) {
        step = 20;
        const QString userName = mReg_Handler::ReadUserInfo(QStringLiteral("username"));
        step = 30;
        const QString email = mReg_Handler::ReadUserInfo(QStringLiteral("email"));
        step = 40;
        const QString debugInfo = mUtils::GetPresentationDebugInfo(PowerPointInstance);
        step = 60;
        // Loads the report, fills it, shows it modally above the wizard, then unloads and releases it.
        frmReportABug::ShowReport(userName, email, debugInfo, window());
    });
}

void frmChartBuilder::btnTitlebar_MouseDown(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    // A drag starts only when left is the button pressed and the only one held; pressing left
    // while right is already down does nothing.
    if (Button != VbKeys::kLeftButton || btnTitlebar->events()->buttonsHeld() != VbKeys::kLeftButton)
        return;
    // A Wayland client cannot place its own window; the compositor moves it.
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        // The return below leaves bDragging false, so on Wayland the move handler never tries to
        // place the window itself.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
        return;
    }
    // Remembers where inside the title label the pointer took hold, in the label's own twips; the
    // move handler measures from this point.
    DragStartX = float(X);
    DragStartY = float(Y);
    bDragging = true;
}

void frmChartBuilder::btnTitlebar_MouseMove(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // Runs with or without a drag: a pointer that has left the close image for the strip puts it
    // back to rest.
    btnCross->setPicture(Picture());
    if (!bDragging)
        return;
    // X is relative to the label, which travels with the window, so the grab point stays under the
    // pointer. Grabbed at 1000 and now at 1150 with the window at 3000, the new left is 3000 -
    // 1000 + 1150 = 3150, after which the pointer is at 1000 again.
    moveWindowTwips(window()->leftTwips() - DragStartX + X, window()->topTwips() - DragStartY + Y);
}

void frmChartBuilder::btnTitlebar_MouseUp(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The release of whichever button ends the drag, since Button is not looked at.
    bDragging = false;
}
