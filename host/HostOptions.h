#pragma once
// The command line of vurlo-host, read into values without opening a window.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    bool edit = false;
    int chartType = 0;
    QString xml;             ///< the chart XML read from --xml
    bool xmlParses = true;
    QString outFile;         ///< where the chart XML goes; stdout when empty
    bool watchdog = false;   ///< --watchdog: ask the hang watchdog to watch the wizard window
    vb::AttributeDictionaryPtr themeSettings; ///< the add-in's settings from --theme

    /// The options, or nullopt with `error` saying why (a missing file, a type outside 1 to 63,
    /// an unknown or incomplete argument).
    static std::optional<HostOptions> parse(const QStringList& arguments, QString& error);

    /// Lines of "name=value" (blank lines and lines starting with "#" skipped) as settings.
    static vb::AttributeDictionaryPtr readThemeSettings(const QString& text);

    static QString usage();
};
