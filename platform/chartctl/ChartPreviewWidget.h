#pragma once
// The chart-rendering control of the wizard's preview: it keeps the chart XML, the chart type and
// the flags exactly as set, and draws the chart on Qt Charts only when asked to render.
//
//   ChartPreviewWidget ──owns──> QChartView ──owns──> QChart (ChartScene::build of the document)
//
// A text that does not read as a chart keeps the picture drawn last.

#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartctl/IChartPreview.h"

#include <QWidget>
#include <functional>
#include <optional>

class XmlDoc;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

class ChartPreviewWidget final : public QWidget, public IChartPreview {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartPreviewWidget)

public:
    /// Turns a chart type number into its lower-case chart name ("" when it has none).
    using ChartNameResolver = std::function<QString(int)>;

    explicit ChartPreviewWidget(ChartNameResolver resolver = {}, QWidget* parent = nullptr);
    ~ChartPreviewWidget() override;

    QString chartXML() const override { return m_xml; }
    void setChartXML(const QString& xml) override { m_xml = xml; }
    int chartType() const override { return m_type; }
    void setChartType(int type) override { m_type = type; }
    bool updateEnabled() const override { return m_updateEnabled; }
    void setUpdateEnabled(bool enabled) override { m_updateEnabled = enabled; }
    /// Reads the current XML and draws it as the current type's chart; a text that does not read
    /// keeps the last picture (counted as a render all the same).
    void render(bool redraw) override;
    /// The same for a holder of the XML that has it parsed already: `doc` is the current XML as a
    /// tree, or null when the XML does not parse. Nothing is parsed again.
    void renderDocument(const XmlDoc* doc);
    bool debugMode() const override { return m_debugMode; }
    void setDebugMode(bool on) override { m_debugMode = on; }
    /// The chart as drawn last, at the widget's size, with any running animation at its end.
    QImage chartImage() override;
    QString chartFileName() const override;
    QString chartFolder() const override;
    void setReservedFlag(bool value) override { m_reservedFlag = value; }
    bool reservedFlag() const override { return m_reservedFlag; }

    /// How many times render ran, and the XML and type it was given last (for tests).
    int renderCount() const { return m_renderCount; }
    QString renderedXML() const { return m_renderedXml; }
    int renderedType() const { return m_renderedType; }
    /// The chart on show; null before the first chart that read.
    QChart* chart() const;

signals:
    void rendered();

private:
    QString chartName(int type) const;
    /// Counts the render and shows `doc`, or keeps the picture when there is none.
    void draw(std::optional<ChartDocument> doc);

    ChartNameResolver m_resolver;
    QChartView* m_view = nullptr;
    QString m_xml;
    int m_type = 0;
    bool m_updateEnabled = true;
    bool m_debugMode = false;
    bool m_reservedFlag = true;
    int m_renderCount = 0;
    QString m_renderedXml;
    int m_renderedType = 0;
    std::optional<ChartDocument> m_drawn; ///< the document of the picture on show
    int m_drawnType = 0;
};
