#pragma once
// The data grid as the wizard window holds it: the widget on the data screen, the headless model
// behind it (cells, chart XML, flags) and the one command that needs a window of its own.

#include "grid/IGridModel.h"

class QWidget;

class IWizardGrid {
public:
    virtual ~IWizardGrid() = default;

    /// The widget that sits on the data screen; it owns the grid.
    virtual QWidget* widget() = 0;
    /// The cells, the chart XML and the flags.
    virtual IGridModel& model() = 0;
    /// Shows the clipboard's text in the paste-special window.
    virtual void PasteFromOthersSource() = 0;
};
