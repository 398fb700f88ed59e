/*
 * Answers the grid interface with plain stored fields and constants. Chart type, group, name, the
 * attribute dictionary and the dirty, pending, altered and busy flags read back what was last set;
 * size, cell, selection and style setters drop their argument, and the matching getters return a
 * constant. No setter touches a second field, so callers keep the flags consistent themselves;
 * ResetGrid changes several at once.
 */
#pragma once
// Stands in for the grid's cell model until it is built: it keeps the values and flags it is given,
// holds no cells (so the grid always counts as empty and a rebuild from it changes nothing), and
// keeps the last chart XML it was given.

#include "grid/IGridModel.h"

class PlaceholderGridModel : public IGridModel {
public:
    QString GetXML() override;
    QString SetXML(QString& xml) override;
    // Stores without comparing, so an unchanged text gives "True" as well.
    QString setXmlIfDataChanged(QString& xml) override { return SetXML(xml); }
    void ResetGrid() override;
    // Stays 0 whatever is asked: after setRows(5) or AddRow(), Rows() still returns 0.
    int Rows() const override { return 0; }
    void setRows(int) override {}
    int Cols() const override { return 0; }
    void setCols(int) override {}
    QString Data(int, int) const override { return QString(); }
    void setData(int, int, const QString&) override {}
    QString SetAttributeAt(int, int) const override { return QString(); }
    void setSetAttributeAt(int, int, const QString&) override {}
    bool VLineExistsAt(int, int) const override { return false; }
    void setVLineExistsAt(int, int, bool) override {}
    int32_t CellColor(int, int) const override { return 0; }
    void setCellColor(int, int, int32_t) override {}
    QString VLineSettingsAt(int, int) const override { return QString(); }
    void setVLineSettingsAt(int, int, const QString&) override {}
    int SelectedRow() const override { return 0; }
    void setSelectedRow(int) override {}
    int SelectedCol() const override { return 0; }
    void setSelectedCol(int) override {}
    void AddRow() override {}
    void AddCol() override {}

    // ResetGrid leaves this flag alone; clearing it takes setBGridIsDirty(false).
    bool bGridIsDirty() const override { return m_dirty; }
    void setBGridIsDirty(bool dirty) override { m_dirty = dirty; }
    bool bNumberCheck() const override { return false; }
    void setBNumberCheck(bool) override {}
    // Remains false even after setBDataChanged(true) or a SetXML with different text.
    bool bDataChanged() const override { return false; }
    void setBDataChanged(bool) override {}
    QString StyleXML() const override { return QString(); }
    void setStyleXML(const QString&) override {}
    // Null until one is set. Changes made through the returned pointer reach this model's
    // dictionary.
    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_attributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override {
        m_attributes = std::move(attributes);
    }
    // Type, group and name survive ResetGrid.
    int qvChartType() const override { return m_type; }
    void setQvChartType(int type) override { m_type = type; }
    int qvChartGroup() const override { return m_group; }
    void setQvChartGroup(int group) override { m_group = group; }
    QString qvChartName() const override { return m_name; }
    void setQvChartName(const QString& name) override { m_name = name; }
    bool bNeedToUpdateChart() const override { return m_needToUpdate; }
    void setBNeedToUpdateChart(bool pending) override { m_needToUpdate = pending; }
    bool bAttributeValueAltered() const override { return m_attributeAltered; }
    void setBAttributeValueAltered(bool altered) override { m_attributeAltered = altered; }
    bool bGridIsBusy() const override { return m_busy; }
    void setBGridIsBusy(bool busy) override { m_busy = busy; }

    /// The chart XML last given through SetXML.
    QString lastXML() const { return m_lastXml; }

private:
    vb::AttributeDictionaryPtr m_attributes;
    // Empty until SetXML and again after ResetGrid; GetXML then returns an empty chart element,
    // while lastXML returns the empty text itself.
    QString m_lastXml;
    QString m_name;
    int m_type = 0;
    int m_group = 0;
    bool m_dirty = false;
    bool m_needToUpdate = false;
    bool m_attributeAltered = false;
    bool m_busy = false;
};
