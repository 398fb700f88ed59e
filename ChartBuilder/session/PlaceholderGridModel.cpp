/*
 * Keeps one chart text, which SetXML stores, GetXML returns and ResetGrid drops.
 */
#include "PlaceholderGridModel.h"

QString PlaceholderGridModel::GetXML() {
    return m_lastXml.isEmpty() ? QStringLiteral("<chart></chart>") : m_lastXml;
}

QString PlaceholderGridModel::SetXML(QString& xml) {
    // Blank input is replaced in the caller's string too, since xml is a reference.
    if (xml.trimmed().isEmpty())
        xml = QStringLiteral("<chart></chart>");
    m_lastXml = xml;
    return QStringLiteral("True");
}

void PlaceholderGridModel::ResetGrid() {
    // Emptied in place, so other holders of the pointer see it empty too.
    if (m_attributes)
        m_attributes->clear();
    m_lastXml.clear();
    m_needToUpdate = false;
    m_attributeAltered = false;
    m_busy = false;
}
