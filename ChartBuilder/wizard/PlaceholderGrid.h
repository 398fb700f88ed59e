#pragma once
// Stands in for the grid widget until it is built: a notice on the data screen over the grid's
// real cell model, so that opening, Apply, the rebuild and Finish carry the chart's data through
// the grid as they will with the widget; paste special runs on the model.

#include "IWizardGrid.h"
#include "grid/GridModel.h"
#include "grid/ui/GridCommandUi.h"

#include <QLabel>

class PlaceholderGrid final : public QLabel, public IWizardGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderGrid)
public:
    explicit PlaceholderGrid(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    IGridModel& model() override { return m_model; }
    /// The paste-special dialog over the model's cells.
    void PasteFromOthersSource() override;

private:
    GridModel m_model;
    GridCommandUi* m_commands = nullptr;
};
