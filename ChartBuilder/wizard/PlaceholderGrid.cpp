#include "PlaceholderGrid.h"

PlaceholderGrid::PlaceholderGrid(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("QVGridControl1"));
    setText(QStringLiteral("The data grid is not available in this build."));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Box);
}

QString PlaceholderGrid::GetXML() {
    return m_lastXml.isEmpty() ? QStringLiteral("<chart></chart>") : m_lastXml;
}

QString PlaceholderGrid::SetXML(QString& xml) {
    if (xml.trimmed().isEmpty())
        xml = QStringLiteral("<chart></chart>");
    m_lastXml = xml;
    return QStringLiteral("True");
}

void PlaceholderGrid::ResetGrid() {
    if (m_attributes)
        m_attributes->clear();
    m_lastXml.clear();
    bNeedToUpdateChart = false;
    bAttributeValueAltered = false;
    bGridIsBusy = false;
}
