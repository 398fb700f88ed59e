#include "HostOptions.h"

#include "platform/files/Paths.h"
#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <climits>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// A file named as the command line gave it, byte for byte: a name that is not UTF-8 is opened
// by its bytes all the same.
std::optional<QString> readFile(const QByteArray& path, bool chartXml, QString& error,
                                HostFileReader::Mark* mark = nullptr) {
    const auto bytes = HostFileReader::read(path, error);
    if (!bytes)
        return std::nullopt;
    QString why;
    auto text = chartXml ? HostFileReader::decodeXml(*bytes, why, mark) : HostFileReader::decodeUtf8(*bytes, why);
    if (!text)
        error = QStringLiteral("Cannot read %1: %2").arg(HostFileReader::shownName(path), why);
    return text;
}

// A whole number of at most nine digits, with an optional sign: "1.5" is no chart type, whatever
// it would round to.
std::optional<int> wholeNumber(const QString& text) {
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start || text.size() - start > 9)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

// Whether `folder` lies on /proc, where a link is an open descriptor (or another handle) of a
// process rather than a name of a file.
bool onProc(const QString& folder) {
    struct statfs info {};
    return ::statfs(QFile::encodeName(folder).constData(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// Whether `path` names the very file that the standard output or error goes to.
bool isStandardStream(const QString& path) {
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return false;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == target.st_dev && stream.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// Whether this program may put a new file in place of the existing `file` in `folder`. The write
// renames a file beside it over it, and in a folder with the sticky bit (as /tmp has) the system
// lets only the file's owner, the folder's owner or root do that, however the modes read.
bool mayReplaceIn(const QString& file, const QString& folder) {
    struct stat folderInfo {};
    struct stat fileInfo {};
    if (::stat(QFile::encodeName(folder).constData(), &folderInfo) != 0 || (folderInfo.st_mode & S_ISVTX) == 0 ||
        ::stat(QFile::encodeName(file).constData(), &fileInfo) != 0)
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || user == fileInfo.st_uid || user == folderInfo.st_uid;
}

// Why the file system would not take `file` under its name, "" when it would: a part of its
// path longer than the folder's file system takes, or a whole path longer than the system takes.
// A file that is there is replaced through a file beside it, named after it with
// kReplaceSuffix more (QSaveFile's), which must fit too.
QString nameTooLong(const QFileInfo& file) {
    constexpr qsizetype kReplaceSuffix = 7; // ".XXXXXX"
    const qsizetype extra = file.exists() ? kReplaceSuffix : 0;
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    if (path.size() + extra >= PATH_MAX)
        return QStringLiteral("its path is %1 bytes long; the system takes paths of up to %2 bytes%3.")
            .arg(path.size())
            .arg(PATH_MAX - 1 - extra)
            .arg(extra > 0 ? QStringLiteral(" for a file it replaces") : QString());
    // A folder's name no system takes: the folder cannot be there.
    for (const QByteArray& part : QFile::encodeName(file.absolutePath()).split('/')) {
        if (part.size() > NAME_MAX)
            return QStringLiteral("the folder name %1 is %2 bytes long; no file system takes names of more than %3 "
                                  "bytes.")
                .arg(HostFileReader::shownName(part))
                .arg(part.size())
                .arg(NAME_MAX);
    }
    const long max = ::pathconf(QFile::encodeName(file.absolutePath()).constData(), _PC_NAME_MAX);
    const qsizetype nameMax = (max > 0 ? max : NAME_MAX) - extra;
    const qsizetype name = QFile::encodeName(file.fileName()).size();
    if (name > nameMax)
        return QStringLiteral("its name is %1 bytes long; the file system of its folder takes names of up to %2 "
                              "bytes%3.")
            .arg(name)
            .arg(nameMax)
            .arg(extra > 0 ? QStringLiteral(" for a file it replaces, which is written beside it first") : QString());
    return QString();
}

// Why the chart XML could not be written to `path` once the user has finished; "" when it can.
// The writer follows a link to its last target and replaces that file through a file beside it,
// so the target is checked, and its folder must take a new file. A link of /proc (/dev/stdout,
// /dev/fd/N) names an open descriptor, whose file would be replaced, not written through: it is
// refused, as is the file the host's own report goes to.
QString outFileProblem(const QString& path) {
    QFileInfo file(path);
    const auto cannotWrite = [&path](const QString& target) {
        return target == path ? QStringLiteral("Cannot write %1: ").arg(path)
                              : QStringLiteral("Cannot write %1 (a link to %2): ").arg(path, target);
    };
    // The links followed as the writer follows them (QSaveFile).
    int depth = 128;
    while (--depth > 0 && file.isSymLink()) {
        if (onProc(file.absolutePath())) {
            const QString names = file.filePath() == path
                                      ? QStringLiteral("it names")
                                      : QStringLiteral("%1, where it leads, names").arg(file.absoluteFilePath());
            return QStringLiteral("Cannot write %1: %2 an open descriptor of the program, whose file would be "
                                  "replaced rather than written through. Without --out the chart XML is printed on "
                                  "the standard output.")
                .arg(path, names);
        }
        // The writer follows the link by its target's name in text, as this walk does: a target
        // whose bytes that text does not give back would be written under another name.
        char bytes[PATH_MAX];
        const ssize_t size = ::readlink(QFile::encodeName(file.filePath()).constData(), bytes, sizeof bytes);
        const QByteArray linked(bytes, size > 0 ? qsizetype(size) : 0);
        if (QFile::encodeName(QFile::decodeName(linked)) != linked)
            return QStringLiteral("Cannot write %1: it is a link to %2, whose name is not UTF-8, and vurlo-host writes "
                                  "only names it can give as they are.")
                .arg(path, HostFileReader::shownName(linked));
        file.setFile(file.symLinkTarget());
    }
    if (depth <= 0)
        return QStringLiteral("Cannot write %1: its links lead round in a circle.").arg(path);
    const QString target = file.absoluteFilePath();
    const QString cannot = cannotWrite(file.filePath() == path ? path : target);
    if (const QString tooLong = nameTooLong(file); !tooLong.isEmpty())
        return cannot + tooLong;
    if (file.isDir())
        return cannot + QStringLiteral("it is a folder.");
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return cannot + QStringLiteral("the folder %1 does not exist.").arg(folder.filePath());
    if (!folder.isDir())
        return cannot + QStringLiteral("%1 is not a folder.").arg(folder.filePath());
    if (onProc(folder.filePath()))
        return cannot + QStringLiteral("it is not a regular file.");
    if (file.exists() && !file.isFile())
        return cannot + QStringLiteral("it is not a regular file.");
    if (file.exists() && isStandardStream(target))
        return cannot + QStringLiteral("it is the file that the standard output or error goes to, which would be "
                                       "replaced. Without --out the chart XML is printed on the standard output.");
    if (file.exists() && !file.isWritable())
        return cannot + QStringLiteral("it is not writable.");
    if (file.exists() && !mayReplaceIn(target, folder.filePath()))
        return cannot + QStringLiteral("it belongs to another user, in a folder with the sticky bit that is not yours "
                                       "either, where only its owner may replace it.");
    QTemporaryFile probe(Paths::join(folder.filePath(), QStringLiteral(".vurlo-host-XXXXXX")));
    if (!probe.open())
        return cannot + QStringLiteral("no file can be made in %1 (%2).").arg(folder.filePath(), probe.errorString());
    return QString();
}

} // namespace

QString HostOptions::usage() {
    return QStringLiteral("usage: vurlo-host new [--theme FILE] [--out FILE] [--watchdog]\n"
                          "       vurlo-host edit --type N --xml FILE [--theme FILE] [--out FILE] [--watchdog]\n"
                          "       vurlo-host --help\n"
                          "  --type N      chart type number, 1 to 63\n"
                          "  --xml FILE    the chart XML to edit\n"
                          "  --theme FILE  the add-in's theme settings, one name=value per line\n"
                          "  --out FILE    write the chart XML there instead of printing it\n"
                          "  --watchdog    have the hang watchdog end this program if the wizard stops answering\n"
                          "  --help        print this usage and do nothing else\n"
                          "Each option may be given once.\n");
}

vb::AttributeDictionaryPtr HostOptions::readThemeSettings(const QString& text) {
    auto settings = vb::makeAttributeDictionary();
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        settings->set(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return settings;
}

std::optional<HostOptions> HostOptions::parse(const QStringList& arguments, QString& error) {
    QList<QByteArray> bytes;
    bytes.reserve(arguments.size());
    for (const QString& argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return parse(bytes, error);
}

std::optional<HostOptions> HostOptions::parse(const QList<QByteArray>& arguments, QString& error) {
    HostOptions options;
    // The words of the line are compared as text; file names stay the bytes they were given as.
    QStringList words;
    for (const QByteArray& argument : arguments)
        words.append(QFile::decodeName(argument));
    const auto isMode = [](const QString& word) { return word == u"new" || word == u"edit"; };
    const bool modeGiven = !words.isEmpty() && isMode(words[0]);
    options.edit = modeGiven && words[0] == u"edit";
    // The first mistake is said, but the walk goes on to its end: --help wherever it stands as an
    // argument asks for the usage alone, whatever else the line holds.
    QString mistake;
    const auto note = [&mistake](const QString& text) {
        if (mistake.isEmpty())
            mistake = text;
    };
    QString unknown;
    bool modeLater = false;
    QByteArray typeBytes;
    QByteArray xmlFile;
    QByteArray themeFile;
    QByteArray outFile;
    QSet<QString> seen;
    for (qsizetype i = modeGiven ? 1 : 0; i < words.size(); ++i) {
        const QString& name = words[i];
        if (name == u"--help") {
            options.help = true;
            continue;
        }
        // Without the mode first, the options are still walked, so that an argument this program
        // does not know is named wherever it stands.
        const bool edit = options.edit || !modeGiven;
        QByteArray* value = nullptr;
        if (name == u"--type" && edit)
            value = &typeBytes;
        else if (name == u"--xml" && edit)
            value = &xmlFile;
        else if (name == u"--theme")
            value = &themeFile;
        else if (name == u"--out")
            value = &outFile;
        else if (name != u"--watchdog") {
            if (!modeGiven && isMode(name))
                modeLater = true;
            else if (unknown.isEmpty())
                unknown = HostFileReader::shownName(arguments[i]);
            continue;
        }
        // A second one would silently replace the first: a script that built its line wrongly is told.
        if (seen.contains(name))
            note(QStringLiteral("%1 is given twice.").arg(name));
        seen.insert(name);
        if (!value) {
            options.watchdog = true;
        } else if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
            // An empty value (a script's empty variable) names nothing: it is no value.
            note(QStringLiteral("%1 needs a value.").arg(name));
            i += i + 1 < arguments.size() ? 1 : 0;
        } else {
            *value = arguments[++i];
        }
    }
    if (options.help)
        return options;
    if (!modeGiven) {
        error = (unknown.isEmpty() ? QString() : QStringLiteral("Unknown argument: %1. ").arg(unknown)) +
                (modeLater ? QStringLiteral("Say \"new\" or \"edit\" first.") : QStringLiteral("Say \"new\" or \"edit\"."));
        return std::nullopt;
    }
    if (!unknown.isEmpty())
        note(QStringLiteral("Unknown argument: %1").arg(unknown));
    if (!mistake.isEmpty()) {
        error = mistake;
        return std::nullopt;
    }
    const QString typeText = QFile::decodeName(typeBytes);
    if (options.edit) {
        if (typeText.isEmpty() || xmlFile.isEmpty()) {
            error = QStringLiteral("\"edit\" needs --type and --xml.");
            return std::nullopt;
        }
        const auto type = wholeNumber(typeText);
        if (!type || *type < 1 || *type > 63) {
            error = QStringLiteral("The chart type must be a number from 1 to 63, not \"%1\".").arg(typeText);
            return std::nullopt;
        }
        options.chartType = *type;
        const auto xml = readFile(xmlFile, true, error, &options.xmlMark);
        if (!xml)
            return std::nullopt;
        options.xml = *xml;
        options.xmlParses = XmlDoc::parse(options.xml).has_value();
    }
    // Said now, not after the user has finished the chart.
    if (!outFile.isEmpty()) {
        // The file is written by a name in text: one that does not read back as the same bytes
        // would be written under another name.
        options.outFile = QFile::decodeName(outFile);
        if (QFile::encodeName(options.outFile) != outFile) {
            error = QStringLiteral("Cannot write %1: its name is not UTF-8, and vurlo-host writes only names it can "
                                   "give as they are.")
                        .arg(HostFileReader::shownName(outFile));
            return std::nullopt;
        }
        error = outFileProblem(options.outFile);
        if (!error.isEmpty())
            return std::nullopt;
    }
    if (!themeFile.isEmpty()) {
        const auto text = readFile(themeFile, false, error);
        if (!text)
            return std::nullopt;
        options.themeSettings = readThemeSettings(*text);
    }
    return options;
}
