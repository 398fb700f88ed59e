#pragma once
// Stands in for the data grid until the grid control is built: it keeps the members the wizard
// sets, holds no cells (so the grid always counts as empty and "Apply" changes nothing), and keeps
// the last chart XML it was given.

#include "IWizardGrid.h"

#include <QLabel>

class PlaceholderGrid final : public QLabel, public IWizardGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderGrid)
public:
    explicit PlaceholderGrid(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString GetXML() override;
    QString SetXML(QString& xml) override;
    void ResetGrid() override;
    void PasteFromOthersSource() override {}
    int Rows() const override { return 0; }
    int Cols() const override { return 0; }
    QString Data(int, int) const override { return QString(); }
    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_attributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override { m_attributes = std::move(attributes); }

    /// The chart XML last given through SetXML.
    QString lastXML() const { return m_lastXml; }

private:
    vb::AttributeDictionaryPtr m_attributes;
    QString m_lastXml;
};
