#pragma once
// A pop-up panel of an item window: a borderless picture box framed in the panels' colours, opened
// and closed by its button beside the matching check box, and closed by a left press outside it
// (FloatingPanelCloser). Everything on the panel keeps it open; further widgets that should not
// close it (a box of the main area) can be named.

#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"

#include <QObject>
#include <QPointer>

class FloatingPanelCloser;

class ItemPopupPanel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemPopupPanel)
public:
    /// `topOffset` is how far above the button's Top the panel opens (twips).
    ItemPopupPanel(PictureBox* panel, QVButton* opener, double topOffset, QObject* parent = nullptr);
    ~ItemPopupPanel() override;

    /// Frames the panel: no border, the back colour &H00F5EDEB and an outline in &H00D6D4D3 one pixel
    /// inside its right and bottom edges.
    static void DrawPopupFrame(PictureBox& panel, int32_t backColor, int32_t lineColor);
    /// A press on `widget` leaves the panel open.
    void keepOpenOn(QWidget* widget);
    /// The button's press: hides an open panel; otherwise places it beside the button (Left = the
    /// button's right edge + 100, Top = the button's Top - offset), shows it in front and watches.
    void toggle();
    bool isOpen() const;
    PictureBox* panel() const { return m_panel; }

private:
    QPointer<PictureBox> m_panel;
    QPointer<QVButton> m_opener;
    double m_topOffset;
    FloatingPanelCloser* m_closer;
};
