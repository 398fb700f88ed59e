/*
 * Turns multi-series chart XML into single-series form in two passes. The first walks the root's
 * children, collecting labels and vertical lines by category position, plus the points to copy.
 * The second appends to the root, and starts only once every check has passed, so an early return
 * never follows a partial edit.
 */
#include "mXMLUtilsSingleSeries.h"

#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

#include <QList>
#include <QStringList>

namespace mXMLUtils {

QString ConvertToSingleSeriesXML(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return QString();
    const XmlNode root = doc->root();
    const qsizetype categoryCount = doc->documentNode().descendantElements(u"category").size();
    if (categoryCount == 0)
        return xml;

    // The labels by category, the vertical line after each category, and the first data set's points.
    QStringList labels;
    QList<XmlNode> vlines;
    QList<XmlNode> points;
    bool datasetSeen = false;
    for (const XmlNode& child : root.childElements()) {
        const QString kind = vb::LCaseAscii(child.baseName());
        if (kind == u"categories") {
            // A later categories block replaces the labels and lines of an earlier one.
            labels = QStringList(categoryCount);
            vlines = QList<XmlNode>(categoryCount);
            qsizetype counter = 0;
            for (const XmlNode& item : child.childElements()) {
                const QString name = vb::LCaseAscii(item.name());
                if (name == u"category") {
                    // The slots were sized from a document-wide count, so this check keeps the
                    // index inside them.
                    if (counter >= labels.size())
                        return xml;
                    labels[counter] = GetNodeAttribute(item, QStringLiteral("label"));
                    ++counter;
                } else if (name == u"vline" && counter > 0) {
                    // For category, vline, category, the counter is 1 at the line, which lands in
                    // slot 0.
                    if (!vlines.at(counter - 1).isNull())
                        return xml; // two lines after one category
                    vlines[counter - 1] = item;
                }
            }
        } else if (kind == u"dataset") {
            // Ends the whole walk: categories after a second data set are not read.
            if (datasetSeen)
                break;
            datasetSeen = true;
            for (const XmlNode& point : child.childElements()) {
                if (vb::LCaseAscii(point.baseName()) != u"set")
                    return xml;
                points.append(point);
            }
        }
    }
    if (points.isEmpty())
        return xml;

    for (qsizetype i = 0; i < points.size(); ++i) {
        const XmlNode copy = root.appendCopy(points.at(i));
        // With two categories and three points, the third copy keeps its own label and gets no
        // line.
        if (i < labels.size())
            copy.setAttribute(QStringLiteral("label"), labels.at(i));
        if (i < vlines.size() && !vlines.at(i).isNull())
            root.appendCopy(vlines.at(i));
    }
    return doc->text();
}

} // namespace mXMLUtils
