#pragma once
// Stands in for the data grid until the grid control is built: a notice on the data screen over
// the placeholder model, which holds no cells.

#include "IWizardGrid.h"
#include "session/PlaceholderGridModel.h"

#include <QLabel>

class PlaceholderGrid final : public QLabel, public IWizardGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderGrid)
public:
    explicit PlaceholderGrid(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    IGridModel& model() override { return m_model; }
    void PasteFromOthersSource() override {}

private:
    PlaceholderGridModel m_model;
};
