#include "platform/chartctl/ChartPreviewWidget.h"

#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/files/Paths.h"

#include <QChart>
#include <QChartView>
#include <QVBoxLayout>

namespace {

QChartView* newView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white);
    return view;
}

} // namespace

ChartPreviewWidget::ChartPreviewWidget(ChartNameResolver resolver, QWidget* parent)
    : QWidget(parent), m_resolver(std::move(resolver)) {
    setObjectName(QStringLiteral("VurloCharts1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = newView(this);
    m_view->setObjectName(QStringLiteral("chartView"));
    layout->addWidget(m_view);
}

ChartPreviewWidget::~ChartPreviewWidget() = default;

void ChartPreviewWidget::render(bool /*redraw*/) {
    draw(ChartDocument::read(m_xml));
}

void ChartPreviewWidget::renderDocument(const XmlDoc* doc) {
    draw(doc ? ChartDocument::read(*doc) : std::nullopt);
}

void ChartPreviewWidget::draw(std::optional<ChartDocument> doc) {
    ++m_renderCount;
    m_renderedXml = m_xml;
    m_renderedType = m_type;
    if (doc) {
        QChart* old = m_view->chart();
        m_view->setChart(ChartScene::build(*doc, ChartKind::fromName(chartName(m_type))));
        delete old; // setChart hands the old chart back to us
        m_drawn = std::move(doc);
        m_drawnType = m_type;
    }
    emit rendered();
}

QChart* ChartPreviewWidget::chart() const {
    return m_drawn ? m_view->chart() : nullptr;
}

QImage ChartPreviewWidget::chartImage() {
    if (!m_drawn || !(m_view->chart()->animationOptions() & QChart::SeriesAnimations))
        return grab().toImage();
    // An animation may be half way: the same chart is drawn again at rest for the picture.
    ChartDocument still = *m_drawn;
    QWidget canvas;
    canvas.resize(size());
    auto* layout = new QVBoxLayout(&canvas);
    layout->setContentsMargins(0, 0, 0, 0);
    QChartView* view = newView(&canvas);
    layout->addWidget(view);
    // The first of two equal names wins, so the chart's own animation goes behind this one.
    ChartAttributes atRest;
    atRest.insert(QStringLiteral("animation"), QStringLiteral("0"));
    for (const auto& [name, value] : still.chart.items())
        atRest.insert(name, value);
    still.chart = atRest;
    QChart* empty = view->chart();
    view->setChart(ChartScene::build(still, ChartKind::fromName(chartName(m_drawnType))));
    delete empty; // setChart hands the view's first chart back to us
    canvas.setAttribute(Qt::WA_DontShowOnScreen);
    canvas.show();
    return canvas.grab().toImage();
}

QString ChartPreviewWidget::chartName(int type) const {
    return m_resolver ? m_resolver(type) : QString();
}

QString ChartPreviewWidget::chartFileName() const {
    const QString name = chartName(m_type);
    return name.isEmpty() ? QString() : name + QStringLiteral(".cht");
}

QString ChartPreviewWidget::chartFolder() const {
    return Paths::join(Paths::libraryFolder(), QStringLiteral("Charts"));
}
