#pragma once
// Stands in for the grid's cell model until it is built: it keeps the values and flags it is given,
// holds no cells (so the grid always counts as empty and a rebuild from it changes nothing), and
// keeps the last chart XML it was given.

#include "grid/IGridModel.h"

class PlaceholderGridModel : public IGridModel {
public:
    QString GetXML() override;
    QString SetXML(QString& xml) override;
    void ResetGrid() override;
    int Rows() const override { return 0; }
    int Cols() const override { return 0; }
    QString Data(int, int) const override { return QString(); }

    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_attributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override {
        m_attributes = std::move(attributes);
    }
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
    QString m_lastXml;
    QString m_name;
    int m_type = 0;
    int m_group = 0;
    bool m_needToUpdate = false;
    bool m_attributeAltered = false;
    bool m_busy = false;
};
