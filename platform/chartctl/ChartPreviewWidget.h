#pragma once
// The stand-in for the outside chart-rendering control: it keeps the chart XML, the chart type and
// the flags exactly as set, counts renders, and paints an honest placeholder (the chart's name and
// type) from what was last rendered. It draws no chart.

#include "platform/chartctl/IChartPreview.h"

#include <QWidget>
#include <functional>

class ChartPreviewWidget final : public QWidget, public IChartPreview {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartPreviewWidget)

public:
    /// Turns a chart type number into its lower-case chart name ("" when it has none).
    using ChartNameResolver = std::function<QString(int)>;

    explicit ChartPreviewWidget(ChartNameResolver resolver = {}, QWidget* parent = nullptr);

    QString chartXML() const override { return m_xml; }
    void setChartXML(const QString& xml) override { m_xml = xml; }
    int chartType() const override { return m_type; }
    void setChartType(int type) override { m_type = type; }
    bool updateEnabled() const override { return m_updateEnabled; }
    void setUpdateEnabled(bool enabled) override { m_updateEnabled = enabled; }
    void render(bool redraw) override;
    bool debugMode() const override { return m_debugMode; }
    void setDebugMode(bool on) override { m_debugMode = on; }
    QImage chartImage() override;
    QString chartFileName() const override;
    QString chartFolder() const override;
    void setReservedFlag(bool value) override { m_reservedFlag = value; }
    bool reservedFlag() const override { return m_reservedFlag; }

    /// How many times render ran, and the XML and type it drew last (for tests and the painting).
    int renderCount() const { return m_renderCount; }
    QString renderedXML() const { return m_renderedXml; }
    int renderedType() const { return m_renderedType; }

    /// The text the placeholder shows for what was last rendered.
    QString placeholderText() const;

signals:
    void rendered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString chartName(int type) const;

    ChartNameResolver m_resolver;
    QString m_xml;
    int m_type = 0;
    bool m_updateEnabled = true;
    bool m_debugMode = false;
    bool m_reservedFlag = true;
    int m_renderCount = 0;
    QString m_renderedXml;
    int m_renderedType = 0;
    bool m_renderedDebug = false;
};
