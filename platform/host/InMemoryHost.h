#pragma once
// An in-memory host application for the stand-in host program and the tests: a presentation of
// slides and shapes, chart controls with their members, and add-ins with theme settings.
//
// Every object can lose a member (reads throw error 438, as a late-bound call on an object
// without it) or have it fail (reads throw error 440), by the member's name as the host spells
// it: "ActiveWindow", "Presentation", "Slides", "COMAddIns"; "Name", "SlideNumber", "Shapes";
// "Type", "OLEFormat"; "ProgId", "GetThemeSettings"; and the chart control's members.

#include "platform/host/IHostApplication.h"

#include <QSet>
#include <memory>

class InMemoryMembers {
public:
    static constexpr int32_t kMissingMember = 438;
    static constexpr int32_t kMemberFailed = 440;

    /// Later reads of `member` throw error 438.
    void removeMember(const QString& member);
    /// Later reads of `member` throw error 440.
    void failMember(const QString& member);
    /// Makes `member` readable again.
    void restoreMember(const QString& member);

protected:
    /// Throws the error set for `member`, if any.
    void touch(const QString& member) const;

private:
    QSet<QString> m_missing;
    QSet<QString> m_failing;
};

class InMemoryChartControl final : public IChartControlInfo, public InMemoryMembers {
public:
    struct Values {
        QString name = QStringLiteral("VurloCharts1");
        QString version;
        QString chartPath;
        QString chartName;
        double width = 0;
        double height = 0;
        QString dataXml;
    };

    explicit InMemoryChartControl(Values values) : m_values(std::move(values)) {}
    Values& values() { return m_values; }

    vb::Value Name() override;
    vb::Value version() override;
    vb::Value ChartPath() override;
    vb::Value GetChartName() override;
    vb::Value Width() override;
    vb::Value Height() override;
    vb::Value setDataXML() override;

private:
    Values m_values;
};

class InMemoryShape final : public IHostShape, public InMemoryMembers {
public:
    /// A shape of `type`; an empty `progId` means it embeds nothing (OLEFormat fails).
    InMemoryShape(int type, QString progId, std::shared_ptr<IChartControlInfo> object)
        : m_type(type), m_progId(std::move(progId)), m_object(std::move(object)) {}

    int type() override;
    QString oleProgId() override;
    std::shared_ptr<IChartControlInfo> oleObject() override;

private:
    int m_type;
    QString m_progId;
    std::shared_ptr<IChartControlInfo> m_object;
};

class InMemorySlide final : public IHostSlide, public InMemoryMembers {
public:
    static constexpr char16_t kChartProgId[] = u"Vurlo.VurloCharts";

    InMemorySlide(QString name, int number) : m_name(std::move(name)), m_number(number) {}

    /// Adds an embedded chart control (ProgID "Vurlo.VurloCharts" unless given).
    std::shared_ptr<InMemoryShape> addChartControl(std::shared_ptr<IChartControlInfo> control,
                                                   const QString& progId = QString::fromUtf16(kChartProgId));
    /// Adds any other shape.
    std::shared_ptr<InMemoryShape> addShape(int type, const QString& progId = QString());

    QString name() override;
    int slideNumber() override;
    QList<std::shared_ptr<IHostShape>> shapes() override;

private:
    QString m_name;
    int m_number;
    QList<std::shared_ptr<IHostShape>> m_shapes;
};

class InMemoryAddIn final : public IHostAddIn, public InMemoryMembers {
public:
    /// An add-in whose GetThemeSettings returns `settings` (an empty pointer: not a dictionary).
    InMemoryAddIn(QString progId, vb::AttributeDictionaryPtr settings)
        : m_progId(std::move(progId)), m_settings(std::move(settings)) {}

    QString progId() override;
    vb::AttributeDictionaryPtr getThemeSettings() override;

private:
    QString m_progId;
    vb::AttributeDictionaryPtr m_settings;
};

class InMemoryHostApplication final : public IHostApplication,
                                      public InMemoryMembers,
                                      public std::enable_shared_from_this<InMemoryHostApplication> {
public:
    static constexpr char16_t kAddInProgId[] = u"vurlo.PowerPointAddIn";

    /// A host with an open, empty presentation and no add-ins.
    static std::shared_ptr<InMemoryHostApplication> create();

    std::shared_ptr<InMemorySlide> addSlide(const QString& name, int number);
    /// The chart a host opens for editing stands on a slide: a first slide holding a chart control
    /// of `chartName` whose data XML is `chartXml`. What a stand-in host cannot know of it (its
    /// version and size) is missing, so a reader leaves it out.
    std::shared_ptr<InMemoryChartControl> addOpenedChart(const QString& chartName, const QString& chartXml);
    std::shared_ptr<InMemoryAddIn> addAddIn(const QString& progId, vb::AttributeDictionaryPtr settings);
    /// Closes the presentation: the active window becomes empty.
    void closePresentation() { m_presentationOpen = false; }

    std::shared_ptr<IHostWindow> activeWindow() override;
    QList<std::shared_ptr<IHostAddIn>> comAddIns() override;

    /// What the window and presentation objects read from their application.
    QList<std::shared_ptr<IHostSlide>> slidesOfPresentation();
    void touchMember(const QString& member) const { touch(member); }

private:
    InMemoryHostApplication() = default;

    bool m_presentationOpen = true;
    QList<std::shared_ptr<IHostSlide>> m_slides;
    QList<std::shared_ptr<IHostAddIn>> m_addIns;
};
