#include "mGridUtils.h"

#include "platform/vb/Text.h"

namespace mGridUtils {

namespace {

QString oneLine(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\r') {
            if (i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out.append(u' ');
        } else if (c == u'\n') {
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

QString toText(const vb::AttributeDictionaryPtr& dictionary) {
    QString text;
    if (!dictionary)
        return text;
    for (const auto& [key, value] : *dictionary) {
        const QString lower = vb::LCaseAscii(key);
        if (lower == u"set" || lower == u"seriesname")
            continue;
        text += key + u'=' + oneLine(value) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

QString AttributesToText(const std::vector<vb::AttributeDictionaryPtr>& dictionaries, int16_t index) {
    if (index < 0 || size_t(index) >= dictionaries.size())
        return QString();
    return toText(dictionaries[size_t(index)]);
}

QString AttributesToText(const QList<vb::AttributeDictionaryPtr>& dictionaries, int16_t index) {
    if (index < 0 || index >= dictionaries.size())
        return QString();
    return toText(dictionaries.at(index));
}

} // namespace mGridUtils
