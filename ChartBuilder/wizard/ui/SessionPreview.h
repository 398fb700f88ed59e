#pragma once
// The chart-rendering control as the wizard window offers it (VurloCharts1): its chart XML, chart
// type and update-enabled flag are the session's, and its drawing is the preview widget's, which
// reads the session's chart (this object as its source) only when it draws.

#include "platform/chartctl/IChartPreview.h"
#include "platform/chartctl/IChartSource.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class ChartPreviewWidget;
class ChartSession;

class SessionPreview final : public IChartPreview, public IChartSource {
public:
    /// Draws into `widget` whenever `session` asks for a render; the widget may go before the session.
    SessionPreview(ChartSession& session, ChartPreviewWidget* widget);
    ~SessionPreview() override;
    SessionPreview(const SessionPreview&) = delete;
    SessionPreview& operator=(const SessionPreview&) = delete;

    QString chartXML() const override;
    void setChartXML(const QString& xml) override;
    int chartType() const override;
    void setChartType(int type) override;
    bool updateEnabled() const override;
    void setUpdateEnabled(bool enabled) override;
    void render(bool redraw) override;
    bool debugMode() const override;
    void setDebugMode(bool on) override;
    QImage chartImage() override;
    QString chartFileName() const override;
    QString chartFolder() const override;
    QString keepChartFile() override;
    void setReservedFlag(bool value) override;
    bool reservedFlag() const override;

    const XmlDoc* chartDocument() const override;
    quint64 dataRevision() const override;
    quint64 revision() const override;
    std::optional<ChartDocument> takeDataReading(quint64 dataRevision) override;
    void readTreeAside(const std::function<void(const XmlDoc& tree)>& read) override;

private:
    ChartSession& m_session;
    QPointer<ChartPreviewWidget> m_widget;
    QList<QMetaObject::Connection> m_connections;
};
