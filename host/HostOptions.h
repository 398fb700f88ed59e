#pragma once
// The command line of vurlo-host, read into values without opening a window.

#include "platform/host/HostFileReader.h"
#include "platform/vb/OrderedDict.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    bool edit = false;
    int chartType = 0;
    QString xml;             ///< the chart XML read from --xml, decoded by its own encoding
    HostFileReader::Mark xmlMark = HostFileReader::Mark::None; ///< the byte-order mark it had
    bool xmlParses = true;
    QString outFile;         ///< where the chart XML goes; stdout when empty
    bool watchdog = false;   ///< --watchdog: ask the hang watchdog to watch the wizard window
    vb::AttributeDictionaryPtr themeSettings; ///< the add-in's settings from --theme
    bool help = false;       ///< --help: print the usage, nothing else (no file is read or checked)

    /// The options, or nullopt with `error` saying why (a missing file, one that is no regular
    /// file or too large, chart XML in an encoding it does not read, a theme file that is not
    /// UTF-8, a type that is no whole number from 1 to 63, an --out file that cannot be written,
    /// checked where the write goes, at a link's last target: a missing folder, a folder, no
    /// permission, a folder that takes no new file, a file of another user in a folder with the
    /// sticky bit, where it cannot be replaced, no regular file, an open descriptor of /proc
    /// (/dev/stdout, /dev/fd/N) or the file the standard output or error goes to, which would be
    /// replaced, or a name it cannot write as given: not UTF-8, or longer than the file system
    /// takes; an unknown or incomplete argument, an empty value, an option given twice). With
    /// --help among the arguments, only `help` is set: nothing else is checked. The arguments are
    /// the bytes of the command line: a chart or theme file is opened by the bytes of its name.
    static std::optional<HostOptions> parse(const QList<QByteArray>& arguments, QString& error);
    /// The same for arguments given as text, each passed as its name's bytes (QFile::encodeName).
    static std::optional<HostOptions> parse(const QStringList& arguments, QString& error);

    /// Lines of "name=value" (blank lines and lines starting with "#" skipped) as settings.
    static vb::AttributeDictionaryPtr readThemeSettings(const QString& text);

    static QString usage();
};
