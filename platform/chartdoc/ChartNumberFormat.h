#pragma once
// How the chart writes its numbers: prefix, suffix, decimals, the K/M scaling and the separators,
// read from the chart's attributes. Headless.

#include <QList>
#include <QString>
#include <QStringList>

class ChartAttributes;

/// `text` as the chart shows it: at most `length` characters, the last of them an ellipsis where
/// the text was longer; a surrogate pair is never split. The chart keeps its whole text.
QString displayCut(const QString& text, qsizetype length);

class ChartNumberFormat final {
public:
    /// At most this many characters of a prefix, suffix or unit, and of a separator, are written;
    /// at most this many steps of a scale list are read. A value's text stays short whatever the
    /// chart holds.
    static constexpr qsizetype kLongestAffix = 64;
    static constexpr qsizetype kLongestSeparator = 8;
    static constexpr qsizetype kMostScaleSteps = 32;

    /// The format of the chart's values; `secondary` reads the secondary axis' own prefix and suffix
    /// ("snumberprefix", "snumbersuffix") where the chart sets them.
    static ChartNumberFormat fromChart(const ChartAttributes& chart, bool secondary = false);

    /// `value` as the chart writes it ("-$1.5K"); "" for NaN.
    QString format(double value) const;
    /// The same with `decimals` in place of the chart's (axis labels of a known step).
    QString format(double value, int decimals) const;

    QString prefix;
    QString suffix;
    int decimals = 2;          ///< at most this many; trailing zeros go unless forced
    bool forceDecimals = false;
    bool separators = true;    ///< thousands separated
    bool scale = true;         ///< K, M ... by the scale lists
    QString thousandSeparator = QStringLiteral(",");
    QString decimalSeparator = QStringLiteral(".");
    QString defaultUnit;
    QList<double> scaleValues{1000, 1000};
    QStringList scaleUnits{QStringLiteral("K"), QStringLiteral("M")};
};
