#pragma once
// The frame of a borderless dialog: drag by the title label, a close cross with hover and pressed
// pictures, Esc, optional OK and Cancel labels, and the tab layout of tabbed dialogs.
//
//   dialog (FormWindow, key preview on)
//     +- btnCross (Image)        hover: image 1, pressed: image 2, none when the mouse leaves
//     +- btnTitlebar (Label)     left-button drag moves the dialog
//     +- btnOK / btnCancel       the dialog's own click handler runs first, then the frame decides
//     +- ImageList1              images 1, 2, 4, 5 by number
//
// Cancel, the cross, Esc and the window manager's close are one way out, a cancel: the box that
// holds the focus gives it up without its leaving being an edit (what was typed into it is
// dropped), then the dialog's own Cancel runs (which may keep the dialog open, see
// CancelHandler), then bCancelled is set and the dialog unloads. OK first takes the focus off the
// box that holds it as leaving it would (its edit is made), then runs the dialog's own OK, and
// closes only while ReadyToClose. Every reaction ignores a failing step. A dialog that drops its
// frame while the frame's own handler runs must do so with deleteLater().

#include "platform/forms/ControlArray.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QObject>
#include <QPointer>
#include <functional>

class cAdvWindGUIHandler final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(cAdvWindGUIHandler)
public:
    using Handler = std::function<void()>;
    /// A dialog's own Cancel; false keeps the dialog open (a cancel refused, told where it was made).
    using CancelHandler = std::function<bool()>;

    cAdvWindGUIHandler() = default;

    /// True after the cross or Cancel, False after an accepted OK.
    bool bCancelled = false;
    /// OK closes the dialog only while this is True.
    bool ReadyToClose = true;

    FormWindow* SetForm() const { return frm; }
    /// Binds the dialog; the first tab button's Top is 1640 for "frmAdvDataProper", else 1740.
    void SetForm(FormWindow* form);
    /// An optional container whose mouse moves clear the cross.
    void SetPicContainer(PictureBox* container);
    /// The close cross: a cancel (see SetCancelButton).
    void SetCrossImage(Image* cross);
    void SetTitlebar(Label* titlebar);
    void SetImageList(const ImageList* imageList) { oImageList = imageList; }
    /// The OK label; `ownClick` (the dialog's validation, which sets ReadyToClose) runs first.
    void SetOKButton(Label* ok, Handler ownClick = {});
    /// The Cancel label; `ownCancel` runs for every way of cancelling (Cancel, the cross, Esc, the
    /// window manager's close), after the focused box has given up its focus without an edit.
    void SetCancelButton(Label* cancel, CancelHandler ownCancel = {});

    /// Switches to tab `index`: tab pictures, then the panels.
    void ProcessClicks(int16_t index, ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                       ControlArray<Label>& NavigationTitle);
    /// Places the cross and the tabs: panels at (2905, 1605), tab buttons at Left 680 in one column
    /// 100 twips apart from FirstNavigationTop; the first panel shown, its title bold, its tab in front.
    void AlignControls(ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                       ControlArray<Label>& NavigationTitle);

    int32_t firstNavigationTop() const { return FirstNavigationTop; }
    bool isDragging() const { return bDragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The one way of cancelling; false when the dialog's own Cancel kept it open.
    bool cancelAndClose();
    /// Takes the focus off the dialog's focused box, its leaving raising nothing (`asEdit` false)
    /// or raised as any leaving is; the box it was taken from.
    QWidget* takeFocusOffBox(bool asEdit);
    void clearCross();
    void showCrossImage(int number);
    void unloadForm();

    QPointer<FormWindow> frm;
    QPointer<Image> btnCross;
    QPointer<Label> btnTitlebar;
    QPointer<Label> btnOK;
    QPointer<Label> btnCancel;
    QPointer<PictureBox> PicContainer;
    const ImageList* oImageList = nullptr;
    Handler m_ownOK;
    CancelHandler m_ownCancel;
    float DragStartX = 0;
    float DragStartY = 0;
    bool bDragging = false;
    int32_t FirstNavigationTop = 1740;
};
