#include "HostOptions.h"

#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"

namespace {

std::optional<QString> readFile(const QString& path, bool chartXml, QString& error,
                                HostFileReader::Mark* mark = nullptr) {
    const auto bytes = HostFileReader::read(path, error);
    if (!bytes)
        return std::nullopt;
    QString why;
    auto text = chartXml ? HostFileReader::decodeXml(*bytes, why, mark) : HostFileReader::decodeUtf8(*bytes, why);
    if (!text)
        error = QStringLiteral("Cannot read %1: %2").arg(path, why);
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

} // namespace

QString HostOptions::usage() {
    return QStringLiteral("usage: vurlo-host new [--theme FILE] [--out FILE] [--watchdog]\n"
                          "       vurlo-host edit --type N --xml FILE [--theme FILE] [--out FILE] [--watchdog]\n"
                          "  --type N      chart type number, 1 to 63\n"
                          "  --xml FILE    the chart XML to edit\n"
                          "  --theme FILE  the add-in's theme settings, one name=value per line\n"
                          "  --out FILE    write the chart XML there instead of printing it\n"
                          "  --watchdog    have the hang watchdog end this program if the wizard stops answering\n");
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
    HostOptions options;
    if (arguments.isEmpty() || (arguments[0] != u"new" && arguments[0] != u"edit")) {
        error = QStringLiteral("Say \"new\" or \"edit\".");
        return std::nullopt;
    }
    options.edit = arguments[0] == u"edit";
    QString typeText;
    QString xmlFile;
    QString themeFile;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == u"--watchdog") {
            options.watchdog = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value.").arg(name);
            return std::nullopt;
        }
        const QString value = arguments[++i];
        if (name == u"--type" && options.edit)
            typeText = value;
        else if (name == u"--xml" && options.edit)
            xmlFile = value;
        else if (name == u"--theme")
            themeFile = value;
        else if (name == u"--out")
            options.outFile = value;
        else {
            error = QStringLiteral("Unknown argument: %1").arg(name);
            return std::nullopt;
        }
    }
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
    if (!themeFile.isEmpty()) {
        const auto text = readFile(themeFile, false, error);
        if (!text)
            return std::nullopt;
        options.themeSettings = readThemeSettings(*text);
    }
    return options;
}
