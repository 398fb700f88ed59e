// The chart attribute model over host chart XML. Input fields: the chart XML, the custom
// attributes (lines of name=value), a field no longer read (it held the grid's XML; kept so the
// corpus keeps its layout), an attribute name, and one byte of settings (chart type and boxes).
// Every result made from XML that parses must parse; Finish sets the animation on the chart root;
// an update puts the wizard's animation on the root and always has the private record, and every
// entry of the chart element it writes reads back from the written text as its value (the
// characters XML forbids left out); an attribute removed from the root is gone from it.

#include "FuzzInput.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"
#include "wizard/ChartAttributeModel.h"

#include <QSet>
#include <algorithm>

namespace {

bool parsesAsChart(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    return doc && vb::LCaseAscii(doc->root().baseName()) == u"chart";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 5);
    const QString& chartXml = in[0];
    const auto custom = FuzzInput::nameValueLines(in[1]);
    const QString& name = in[3];
    const int flags = in[4].isEmpty() ? 0 : in[4].front().unicode();
    const bool chartParses = XmlDoc::parse(chartXml).has_value();

    using namespace ChartAttributeModel;
    vb::AttributeDictionary chartElement;
    WizardSettings settings;
    settings.chartType = flags & 0x3F;
    settings.altHGridColorTicked = (flags & 0x40) != 0;
    settings.animation = (flags & 0x80) ? 1 : 0;
    mergeWizardAttributes(chartElement, custom, settings);

    const QString& source = chartXml;
    const auto updated = applyChartElement(source, chartElement, custom);
    if (parsesAsChart(source) != updated.has_value())
        FuzzInput::fail("an update applies exactly to a chart that parses", {source});
    if (updated) {
        const QString text = updated->text();
        FuzzInput::requireParses("an updated chart parses", text);
        const XmlNode root = updated->root();
        if (root.attribute(u"animation") != QString::number(settings.animation))
            FuzzInput::fail("an update sets the wizard's animation", {source, text});
        if (root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive).isNull())
            FuzzInput::fail("an update leaves the private record", {source, text});
        // Read back from the text: the writer must escape what a parser would fold.
        const auto written = XmlDoc::parse(text);
        QSet<QString> seen;
        for (const auto& [key, value] : chartElement) {
            const QString lower = key.toLower();
            // A name the tree refuses is not written; two names alike but for case are one.
            if (!XmlNames::isNCName(key) || lower != key || seen.contains(lower))
                continue;
            seen.insert(lower);
            if (written->root().attribute(key) != XmlNames::removeForbiddenChars(value))
                FuzzInput::fail("every entry of the chart element reads back from the updated chart",
                                {source, key, value, text});
        }
    }

    const QString removed = removeAttributeFromXml(chartXml, name, flags & 1);
    if (chartParses) {
        FuzzInput::requireParses("a chart without an attribute parses", removed);
        // Only the first attribute of the name goes: a second one of it may stay. (ASCII names
        // alone, where folding the case is the same for every reader.)
        const auto before = XmlDoc::parse(chartXml);
        const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        int alike = 0;
        before->root().forEachAttribute([&](const XmlAttributeRef& a) {
            alike += a.name().compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
        });
        if (ascii && alike == 1 && XmlDoc::parse(removed)->root().attribute(name, Qt::CaseInsensitive))
            FuzzInput::fail("an attribute removed from the root is gone from it", {chartXml, name, removed});
    }
    else if (!removed.isEmpty())
        FuzzInput::fail("removing from XML that does not parse gives nothing", {chartXml, removed});

    const bool ticked = flags & 2;
    const QString finished = finishXml(chartXml, ticked);
    if (parsesAsChart(chartXml)) {
        const auto doc = XmlDoc::parse(finished);
        if (!doc)
            FuzzInput::fail("Finish writes a chart that parses", {chartXml, finished});
        if (doc->root().attribute(u"animation", Qt::CaseInsensitive) != QString::number(ticked ? 1 : 0))
            FuzzInput::fail("Finish sets the animation", {chartXml, finished});
    } else if (!chartParses && finished != chartXml) {
        FuzzInput::fail("Finish leaves XML that does not parse as it is", {chartXml, finished});
    }

    exchangeAttributes(custom, chartElement, chartXml);
    return 0;
}
