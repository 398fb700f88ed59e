#pragma once
// The host application's object model, as far as the wizard reads it: its add-ins (for the theme
// settings of the host's add-in) and the slides and shapes of the presentation in its active
// window (for the bug report's debug information).
//
//     IHostApplication ─ activeWindow() ─ IHostWindow ─ presentation() ─ IHostPresentation
//       └ comAddIns(): IHostAddIn                        slides(): IHostSlide ─ shapes(): IHostShape
//                                                                                 └ oleObject(): IChartControlInfo
//
// The host is outside the system, so every member may fail or be missing: a read then throws
// vb::Error (438 for a missing member). An empty pointer is the host's "Nothing".

#include "platform/host/IChartControlInfo.h"
#include "platform/vb/OrderedDict.h"

#include <QList>
#include <QString>
#include <memory>

class IHostSlide;
class IHostShape;

class IHostAddIn {
public:
    virtual ~IHostAddIn() = default;
    virtual QString progId() = 0;
    /// The add-in object's settings; an empty pointer when what it returns is no dictionary.
    virtual vb::AttributeDictionaryPtr getThemeSettings() = 0;
};

class IHostPresentation {
public:
    virtual ~IHostPresentation() = default;
    virtual QList<std::shared_ptr<IHostSlide>> slides() = 0;
};

class IHostWindow {
public:
    virtual ~IHostWindow() = default;
    virtual std::shared_ptr<IHostPresentation> presentation() = 0;
};

class IHostApplication {
public:
    virtual ~IHostApplication() = default;
    /// The window the user works in; empty or a failure when no presentation is open.
    virtual std::shared_ptr<IHostWindow> activeWindow() = 0;
    virtual QList<std::shared_ptr<IHostAddIn>> comAddIns() = 0;
};

class IHostSlide {
public:
    virtual ~IHostSlide() = default;
    virtual QString name() = 0;
    virtual int slideNumber() = 0;
    virtual QList<std::shared_ptr<IHostShape>> shapes() = 0;
};

class IHostShape {
public:
    /// The shape type of an embedded control.
    static constexpr int kControlType = 12;

    virtual ~IHostShape() = default;
    virtual int type() = 0;
    /// The embedded object's ProgID; fails for a shape that embeds nothing.
    virtual QString oleProgId() = 0;
    /// The embedded object when it is a chart control; empty for any other object.
    virtual std::shared_ptr<IChartControlInfo> oleObject() = 0;
};
