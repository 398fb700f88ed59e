#include "ChartSession.h"

#include "common/mXMLUtils.h"
#include "datamodel/ChartDataLimits.h"
#include "grid/GridModel.h"
#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/Number.h"
#include "platform/vb/Text.h"
#include "wizard/ChartAttributeModel.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"
#include "wizard/RebuildCarryOver.h"
#include "wizard/ThemeRecord.h"

#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

const QString kEmptyChart = QString::fromUtf16(ChartAttributeModel::kEmptyChart);

bool isBlank(const QString& text) {
    return vb::Trim(text).isEmpty();
}

XmlNode chartRoot(const XmlDoc& doc) {
    return mXMLUtils::GetChildNodeByName(doc.documentNode(), QStringLiteral("chart"));
}

/// A child of the root that an edit of attributes only leaves as it is: the data elements (which
/// hold nearly all of a long chart) and nodes other than elements.
bool keptByAttributeEdits(const XmlNode& child) {
    if (!child.isElement())
        return true;
    for (const char* name : {"set", "categories", "dataset", "lineset", "vline"}) {
        if (child.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/// A count as the user reads it, with thousands separated by commas.
QString counted(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

} // namespace

ChartSession::ChartSession(QObject* parent) : QObject(parent) {}

ChartSession::~ChartSession() {
    if (m_gridObject && m_grid->boundChart() == this)
        m_grid->setBoundChart(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The document

QString ChartSession::chartXml() const {
    if (!m_textCurrent && m_doc) {
        m_text = m_doc->text();
        m_textCurrent = true;
        m_heldSide.reset();
    }
    return m_text;
}

QString ChartSession::chartXmlAside() {
    if (m_textCurrent || !m_doc)
        return chartXml();
    const quint64 revision = m_revision;
    QString text;
    readTreeAside([&text](const XmlDoc& tree) { text = tree.text(); });
    // An edit that arrived during the pumps made the text written aside out of date.
    if (revision == m_revision && !m_textCurrent) {
        m_text = std::move(text);
        m_textCurrent = true;
        m_heldSide.reset();
    }
    return chartXml();
}

void ChartSession::readTreeAside(const std::function<void(const XmlDoc& tree)>& read) {
    const vb::EventPump::Busy busy;
    // The worker holds a handle of its own, so the tree stays alive for it even when the session
    // takes another one meanwhile.
    const XmlDoc tree = m_doc->sharedHandle();
    {
        const std::lock_guard lock(m_treeReaders.mutex);
        ++m_treeReaders.count;
    }
    vb::EventPump::runAside([this, &tree, &read] {
        const auto ended = qScopeGuard([this] {
            const std::lock_guard lock(m_treeReaders.mutex);
            --m_treeReaders.count;
            m_treeReaders.ended.notify_all();
        });
        read(tree);
    });
}

void ChartSession::waitForTreeReaders() {
    std::unique_lock lock(m_treeReaders.mutex);
    m_treeReaders.ended.wait(lock, [this] { return m_treeReaders.count == 0; });
}

bool ChartSession::holdsText(const QString& xml) const {
    // Only a text already written can match; writing a stale tree just to compare would cost a write.
    return m_textCurrent && xml == m_text;
}

bool ChartSession::takeKnownText(const QString& xml) {
    if (holdsText(xml))
        return true;
    // The text the tree was before edits of its attributes alone (as at opening, after the loaded
    // animation and the first update): those are undone, and the data side is not parsed again.
    if (m_heldSide && m_doc && xml == m_text) {
        restoreAttributeSide();
        return true;
    }
    return false;
}

void ChartSession::setChartXml(const QString& xml) {
    if (!takeKnownText(xml))
        takeDocument(XmlDoc::parse(xml), xml);
}

void ChartSession::setChartXmlAside(const QString& xml) {
    // A short text is parsed here: a worker and its pumps would only let events in meanwhile.
    if (xml.size() < kTreeReadAside) {
        setChartXml(xml);
        return;
    }
    if (takeKnownText(xml))
        return;
    const vb::EventPump::Busy busy;
    takeDocument(XmlDoc::parseYielding(xml), xml);
}

bool ChartSession::chartXmlPasses(const std::function<bool(const QString& xml)>& test) {
    bool passes = false;
    if ((m_textCurrent || !m_doc) && m_text.size() < kTreeReadAside)
        return test(m_text);
    if (m_textCurrent || !m_doc) {
        const vb::EventPump::Busy busy;
        const QString text = m_text;
        vb::EventPump::runAside([&passes, &test, text] { passes = test(text); });
    } else {
        readTreeAside([&passes, &test](const XmlDoc& tree) { passes = test(tree.text()); });
    }
    return passes;
}

void ChartSession::openChartXml(QString xml) {
    if (takeKnownText(xml))
        return;
    const vb::EventPump::Busy busy;
    std::optional<XmlDoc> doc = XmlDoc::parseYielding(xml);
    std::optional<ChartDocument> reading;
    if (doc)
        vb::EventPump::runAside([&] { reading = ChartDocument::read(*doc); });
    takeDocument(std::move(doc), xml, Declaration::AsGiven);
    keepDataReading(std::move(reading));
}

void ChartSession::holdAttributeSide() {
    if (!m_textCurrent || !m_doc || m_heldSide)
        return;
    HeldAttributeSide held;
    const XmlNode root = m_doc->root();
    const XmlNode copiesRoot = held.copies.documentNode().appendElement(QStringLiteral("root"));
    copiesRoot.copyAttributesFrom(root);
    XmlNode lastKept;
    root.forEachChild([&](const XmlNode& child) {
        if (keptByAttributeEdits(child)) {
            lastKept = child;
        } else {
            copiesRoot.appendCopy(child);
            held.after.append(lastKept);
        }
    });
    m_heldSide = std::move(held);
}

void ChartSession::restoreAttributeSide() {
    waitForTreeReaders();
    const XmlNode root = m_doc->root();
    QList<XmlNode> edited;
    root.forEachChild([&](const XmlNode& child) {
        if (!keptByAttributeEdits(child))
            edited.append(child);
    });
    for (const XmlNode& child : edited)
        root.removeChild(child);
    const XmlNode copiesRoot = m_heldSide->copies.root();
    root.copyAttributesFrom(copiesRoot);
    // Copies that followed the same node go in one after the other.
    XmlNode previousCopy;
    qsizetype i = 0;
    for (XmlNode copy = copiesRoot.firstChild(); copy; copy = copy.nextSibling(), ++i) {
        const XmlNode& after = m_heldSide->after[i];
        const bool sameAnchor = i > 0 && m_heldSide->after[i - 1] == after;
        previousCopy = root.insertCopyAfter(copy, sameAnchor ? previousCopy : after);
    }
    m_textCurrent = true;
    changed(Touches::AttributesOnly);
    emit documentChanged();
}

void ChartSession::setDocument(XmlDoc doc, Touches touches) {
    keepDeclaration(doc);
    // A worker still reading the tree keeps it alive through a handle of its own.
    m_heldSide.reset();
    m_doc = std::move(doc);
    m_textCurrent = false;
    changed(touches);
    emit documentChanged();
}

void ChartSession::takeDocument(std::optional<XmlDoc> doc, const QString& text, Declaration declaration) {
    const bool declared = doc && declaration == Declaration::Kept && keepDeclaration(*doc);
    m_heldSide.reset();
    m_doc = std::move(doc);
    m_text = text;
    m_textCurrent = !declared;
    changed(Touches::Data);
    emit documentChanged();
}

bool ChartSession::editDocument(const std::function<void(const XmlDoc&)>& edit, Touches touches) {
    if (!m_doc)
        return false;
    waitForTreeReaders();
    if (touches == Touches::AttributesOnly)
        holdAttributeSide();
    else
        m_heldSide.reset();
    // Stale before the edit runs, so a failing edit cannot leave an outdated text or revision behind.
    m_textCurrent = false;
    changed(touches);
    {
        const QScopedValueRollback editing(m_editing, true);
        edit(*m_doc);
    }
    emit documentChanged();
    return true;
}

void ChartSession::editCopyAside(const std::function<void(const XmlDoc&)>& edit, Touches touches) {
    if (!m_doc)
        return;
    // The copy is the command's own until it takes the tree's place: nothing meanwhile reads a tree
    // half edited.
    const vb::EventPump::Busy busy;
    const quint64 revision = m_revision;
    std::optional<XmlDoc> edited;
    readTreeAside([&edited, &edit](const XmlDoc& tree) {
        XmlDoc copy = tree.clone();
        edit(copy);
        edited = std::move(copy);
    });
    // An edit that reached the tree during the pumps is in the tree, not in the copy.
    if (!edited || revision != m_revision) {
        editDocument(edit, touches);
        return;
    }
    // The tree let go is freed aside, node by node a while, unless a reader still holds it.
    std::optional<XmlDoc> old(m_doc->sharedHandle());
    setDocument(std::move(*edited), touches);
    vb::EventPump::runAside([&old] { old.reset(); });
}

void ChartSession::editDataAlike(const std::function<void(const XmlDoc&)>& edit,
                                 const std::function<void(GridModel&)>& cells) {
    if (!m_doc)
        return;
    auto* grid = qobject_cast<GridModel*>(m_gridObject.data());
    editCopyAside(edit, grid ? Touches::DataAlsoInGrid : Touches::Data);
    if (!grid)
        return;
    // The cells written here are the chart's own, not an edit of the user's.
    const vb::EventPump::Busy busy;
    const QScopedValueRollback handing(m_handingToGrid, true);
    cells(*grid);
}

void ChartSession::markEdited(Touches touches) {
    if (touches != Touches::AttributesOnly)
        m_heldSide.reset();
    m_textCurrent = false;
    changed(touches);
    emit documentChanged();
}

void ChartSession::changed(Touches touches) {
    ++m_revision;
    if (touches == Touches::AttributesOnly)
        return;
    // The points may differ: a reading kept for the preview no longer holds.
    ++m_dataRevision;
    m_dataReading.reset();
    // Only a change the grid has not made alike may leave its cells standing for other data.
    if (touches == Touches::Data)
        ++m_gridDataRevision;
}

void ChartSession::keepDataReading(std::optional<ChartDocument> reading) {
    m_dataReading = std::move(reading);
    m_dataReadingRevision = m_dataRevision;
}

std::optional<ChartDocument> ChartSession::takeDataReading(quint64 dataRevision) {
    std::optional<ChartDocument> reading = std::exchange(m_dataReading, std::nullopt);
    if (m_dataReadingRevision != dataRevision)
        reading.reset();
    return reading;
}

vb::AttributeDictionaryPtr ChartSession::rootAttributes() const {
    if (!m_doc)
        return nullptr;
    if (!m_readRoot || m_readRootRevision != m_revision || m_editing) {
        // A caption of many megabytes that an edit left as it was is not converted again.
        vb::AttributeDictionaryPtr read = mXMLUtils::GetRootAttributes(*m_doc, m_readRoot.get());
        if (m_editing) // read in the middle of an edit: no revision's
            return read;
        m_readRoot = std::move(read);
        m_readRootRevision = m_revision;
    }
    // A copy the caller may change; its texts share the ones read.
    return std::make_shared<vb::AttributeDictionary>(*m_readRoot);
}

void ChartSession::setChartType(int type) {
    if (type == m_chartType)
        return;
    m_chartType = type;
    emit chartTypeChanged(type);
}

// ---------------------------------------------------------------------------------------------
// Dictionaries and choices

vb::AttributeDictionary& ChartSession::ensureChartElement() {
    if (!m_chartElement)
        m_chartElement = vb::makeAttributeDictionary();
    return *m_chartElement;
}

void ChartSession::setThemeName(const QString& name) {
    if (name == m_themeName)
        return;
    m_themeName = name;
    emit themeNameChanged(name);
}

void ChartSession::setPreviewAnimation(bool on) {
    if (on == m_previewAnimation)
        return;
    m_previewAnimation = on;
    emit previewAnimationChanged(on);
}

void ChartSession::setPresentationAnimation(bool on) {
    if (on == m_presentationAnimation)
        return;
    m_presentationAnimation = on;
    emit presentationAnimationChanged(on);
}

void ChartSession::setAlternateHGridColor(bool on) {
    if (on == m_alternateHGridColor)
        return;
    m_alternateHGridColor = on;
    emit alternateHGridColorChanged(on);
}

void ChartSession::setUpdateEnabled(bool enabled) {
    if (enabled == m_updateEnabled)
        return;
    m_updateEnabled = enabled;
    emit updateEnabledChanged(enabled);
}

// ---------------------------------------------------------------------------------------------
// Operations

void ChartSession::storeAttribute(const QString& name, const QString& value, bool remove, bool escapeFreeText) {
    if (m_internalCall)
        return;
    vb::AttributeDictionary& element = ensureChartElement();
    const QString key = ChartAttributeModel::attributeKey(name);
    if (remove)
        element.remove(key);
    const bool escape = escapeFreeText && ChartAttributeModel::isFreeTextAttribute(key);
    element.set(key, escape ? mXMLUtils::EncodeSpecialChars(value) : value);
    if (m_updateEnabled)
        updateChartXml(kEmptyChart);
}

ChartSession::HeldAttribute ChartSession::holdAttribute(const QString& name) const {
    HeldAttribute held;
    held.key = ChartAttributeModel::attributeKey(name);
    if (m_chartElement)
        held.inElement = m_chartElement->get(held.key);
    if (m_doc)
        held.onRoot = m_doc->root().attribute(held.key, Qt::CaseInsensitive);
    return held;
}

void ChartSession::restoreAttribute(const HeldAttribute& held) {
    if (m_internalCall || held.key.isEmpty())
        return;
    vb::AttributeDictionary& element = ensureChartElement();
    if (held.inElement)
        element.set(held.key, *held.inElement);
    else
        element.remove(held.key);
    // The element writes only what it holds, so an attribute it did not hold goes back on the root.
    editDocument(
        [&](const XmlDoc& doc) {
            const XmlNode root = doc.root();
            if (held.onRoot)
                root.setAttribute(held.key, *held.onRoot);
            else
                root.removeAttribute(held.key, Qt::CaseInsensitive);
        },
        Touches::AttributesOnly);
    if (m_updateEnabled)
        updateChartXml(kEmptyChart);
}

bool ChartSession::updateChartXml(const QString& ssXML) {
    mergeChoices();
    // The text to start from: the current chart for "<chart></chart>", an empty chart when that is
    // blank, else the text handed in; the current chart's own text needs no second parse.
    if (ssXML == kEmptyChart || holdsText(ssXML)) {
        // A chart that parsed is never blank, so its tree need not be written to tell.
        if (ssXML != kEmptyChart || m_doc || !isBlank(m_text))
            return update(nullptr);
        auto empty = XmlDoc::parse(kEmptyChart);
        return update(&empty);
    }
    auto handedIn = XmlDoc::parse(ssXML);
    return update(&handedIn);
}

bool ChartSession::updateChartDocument(XmlDoc doc, std::optional<ChartDocument> reading) {
    mergeChoices();
    std::optional<XmlDoc> handedIn(std::move(doc));
    return update(&handedIn, std::move(reading));
}

void ChartSession::mergeChoices() {
    ChartAttributeModel::mergeWizardAttributes(ensureChartElement(), m_customAttributes,
                                               {m_chartType, m_alternateHGridColor, m_previewAnimation ? 1 : 0});
}

bool ChartSession::update(std::optional<XmlDoc>* handedIn, std::optional<ChartDocument> reading) {
    const vb::AttributeDictionary snapshot = ensureChartElement();
    const XmlDoc* target = handedIn ? (*handedIn ? &**handedIn : nullptr) : document();
    if (!target)
        return false;
    // Kept before the first write: the palette may yet recolour points, which drops it again.
    std::optional<QScopedValueRollback<bool>> editing;
    if (!handedIn) {
        holdAttributeSide();
        waitForTreeReaders();
        // The tree is written in place before its revision moves (or without its moving, where
        // the update fails half way): nothing read before or meanwhile stands for it.
        m_readRootRevision.reset();
        editing.emplace(m_editing, true);
    }
    if (!ChartAttributeModel::applyChartElement(*target, snapshot, m_customAttributes))
        return false;

    const bool pointsRecoloured = ThemeRecord::SetThemeNameAndPalette(*target, m_themeName, snapshot,
                                                                      ChartCatalogue::isFunnelOrPyramid(m_chartType));
    if (m_finalEdit)
        m_finalEdit(*target);
    if (handedIn) {
        setDocument(std::move(**handedIn));
        // Recoloured points are not the data as read.
        if (!pointsRecoloured)
            keepDataReading(std::move(reading));
    } else {
        editing.reset();
        markEdited(pointsRecoloured ? Touches::Data : Touches::AttributesOnly);
    }
    emit chartElementPublished(m_chartElement);

    if (m_updateEnabled) {
        render();
        if (m_grid) {
            m_grid->setDChartTagAttributes(m_chartElement);
            // An update of chart attributes alone must not drop data typed into the grid. The grid
            // reloads only when the data differ from those it was handed last; while they are the
            // same, it has nothing to compare and the chart need not be written for it. Cells the
            // chart has not taken are never reloaded over: whatever changed the chart's data since
            // was made on them alike, is made again by every update (a palette's colours) or lies
            // in what the grid holds apart, so the rebuild that takes them loses nothing of it.
            if (m_takingGridBuild && !pointsRecoloured) {
                // The cells have just built these very data: reloading them from the chart would
                // write and read the whole chart to make the same cells again.
                m_grid->dataTakenFromCells();
                m_gridHandedData =
                    nowForGrid();
            } else if (!gridHasTheseData() && !gridHoldsOwnEdits()) {
                QString handed = chartXmlAside();
                handToGrid(handed, IGridModel::Reload::WhenDataDiffers);
            }
        }
    }
    return true;
}

bool ChartSession::keepDeclaration(const XmlDoc& next) const {
    // The chart says what it is written in (its encoding) whatever command made its new tree: a
    // rebuild from the grid, a type change, a style or a window's text bring none of their own.
    const XmlNode declaration = m_doc ? m_doc->documentNode().firstChild() : XmlNode();
    if (declaration.type() != XmlNode::Type::Declaration)
        return false;
    const XmlNode first = next.documentNode().firstChild();
    if (first.type() == XmlNode::Type::Declaration)
        return false;
    next.documentNode().insertCopyAfter(declaration, XmlNode());
    return true;
}

void ChartSession::clearGridRefusal() {
    m_gridEditsRefused = false;
    m_gridDropAccepted = false;
}

void ChartSession::acceptGridEditsDropped() {
    m_gridDropAccepted = m_gridEditsRefused;
}

void ChartSession::setGridModel(IGridModel* grid) {
    disconnect(m_gridEdits);
    disconnect(m_gridResets);
    // Only a grid known to live is unbound.
    if (m_gridObject && m_grid != grid && m_grid->boundChart() == this)
        m_grid->setBoundChart(nullptr);
    m_grid = grid;
    if (m_grid)
        m_grid->setBoundChart(this);
    m_gridHandedData.reset();
    m_gridBuild.reset();
    m_gridEdited = false;
    clearGridRefusal();
    auto* model = dynamic_cast<GridModel*>(grid);
    m_gridObject = model;
    if (!model)
        return;
    // Cells written while the session hands the grid a chart are the chart's own; any other write is
    // an edit the chart has not taken yet.
    const auto written = [this] {
        if (m_handingToGrid) {
            m_gridReloaded = true;
            return;
        }
        m_gridEdited = true;
        ++m_gridEditCount;
        clearGridRefusal();
    };
    m_gridEdits = connect(model, &GridModel::propertyChanged, this, [written](const QString& name) {
        if (name == u"Data" || name == u"Rows" || name == u"Cols")
            written();
    });
    m_gridResets = connect(model, &GridModel::gridReset, this, written);
}

QString ChartSession::handToGrid(QString& xml, IGridModel::Reload rule) {
    m_gridHandedData.reset();
    if (!m_grid)
        return QString();
    // A large chart fills the cells by slices while events run.
    const vb::EventPump::Busy busy;
    const QScopedValueRollback handing(m_handingToGrid, true);
    m_gridReloaded = false;
    const auto reloaded = qScopeGuard([this] {
        if (m_gridReloaded) {
            m_gridEdited = false;
            clearGridRefusal();
        }
    });
    if (!holdsText(xml) || !document()) {
        const auto parsed = XmlDoc::parse(xml);
        return m_grid->setParsedXml(xml, parsed ? &*parsed : nullptr, rule);
    }
    // What the grid reads of a large tree beyond its cells is read aside.
    IGridModel* const grid = m_grid;
    if (xml.size() >= kTreeReadAside)
        grid->setTreeReader([this](const std::function<void(const XmlDoc& tree)>& read) { readTreeAside(read); });
    const auto readHere = qScopeGuard([grid] { grid->setTreeReader({}); });
    const QString answer = grid->setParsedXml(xml, document(), rule);
    // After a hand-back of the chart's own text, by either rule, the grid's last load is these data
    // (or it knows that they do not load): it holds them for as long as neither they nor the grid's
    // chart type and group change, and a later hand-back by the data has nothing to compare.
    m_gridHandedData = nowForGrid();
    return answer;
}

void ChartSession::handToGridAfterTypeChange() {
    if (standsForNow(m_gridHandedData, false)) {
        m_gridHandedData->chartType = m_grid->qvChartType();
        return;
    }
    // The grid compares the chart's text with the one it loaded last: a text out of date is
    // written aside first.
    QString xml = chartXmlAside();
    handToGrid(xml, IGridModel::Reload::WhenTextDiffers);
}

ChartSession::GridHandBack ChartSession::nowForGrid() const {
    return GridHandBack{m_grid, m_gridDataRevision, m_grid->qvChartType(), m_grid->qvChartGroup()};
}

bool ChartSession::standsForNow(const std::optional<GridHandBack>& back, bool sameType) const {
    return m_grid && back && back->grid == m_grid && back->dataRevision == m_gridDataRevision &&
           (!sameType || back->chartType == m_grid->qvChartType()) && back->chartGroup == m_grid->qvChartGroup();
}

void ChartSession::render() {
    emit renderRequested();
}

void ChartSession::applyHostTheme(const QString& themeName, const vb::AttributeDictionaryPtr& settings) {
    setThemeName(themeName);
    editDocument([&](const XmlDoc& doc) { putHostTheme(doc, themeName, settings); }, Touches::AttributesOnly);
}

void ChartSession::readRootAttributesAside() {
    if (!m_doc || m_editing || (m_readRoot && m_readRootRevision == m_revision))
        return;
    bool longText = false;
    // The root rootAttributes() reads, whatever its name.
    m_doc->root().forEachAttribute([&](const XmlAttributeRef& a) { longText = longText || a.hasLongValue(); });
    if (!longText)
        return;
    // A text of many megabytes (a caption) takes long to convert: on a worker, the events running,
    // the reading kept standing for the tree as it was unless an edit came meanwhile.
    const quint64 revision = m_revision;
    const vb::AttributeDictionaryPtr before = m_readRoot;
    vb::AttributeDictionaryPtr read;
    readTreeAside([&read, &before](const XmlDoc& tree) { read = mXMLUtils::GetRootAttributes(tree, before.get()); });
    if (m_revision == revision && !m_editing) {
        m_readRoot = std::move(read);
        m_readRootRevision = revision;
    }
}

void ChartSession::adoptRootAttributes() {
    readRootAttributesAside();
    vb::AttributeDictionaryPtr attributes = rootAttributes();
    if (!attributes)
        attributes = vb::makeAttributeDictionary();
    if (m_grid)
        m_grid->setDChartTagAttributes(attributes);
    m_chartElement = attributes;
}

void ChartSession::loadCustomAttributes() {
    const XmlNode root = m_doc ? chartRoot(*m_doc) : XmlNode();
    if (!root.isNull() && root.hasAttribute(u"animation")) {
        // Raised around the change and dropped after it, as the preview control's owner always did.
        const SessionSwitchScope raised(*this, SessionSwitchScope::Switch::UpdateEnabled, true, false);
        editDocument([&root](const XmlDoc&) { root.setAttribute(QStringLiteral("animation"), QStringLiteral("1")); },
                     Touches::AttributesOnly);
        render(); // so that the opened chart animates once
    }

    m_customAttributes = vb::makeAttributeDictionary();
    const XmlNode record = root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
    const XmlNode recordChart = mXMLUtils::GetChildNodeByName(record, QStringLiteral("chart"));
    for (const XmlAttribute& a : recordChart.attributes())
        m_customAttributes->set(vb::LCaseAscii(a.name), a.value);

    if (const auto theme = m_customAttributes->get(QStringLiteral("themename"))) {
        const SessionSwitchScope quiet(*this, SessionSwitchScope::Switch::UpdateEnabled, false, true);
        setThemeName(*theme);
    }

    QString animation = m_customAttributes->value(QStringLiteral("animation"));
    if (isBlank(animation))
        animation = QStringLiteral("1");
    m_customAttributes->set(QStringLiteral("animation"), animation);
    const auto ticked = vb::CInt(animation);
    if (!ticked)
        throw vb::Error(vb::ErrorNumber::TypeMismatch);
    setPresentationAnimation(*ticked != 0);
}

vb::AttributeDictionaryPtr ChartSession::boundAttributes(const vb::AttributeDictionaryPtr& defaults) {
    return ChartAttributeModel::exchangeAttributes(defaults, ensureChartElement(), rootAttributes());
}

bool ChartSession::changeChartType(const QString& chartName, const ChartTypeChange::RunState& state) {
    ChartTypeChange::Change change = ChartTypeChange::changeChart(
        chartName, document(), [this] { return chartXml(); }, state,
        [this] { return m_grid ? m_grid->GetXML() : QString(); },
        [this](const std::function<void(const XmlDoc& tree)>& read) { readTreeAside(read); });
    if (change.type != 0)
        setChartType(change.type);
    if (change.keepsCurrent) {
        // The chart goes on as it is, written nowhere; its styles move last. Nothing of the data
        // changes, unless something around the chart element goes with them.
        if (ChartTypeChange::stylesOutOfPlace(*m_doc))
            editDocument([](const XmlDoc& doc) { ChartTypeChange::moveStylesLast(doc); },
                         ChartTypeChange::nodesAroundChart(*m_doc) ? Touches::Data : Touches::AttributesOnly);
    } else if (change.doc && !change.xml.isEmpty()) {
        // The grid's text, parsed aside: kept as written, so that nothing writes it again.
        if (!takeKnownText(change.xml))
            takeDocument(std::move(change.doc), change.xml);
    } else if (change.doc) {
        setDocument(std::move(*change.doc));
    } else {
        setChartXml(change.xml);
    }
    return change.chartGroupChanged;
}

bool ChartSession::isGridEmpty() const {
    if (!m_grid)
        return true;
    const int rows = m_grid->Rows();
    for (int row = 1; row <= rows; ++row) {
        const int cols = m_grid->Cols();
        for (int col = 2; col <= cols; ++col) {
            if (!isBlank(m_grid->Data(row, col)))
                return false;
        }
    }
    return true;
}

QString ChartSession::gridSizeProblem() const {
    if (!m_grid)
        return QString();
    const int limit = ChartDataLimits::kMaxCount;
    const int categories = ChartDataLimits::categoryRows(*m_grid);
    const int cols = m_grid->Cols();
    if (categories > limit)
        return QStringLiteral("A chart holds at most %1 categories, and the grid has %2 rows of data: rows %3 to %2 "
                              "are more than a chart can take. Remove them, or split the data into several charts.")
            .arg(counted(limit), counted(categories), counted(qint64(limit) + 1));
    if (cols - 1 > limit)
        return QStringLiteral("A chart holds at most %1 data sets, and the grid has %2 columns of values: columns %3 "
                              "to %2 are more than a chart can take. Remove them, or split the data into several "
                              "charts.")
            .arg(counted(limit), counted(cols - 1), counted(qint64(limit) + 1));
    return QString();
}

bool ChartSession::rebuildFromGrid(int& step, QString* refusal) {
    const auto refuse = [&](const QString& why) {
        m_gridEditsRefused = true;
        if (refusal)
            *refusal = why;
        return false;
    };
    const QString notBuilt =
        QStringLiteral("The chart could not be made from the grid's data, so it keeps the data it had.");
    step = 10;
    // A second Apply (one clicked again while the first was under way, say) has nothing to take.
    if (chartHoldsGridBuild())
        return true;
    // Told like every other refusal: silence left the old chart on show, and Finish handed it back.
    if (isGridEmpty())
        return refuse(QStringLiteral("The grid holds no values, so there is no chart to make of it: the chart keeps "
                                     "the data it had."));
    step = 15;
    if (const QString problem = gridSizeProblem(); !problem.isEmpty())
        return refuse(problem + QStringLiteral(" The chart keeps the data it had."));
    step = 20;
    // The build and the parse let events run; the run is busy until the chart has taken the data.
    const vb::EventPump::Busy busy;
    // Cells edited meanwhile may be missing from the build: they stay edits the chart has not taken.
    const quint64 editsBefore = m_gridEditCount;
    m_gridEditsBuilt = editsBefore;
    // The grid builds from a dictionary of its own, not from the chart element it was handed last;
    // unless the chart takes the build, the grid keeps sharing the one it had.
    const vb::AttributeDictionaryPtr gridAttributes = m_grid->dChartTagAttributes();
    bool taken = false;
    const auto keepShared = qScopeGuard([&] {
        if (!taken && m_grid)
            m_grid->setDChartTagAttributes(gridAttributes);
    });
    m_grid->setDChartTagAttributes(nullptr);
    step = 40;
    std::optional<QString> built = m_grid->buildXml();
    if (!built)
        return refuse(notBuilt);
    step = 50;
    // The text of a large grid takes long to parse: the parse runs aside while the window answers,
    // and the text goes as soon as the tree holds it. The chart's own text (and the empty chart,
    // which stands for it) needs no parse, and holds all the chart has.
    std::optional<XmlDoc> rebuilt;
    std::optional<ChartDocument> reading;
    if (*built != kEmptyChart && !holdsText(*built)) {
        rebuilt = XmlDoc::parseYielding(std::move(*built));
        if (!rebuilt)
            return refuse(notBuilt);
        built.reset();
        // What the grid does not hold (the private record, the trend lines, vertical trend lines,
        // annotations, anything else beside the data body) goes over from the chart as it stands
        // after the parse's pumps: an event run meanwhile may have replaced it. The look along the
        // chart's root (every point of a single-series chart), the copies and the preview's reading
        // of so many data take long too: they are made aside as well, while the new tree is still
        // the rebuild's own and nothing else can touch it, and the chart's tree is only read.
        const quint64 revision = m_revision;
        RebuildCarryOver::Carried carried;
        const auto read = [&] { reading = ChartDocument::read(*rebuilt); };
        if (m_doc) {
            readTreeAside([&](const XmlDoc& tree) {
                carried = RebuildCarryOver::carryOver(tree, *rebuilt);
                read();
            });
        } else {
            vb::EventPump::runAside(read);
        }
        if (m_doc && m_revision != revision) {
            // An edit reached the chart in those pumps: what goes over is the edited chart's.
            for (const XmlNode& copy : carried.copies)
                rebuilt->root().removeChild(copy);
            RebuildCarryOver::carryOver(*m_doc, *rebuilt);
            reading.reset();
        }
    }
    step = 70;
    // A changed item makes the theme "Custom" for this update, and only if the update takes.
    const QString theme = m_themeName;
    const bool altered = m_grid->bAttributeValueAltered();
    if (altered)
        setThemeName(QStringLiteral("Custom"));
    auto restoreTheme = qScopeGuard([&] { setThemeName(theme); });
    step = 80;
    const QScopedValueRollback takingBuild(m_takingGridBuild, true);
    if (!(rebuilt ? updateChartDocument(std::move(*rebuilt), std::move(reading)) : updateChartXml(*built)))
        return refuse(notBuilt);
    taken = true;
    restoreTheme.dismiss();
    m_dataGridChanged = true;
    m_grid->setBNeedToUpdateChart(false);
    if (altered)
        m_grid->setBAttributeValueAltered(false);
    m_gridEdited = m_gridEditCount != editsBefore;
    clearGridRefusal();
    m_gridBuild = nowForGrid();
    return true;
}

bool ChartSession::gridHoldsOwnEdits() const {
    // Only a watched grid tells its edits.
    if (!m_gridObject)
        return false;
    return m_takingGridBuild ? m_gridEditCount != m_gridEditsBuilt : m_gridEdited || m_grid->bNeedToUpdateChart();
}

bool ChartSession::chartHoldsGridBuild() const {
    // Only a watched grid tells its edits.
    return m_gridObject && standsForNow(m_gridBuild, true) && !m_gridEdited && !m_grid->bNeedToUpdateChart() &&
           !m_grid->bAttributeValueAltered();
}

QString ChartSession::finishXml() {
    editDocument([this](const XmlDoc& doc) { ChartAttributeModel::finishXml(doc, m_presentationAnimation); },
                 Touches::AttributesOnly);
    return chartXmlAside();
}

// ---------------------------------------------------------------------------------------------

SessionSwitchScope::SessionSwitchScope(ChartSession& session, Switch which, bool during, std::optional<bool> after)
    : m_session(session), m_which(which),
      m_after(after.value_or(which == Switch::InternalCall ? session.isInternalCall() : session.updateEnabled())) {
    set(during);
}

SessionSwitchScope::~SessionSwitchScope() {
    set(m_after);
}

void SessionSwitchScope::set(bool on) {
    if (m_which == Switch::InternalCall)
        m_session.setInternalCall(on);
    else
        m_session.setUpdateEnabled(on);
}
