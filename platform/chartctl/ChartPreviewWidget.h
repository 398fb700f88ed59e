#pragma once
// The chart-rendering control of the wizard's preview: it keeps the chart XML, the chart type and
// the flags exactly as set, and draws the chart on Qt Charts only when asked to render.
//
//   ChartPreviewWidget ──owns──> QChartView ──owns──> QChart (ChartScene::build of the document)
//          │ ──keeps──> ChartDocument (what it read last: the data side and the rest)
//          └ ──reads──> its own XML, or an IChartSource (the wizard's session) when one is set
//
// Renders are coalesced: every render is counted at once, and the picture is drawn at the next
// turn of the event loop, once however many renders came in that turn (a held-down spin draws once
// per turn). What was read is kept: a source whose data side has not changed is read again only for
// the root's attributes, trend lines and styles. A change of root attributes that the drawing on show
// never looked at keeps the picture; one that ChartScene::restyle covers (caption, background,
// legend, div lines, axis titles, whether axis labels show) is set on the Qt objects on show; anything else builds a new chart. A text
// that does not read keeps the last picture.
//
// A chart too heavy to paint between two turns of the event loop (many filled areas, many bars) is
// shown as a still picture: its painting is recorded on the window's thread, where the Qt objects
// live, and played onto an image on a thread of its own; the last picture shows meanwhile, and the
// chart does not animate.

#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartctl/IChartPreview.h"

#include <QImage>
#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class IChartSource;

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
    /// Counts the render and has the current chart drawn as the current type at the next turn of
    /// the event loop (or at the first look at the picture before that); a chart that does not read
    /// keeps the last picture.
    void render(bool redraw) override;
    /// Draws the chart of `source` from now on in place of the own XML; null: the own XML again.
    /// The source must stay alive while it is set.
    void setSource(IChartSource* source);
    bool debugMode() const override { return m_debugMode; }
    void setDebugMode(bool on) override { m_debugMode = on; }
    /// The chart as drawn last, at the widget's size, with any running animation at its end.
    QImage chartImage() override;
    QString chartFileName() const override;
    QString chartFolder() const override;
    QString keepChartFile() override { return writeChartFile(chartXML()); }
    /// Writes `xml` as the chart file of the current type (keepChartFile with the given text).
    QString writeChartFile(const QString& xml) const;
    /// Writes `xml` as the file `name` in `folder` (made when missing), in the encoding its XML
    /// declaration names (HostFileReader::encodeXmlFile); its path, or "" when it cannot be
    /// written, with the reason in `why`. Touches nothing of a widget and logs nothing,
    /// so it may run on any thread.
    static QString writeChartText(const QString& folder, const QString& name, const QString& xml,
                                  QString* why = nullptr);
    /// Logs that the chart file is not kept, and why; "".
    static QString chartNotKept(const QString& why);
    void setReservedFlag(bool value) override { m_reservedFlag = value; }
    bool reservedFlag() const override { return m_reservedFlag; }

    /// How many times render ran, and the own XML and the type it was given last: what the next
    /// drawing shows (for a source, its chart as it is then).
    int renderCount() const { return m_renderCount; }
    QString renderedXML() const { return m_renderedXml; }
    int renderedType() const { return m_renderedType; }
    /// How many times the picture was drawn anew.
    int drawCount() const { return m_drawCount; }
    /// The chart on show, any drawing still due done first; null before the first chart that read.
    QChart* chart();
    /// Whether the chart on show is shown as a still picture (it is too heavy to paint live).
    bool showsStill() const { return m_stillMode; }
    /// Whether a still picture of the chart on show is still being made (the last one shows meanwhile).
    bool picturePending() const { return m_stillMode && (m_pictureDue || m_painting || m_pictureAgain); }
    /// How many still pictures were made and shown.
    int pictureCount() const { return m_pictureCount; }
    /// The weight of drawing `chart` (its points, an area's and a bar's counted tenfold, and its
    /// slices) above which it is shown as a still picture.
    static constexpr qsizetype kMostLiveWeight = 40000;
    static qsizetype drawingWeight(const QChart& chart);
    /// A source's tree whose data changed is read aside (IChartSource::readTreeAside) when the last
    /// reading held at least this many points: the new data are most likely as many.
    static constexpr qsizetype kReadAsideValues = 200000;

signals:
    /// render ran; the picture follows.
    void rendered();
    /// The picture was drawn anew.
    void drawn();
    /// A still picture of the chart on show was made and shown, and no other is due.
    void pictured();
    /// The painting `job` aside has ended (sent from its thread; taken on the widget's).
    void paintedAside(quint64 job);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString chartName(int type) const;
    /// Draws what the renders since the last drawing asked for, if anything is due.
    void drawDue();
    /// Brings the kept document up to the current chart; false when the chart does not read.
    bool readChart();
    /// The root's attributes that the drawing on show looked at and that have changed since, when
    /// nothing else has; nullopt when more than those changed.
    std::optional<QSet<QString>> changedSinceDrawn() const;
    /// Shows `chart`, just built, live or, when it is heavy, as a still picture made aside.
    void setDrawing(QChart* chart);
    /// Has a still picture made at the next turn of the event loop.
    void pictureDue();
    /// Records the painting of the chart on show and has it played onto an image aside.
    void makePicture();
    /// Takes the image of the painting `job` once it has ended (waiting for it when `wait`).
    void takePicture(quint64 job, bool wait);
    /// Waits for the painting aside to end.
    void joinPainter();
    /// Frees `drawn`, the reading drawn until now, aside when large.
    void letGo(std::optional<ChartDocument> drawn);

    class StillPicture;
    StillPicture* m_still = nullptr;
    bool m_stillMode = false;
    bool m_pictureDue = false;   ///< a picture is asked for at the next turn
    bool m_painting = false;     ///< a painting runs aside
    bool m_pictureAgain = false; ///< the chart changed while it ran
    bool m_recording = false;    ///< the chart's painting is being recorded
    int m_pictureCount = 0;
    quint64 m_job = 0; ///< the painting running or last run
    std::thread m_painter;
    std::atomic<int> m_painterTid = 0; ///< its kernel thread id, once it runs
    std::mutex m_doneLock;
    std::optional<QImage> m_done; ///< what the painting made, under m_doneLock

    ChartNameResolver m_resolver;
    QChartView* m_view = nullptr;
    IChartSource* m_source = nullptr;
    QString m_xml;
    int m_type = 0;
    bool m_updateEnabled = true;
    bool m_debugMode = false;
    bool m_reservedFlag = true;
    int m_renderCount = 0;
    QString m_renderedXml;
    int m_renderedType = 0;
    bool m_drawDue = false;
    /// A drawing is being built: a large chart's data are worked out aside while events run, and
    /// the reading it works on must stay as it is until the build returns.
    bool m_building = false;
    int m_drawCount = 0;

    quint64 m_sourceGeneration = 0; ///< grows with every setSource

    // What was read last, and from where: the own text, or the source at its two revisions.
    std::optional<ChartDocument> m_read;
    quint64 m_readGeneration = 0;
    QString m_readXml;
    quint64 m_readDataRevision = 0;
    quint64 m_readRevision = 0;
    quint64 m_readCount = 0;     ///< grows with every reading that changed m_read
    quint64 m_dataReadCount = 0; ///< grows with every reading of the data side

    // The picture on show: the document, the readings and the type it stands for, and the root's
    // attributes its drawing looked at (nullopt: all of them).
    std::optional<ChartDocument> m_drawn;
    std::thread m_freer; ///< frees a large reading no longer drawn (letGo)
    quint64 m_drawnRead = 0;
    quint64 m_drawnDataRead = 0;
    int m_drawnType = 0;
    std::optional<QSet<QString>> m_drawnReads;
};
