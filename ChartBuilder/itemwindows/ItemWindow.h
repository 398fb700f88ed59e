#pragma once
// What the four item property windows share: the opener's protocol (bLoading, bCancelled and the
// recorded changes), the recorder that writes a control's value under the key its name carries, the
// borderless frame (title strip, close cross, OK and Cancel over the artwork, Esc) and the design
// helpers that make the controls in creation order, which is the order the binder visits them.
//
//   opener ──makes──> ItemWindow (one object per opening, destroyed after it)
//                        ├─ window (FormWindow): controls registered in creation order
//                        ├─ frame (cAdvWindGUIHandler): cross, title drag, Esc, OK, Cancel
//                        └─ oGUIDic: key -> value of every change made while not loading
//
// OK sets bCancelled False (after the window's own check); Cancel, the cross and Esc leave it True.

#include "grid/NumberRule.h"
#include "common/ui/cAdvWindGUIHandler.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/OrderedDict.h"

#include <QLineF>
#include <QList>
#include <memory>

class ItemWindow : public Form {
public:
    ~ItemWindow() override;

    /// True while the opener loads and fills the window; no change is recorded meanwhile.
    bool bLoading = false;
    /// True from the load until an accepted OK.
    bool bCancelled = false;
    /// The recorded changes; null until the first one.
    vb::AttributeDictionaryPtr oGUIDic;

    /// Records the control's value under its key (and key "_cc" where the window marks user
    /// settings), unless loading. Check boxes give "1"/"0", colour boxes RRGGBB, others their text.
    void StoreControlValue(Control* control);
    /// The same with the value given (a number box's number as the chart reads it).
    void storeValue(const Control* control, const QString& value);
    /// The value the recorder takes from a control, by its type name.
    virtual QString controlValue(Control* control) const;
    /// The changes, empty when none were recorded.
    const vb::AttributeDictionary& changes() const;

    /// Shows the loaded window modally, centred on `owner`'s window (the screen without one), and
    /// returns when it has closed.
    void showCentred(QWidget* owner);

    /// The frame's OK label, Cancel label, cross and title strip (tests click them).
    Label* okButton() const { return btnOK; }
    Label* cancelButton() const { return btnCancel; }
    Image* crossButton() const { return btnCross; }

protected:
    ItemWindow(const QString& name, bool recordsUserMarks);

    /// The window's own reaction to OK before the frame closes it; the default accepts.
    virtual void okClicked() { bCancelled = false; }
    /// Sets bCancelled and hands the frame its parts; windows add their own steps after it.
    void Form_Load() override;

    // ---- Design helpers (twips; every control named, in creation order) -----------------------

    /// The window: borderless, key preview, the size given, and the artwork with the title strip,
    /// the group frames, the separator and the OK and Cancel buttons at their places.
    void designWindow(FormWindow& w, double width, double height, const QList<Twips::Rect>& groups,
                      const QLineF& separator, const Twips::Rect& ok, const Twips::Rect& cancel);
    /// The frame's controls (Tag "no"): title text, title strip, cross, OK, Cancel, image list.
    void addFrameControls(FormWindow& w, const QString& title, double crossLeft, double titlebarLeft,
                          double titlebarWidth, const Twips::Rect& ok, const Twips::Rect& cancel);
    Label* addLabel(FormWindow& w, const QString& name, const QString& caption, double left, double top,
                    double width = 0, double height = 0, QWidget* parent = nullptr);
    /// A group caption or other decoration: bold, Tag "no".
    Label* addCaption(FormWindow& w, const QString& name, const QString& caption, double left, double top,
                      QWidget* parent = nullptr);
    TextBox* addText(FormWindow& w, const QString& name, const Twips::Rect& place, int maxLength = 0,
                     QWidget* parent = nullptr);
    CheckBox* addCheck(FormWindow& w, const QString& name, const QString& caption, const Twips::Rect& place,
                       bool boxRight = false, QWidget* parent = nullptr);
    PictureBox* addColorBox(FormWindow& w, const QString& name, const Twips::Rect& place, QWidget* parent = nullptr);
    SpinButton* addSpin(FormWindow& w, const QString& name, TextBox* buddy, int minimum, int maximum,
                        const Twips::Rect& place, QWidget* parent = nullptr);
    ComboBox* addCombo(FormWindow& w, const QString& name, ComboBox::Style style, const Twips::Rect& place);

    /// Records at every change of a text box (the spin beside it follows the number first); a box
    /// that holds a `count` takes whole numbers only.
    void recordOnChange(TextBox* box, SpinButton* spin = nullptr, bool count = false);
    /// A number box without a spin: records its text at every change while `rule` takes it.
    void recordNumberOnChange(TextBox* box, const NumberRule::Rule& rule);
    /// Records a number box's text when `rule` takes it; marks it and withdraws its change when not.
    void recordNumber(TextBox* box, const NumberRule::Rule& rule);
    void recordOnClick(Control* control);
    /// A click opens the colour dialog on the box; a choice is recorded, Cancel records nothing.
    void pickOnClick(PictureBox* box);
    virtual void ColorChoice(PictureBox* box);

    static QFont verdana();

    Label* btnOK = nullptr;
    Label* btnCancel = nullptr;
    Image* btnCross = nullptr;
    Label* btnTitlebar = nullptr;
    Label* titleLabel = nullptr;
    ImageList ImageList1;
    std::unique_ptr<cAdvWindGUIHandler> m_frame;

private:
    bool m_recordsUserMarks;
};
