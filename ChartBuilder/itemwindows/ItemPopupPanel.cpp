/*
 * Toggles a panel beside its button and leaves presses elsewhere to a closer that is armed once
 * the panel is shown.
 */
#include "ItemPopupPanel.h"

#include "common/ui/FloatingPanelCloser.h"

ItemPopupPanel::ItemPopupPanel(PictureBox* panel, QVButton* opener, double topOffset, QObject* parent)
    : QObject(parent), m_panel(panel), m_opener(opener), m_topOffset(topOffset),
      m_closer(new FloatingPanelCloser(this)) {
    m_closer->addPanel(panel);
    // The button counts as an opener, so its press leaves the panel to toggle(), which would
    // otherwise find it already hidden and open it again.
    m_closer->addOpener(opener);
    QObject::connect(opener, &QVButton::Press, this, [this] { toggle(); });
}

ItemPopupPanel::~ItemPopupPanel() = default;

void ItemPopupPanel::DrawPopupFrame(PictureBox& panel, int32_t backColor, int32_t lineColor) {
    panel.setBorderStyle(0);
    panel.setAutoRedraw(true);
    panel.setBackColor(backColor);
    panel.drawBox(0, 0, panel.widthTwips() - 15, panel.heightTwips() - 15, lineColor);
}

void ItemPopupPanel::keepOpenOn(QWidget* widget) {
    m_closer->addOpener(widget);
}

bool ItemPopupPanel::isOpen() const {
    return m_panel && !m_panel->isHidden();
}

void ItemPopupPanel::toggle() {
    if (!m_panel || !m_opener)
        return;
    m_closer->disarm();
    if (isOpen()) {
        m_panel->setOwnVisible(false);
        return;
    }
    // A button at Left 1200, Width 300 and Top 2000 with an offset of 500 puts the panel at 1600,
    // 1500.
    m_panel->moveTwips(m_opener->leftTwips() + m_opener->widthTwips() + 100, m_opener->topTwips() - m_topOffset);
    m_panel->setOwnVisible(true);
    m_panel->raise();
    m_closer->arm();
}
