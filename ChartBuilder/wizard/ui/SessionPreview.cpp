#include "SessionPreview.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/vb/EventPump.h"
#include "session/ChartSession.h"

SessionPreview::SessionPreview(ChartSession& session, ChartPreviewWidget* widget)
    : m_session(session), m_widget(widget) {
    // The widget reads the session's own tree when it draws, so nothing is parsed or written as
    // text for a drawing, and by the session's revisions it reads again only what has changed.
    widget->setSource(this);
    m_connections << QObject::connect(&session, &ChartSession::renderRequested, widget, [this] {
        m_widget->setChartType(m_session.chartType());
        m_widget->render(true);
    });
    m_connections << QObject::connect(&session, &ChartSession::chartTypeChanged, widget,
                                      &ChartPreviewWidget::setChartType);
    m_connections << QObject::connect(&session, &ChartSession::updateEnabledChanged, widget,
                                      &ChartPreviewWidget::setUpdateEnabled);
    widget->setChartType(session.chartType());
    widget->setUpdateEnabled(session.updateEnabled());
}

SessionPreview::~SessionPreview() {
    // The widget may outlive this view for a moment while its window goes.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    if (m_widget)
        m_widget->setSource(nullptr);
}

const XmlDoc* SessionPreview::chartDocument() const {
    return m_session.document();
}

quint64 SessionPreview::dataRevision() const {
    return m_session.dataRevision();
}

quint64 SessionPreview::revision() const {
    return m_session.revision();
}

std::optional<ChartDocument> SessionPreview::takeDataReading(quint64 dataRevision) {
    return m_session.takeDataReading(dataRevision);
}

void SessionPreview::readTreeAside(const std::function<void(const XmlDoc& tree)>& read) {
    // On a handle of its own, the session's writers waiting for it.
    if (m_session.document())
        m_session.readTreeAside(read);
}

QString SessionPreview::chartXML() const {
    return m_session.chartXml();
}

void SessionPreview::setChartXML(const QString& xml) {
    m_session.setChartXml(xml);
}

int SessionPreview::chartType() const {
    return m_session.chartType();
}

void SessionPreview::setChartType(int type) {
    m_session.setChartType(type);
}

bool SessionPreview::updateEnabled() const {
    return m_session.updateEnabled();
}

void SessionPreview::setUpdateEnabled(bool enabled) {
    m_session.setUpdateEnabled(enabled);
}

void SessionPreview::render(bool /*redraw*/) {
    m_session.render();
}

bool SessionPreview::debugMode() const {
    return m_widget && m_widget->debugMode();
}

void SessionPreview::setDebugMode(bool on) {
    if (m_widget)
        m_widget->setDebugMode(on);
}

QImage SessionPreview::chartImage() {
    return m_widget ? m_widget->chartImage() : QImage();
}

QString SessionPreview::chartFileName() const {
    return m_widget ? m_widget->chartFileName() : QString();
}

QString SessionPreview::chartFolder() const {
    return m_widget ? m_widget->chartFolder() : QString();
}

QString SessionPreview::keepChartFile() {
    if (!m_widget)
        return QString();
    // A large chart takes a while to write: the file is written aside from values of its own.
    const QString folder = m_widget->chartFolder();
    const QString name = m_widget->chartFileName();
    const QString xml = m_session.chartXmlAside();
    QString path;
    QString why;
    {
        const vb::EventPump::Busy busy;
        vb::EventPump::runAside(
            [&path, &why, folder, name, xml] { path = ChartPreviewWidget::writeChartText(folder, name, xml, &why); });
    }
    return path.isEmpty() ? ChartPreviewWidget::chartNotKept(why) : path;
}

void SessionPreview::setReservedFlag(bool value) {
    if (m_widget)
        m_widget->setReservedFlag(value);
}

bool SessionPreview::reservedFlag() const {
    return m_widget && m_widget->reservedFlag();
}
