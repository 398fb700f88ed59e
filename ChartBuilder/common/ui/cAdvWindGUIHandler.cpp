#include "cAdvWindGUIHandler.h"

#include "mAdvPanelHandler.h"
#include "platform/forms/VbKeys.h"
#include "platform/vb/StepLog.h"

#include <QGuiApplication>
#include <QWindow>

// Each step stands alone: a failing one is skipped and the next runs.
using vb::skipOnError;

void cAdvWindGUIHandler::SetForm(FormWindow* form) {
    if (frm) {
        disconnect(frm, nullptr, this, nullptr);
        disconnect(frm->events(), nullptr, this, nullptr);
    }
    frm = form;
    FirstNavigationTop = (form && form->name() == QStringLiteral("frmAdvDataProper")) ? 1640 : 1740;
    if (!form)
        return;
    connect(form, &FormWindow::Load, this, [this] {
        clearCross();
        if (btnTitlebar)
            btnTitlebar->setMousePointer(15); // the four-headed move arrow
    });
    connect(form->events(), &ControlEvents::MouseMove, this, [this] { clearCross(); });
    connect(form->events(), &ControlEvents::KeyDown, this, [this](int& KeyCode, int) {
        if (KeyCode == VbKeys::kKeyEscape)
            unloadForm(); // bCancelled keeps its value
    });
}

void cAdvWindGUIHandler::SetPicContainer(PictureBox* container) {
    if (PicContainer)
        disconnect(PicContainer->events(), nullptr, this, nullptr);
    PicContainer = container;
    if (container)
        connect(container->events(), &ControlEvents::MouseMove, this, [this] { clearCross(); });
}

void cAdvWindGUIHandler::SetCrossImage(Image* cross, Handler ownClick) {
    if (btnCross)
        disconnect(btnCross->events(), nullptr, this, nullptr);
    btnCross = cross;
    m_ownCrossClick = std::move(ownClick);
    if (!cross)
        return;
    ControlEvents* events = cross->events();
    connect(events, &ControlEvents::MouseMove, this, [this](int Button, int, double, double) {
        if (Button == 0)
            showCrossImage(1);
    });
    connect(events, &ControlEvents::MouseDown, this, [this] { showCrossImage(2); });
    connect(events, &ControlEvents::MouseUp, this, [this] { clearCross(); });
    connect(events, &ControlEvents::Click, this, [this] {
        QPointer<cAdvWindGUIHandler> alive(this);
        if (m_ownCrossClick)
            m_ownCrossClick();
        if (!alive)
            return;
        bCancelled = true;
        unloadForm();
    });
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
        if (m_ownOK)
            m_ownOK(); // the dialog's validation decides ReadyToClose first
        if (!alive || !ReadyToClose)
            return;
        bCancelled = false;
        unloadForm();
    });
}

void cAdvWindGUIHandler::SetCancelButton(Label* cancel, Handler ownClick) {
    if (btnCancel)
        disconnect(btnCancel->events(), nullptr, this, nullptr);
    btnCancel = cancel;
    m_ownCancel = std::move(ownClick);
    if (!cancel)
        return;
    connect(cancel->events(), &ControlEvents::Click, this, [this] {
        QPointer<cAdvWindGUIHandler> alive(this);
        if (m_ownCancel)
            m_ownCancel();
        if (!alive)
            return;
        bCancelled = true;
        unloadForm();
    });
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
