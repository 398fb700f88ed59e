/*
 * Turns one attribute dictionary of a list into cell text. Both AttributesToText overloads only
 * check the index and leave the text to toText, so the two container types give the same result.
 */
#include "mGridUtils.h"

#include "CellAttributeText.h"
#include "platform/vb/Text.h"

namespace mGridUtils {

namespace {

QString toText(const vb::AttributeDictionaryPtr& dictionary) {
    QString text;
    if (!dictionary)
        return text;
    for (const auto& [key, value] : *dictionary) {
        // Lower case serves the comparison only: "SeriesName" is left out, while "Color" is
        // written with its capital.
        const QString lower = vb::LCaseAscii(key);
        if (lower == u"set" || lower == u"seriesname")
            continue;
        CellAttributeText::appendLine(text, key, value);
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
