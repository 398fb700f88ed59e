#include "cAdvWindGUIHandler.h"

#include "mAdvPanelHandler.h"
#include "platform/forms/VbKeys.h"
#include "platform/vb/StepLog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <vector>

// Each step stands alone: a failing one is skipped and the next runs.
using vb::skipOnError;

void cAdvWindGUIHandler::SetForm(FormWindow* form) {
    if (frm) {
        disconnect(frm, nullptr, this, nullptr);
        disconnect(frm->events(), nullptr, this, nullptr);
        frm->removeEventFilter(this);
    }
    frm = form;
    FirstNavigationTop = (form && form->name() == QStringLiteral("frmAdvDataProper")) ? 1640 : 1740;
    if (!form)
        return;
    // The window manager's close is a cancel too.
    form->installEventFilter(this);
    connect(form, &FormWindow::Load, this, [this] {
        clearCross();
        if (btnTitlebar)
            btnTitlebar->setMousePointer(15); // the four-headed move arrow
    });
    connect(form->events(), &ControlEvents::MouseMove, this, [this] { clearCross(); });
    connect(form->events(), &ControlEvents::KeyDown, this, [this](int& KeyCode, int) {
        if (KeyCode == VbKeys::kKeyEscape)
            cancelAndClose();
    });
}

void cAdvWindGUIHandler::SetPicContainer(PictureBox* container) {
    if (PicContainer)
        disconnect(PicContainer->events(), nullptr, this, nullptr);
    PicContainer = container;
    if (container)
        connect(container->events(), &ControlEvents::MouseMove, this, [this] { clearCross(); });
}

void cAdvWindGUIHandler::SetCrossImage(Image* cross) {
    if (btnCross)
        disconnect(btnCross->events(), nullptr, this, nullptr);
    btnCross = cross;
    if (!cross)
        return;
    ControlEvents* events = cross->events();
    connect(events, &ControlEvents::MouseMove, this, [this](int Button, int, double, double) {
        if (Button == 0)
            showCrossImage(1);
    });
    connect(events, &ControlEvents::MouseDown, this, [this] { showCrossImage(2); });
    connect(events, &ControlEvents::MouseUp, this, [this] { clearCross(); });
    connect(events, &ControlEvents::Click, this, [this] { cancelAndClose(); });
}

void cAdvWindGUIHandler::SetTitlebar(Label* titlebar) {
    if (btnTitlebar)
        disconnect(btnTitlebar->events(), nullptr, this, nullptr);
    btnTitlebar = titlebar;
    if (!titlebar)
        return;
    ControlEvents* events = titlebar->events();
    connect(events, &ControlEvents::MouseDown, this, [this, events](int Button, int, double X, double Y) {
        if (Button != VbKeys::kLeftButton || events->buttonsHeld() != VbKeys::kLeftButton)
            return;
        // While the button is held Qt sends the label every move (an implicit capture).
        DragStartX = float(X);
        DragStartY = float(Y);
        bDragging = true;
        if (QGuiApplication::platformName() == QStringLiteral("wayland") && frm && frm->windowHandle()) {
            // Wayland lets only the compositor move a window.
            bDragging = false;
            frm->windowHandle()->startSystemMove();
        }
    });
    connect(events, &ControlEvents::MouseMove, this, [this](int, int, double X, double Y) {
        clearCross();
        if (!bDragging || !frm)
            return;
        skipOnError([&] { frm->setLeftTwips(frm->leftTwips() - DragStartX + X); });
        skipOnError([&] { frm->setTopTwips(frm->topTwips() - DragStartY + Y); });
    });
    connect(events, &ControlEvents::MouseUp, this, [this] {
        if (bDragging)
            bDragging = false;
    });
}

void cAdvWindGUIHandler::SetOKButton(Label* ok, Handler ownClick) {
    if (btnOK)
        disconnect(btnOK->events(), nullptr, this, nullptr);
    btnOK = ok;
    m_ownOK = std::move(ownClick);
    if (!ok)
        return;
    connect(ok->events(), &ControlEvents::Click, this, [this] {
        QPointer<cAdvWindGUIHandler> alive(this);
        // The OK label takes no focus: the box still holding it is left as a click elsewhere would
        // leave it, so that OK takes what it shows and the dialog's check sees it taken.
        const QPointer<QWidget> box = takeFocusOffBox(true);
        if (!alive)
            return;
        if (m_ownOK)
            m_ownOK(); // the dialog's validation decides ReadyToClose first
        if (!alive)
            return;
        if (!ReadyToClose) {
            if (box && frm && !frm->focusWidget())
                box->setFocus();
            return;
        }
        bCancelled = false;
        unloadForm();
    });
}

void cAdvWindGUIHandler::SetCancelButton(Label* cancel, CancelHandler ownCancel) {
    if (btnCancel)
        disconnect(btnCancel->events(), nullptr, this, nullptr);
    btnCancel = cancel;
    m_ownCancel = std::move(ownCancel);
    if (!cancel)
        return;
    connect(cancel->events(), &ControlEvents::Click, this, [this] { cancelAndClose(); });
}

bool cAdvWindGUIHandler::cancelAndClose() {
    if (!frm || frm->isUnloading())
        return true;
    QPointer<cAdvWindGUIHandler> alive(this);
    // Cancel is a label and takes no focus: the box that holds it would make its edit as the
    // window hides, after the dialog put its starting state back. It gives the focus up first,
    // its leaving no edit.
    takeFocusOffBox(false);
    if (m_ownCancel && !m_ownCancel())
        return false;
    if (!alive)
        return true;
    bCancelled = true;
    unloadForm();
    return true;
}

QWidget* cAdvWindGUIHandler::takeFocusOffBox(bool asEdit) {
    QWidget* box = frm ? frm->focusWidget() : nullptr;
    if (!box || box == frm)
        return nullptr;
    if (asEdit) {
        box->clearFocus();
        return box;
    }
    std::vector<QPointer<ControlEvents>> quiet;
    for (Control* control : frm->controls()) {
        ControlEvents* events = control->events();
        if (!events->signalsBlocked()) {
            events->blockSignals(true);
            quiet.emplace_back(events);
        }
    }
    box->clearFocus();
    for (const QPointer<ControlEvents>& events : quiet)
        if (events)
            events->blockSignals(false);
    return box;
}

bool cAdvWindGUIHandler::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the frame sees the window's events while it is taken apart too, when it is
    // no FormWindow any more and the pointer may not be read as one.
    if (event->type() == QEvent::Close && watched == frm && !frm->isUnloading() && !cancelAndClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void cAdvWindGUIHandler::ProcessClicks(int16_t index, ControlArray<PictureBox>& MainPanel,
                                       ControlArray<PictureBox>& NavigationPanel, ControlArray<Label>& NavigationTitle) {
    if (oImageList)
        mAdvPanelHandler::HighlightNavigationPanel(index, *oImageList, NavigationPanel);
    mAdvPanelHandler::ShowMainPanel(index, MainPanel, NavigationPanel, NavigationTitle);
}

void cAdvWindGUIHandler::AlignControls(ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                                       ControlArray<Label>& NavigationTitle) {
    if (btnCross)
        btnCross->moveTwips(9260, 90);
    const int count = MainPanel.count();
    for (int i = 0; i < count; ++i) {
        const auto k = int16_t(i);
        skipOnError([&] { MainPanel(k)->moveTwips(2905, 1605); });
        skipOnError([&] { NavigationPanel(k)->setLeftTwips(680); });
        skipOnError([&] {
            if (k == 0) {
                NavigationPanel(k)->setTopTwips(FirstNavigationTop);
            } else {
                PictureBox* before = NavigationPanel(int16_t(k - 1));
                NavigationPanel(k)->setTopTwips(before->topTwips() + before->heightTwips() + 100);
            }
        });
    }
    skipOnError([&] { MainPanel(0)->setOwnVisible(true); });
    skipOnError([&] { NavigationTitle(0)->setFontBold(true); });
    skipOnError([&] { NavigationPanel(0)->raise(); });
}

void cAdvWindGUIHandler::clearCross() {
    if (btnCross && !btnCross->picture().isNull())
        btnCross->setPicture(Picture());
}

void cAdvWindGUIHandler::showCrossImage(int number) {
    if (!btnCross || !oImageList)
        return;
    skipOnError([&] {
        const Picture& wanted = oImageList->picture(number);
        if (!(btnCross->picture() == wanted)) // pictures compare by handle
            btnCross->setPicture(wanted);
    });
}

void cAdvWindGUIHandler::unloadForm() {
    if (frm)
        frm->requestUnload(UnloadMode::FromCode);
}
