#pragma once
// The data grid as the chart session and the wizard use it, without a window: the cells, the chart
// XML built from them and loaded into them, the chart type the cells are laid out for, the chart
// element's shared attributes and the flags of a pending change. The grid widget is a view over a
// model of this kind; tests and the headless session use a model alone.

#include "platform/vb/OrderedDict.h"

#include <QString>

class IGridModel {
public:
    virtual ~IGridModel() = default;

    /// The chart XML built from the cells (chart attributes, data body, the stored styles).
    virtual QString GetXML() = 0;
    /// Takes a chart XML; reloads the cells when it differs from the last one loaded. Blank text
    /// stands for an empty chart and may be replaced in `xml` by what was loaded.
    virtual QString SetXML(QString& xml) = 0;
    /// Empties the cells and the chart attributes.
    virtual void ResetGrid() = 0;

    /// The last row and column index; row 0 holds series names, column 1 category labels.
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    /// A cell's text; "" outside the grid.
    virtual QString Data(int row, int col) const = 0;

    /// The chart element's attributes, shared with the session's own dictionary; may be empty.
    virtual vb::AttributeDictionaryPtr dChartTagAttributes() const = 0;
    virtual void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) = 0;

    /// The chart type, group and name the cells are laid out for.
    virtual int qvChartType() const = 0;
    virtual void setQvChartType(int type) = 0;
    virtual int qvChartGroup() const = 0;
    virtual void setQvChartGroup(int group) = 0;
    virtual QString qvChartName() const = 0;
    virtual void setQvChartName(const QString& name) = 0;

    /// Set by an edit of the cells that the chart has not taken yet.
    virtual bool bNeedToUpdateChart() const = 0;
    virtual void setBNeedToUpdateChart(bool pending) = 0;
    /// Set when an item's own attributes were changed in the grid.
    virtual bool bAttributeValueAltered() const = 0;
    virtual void setBAttributeValueAltered(bool altered) = 0;
    /// Set while a long operation on the cells runs; clearing it asks the operation to stop.
    virtual bool bGridIsBusy() const = 0;
    virtual void setBGridIsBusy(bool busy) = 0;
};
