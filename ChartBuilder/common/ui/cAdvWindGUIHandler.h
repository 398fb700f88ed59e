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
// Esc unloads the dialog and leaves bCancelled alone; the cross and Cancel set it; OK closes only
// while ReadyToClose. Every reaction ignores a failing step. A dialog that drops its frame while
// the frame's own handler runs must do so with deleteLater().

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
    /// The close cross; `ownClick` is the dialog's own click handler, run before the frame's.
    void SetCrossImage(Image* cross, Handler ownClick = {});
    void SetTitlebar(Label* titlebar);
    void SetImageList(const ImageList* imageList) { oImageList = imageList; }
    /// The OK label; `ownClick` (the dialog's validation, which sets ReadyToClose) runs first.
    void SetOKButton(Label* ok, Handler ownClick = {});
    void SetCancelButton(Label* cancel, Handler ownClick = {});

    /// Switches to tab `index`: tab pictures, then the panels.
    void ProcessClicks(int16_t index, ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                       ControlArray<Label>& NavigationTitle);
    /// Places the cross and the tabs: panels at (2905, 1605), tab buttons at Left 680 in one column
    /// 100 twips apart from FirstNavigationTop; the first panel shown, its title bold, its tab in front.
    void AlignControls(ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                       ControlArray<Label>& NavigationTitle);

    int32_t firstNavigationTop() const { return FirstNavigationTop; }
    bool isDragging() const { return bDragging; }

private:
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
    Handler m_ownCrossClick;
    Handler m_ownOK;
    Handler m_ownCancel;
    float DragStartX = 0;
    float DragStartY = 0;
    bool bDragging = false;
    int32_t FirstNavigationTop = 1740;
};
