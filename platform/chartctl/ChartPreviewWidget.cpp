#include "platform/chartctl/ChartPreviewWidget.h"

#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Paths.h"
#include "platform/host/HostFileReader.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QPicture>
#include <QPieSeries>
#include <QTimer>
#include <QVBoxLayout>
#include <QXYSeries>

#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace {

QChartView* newView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white);
    return view;
}

} // namespace

/// The still picture of a heavy chart, laid over the view, which is not painted meanwhile.
class ChartPreviewWidget::StillPicture final : public QWidget {
public:
    explicit StillPicture(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }
    void setImage(QImage image) {
        m_image = std::move(image);
        update();
    }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_image.isNull())
            painter.drawImage(QPointF(0, 0), m_image);
    }

private:
    QImage m_image;
};

ChartPreviewWidget::ChartPreviewWidget(ChartNameResolver resolver, QWidget* parent)
    : QWidget(parent), m_resolver(std::move(resolver)) {
    setObjectName(QStringLiteral("VurloCharts1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = newView(this);
    m_view->setObjectName(QStringLiteral("chartView"));
    layout->addWidget(m_view);
    m_still = new StillPicture(this);
    m_still->setObjectName(QStringLiteral("stillPicture"));
    // A still picture follows whatever changes on the chart shown: a restyle, a new size.
    connect(m_view->scene(), &QGraphicsScene::changed, this, [this] {
        if (!m_recording)
            pictureDue();
    });
    // Made here, on the widget's thread, the connection is all the painting's thread touches of
    // it: a call object made there would be read here with no ordering the thread sanitizer sees
    // (Qt's queue is not instrumented).
    connect(this, &ChartPreviewWidget::paintedAside, this, [this](quint64 job) { takePicture(job, false); },
            Qt::QueuedConnection);
}

ChartPreviewWidget::~ChartPreviewWidget() {
    // The painting aside hands its image back to this widget.
    if (m_painter.joinable())
        joinPainter();
    if (m_freer.joinable())
        m_freer.join();
}

void ChartPreviewWidget::letGo(std::optional<ChartDocument> drawn) {
    // Millions of points take tens of milliseconds to free: a large reading no longer drawn is
    // freed on a thread of its own, unless another copy still holds its lists.
    if (!drawn || drawn->pointCount() < kReadAsideValues)
        return;
    if (m_freer.joinable())
        m_freer.join(); // the last one, long done
    try {
        m_freer = std::thread([gone = std::move(drawn)]() mutable { gone.reset(); });
    } catch (const std::system_error&) {
        // No thread to be had: freed here, as any other.
    }
}

qsizetype ChartPreviewWidget::drawingWeight(const QChart& chart) {
    // A filled area, or a bar, costs its painting many times what a line's point does.
    constexpr qsizetype kFilledWeight = 10;
    qsizetype weight = 0;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            for (const QLineSeries* edge : {area->upperSeries(), area->lowerSeries()})
                weight += edge ? kFilledWeight * edge->count() : 0;
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            weight += xy->count();
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets())
                weight += kFilledWeight * set->count();
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            weight += pie->count();
        }
    }
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<ChartBarItems*>(item))
            weight += kFilledWeight * own->bars().size();
    return weight;
}

void ChartPreviewWidget::setDrawing(QChart* chart) {
    const bool heavy = drawingWeight(*chart) > kMostLiveWeight;
    if (heavy) {
        // Every frame of an animation would be a painting as long as the first.
        chart->setAnimationOptions(QChart::NoAnimation);
        if (!m_stillMode) {
            // The last picture shows until the new one is made: the light chart on show.
            m_still->setImage(isVisible() && m_drawn ? m_view->grab().toImage() : QImage());
            m_stillMode = true;
            m_view->setUpdatesEnabled(false);
            m_still->setGeometry(rect());
            m_still->show();
            m_still->raise();
        }
    }
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old; // setChart hands the old chart back to us
    if (heavy) {
        pictureDue();
    } else if (m_stillMode) {
        // A painting still running aside is dropped when it ends.
        m_stillMode = false;
        m_pictureDue = false;
        m_pictureAgain = false;
        m_still->hide();
        m_still->setImage(QImage());
        m_view->setUpdatesEnabled(true);
    }
}

void ChartPreviewWidget::pictureDue() {
    if (!m_stillMode)
        return;
    if (m_painting) {
        m_pictureAgain = true;
        return;
    }
    if (m_pictureDue)
        return;
    m_pictureDue = true;
    // A timer rather than a posted event: the drawing that asked for the picture has just held the
    // window, and the timers and input already due run first, the picture after them.
    QTimer::singleShot(0, this, [this] {
        if (m_pictureDue)
            makePicture();
    });
}

void ChartPreviewWidget::makePicture() {
    m_pictureDue = false;
    if (!m_stillMode || !m_view->chart() || !isVisible())
        return; // a hidden preview is pictured when it shows
    if (m_painting) {
        m_pictureAgain = true;
        return;
    }
    // The chart's layout settles first, and what it changes is in this picture, not a reason for
    // another.
    m_recording = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(m_view->scene(), QEvent::MetaCall);
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.setRenderHints(m_view->renderHints());
        m_view->render(&painter, QRectF(QPointF(0, 0), QSizeF(m_view->size())), m_view->viewport()->rect());
    }
    QCoreApplication::sendPostedEvents(m_view->scene(), QEvent::MetaCall);
    m_recording = false;
    const QSize size = m_view->size();
    const qreal ratio = devicePixelRatioF();
    const quint64 job = ++m_job;
    m_painting = true;
    if (m_painter.joinable())
        m_painter.join(); // the last painting, already ended
    m_painterTid = 0;
    m_painter = std::thread([this, picture = std::move(picture), size, ratio, job] {
        pthread_setname_np(pthread_self(), "vurloPicture");
        m_painterTid = ::gettid();
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, picture);
        }
        {
            const std::lock_guard lock(m_doneLock);
            m_done = std::move(image);
        }
        emit paintedAside(job);
    });
}

void ChartPreviewWidget::joinPainter() {
    // Waited on from here only; before it has run, its id is unknown and its wait not named.
    const int tid = m_painterTid;
    std::optional<vb::EventPump::WaitedOn> waited;
    if (tid != 0)
        waited.emplace(tid);
    m_painter.join();
}

void ChartPreviewWidget::takePicture(quint64 job, bool wait) {
    if (job != m_job || !m_painting)
        return; // taken already
    if (!wait) {
        const std::lock_guard lock(m_doneLock);
        if (!m_done)
            return;
    }
    joinPainter();
    std::optional<QImage> done;
    {
        const std::lock_guard lock(m_doneLock);
        done.swap(m_done);
    }
    m_painting = false;
    if (!m_stillMode || !done)
        return; // the chart went live meanwhile
    m_still->setImage(std::move(*done));
    ++m_pictureCount;
    if (m_pictureAgain) {
        m_pictureAgain = false;
        pictureDue();
        return;
    }
    emit pictured();
}

void ChartPreviewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_still->setGeometry(rect());
}

void ChartPreviewWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    pictureDue();
}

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
        } else if (m_read && m_read->pointCount() >= kReadAsideValues) {
            // The data changed behind a large chart: most likely into another as large, read
            // away from the window's thread.
            m_source->readTreeAside([&read](const XmlDoc& tree) { read = ChartDocument::read(tree); });
            if (!read)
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
    // A drawing asked for while one is read or built follows it.
    if (!m_drawDue || m_building)
        return;
    m_drawDue = false;
    // Ends a reading or build that let events run; false when an event ended this widget meanwhile.
    QPointer<ChartPreviewWidget> alive(this);
    const auto endBuilding = [this, alive] {
        if (!alive)
            return false;
        m_building = false;
        if (m_drawDue) // asked for meanwhile
            QMetaObject::invokeMethod(this, [this] { drawDue(); }, Qt::QueuedConnection);
        return true;
    };
    m_building = true;
    const bool read = readChart();
    if (!endBuilding() || !read)
        return; // the last picture stays
    if (m_drawn && m_drawnRead == m_readCount && m_drawnType == m_renderedType)
        return; // the picture on show is this chart
    const ChartKind kind = ChartKind::fromName(chartName(m_renderedType));
    std::optional<QSet<QString>> changed = changedSinceDrawn();
    // A still picture never animates (setDrawing): whether the chart would is nothing it draws.
    if (changed && m_stillMode)
        changed->remove(QStringLiteral("animation"));
    if (changed) {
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
    m_building = true;
    // Built from a copy of its own (its lists shared, not copied), which outlives this widget should
    // an event that runs meanwhile end it.
    const ChartDocument reading = *m_read;
    QChart* chart = ChartScene::build(reading, kind);
    if (!endBuilding()) {
        delete chart;
        return;
    }
    m_drawnReads = m_read->chart.takeReadLog();
    setDrawing(chart);
    letGo(std::exchange(m_drawn, m_read));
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
    if (chart() && m_stillMode) {
        if (isVisible()) {
            // The picture on show, once the one being made is done.
            while (picturePending()) {
                if (m_painting)
                    takePicture(m_job, true);
                else
                    makePicture();
            }
            return m_still->image();
        }
        // Painted here: a hidden preview makes no pictures.
        m_view->setUpdatesEnabled(true);
        const QImage image = m_view->grab().toImage();
        m_view->setUpdatesEnabled(false);
        return image;
    }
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
    // disk leaves the old chart whole; in the encoding its declaration names, so that the file
    // reads as it declares (a chart declaring ISO-8859-1 is written in ISO-8859-1).
    QString failure;
    if (!FileWriter::replace(path, HostFileReader::encodeXmlFile(xml), &failure))
        return notKept(QStringLiteral("%1 cannot be written: %2").arg(path, failure));
    return path;
}
