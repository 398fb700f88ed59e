#pragma once
// The data-XML generator's palette: a built-in list of 24 colours served by position, and a custom
// list that, once switched on by addColors(), hands out its colours in turn. Colours are six
// hexadecimal digits, red first, without a number sign.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QVColors final {
public:
    QVColors();

    /// True after addColors().
    bool isCustomColors = false;
    /// Position of the custom colour last handed out in turn; 0 after creation and addColors().
    int16_t colorIndex = 0;

    /// Index 0 on a custom list: the next colour in turn (positions 1, 2, ..., n, 1, ...). Any other
    /// index on a custom list: that position, or the last colour for an index beyond the list.
    /// Without a custom list: the built-in entry at index mod 24 (0 gives ""). nullopt when the
    /// colour cannot be given: a negative index, or a custom list without colours (colorIndex has
    /// then already moved on for index 0).
    std::optional<QString> getColor(int16_t index);
    /// Appends the colour, filled with leading zeros to six characters; switches nothing on.
    void addColor(const QString& color);
    /// Appends the number's upper-case hexadecimal text, filled; 255 gives "0000FF".
    void addColorName(int32_t color);
    /// Starts a new custom list from the list split at the delimiter (";" when none is set) and
    /// switches to it; an empty item gives "000000", an empty list no colours.
    void addColors(const QString& colorList);
    /// The delimiter addColors() splits at.
    void setDelimiter(const QString& delimiter) { m_delimiter = delimiter; }
    QString delimiter() const { return m_delimiter; }
    /// The custom colours in order (position 1 first).
    QStringList customColors() const { return m_custom; }

private:
    static QString filled(const QString& color);

    QString m_delimiter;
    QStringList m_default;
    QStringList m_custom;
};
