#pragma once
// The "Color Builder" dialog: edits the ordered colour list of a gradient. Adding or removing a
// colour hands the list to the opener at once (its box's text, then its UpdateColor), so the
// preview follows; editing, reordering and Restore change only the dialog's list until OK or the
// next add or remove. Closing without OK hands the starting list back the same way.
//
//   opener ──sets──> sColorValue, oFormObject, ctlToUpdate ──showModal──> frmColor
//   frmColor ──each add/remove──> ctlToUpdate.Text, oFormObject->UpdateColor(ctlToUpdate)
//   opener <──reads── sColorValue (the list at OK, else the starting list)

#include "common/ui/cAdvWindGUIHandler.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"
#include "platform/forms/TextBox.h"

#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <memory>

/// The opener of the colour builder: told after each published change of a list.
class IColorListOpener {
public:
    virtual ~IColorListOpener() = default;
    virtual void UpdateColor(Control* tbControlToUpdate) = 0;
};

class frmColor final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmColor)
public:
    frmColor();
    ~frmColor() override;

    /// The colour list, items joined by ",": the starting list from the opener, the published list
    /// while open, the final list after OK and the starting list again after any other close.
    QString sColorValue;
    /// The opener's box that shows the list; may be unset.
    QPointer<TextBox> ctlToUpdate;
    /// The opener; may be unset. It outlives the dialog, which it shows modally.
    IColorListOpener* oFormObject = nullptr;

    /// Places the loaded dialog over the middle of `widget`'s window (the screen's middle without one).
    void centreOver(QWidget* widget);
    /// The row under `y` twips below the list's top: at most the last row, -1 for an empty list.
    int16_t ListRowCalc(QListWidget& list, float y) const;
    /// Moves the text of row `oldRow` to `newRow`; only the texts move.
    void ListRowMove(QListWidget& list, int16_t oldRow, int16_t newRow);

    // Controls, valid while loaded.
    ControlArray<Label> Label1;
    ControlArray<Label> Label3;
    Label* Label2 = nullptr;
    QPointer<QListWidget> List1;
    PictureBox* pic = nullptr;
    Image* btnAdd = nullptr;
    Image* btnRemove = nullptr;
    QVButton* btnOk = nullptr;
    QVButton* btnCancel = nullptr;
    QVButton* btnRestore = nullptr;
    Label* btnTitlebar = nullptr;
    Image* btnCross = nullptr;
    ImageList ImageList1{QStringLiteral("ImageList1")};

    // The user's actions, as the controls raise them.
    void btnAdd_Click();
    void btnRemove_Click();
    /// Double-click or Enter in the list: pick a new colour for the selected row.
    void List1_DblClick();
    void pic_Click();
    void btnRestore_Click();
    void btnOk_Click();
    void btnCancel_Click();

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadColorList(const QString& list);
    void PublishColorList();
    QStringList rows() const;
    void showSelectedColour();
    void showRowColour(int row);

    QString sInitialColorValue;
    bool bOKPressed = false;
    int16_t iDragStartRow = -1;
    bool m_dragging = false;
    std::unique_ptr<cAdvWindGUIHandler> m_frame;
};
