#include "platform/chartctl/ChartPreviewWidget.h"

#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Paths.h"
#include "platform/vb/StepLog.h"

#include <QChart>
#include <QChartView>
#include <QDir>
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

void ChartPreviewWidget::setSource(IChartSource* source) {
    m_source = source;
    // Nothing read from another source (or from the own text) says anything about this one.
    ++m_sourceGeneration;
}

void ChartPreviewWidget::render(bool /*redraw*/) {
    ++m_renderCount;
    m_renderedXml = m_xml;
    m_renderedType = m_type;
    if (!m_drawDue) {
        m_drawDue = true;
        // Posted: whatever else asks for a drawing before the event loop turns joins this one.
        QMetaObject::invokeMethod(this, [this] { drawDue(); }, Qt::QueuedConnection);
    }
    emit rendered();
}

bool ChartPreviewWidget::readChart() {
    if (!m_source) {
        if (m_read && m_readGeneration == m_sourceGeneration && m_readXml == m_renderedXml)
            return true;
        auto read = ChartDocument::read(m_renderedXml);
        if (!read)
            return false;
        m_read = std::move(read);
        m_readGeneration = m_sourceGeneration;
        m_readXml = m_renderedXml;
        ++m_dataReadCount;
        ++m_readCount;
        return true;
    }
    const XmlDoc* doc = m_source->chartDocument();
    if (!doc)
        return false;
    const quint64 data = m_source->dataRevision();
    const quint64 all = m_source->revision();
    if (m_read && m_readGeneration == m_sourceGeneration && m_readDataRevision == data) {
        if (m_readRevision == all)
            return true;
        // Only the root's attributes, the trend lines or the styles changed: the data stay as read.
        if (!m_read->readAttributes(*doc))
            return false;
    } else {
        // A reading made aside when the data came in needs only the rest brought up to date.
        std::optional<ChartDocument> read = m_source->takeDataReading(data);
        if (read) {
            if (!read->readAttributes(*doc))
                return false;
        } else {
            read = ChartDocument::read(*doc);
            if (!read)
                return false;
        }
        m_read = std::move(read);
        m_readGeneration = m_sourceGeneration;
        m_readDataRevision = data;
        ++m_dataReadCount;
    }
    m_readRevision = all;
    ++m_readCount;
    return true;
}

std::optional<QSet<QString>> ChartPreviewWidget::changedSinceDrawn() const {
    if (!m_drawn || m_drawnType != m_renderedType || m_drawnDataRead != m_dataReadCount ||
        !m_drawn->sameTrendLinesAndStyles(*m_read))
        return std::nullopt;
    QSet<QString> changed = m_read->chart.namesDifferingFrom(m_drawn->chart);
    // What the drawing never looked at changes nothing it drew.
    if (m_drawnReads)
        changed.intersect(*m_drawnReads);
    return changed;
}

void ChartPreviewWidget::drawDue() {
    if (!m_drawDue)
        return;
    m_drawDue = false;
    if (!readChart())
        return; // the last picture stays
    if (m_drawn && m_drawnRead == m_readCount && m_drawnType == m_renderedType)
        return; // the picture on show is this chart
    const ChartKind kind = ChartKind::fromName(chartName(m_renderedType));
    if (const std::optional<QSet<QString>> changed = changedSinceDrawn()) {
        // Only root attributes changed: none that the drawing looked at keeps the picture, and
        // those that a restyle covers are set again on the Qt objects on show.
        m_read->chart.startReadLog();
        const bool restyled = changed->isEmpty() || ChartScene::restyle(m_view->chart(), *m_read, kind, *changed);
        const std::optional<QSet<QString>> reads = m_read->chart.takeReadLog();
        if (restyled) {
            if (m_drawnReads && reads)
                m_drawnReads->unite(*reads);
            else
                m_drawnReads.reset();
            m_drawn = m_read;
            m_drawnRead = m_readCount;
            if (!changed->isEmpty()) {
                ++m_drawCount;
                emit drawn();
            }
            return;
        }
    }
    // The drawing notes the root's attributes it looks at: a later change of any other changes
    // nothing it would draw.
    m_read->chart.startReadLog();
    QChart* chart = ChartScene::build(*m_read, kind);
    m_drawnReads = m_read->chart.takeReadLog();
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old; // setChart hands the old chart back to us
    m_drawn = m_read;
    m_drawnRead = m_readCount;
    m_drawnDataRead = m_dataReadCount;
    m_drawnType = m_renderedType;
    ++m_drawCount;
    emit drawn();
}

QChart* ChartPreviewWidget::chart() {
    drawDue();
    return m_drawn ? m_view->chart() : nullptr;
}

QImage ChartPreviewWidget::chartImage() {
    if (!chart() || !(m_view->chart()->animationOptions() & QChart::SeriesAnimations))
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
    // A folder the user can write: the chart files are the user's, not the install's. A user
    // without a data folder has none.
    const QString data = Paths::dataFolder();
    if (data.isEmpty())
        return QString();
    return Paths::join(Paths::join(data, QStringLiteral("vurlo")), QStringLiteral("Charts"));
}

QString ChartPreviewWidget::writeChartFile(const QString& xml) const {
    QString why;
    const QString path = writeChartText(chartFolder(), chartFileName(), xml, &why);
    return path.isEmpty() ? chartNotKept(why) : path;
}

QString ChartPreviewWidget::chartNotKept(const QString& why) {
    // A chart that cannot be kept leaves one log record that says why, and no file anywhere else.
    vb::StepLog::write(0, 0, QStringLiteral("The chart file is not kept: ") + why, u"keepChartFile", u"VurloCharts1");
    return QString();
}

QString ChartPreviewWidget::writeChartText(const QString& folder, const QString& name, const QString& xml,
                                           QString* why) {
    const auto notKept = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QString();
    };
    if (name.isEmpty())
        return notKept(QStringLiteral("the chart type has no chart name"));
    if (folder.isEmpty())
        return notKept(QStringLiteral("the user has no data folder (neither $XDG_DATA_HOME nor $HOME names an "
                                      "absolute folder)"));
    if (!QDir().mkpath(folder))
        return notKept(QStringLiteral("the folder %1 cannot be made").arg(folder));
    const QString path = Paths::join(folder, name);
    // Written aside and moved over the old file, so a reader never sees half a chart, and a full
    // disk leaves the old chart whole.
    QString failure;
    if (!FileWriter::replace(path, xml.toUtf8(), &failure))
        return notKept(QStringLiteral("%1 cannot be written: %2").arg(path, failure));
    return path;
}
