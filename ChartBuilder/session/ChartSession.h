#pragma once
// The chart being edited in one wizard run, without any window: the chart document and its type,
// the chart element's edited attributes and the wizard's own settings that travel in the private
// record, the choices that every update merges in (theme, animation, alternate grid colour), and
// the two switches that hold writes back (the internal-call switch and the update-enabled flag).
//
//   ChartSession ──owns──> XmlDoc (parsed once per text handed in) + its text (written once per edit)
//        │ chartElement() ══ shared ══ grid model's dChartTagAttributes
//        ├──calls──> IGridModel (hand-back after an update)
//        └──signals──> the preview (renderRequested), the bound controls (...Changed)
//
// The document is the chart: a text handed in is kept exactly as given until the first edit, and
// every edit works on the parsed tree, so an update neither parses nor writes the text again until
// someone reads it.

#include "grid/IGridModel.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class GridModel;

namespace ChartTypeChange {
struct RunState;
}

class ChartSession final : public QObject, private IGridChart {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartSession)
public:
    explicit ChartSession(QObject* parent = nullptr);
    ~ChartSession() override;

    // ---- The document ------------------------------------------------------------------------

    /// The chart XML: the text last handed in while it is unedited, else the edited document as
    /// text (written once per edit). "" at first.
    QString chartXml() const;
    /// chartXml(), with a text that is out of date written away from the window's thread while the
    /// events run (the run busy meanwhile), so that a large chart does not stop the window.
    QString chartXmlAside();
    /// Hands in a chart XML, kept exactly as given and parsed once, but that a text without an XML
    /// declaration gets the chart's (see keepDeclaration); the text of the current document
    /// changes nothing.
    void setChartXml(const QString& xml);
    /// setChartXml for a text a window puts back, however large: a parse of a long one
    /// (kTreeReadAside) runs away from the window's thread while the events run (the run busy
    /// meanwhile).
    void setChartXmlAside(const QString& xml);
    /// Whether `test` holds for the text chartXml() gives, tried away from the window's thread while
    /// the events run (the run busy meanwhile) unless it is a short text already written; a text out of date is written there for the test
    /// alone and kept nowhere, so that what edits of the attributes alone may undo stays held.
    bool chartXmlPasses(const std::function<bool(const QString& xml)>& test);
    /// setChartXml for the chart a window opens: the parse, and the preview's reading of the chart
    /// (see takeDataReading), run away from the window's thread while the events run, the user's
    /// input held back, so that a large chart does not stop the window while it opens. The host's
    /// text is taken as it is, declaration or none.
    void openChartXml(QString xml);
    /// The parsed chart; null while the XML does not parse.
    const XmlDoc* document() const { return m_doc ? &*m_doc : nullptr; }
    /// What an edit of the document may touch, as a model says what changed: anything, the data
    /// side included (categories, data sets and their points, line sets, the root's points, vertical
    /// lines, and the styles); the data side in a way the grid keeps up with, its cells given the same
    /// change (see editDataAlike) or the change in what it holds apart (its styles); or only the
    /// root's attributes, the private record and the trend lines. Readers of the data read them again
    /// after either data kind; the grid is handed the chart again only after the first.
    enum class Touches { Data, DataAlsoInGrid, AttributesOnly };
    /// Hands in a chart already parsed (with the chart's declaration where it has none), changed
    /// from the current one as `touches` says.
    void setDocument(XmlDoc doc, Touches touches = Touches::Data);
    /// Runs `edit` on the parsed chart and marks its text stale; false (and nothing run) when the
    /// XML does not parse. An edit that says it touches only attributes must leave the data side
    /// as it was.
    bool editDocument(const std::function<void(const XmlDoc&)>& edit, Touches touches = Touches::Data);
    /// Changes with every edit that may touch the data side, a new document included; readers
    /// that keep what they read of the data read it again only when it has changed.
    quint64 dataRevision() const { return m_dataRevision; }
    /// Changes with every edit of the data side that the grid does not keep up with itself
    /// (Touches::Data): the grid's cells may no longer stand for the chart's data.
    quint64 gridDataRevision() const { return m_gridDataRevision; }
    /// Changes with every change of the document.
    quint64 revision() const { return m_revision; }
    /// The chart as the preview reads it (ChartDocument::read), made away from the window's thread
    /// when the opening or a rebuild from the grid brought its data in; handed over once, and only while the data
    /// side is still at `dataRevision` (its root's attributes, trend lines and styles may be older).
    std::optional<ChartDocument> takeDataReading(quint64 dataRevision);
    /// Runs `read` on a worker over the chart's tree (vb::EventPump::runAside, the run busy), the
    /// events running meanwhile; until the worker has ended, whatever writes the tree waits for it.
    /// There must be a tree (document()).
    void readTreeAside(const std::function<void(const XmlDoc& tree)>& read);
    /// Characters of the chart's text from which the grid reads the tree aside at a hand-back.
    static constexpr qsizetype kTreeReadAside = qsizetype(1) << 20;
    /// The root's attributes (lower-case names, first of a name kept); null when the XML does not parse.
    /// A dictionary of the caller's own; the texts are read from the tree once a revision.
    vb::AttributeDictionaryPtr rootAttributes() const;

    /// The chart type number (0 at first).
    int chartType() const { return m_chartType; }
    void setChartType(int type);

    // ---- The run's dictionaries and choices --------------------------------------------------

    /// The chart element's edited attributes (`oChartElement`): the slot itself, so that replacing
    /// the pointer replaces the shared object. May be empty.
    vb::AttributeDictionaryPtr& chartElement() { return m_chartElement; }
    /// The chart element, made empty first when missing.
    vb::AttributeDictionary& ensureChartElement();
    /// The wizard's own settings of the private record (`oCustomAttributes`); may be empty.
    vb::AttributeDictionaryPtr& customAttributes() { return m_customAttributes; }

    QString themeName() const { return m_themeName; }
    void setThemeName(const QString& name);
    /// The "Preview" animation choice.
    bool previewAnimation() const { return m_previewAnimation; }
    void setPreviewAnimation(bool on);
    /// The "Presentation" animation choice.
    bool presentationAnimation() const { return m_presentationAnimation; }
    void setPresentationAnimation(bool on);
    /// "Show alternate color bands" of the horizontal divisional lines.
    bool alternateHGridColor() const { return m_alternateHGridColor; }
    void setAlternateHGridColor(bool on);

    /// True while the program itself fills controls: attribute writes store nothing.
    bool& internalCall() { return m_internalCall; }
    bool isInternalCall() const { return m_internalCall; }
    void setInternalCall(bool on) { m_internalCall = on; }
    /// The update-enabled flag: updates draw the preview and hand the chart to the grid only while set.
    bool updateEnabled() const { return m_updateEnabled; }
    void setUpdateEnabled(bool enabled);

    /// The grid the chart is handed back to after an update; may be null. Not owned. The grid is
    /// bound to this chart (its builds copy the chart element, and fall back to the chart's text)
    /// until another grid is set or the session goes. A grid model of this library is watched for
    /// edits of its cells.
    void setGridModel(IGridModel* grid);
    IGridModel* gridModel() const { return m_grid; }
    /// The grid's cells were edited since the chart last took them or gave them to the grid: typed,
    /// pasted, sorted, resized or reset (watched on a grid model of this library only).
    bool gridEdited() const { return m_gridEdited; }
    /// The edits the grid holds were refused by a rebuild, and nothing was edited since.
    bool gridEditsRefused() const { return m_gridEditsRefused; }
    /// The user was told that the refused edits will not reach the chart (Finish says so once) and
    /// nothing was edited since: the next Finish leaves them behind.
    bool gridEditsDropAccepted() const { return m_gridDropAccepted; }
    void acceptGridEditsDropped();
    /// Hands `xml` to the grid to load, with the parsed chart when `xml` is the chart's own text,
    /// so that nothing is parsed twice; `rule` decides whether the cells reload. The grid's answer
    /// ("True" or "<chart></chart>"), or "" without a grid.
    QString handToGrid(QString& xml, IGridModel::Reload rule);

    /// The hand-back of a type change: by the text rule, unless the grid holds these very data for
    /// its group already (loaded or built last, unchanged since), which a change of type within
    /// the group lays out alike; then nothing is written, compared or loaded.
    void handToGridAfterTypeChange();

    // ---- Operations --------------------------------------------------------------------------

    /// Stores `value` under the attribute's trimmed, lower-case name (removing it first with
    /// `remove`; free-text attributes escaped with `escapeFreeText`) and, while the update-enabled
    /// flag is set, updates the chart. Nothing while the internal-call switch is on.
    void storeAttribute(const QString& name, const QString& value, bool remove, bool escapeFreeText);
    /// What one attribute held at a moment: its value in the chart element and on the chart's root
    /// (nullopt where it was absent).
    struct HeldAttribute {
        QString key;
        std::optional<QString> inElement;
        std::optional<QString> onRoot;
    };
    HeldAttribute holdAttribute(const QString& name) const;
    /// Puts the attribute back as `held` has it, in the chart element and on the root, and updates
    /// as storeAttribute does. Nothing while the internal-call switch is on.
    void restoreAttribute(const HeldAttribute& held);
    /// Merges the run's choices and dictionaries into `ssXML`, or into the current chart for
    /// "<chart></chart>", and makes the result the chart; while the update-enabled flag is set the
    /// preview draws it and the grid gets it. False, and the chart unchanged, when the text does not
    /// parse or its root is not "chart". Throws vb::Error from a failing step.
    bool updateChartXml(const QString& ssXML);
    /// The same for a chart handed in already parsed, with its reading when one was made (kept for
    /// the preview while the update leaves the data side alone; see takeDataReading).
    bool updateChartDocument(XmlDoc doc, std::optional<ChartDocument> reading = std::nullopt);
    /// Asks the preview to draw the current chart.
    void render();
    /// An edit every update makes last, before the chart is published: the parts of the chart kept
    /// outside the chart element (the trend lines of the wizard's rows). None at first.
    void setFinalEdit(std::function<void(const XmlDoc&)> edit) { m_finalEdit = std::move(edit); }

    /// The host's theme settings written into the chart (theme record and root attributes) under
    /// `themeName`, which becomes the session's theme.
    void applyHostTheme(const QString& themeName, const vb::AttributeDictionaryPtr& settings);

    /// Where a theme is read from: the theme files as just listed, the renderer (the preview's
    /// chart file name without its extension) and the host's theme settings.
    struct ThemeSource {
        QStringList files;
        QString renderer;
        vb::AttributeDictionaryPtr hostSettings;
    };
    /// The user picked `name` in the theme box: nothing for "Custom"; else the previous theme and
    /// the data colours come off, then "Default" applies nothing more, "PowerPoint Theme" the
    /// host's settings and any other name its file theme, and the chart is updated once. False
    /// when a file theme cannot be read for the renderer (nothing of it applied, the chart still
    /// updated).
    bool pickTheme(const QString& name, const ThemeSource& source);
    /// Around a change of chart type: the current theme is taken off and put on again for the new
    /// renderer ("Custom" keeps everything). No update runs; the caller's update writes the chart
    /// element. False when a file theme cannot be read for the renderer.
    bool reapplyTheme(const ThemeSource& source);
    /// Takes the chart's root attributes as the chart element, shared with the grid.
    void adoptRootAttributes();
    /// Reads the private record into the custom attributes and takes the theme and the
    /// "Presentation" choice from it; a root with an animation attribute gets "1" there and is drawn
    /// once. Throws vb::Error when its animation is not a number.
    void loadCustomAttributes();
    /// The set the binders read: the chart type's defaults overlaid by the chart element, which
    /// first takes the chart's root attributes it lacks.
    vb::AttributeDictionaryPtr boundAttributes(const vb::AttributeDictionaryPtr& defaults);
    /// Changes the chart to `chartName`: type and XML as the type change decides (the grid's XML is
    /// asked only when its data are taken). Returns the flag "group changed" after the change.
    bool changeChartType(const QString& chartName, const ChartTypeChange::RunState& state);
    /// True when no data cell of the grid (rows from 1, columns from 2) holds more than blanks, or
    /// there is no grid.
    bool isGridEmpty() const;
    /// The chart rebuilt from the grid's XML with everything of the current chart the grid does not
    /// hold carried over (RebuildCarryOver), the grid's pending flags cleared (a changed item makes the theme "Custom"), then
    /// updated; nothing to do (true) when the chart already holds the cells' last build
    /// (chartHoldsGridBuild). False when the grid holds no values, and when its data cannot make a chart: more
    /// categories or data sets than a chart holds, a build or an update that does not take; then
    /// `refusal` (when given) says why for the user, and the chart, the theme, the grid's flags and
    /// its shared chart attributes stay exactly as they were. `step` follows the numbered steps;
    /// throws vb::Error from a failing one, leaving the same.
    bool rebuildFromGrid(int& step, QString* refusal = nullptr);
    /// The chart holds the data the grid's cells built last, and neither the cells nor their items
    /// changed since: a rebuild would make the same chart again.
    bool chartHoldsGridBuild() const;
    /// Why the grid's data cannot make a chart for their size ("" when they can): a chart holds at
    /// most 32,767 categories (rows, a last wholly empty row not counted) and as many data sets.
    QString gridSizeProblem() const;
    /// Set by every rebuild from the grid: the grid's data have reached the chart in this run.
    bool& dataGridChanged() { return m_dataGridChanged; }
    /// Stamps the "Presentation" choice on the chart's animation and returns the chart XML.
    QString finishXml();
    /// The chart's declared input separators are about to change from those read as `before` to
    /// those read as `after` (ChartValues): every value the chart holds (its points' value, x, y
    /// and z) and every value cell of the grid is written the new way, so that each reads the same
    /// number as before. A grid that held the chart's data still does; its own edits stay edits.
    void rewriteValues(const vb::NumberFormat& before, const vb::NumberFormat& after);

signals:
    /// The chart XML or document changed (handed in or edited).
    void documentChanged();
    void chartTypeChanged(int type);
    void themeNameChanged(const QString& name);
    void previewAnimationChanged(bool on);
    void presentationAnimationChanged(bool on);
    void alternateHGridColorChanged(bool on);
    void updateEnabledChanged(bool enabled);
    /// An update finished merging: the chart element is the one the rest of the run reads.
    void chartElementPublished(const vb::AttributeDictionaryPtr& chartElement);
    /// The preview should draw chartXml() as chartType() now.
    void renderRequested();

private:
    /// editDocument for an edit that visits every point (touching the data side as `touches` says):
    /// run aside on a copy of the tree, the events running (the run busy meanwhile), the copy then
    /// taking the tree's place; in place when an edit reached the tree meanwhile. `edit` reads
    /// nothing of the window thread's.
    void editCopyAside(const std::function<void(const XmlDoc&)>& edit, Touches touches);
    /// An edit of the points that the grid's cells take alike: `edit` on the chart (editCopyAside),
    /// then `cells` on the grid model's cells, as the chart's own writes. A grid that held the
    /// chart's data still does, and cells the chart has not taken stay edits that no hand-back
    /// replaces. A grid that is no model of this library is handed the chart at the next update.
    void editDataAlike(const std::function<void(const XmlDoc&)>& edit, const std::function<void(GridModel&)>& cells);
    /// The grid's cells hold edits that the chart has not taken and that the update under way does
    /// not take (a rebuild takes those made before it): a reload from the chart would drop them.
    bool gridHoldsOwnEdits() const;
    /// The one place a change of the document is told: the revisions that `touches` moves, the
    /// readings that stop standing for the tree.
    void changed(Touches touches);
    /// A hand-back of the chart's data to a grid, or a build of the chart from a grid's cells: which
    /// grid, at which grid data revision, for which chart type and group.
    struct GridHandBack {
        IGridModel* grid;
        quint64 dataRevision;
        int chartType;
        int chartGroup;
    };
    // What the bound grid's build reads of this chart.
    vb::AttributeDictionaryPtr gridChartElement() const override { return m_chartElement; }
    QString gridChartXml() const override { return chartXml(); }

    void clearGridRefusal();
    /// Whether a new tree gets the chart's declaration when it brings none: every one but the
    /// host's own text at opening.
    enum class Declaration { Kept, AsGiven };
    /// Makes `doc`, parsed from `text`, the chart; the text stands for it unless the tree got a
    /// declaration the text lacks.
    void takeDocument(std::optional<XmlDoc> doc, const QString& text, Declaration declaration = Declaration::Kept);
    /// Takes `xml` without a parse where it is the current chart's text, or the text the tree was
    /// before edits of its attributes alone (those are undone); false when it needs a parse.
    bool takeKnownText(const QString& xml);
    /// Whether `xml` is the current chart's text as already written.
    bool holdsText(const QString& xml) const;
    /// The current tree was edited in place: its text is stale.
    void markEdited(Touches touches);
    void mergeChoices();
    /// Writes the chart element onto the handed-in document (null: the current one) and makes it
    /// the chart; the preview and the grid follow while updates are on. `reading`, the handed-in
    /// document's data side as read, is kept for the preview when the update leaves that side alone.
    bool update(std::optional<XmlDoc>* handedIn, std::optional<ChartDocument> reading = std::nullopt);
    /// Gives `next`, about to take the current document's place, the current one's XML declaration
    /// when it has none of its own; whether it did. Every new tree goes through here (setDocument,
    /// takeDocument), whichever command made it.
    bool keepDeclaration(const XmlDoc& next) const;
    /// Keeps `reading`, made of the document as it is now, for the preview (see takeDataReading).
    void keepDataReading(std::optional<ChartDocument> reading);
    /// Whether a point or data set holds a colour a theme takes off (looked for aside).
    bool hasDataColours();
    /// The theme `name` (not "Custom") put on `doc`; see reapplyTheme.
    bool putTheme(const XmlDoc& doc, const QString& name, const ThemeSource& source);
    void putHostTheme(const XmlDoc& doc, const QString& name, const vb::AttributeDictionaryPtr& settings);
    /// Whether the grid was last handed the chart's data as they are now, for its chart type and group.
    bool gridHasTheseData() const { return standsForNow(m_gridHandedData, true); }
    /// Whether `back` was of the bound grid at the current grid data revision and the grid's group
    /// (and chart type, when `sameType`).
    bool standsForNow(const std::optional<GridHandBack>& back, bool sameType) const;
    /// The current hand-back or build record, for the grid and data as they are now.
    GridHandBack nowForGrid() const;
    /// Before an edit that touches only attributes: while the tree is its text as held, keeps what
    /// such an edit may change, so that the same text handed in again is put back, not parsed.
    void holdAttributeSide();
    /// Makes the tree the held text again from what holdAttributeSide kept.
    void restoreAttributeSide();

    /// Called before the tree is written: waits until no worker reads it any more. An edit that
    /// reaches the session in a pump of readTreeAside so writes only once the reading has ended.
    void waitForTreeReaders();
    /// Reads the root's attributes for rootAttributes() on a worker when one of them is long.
    void readRootAttributesAside();

    std::optional<XmlDoc> m_doc;
    /// The workers reading the tree, counted on the window's thread when they start and on the
    /// worker when they end.
    struct TreeReaders {
        std::mutex mutex;
        std::condition_variable ended;
        int count = 0;
    };
    TreeReaders m_treeReaders;
    quint64 m_dataRevision = 0;
    quint64 m_gridDataRevision = 0;
    std::optional<ChartDocument> m_dataReading; ///< see takeDataReading
    quint64 m_dataReadingRevision = 0;
    quint64 m_revision = 0;
    /// The root's attributes as read last, standing for the tree at m_readRootRevision (none: for
    /// no revision, kept only for its long texts).
    mutable vb::AttributeDictionaryPtr m_readRoot;
    mutable std::optional<quint64> m_readRootRevision;
    bool m_editing = false; ///< an edit of the tree runs: what it reads is no revision's
    mutable QString m_text;
    mutable bool m_textCurrent = true;
    /// What attribute-only edits may have changed since the tree was m_text: the root's attributes
    /// and its children but the data elements, copied (the children under the copy's root), each
    /// with the node of the root it followed (null: it came first). Data elements are kept as they
    /// are by such edits, so these put back make the tree m_text again. Held only for m_text and
    /// while the data side is unedited.
    struct HeldAttributeSide {
        XmlDoc copies;
        QList<XmlNode> after;
    };
    mutable std::optional<HeldAttributeSide> m_heldSide;
    int m_chartType = 0;
    vb::AttributeDictionaryPtr m_chartElement;
    vb::AttributeDictionaryPtr m_customAttributes;
    QString m_themeName;
    bool m_previewAnimation = true;
    bool m_presentationAnimation = true;
    bool m_alternateHGridColor = false;
    bool m_internalCall = true;
    bool m_dataGridChanged = false;
    bool m_updateEnabled = true;
    IGridModel* m_grid = nullptr;
    /// The grid model of this library behind m_grid, watched so that the session unbinds it only
    /// while it lives.
    QPointer<QObject> m_gridObject;
    /// The last hand-back of the chart's own data to the grid by the data rule.
    std::optional<GridHandBack> m_gridHandedData;
    /// The last rebuild from the grid's cells, at the data revision it left.
    std::optional<GridHandBack> m_gridBuild;
    QMetaObject::Connection m_gridEdits;
    QMetaObject::Connection m_gridResets;
    bool m_handingToGrid = false;
    /// An update takes the data the grid has just built (a rebuild from the grid).
    bool m_takingGridBuild = false;
    bool m_gridReloaded = false;
    bool m_gridEdited = false;
    /// Counts the grid's edits, so that a rebuild tells those made while it let events run.
    quint64 m_gridEditCount = 0;
    /// The count of the grid's edits a rebuild took (those made before its build).
    quint64 m_gridEditsBuilt = 0;
    bool m_gridEditsRefused = false;
    bool m_gridDropAccepted = false;
    std::function<void(const XmlDoc&)> m_finalEdit;
};

/// Sets a switch of the session for a scope and puts it back when the scope ends, however it ends:
/// to its earlier value, or to `after` when one is given.
class SessionSwitchScope final {
public:
    enum class Switch { InternalCall, UpdateEnabled };
    SessionSwitchScope(ChartSession& session, Switch which, bool during, std::optional<bool> after = std::nullopt);
    ~SessionSwitchScope();
    SessionSwitchScope(const SessionSwitchScope&) = delete;
    SessionSwitchScope& operator=(const SessionSwitchScope&) = delete;

private:
    void set(bool on);
    ChartSession& m_session;
    Switch m_which;
    bool m_after;
};
