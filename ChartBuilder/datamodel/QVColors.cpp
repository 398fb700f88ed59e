/*
 * Serves chart colours by index, from a shared built-in palette until addColors() switches to a
 * custom list. Index 0 on that list steps the colorIndex counter, which addColors() resets; other
 * indices leave it alone. Colours enter the custom list through filled(), so shorter ones are
 * padded there and not when read.
 */
#include "QVColors.h"

#include "platform/vb/Number.h"
#include "platform/vb/Text.h"

#include <limits>

namespace {
// Every generator starts from this palette; it is split once and shared.
const QStringList& defaultPalette() {
    static const QStringList palette =
        vb::Split(QStringLiteral(",AFD8F8,F6BD0F,8BBA00,FF8E46,008E8E,D64646,8E468E,588526,B3AA00,008ED6,"
                                 "9D080D,A186BE,CC6600,FDC689,ABA000,F26D7D,FFF200,0054A6,F7941C,CC3300,"
                                 "006600,663300,6DCFF6"),
                  QStringLiteral(","));
    return palette;
}
} // namespace

QVColors::QVColors() : m_default(defaultPalette()) {}

QString QVColors::filled(const QString& color) {
    // Longer text passes unchanged, which also keeps the pad count below from going negative; "FF"
    // becomes "0000FF".
    if (color.size() >= 6)
        return color;
    return QString(6 - color.size(), u'0') + color;
}

std::optional<QString> QVColors::getColor(int16_t index) {
    if (index < 0)
        return std::nullopt;
    if (!isCustomColors)
        return m_default.at(index % m_default.size());
    const qsizetype n = m_custom.size();
    if (index == 0) {
        if (colorIndex == std::numeric_limits<int16_t>::max())
            return std::nullopt; // the 16-bit position would overflow
        ++colorIndex;
        if (n == 0)
            return std::nullopt;
        // The counter wraps on the last colour: with three colours, successive calls leave it at
        // 1, 2, 0 and give positions 1, 2, 3.
        if (colorIndex == n) {
            colorIndex = 0;
            return m_custom.at(n - 1);
        }
        // The counter can already be past the end, since calls on an empty list advance it and
        // addColor() does not reset it; 5 with three colours gives position 2.
        const qsizetype position = colorIndex % n;
        if (position == 0)
            return std::nullopt;
        return m_custom.at(position - 1);
    }
    if (n == 0)
        return std::nullopt;
    // Positions are 1-based; an index beyond the list gives the last colour and never wraps.
    return index >= n ? m_custom.at(n - 1) : m_custom.at(index - 1);
}

void QVColors::addColor(const QString& color) {
    m_custom.append(filled(color));
}

void QVColors::addColorName(int32_t color) {
    m_custom.append(filled(vb::Hex(color)));
}

void QVColors::addColors(const QString& colorList) {
    isCustomColors = true;
    m_custom.clear();
    colorIndex = 0;
    // The fallback is stored, so delimiter() returns ";" from then on.
    if (m_delimiter.isEmpty())
        m_delimiter = QStringLiteral(";");
    for (const QString& item : vb::Split(colorList, m_delimiter))
        m_custom.append(filled(item));
}
