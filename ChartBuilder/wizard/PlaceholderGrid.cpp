/*
 * Shows a fixed notice while the model behind it takes the wizard settings, and passes paste
 * special to a command object made over that model.
 */
#include "PlaceholderGrid.h"

PlaceholderGrid::PlaceholderGrid(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("QVGridControl1"));
    setText(QStringLiteral("The data grid is not available in this build."));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Box);
    m_model.applyWizardSettings();
    m_commands = new GridCommandUi(m_model, this);
}

void PlaceholderGrid::PasteFromOthersSource() {
    m_commands->pasteSpecial();
}
