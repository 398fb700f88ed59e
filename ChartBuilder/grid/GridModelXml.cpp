// The grid's chart XML exchange: GetXML builds the chart XML from the cells and appends the stored
// styles, SetXML keeps a document's styles and has the converter fill the cells from it.

#include "GridModel.h"

#include "datamodel/PlainDataXml.h"
#include "datamodel/cDataConverter.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

namespace {

const QString kEmptyChart = QStringLiteral("<chart></chart>");

// Names fold ASCII letters only, as everywhere in the XML layer; no text is made for the
// comparison, since the walks below visit every point of a single-series chart.
bool hasBaseName(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

QByteArray keyPrefix(int chartType, int chartGroup) {
    return QByteArray::number(chartType) + '|' + QByteArray::number(chartGroup) + '|';
}

/// What the cells are loaded from: the chart type and group they are laid out for, and every
/// child element of the root but the wizard's private record, the trend lines and the styles,
/// which the fill never reads. Kept as UTF-8, as the text is written.
QByteArray dataKey(const XmlDoc& doc, int chartType, int chartGroup) {
    QByteArray key = keyPrefix(chartType, chartGroup);
    doc.root().forEachChildElement([&](const XmlNode& child) {
        if (!hasBaseName(child, "pp_internal") && !hasBaseName(child, "trendlines") &&
            !hasBaseName(child, "styles"))
            child.appendXml(key);
    });
    return key;
}

} // namespace

std::optional<QString> GridModel::buildXml() {
    emit editorHideRequested();
    cDataConverter converter;
    converter.SetGridControl(*this);
    std::optional<QString> built =
        converter.GetXMLFromGridData(m_boundChart ? m_boundChart->gridChartElement() : nullptr);
    if (!built)
        return std::nullopt;

    // Without a styles element that loads, the converter's text goes out byte for byte.
    const auto styles = m_styleXml.isEmpty() ? std::nullopt : XmlDoc::parse(m_styleXml);
    if (!styles)
        return built;
    // The converter closes its root with "</chart>": the styles go in before it, so that a large
    // chart is not parsed and written again on the window's thread.
    constexpr QLatin1StringView close("</chart>");
    if (built->endsWith(close))
        built->insert(built->size() - close.size(), styles->root().xml());
    return built;
}

QString GridModel::GetXML() {
    if (std::optional<QString> built = buildXml())
        return std::move(*built);
    return m_boundChart ? m_boundChart->gridChartXml() : QString();
}

QString GridModel::SetXML(QString& sXML) {
    if (sXML != m_lastXml && loadPlainText(sXML))
        return QStringLiteral("True");
    const auto doc = XmlDoc::parse(sXML);
    return loadDocument(sXML, doc ? &*doc : nullptr, Reload::WhenTextDiffers, KeyOf::Text);
}

QString GridModel::setParsedXml(QString& sXML, const XmlDoc* doc, Reload rule) {
    if (rule == Reload::WhenTextDiffers && sXML != m_lastXml && loadPlainText(sXML))
        return QStringLiteral("True");
    return loadDocument(sXML, doc, rule, KeyOf::Document, m_treeReader);
}

void GridModel::dataTakenFromCells() {
    // Neither the last text nor its key stand for the cells any more; nothing handed in equals them.
    m_lastXml.clear();
    m_lastDataKey.clear();
    m_keyPending = false;
    m_failedDataKey.clear();
}

bool GridModel::loadPlainText(const QString& sXML) {
    cDataConverter converter;
    converter.SetGridControl(*this);
    std::optional<QString> styles;
    std::optional<CellLoad> load = converter.ReadPlainXML(sXML, &styles);
    if (!load)
        return false;
    if (styles)
        m_styleXml = *styles;
    loadCells(std::move(*load));
    m_lastXml = sXML;
    // The key is worked out when a hand-back first compares it; most loads never see one.
    m_keyPending = true;
    m_keyChartType = m_chartType;
    m_keyChartGroup = m_chartGroup;
    m_failedDataKey.clear();
    return true;
}

const QByteArray& GridModel::lastDataKey() {
    if (m_keyPending) {
        m_keyPending = false;
        // The text loaded, so it parses; a plain one is written out without a parse. Either visits
        // every point: a long text is read aside, the events running, as a shared tree's key is.
        const auto keyOf = [xml = m_lastXml, type = m_keyChartType, group = m_keyChartGroup] {
            if (const std::optional<QByteArray> children = PlainDataXml::dataChildrenXml(xml))
                return keyPrefix(type, group) + *children;
            const auto doc = XmlDoc::parse(xml);
            return doc ? dataKey(*doc, type, group) : QByteArray();
        };
        if (m_lastXml.size() < kKeyAsideFromLength) {
            m_lastDataKey = keyOf();
        } else {
            QByteArray key;
            {
                const vb::EventPump::Busy busy;
                vb::EventPump::runAside([&key, &keyOf] { key = keyOf(); });
            }
            m_lastDataKey = std::move(key);
        }
    }
    return m_lastDataKey;
}

QString GridModel::loadDocument(QString& sXML, const XmlDoc* doc, Reload rule, KeyOf keyOf,
                                const TreeReader& readAside) {
    std::optional<XmlDoc> emptyChart;
    if (vb::Trim(sXML).isEmpty()) {
        sXML = kEmptyChart;
        emptyChart = XmlDoc::parse(sXML);
        doc = &*emptyChart;
    }

    // The root is the document element: a declaration or comment before it hides nothing.
    if (doc) {
        bool found = false;
        doc->root().forEachChildElement([&](const XmlNode& child) {
            if (!found && hasBaseName(child, "styles")) {
                m_styleXml = child.xml();
                found = true;
            }
        });
    }

    QString result = QStringLiteral("True");
    const bool byText = rule == Reload::WhenTextDiffers;
    const bool textDiffers = sXML != m_lastXml;
    // The key is kept for the loads to come. A document of the grid's own parse is kept by its
    // text, so a load by text leaves the key to the first comparison that needs it; the caller's
    // document may change after the call, so its key is worked out whenever the cells may reload.
    const bool keyLater = byText && keyOf == KeyOf::Text;
    QByteArray key;
    if (doc && !keyLater && (textDiffers || !byText)) {
        // A shared tree's key (a write of every data element) is read aside.
        if (readAside) {
            readAside([&key, type = m_chartType, group = m_chartGroup](const XmlDoc& tree) {
                key = dataKey(tree, type, group);
            });
        } else {
            key = dataKey(*doc, m_chartType, m_chartGroup);
        }
    }
    const bool reload = byText ? textDiffers : !doc || key != lastDataKey();
    if (reload) {
        // Data that failed to load fail again: a hand-back of them does not read them anew.
        const bool failsAgain = !byText && doc && key == m_failedDataKey;
        cDataConverter converter;
        converter.SetGridControl(*this);
        if (!failsAgain && doc && converter.SetXMLToGrid(*doc, readAside)) {
            m_lastXml = sXML;
            m_lastDataKey = key;
            m_keyPending = keyLater;
            m_keyChartType = m_chartType;
            m_keyChartGroup = m_chartGroup;
            m_failedDataKey.clear();
        } else {
            result = kEmptyChart;
            m_failedDataKey = doc && keyLater ? dataKey(*doc, m_chartType, m_chartGroup) : key;
        }
    }
    DrawGrid();
    return result;
}
