// The wizard's side of the advanced windows' Cancel: what they keep as they open, and the chart put
// back through the gates every edit passes.

#include "ChartAsOpened.h"
#include "wizard/ui/frmChartBuilder.h"

#include "common/mXMLUtils.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/BusyGate.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"
#include "wizard/ui/frmChartBuilderDesign.h"

using namespace Qt::StringLiterals;

namespace {

/// The private record under `root`, null without one.
XmlNode privateRecord(const XmlNode& root) {
    return root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
}

} // namespace

std::shared_ptr<ChartAsOpened> frmChartBuilder::keepChartAsOpened() {
    auto opened = std::make_shared<ChartAsOpened>();
    // Written aside where out of date: a large chart would stop the window.
    if (VurloCharts1())
        opened->xml = m_session->chartXmlAside();
    opened->themeName = m_session->themeName();
    if (const XmlDoc* doc = m_session->document()) {
        // The root's start and the record alone: nothing of the data side is copied.
        opened->attributeSide = XmlDoc::parse(u"<chart/>"_s);
        if (opened->attributeSide) {
            const XmlNode side = opened->attributeSide->root();
            side.copyAttributesFrom(doc->root());
            if (const XmlNode record = privateRecord(doc->root()); !record.isNull())
                side.appendCopy(record);
        }
    }
    // A command (busy) that brings other data in; the window's own writes are never made busy,
    // whatever they touch (a palette recolours points).
    opened->dataRevision = m_session->dataRevision();
    opened->treeWatch = connect(m_session.get(), &ChartSession::documentChanged, this,
                                [session = m_session.get(), weak = std::weak_ptr<ChartAsOpened>(opened)] {
                                    const auto kept = weak.lock();
                                    if (!kept || session->dataRevision() == kept->dataRevision)
                                        return;
                                    kept->dataRevision = session->dataRevision();
                                    if (vb::EventPump::busy())
                                        kept->dataReplaced = true;
                                });
    return opened;
}

bool frmChartBuilder::putChartBack(const std::shared_ptr<ChartAsOpened>& opened) {
    if (!opened)
        return true;
    // Finish's last making takes nothing more: the window stays, and says why where it was asked.
    if (m_finishing && vb::EventPump::pumping()) {
        BusyGate::refuse(finishingRefusalText());
        return false;
    }
    const auto putBack = [this, opened] {
        vb::runSteps(u"putChartBack", frmChartBuilderDesign::kModule, [&](int& step) {
            step = 10;
            IChartPreview* preview = VurloCharts1();
            if (!preview)
                return;
            ChartSession& session = *m_session;
            // A large chart is compared, and parsed again where it must be, away from the window's
            // thread.
            const QString saved = opened->xml;
            if (session.chartXmlPasses(
                    [saved](const QString& xml) { return xml.compare(saved, Qt::CaseInsensitive) == 0; })) {
                session.setThemeName(opened->themeName);
                return;
            }
            if (!opened->dataReplaced) {
                step = 20;
                session.setChartXmlAside(saved);
            } else if (opened->attributeSide) {
                step = 30;
                // A command made the chart anew meanwhile: its data stay, the window's writes go.
                const XmlNode side = opened->attributeSide->root();
                session.editDocument(
                    [&side](const XmlDoc& doc) {
                        const XmlNode root = doc.root();
                        root.copyAttributesFrom(side);
                        const XmlNode record = privateRecord(root);
                        const XmlNode kept = privateRecord(side);
                        if (!kept.isNull())
                            record.isNull() ? root.appendCopy(kept)
                                            : root.insertCopyAfter(kept, record.previousSiblingElement());
                        if (!record.isNull())
                            root.removeChild(record);
                    },
                    ChartSession::Touches::AttributesOnly);
            }
            step = 40;
            session.setThemeName(opened->themeName);
            preview->render(true);
            step = 50;
            const XmlDoc* restored = session.document();
            const vb::AttributeDictionaryPtr attributes = restored ? mXMLUtils::GetRootAttributes(*restored) : nullptr;
            // In place: the grid shares the dictionary and must not keep the cancelled values.
            if (!oChartElement)
                oChartElement = vb::makeAttributeDictionary();
            *oChartElement = attributes ? *attributes : vb::AttributeDictionary();
        });
    };
    if (!heldUntilCommandEnds(putBack))
        putBack();
    return true;
}
