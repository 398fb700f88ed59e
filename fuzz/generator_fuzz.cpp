// The data-XML generator fed parameter texts and values. Input: steps separated by the field
// separator; a step's first character picks the call ("a" to "v" in the order of the switch
// below, other characters wrap around), and the rest, split at U+001E, gives its texts. The XML the generator writes,
// after any sequence of calls, is empty or parses, both for our parser and for Qt's stream reader;
// and it holds every category the model counts, or none where the chart's kind writes its
// categories as the points' labels.

#include "FuzzInput.h"
#include "datamodel/QVData.h"
#include "platform/xml/XmlDoc.h"

#include <QXmlStreamReader>

namespace {

/// The category elements of the written chart: each `category` of each `categories` under the root.
int categoriesIn(const XmlDoc& doc) {
    int count = 0;
    doc.root().forEachChildElement([&count](const XmlNode& child) {
        if (child.hasBaseName(QLatin1StringView("categories"), Qt::CaseInsensitive))
            child.forEachChildElement([&count](const XmlNode& item) {
                count += item.hasBaseName(QLatin1StringView("category"), Qt::CaseInsensitive) ? 1 : 0;
            });
    });
    return count;
}

void requireWellFormed(const QString& xml, int categories) {
    if (xml.isEmpty())
        return;
    if (const auto doc = XmlDoc::parse(xml); doc) {
        const int written = categoriesIn(*doc);
        if (written != 0 && written != categories)
            FuzzInput::fail("the written chart holds every category the model counts",
                            {xml, QString::number(categories), QString::number(written)});
    }
    FuzzInput::requireParses("the generator writes XML that parses", xml);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        FuzzInput::fail("the generator writes well-formed XML", {xml, reader.errorString()});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList steps = FuzzInput::text(data, size).split(FuzzInput::kFieldSeparator);
    QVData g;
    for (const QString& step : steps) {
        if (step.isEmpty())
            continue;
        QStringList a = step.mid(1).split(u'\x1E');
        while (a.size() < 3)
            a.append(QString());
        switch ((step.front().unicode() + 22 * 1024 - u'a') % 22) {
        case 0:
            g.setChartParams(a[0]);
            break;
        case 1:
            g.setCategoriesParams(a[0]);
            break;
        case 2:
            g.setChartParam(a[0], a[1]);
            break;
        case 3:
            g.addCategory(a[0], a[1], a[2]);
            break;
        case 4:
            g.addDataset(a[0], a[1]);
            break;
        case 5:
            g.addChartData(a[0], a[1], a[2]);
            break;
        case 6:
            g.applyStyle(a[0], a[1]);
            break;
        case 7:
            g.defineStyle(a[0], a[1], a[2]);
            break;
        case 8:
            g.addVLine(a[0]);
            break;
        case 9:
            g.addTrendLine(a[0]);
            break;
        case 10:
            g.addVTrendLine(a[0]);
            break;
        case 11:
            g.addMSLineset(a[0], a[1]);
            break;
        case 12:
            g.addMSLinesetData(a[0], a[1]);
            break;
        case 13:
            g.createMSStDataset();
            break;
        case 14:
            g.addMSStSubDataset(a[0], a[1]);
            break;
        case 15:
            g.setParamDelimiter(a[0]);
            break;
        case 16:
            g.root().setChartType(a[0]);
            break;
        case 17:
            g.addColors(a[0]);
            break;
        case 18:
            g.clearUserColor();
            break;
        case 19:
            g.setExternalXMLForQVD(a[0]);
            break;
        case 20:
            g.setRenderByExtXMLFlagForQVD(!a[0].isEmpty());
            break;
        default: {
            // External XML is the caller's text and comes back as it is.
            const QString xml = g.GetXML();
            if (!g.root().getRenderByExtXMLFlag())
                requireWellFormed(xml, g.root().categoryCount);
            break;
        }
        }
    }
    if (!g.root().getRenderByExtXMLFlag()) {
        const QString xml = g.GetXML();
        requireWellFormed(xml, g.root().categoryCount);
    }
    return 0;
}
