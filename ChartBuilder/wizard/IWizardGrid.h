#pragma once
// The data grid as the wizard window uses it: the members of the grid control that opening a
// chart, the preview update, the rebuild and the data-screen commands call.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QWidget>

class IWizardGrid {
public:
    virtual ~IWizardGrid() = default;

    /// The widget that sits on the data screen.
    virtual QWidget* widget() = 0;

    /// The chart XML built from the cells (chart attributes, data body, the stored styles).
    virtual QString GetXML() = 0;
    /// Takes a chart XML; reloads the cells when it differs from the last one loaded.
    virtual QString SetXML(QString& xml) = 0;
    /// Empties the grid and its chart attributes.
    virtual void ResetGrid() = 0;
    /// Shows the clipboard's text in the paste-special window.
    virtual void PasteFromOthersSource() = 0;

    /// The last row and column index; row 0 holds series names, column 1 category labels.
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    /// A cell's text; "" outside the grid.
    virtual QString Data(int row, int col) const = 0;

    /// The chart element's attributes, shared with the wizard's own dictionary; may be empty.
    virtual vb::AttributeDictionaryPtr dChartTagAttributes() const = 0;
    virtual void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) = 0;

    int qvChartType = 0;
    int qvChartGroup = 0;
    QString qvChartName;
    bool bNeedToUpdateChart = false;
    bool bAttributeValueAltered = false;
    bool bGridIsBusy = false;
};
