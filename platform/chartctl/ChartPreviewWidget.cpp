#include "platform/chartctl/ChartPreviewWidget.h"

#include "platform/services/Paths.h"

#include <QPainter>
#include <QPaintEvent>

ChartPreviewWidget::ChartPreviewWidget(ChartNameResolver resolver, QWidget* parent)
    : QWidget(parent), m_resolver(std::move(resolver)) {
    setObjectName(QStringLiteral("VurloCharts1"));
    setAutoFillBackground(false);
}

void ChartPreviewWidget::render(bool /*redraw*/) {
    ++m_renderCount;
    m_renderedXml = m_xml;
    m_renderedType = m_type;
    m_renderedDebug = m_debugMode;
    update();
    emit rendered();
}

QImage ChartPreviewWidget::chartImage() {
    return grab().toImage();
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

QString ChartPreviewWidget::placeholderText() const {
    if (m_renderCount == 0)
        return QString();
    QString name = chartName(m_renderedType);
    if (name.isEmpty())
        name = QStringLiteral("(unknown chart)");
    QString text = name + u'\n' + QStringLiteral("chart type %1").arg(m_renderedType);
    if (m_renderedDebug)
        text += u'\n' + QStringLiteral("debug mode");
    return text;
}

void ChartPreviewWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    painter.drawRect(area);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    const QString text = placeholderText();
    painter.drawText(area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     text.isEmpty() ? QStringLiteral("Chart preview") : text);
}
