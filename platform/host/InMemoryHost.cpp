/*
 * Stands in for a host: each named read passes touch(), which throws the error set for that
 * member, before it returns the stored value. A reader goes from the application through window
 * and presentation to slides, shapes and chart controls. Window and presentation objects are made
 * anew for each read and keep nothing but a pointer to the application, so the slides and the
 * switches for "Presentation" and "Slides" live there. Other objects carry their own switches.
 */
#include "platform/host/InMemoryHost.h"

#include "platform/vb/Error.h"

// A name is in at most one of the two sets, because each setter takes it out of the other and the
// last call wins: failMember("Width") followed by removeMember("Width") gives 438, not 440.
void InMemoryMembers::removeMember(const QString& member) {
    m_failing.remove(member);
    m_missing.insert(member);
}

void InMemoryMembers::failMember(const QString& member) {
    m_missing.remove(member);
    m_failing.insert(member);
}

void InMemoryMembers::restoreMember(const QString& member) {
    m_missing.remove(member);
    m_failing.remove(member);
}

// Names are compared exactly, case included, with the strings the readers pass. The setters accept
// a misspelt name, which then changes nothing.
void InMemoryMembers::touch(const QString& member) const {
    if (m_missing.contains(member))
        throw vb::Error(kMissingMember, QStringLiteral("Object doesn't support this property or method"));
    if (m_failing.contains(member))
        throw vb::Error(kMemberFailed, QStringLiteral("Automation error"));
}

// Chart control

vb::Value InMemoryChartControl::Name() {
    touch(QStringLiteral("Name"));
    return m_values.name;
}
vb::Value InMemoryChartControl::version() {
    touch(QStringLiteral("version"));
    return m_values.version;
}
vb::Value InMemoryChartControl::ChartPath() {
    touch(QStringLiteral("ChartPath"));
    return m_values.chartPath;
}
vb::Value InMemoryChartControl::GetChartName() {
    touch(QStringLiteral("GetChartName"));
    return m_values.chartName;
}
vb::Value InMemoryChartControl::Width() {
    touch(QStringLiteral("Width"));
    return m_values.width;
}
vb::Value InMemoryChartControl::Height() {
    touch(QStringLiteral("Height"));
    return m_values.height;
}
vb::Value InMemoryChartControl::setDataXML() {
    touch(QStringLiteral("setDataXML"));
    return m_values.dataXml;
}

// Shape

int InMemoryShape::type() {
    touch(QStringLiteral("Type"));
    return m_type;
}

// Both embedded-object reads answer to the one name "OLEFormat", so a switch on it stops them
// together. It is tested first: a removed member gives 438 even on a shape that embeds nothing,
// which otherwise gives 440.
QString InMemoryShape::oleProgId() {
    touch(QStringLiteral("OLEFormat"));
    if (m_progId.isEmpty())
        throw vb::Error(InMemoryMembers::kMemberFailed,
                        QStringLiteral("This member can only be accessed for an OLE object."));
    return m_progId;
}

std::shared_ptr<IChartControlInfo> InMemoryShape::oleObject() {
    touch(QStringLiteral("OLEFormat"));
    if (m_progId.isEmpty())
        throw vb::Error(InMemoryMembers::kMemberFailed,
                        QStringLiteral("This member can only be accessed for an OLE object."));
    // Null for a shape from addShape() that has a ProgID: it embeds something, but no chart
    // control.
    return m_object;
}

// Slide

std::shared_ptr<InMemoryShape> InMemorySlide::addChartControl(std::shared_ptr<IChartControlInfo> control,
                                                              const QString& progId) {
    // An empty `progId` here would hide the control, since oleObject() throws before it gets to
    // the pointer.
    auto shape = std::make_shared<InMemoryShape>(IHostShape::kControlType, progId, std::move(control));
    m_shapes.append(shape);
    return shape;
}

std::shared_ptr<InMemoryShape> InMemorySlide::addShape(int type, const QString& progId) {
    auto shape = std::make_shared<InMemoryShape>(type, progId, nullptr);
    m_shapes.append(shape);
    return shape;
}

QString InMemorySlide::name() {
    touch(QStringLiteral("Name"));
    return m_name;
}

int InMemorySlide::slideNumber() {
    touch(QStringLiteral("SlideNumber"));
    return m_number;
}

QList<std::shared_ptr<IHostShape>> InMemorySlide::shapes() {
    touch(QStringLiteral("Shapes"));
    // The list is a copy that shares its shapes: a shape added later is absent from a list already
    // read, while a member switched off on a shape shows at once.
    return m_shapes;
}

// Add-in

QString InMemoryAddIn::progId() {
    touch(QStringLiteral("ProgId"));
    return m_progId;
}

vb::AttributeDictionaryPtr InMemoryAddIn::getThemeSettings() {
    touch(QStringLiteral("GetThemeSettings"));
    return m_settings;
}

// Application, with its window and presentation

namespace {

// Holds the application by shared pointer, so a reader may keep the presentation after dropping
// the application. The application stores no pointer back, which avoids an ownership cycle.
class InMemoryPresentation final : public IHostPresentation {
public:
    explicit InMemoryPresentation(std::shared_ptr<InMemoryHostApplication> app) : m_app(std::move(app)) {}
    QList<std::shared_ptr<IHostSlide>> slides() override { return m_app->slidesOfPresentation(); }

private:
    std::shared_ptr<InMemoryHostApplication> m_app;
};

class InMemoryWindow final : public IHostWindow {
public:
    explicit InMemoryWindow(std::shared_ptr<InMemoryHostApplication> app) : m_app(std::move(app)) {}
    std::shared_ptr<IHostPresentation> presentation() override {
        // The switch is looked up on the application because this window is replaced at the next
        // activeWindow() call and could not remember it.
        m_app->touchMember(QStringLiteral("Presentation"));
        return std::make_shared<InMemoryPresentation>(m_app);
    }

private:
    std::shared_ptr<InMemoryHostApplication> m_app;
};

} // namespace

std::shared_ptr<InMemoryHostApplication> InMemoryHostApplication::create() {
    // The private constructor rules out std::make_shared. The object must be owned by a shared_ptr
    // from the start, as activeWindow() calls shared_from_this().
    return std::shared_ptr<InMemoryHostApplication>(new InMemoryHostApplication());
}

std::shared_ptr<InMemorySlide> InMemoryHostApplication::addSlide(const QString& name, int number) {
    auto slide = std::make_shared<InMemorySlide>(name, number);
    m_slides.append(slide);
    return slide;
}

std::shared_ptr<InMemoryChartControl> InMemoryHostApplication::addOpenedChart(const QString& chartName,
                                                                             const QString& chartXml) {
    InMemoryChartControl::Values values;
    values.chartName = chartName;
    values.dataXml = chartXml;
    auto control = std::make_shared<InMemoryChartControl>(values);
    // Left in place, these members would read as "" and 0 and look like real values. The name
    // keeps its default and the path reads as empty text.
    for (const char* unknown : {"version", "Width", "Height"})
        control->removeMember(QString::fromLatin1(unknown));
    // Slides stay in the order they were added, whatever their number: a second call appends
    // another "Slide1" with number 1.
    addSlide(QStringLiteral("Slide1"), 1)->addChartControl(control);
    return control;
}

std::shared_ptr<InMemoryAddIn> InMemoryHostApplication::addAddIn(const QString& progId,
                                                                 vb::AttributeDictionaryPtr settings) {
    auto addIn = std::make_shared<InMemoryAddIn>(progId, std::move(settings));
    m_addIns.append(addIn);
    return addIn;
}

std::shared_ptr<IHostWindow> InMemoryHostApplication::activeWindow() {
    touch(QStringLiteral("ActiveWindow"));
    // A closed presentation gives an empty pointer, while a switched-off "ActiveWindow" has
    // already thrown above, so callers meet both forms.
    if (!m_presentationOpen)
        return nullptr;
    return std::make_shared<InMemoryWindow>(shared_from_this());
}

QList<std::shared_ptr<IHostAddIn>> InMemoryHostApplication::comAddIns() {
    touch(QStringLiteral("COMAddIns"));
    return m_addIns;
}

QList<std::shared_ptr<IHostSlide>> InMemoryHostApplication::slidesOfPresentation() {
    touch(QStringLiteral("Slides"));
    return m_slides;
}
