/*
 * Reads a chart's number attributes into a ChartNumberFormat and writes values with it. fromChart
 * starts from the defaults, overrides them with what the chart sets and limits the length of each
 * text; format then scales the magnitude, rounds it, groups its digits and puts sign, prefix,
 * number, unit and suffix together. The two scale lists are filled in step, as format uses one
 * index for both.
 */
#include "ChartNumberFormat.h"

#include "ChartDocument.h"

#include <algorithm>
#include <cmath>

namespace {

/// The first `length` characters of `text`, one fewer where that would split a surrogate pair.
QString leftWhole(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // The last character kept would be the first half of a pair whose second half is cut off.
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    // QString::left returns the whole text for a negative length, hence the floor of 0.
    return text.left(std::max<qsizetype>(length, 0));
}

} // namespace

QString displayCut(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // The ellipsis takes one of the places: "abcdef" cut to 4 gives "abc…".
    return length < 1 ? QString() : leftWhole(text, length - 1) + QChar(0x2026);
}

ChartNumberFormat ChartNumberFormat::fromChart(const ChartAttributes& chart, bool secondary) {
    ChartNumberFormat f;
    f.prefix = chart.text(u"numberprefix");
    f.suffix = chart.text(u"numbersuffix");
    if (secondary) {
        // The primary prefix is the fallback, so a secondary axis without its own inherits it.
        f.prefix = chart.text(u"snumberprefix", f.prefix);
        f.suffix = chart.text(u"snumbersuffix", f.suffix);
    }
    f.prefix = displayCut(f.prefix, kLongestAffix);
    f.suffix = displayCut(f.suffix, kLongestAffix);
    // Clamped as a number first: "1e10" decimals is no integer to convert.
    f.decimals = int(std::clamp(chart.number(u"decimals", 2), 0.0, 10.0));
    f.forceDecimals = chart.flag(u"forcedecimals", false);
    f.separators = chart.flag(u"formatnumber", true);
    f.scale = chart.flag(u"formatnumberscale", true);
    // An empty separator leaves the default in place.
    if (const QString s = chart.text(u"thousandseparator"); !s.isEmpty())
        f.thousandSeparator = leftWhole(s, kLongestSeparator);
    if (const QString s = chart.text(u"decimalseparator"); !s.isEmpty())
        f.decimalSeparator = leftWhole(s, kLongestSeparator);
    f.defaultUnit = displayCut(chart.text(u"defaultnumberscale"), kLongestAffix);
    const QString values = chart.text(u"numberscalevalue").trimmed();
    const QString units = chart.text(u"numberscaleunit").trimmed();
    // Both lists are needed to replace the default K and M steps; one alone is ignored.
    if (!values.isEmpty() && !units.isEmpty()) {
        f.scaleValues.clear();
        f.scaleUnits.clear();
        const QList<QStringView> v = QStringView(values).split(u',');
        const QList<QStringView> u = QStringView(units).split(u',');
        for (qsizetype i = 0; i < std::min({v.size(), u.size(), kMostScaleSteps}); ++i) {
            bool ok = false;
            const double step = v[i].trimmed().toDouble(&ok);
            // Reading ends at the first bad step, since each step divides the result of those
            // before it. The negated test also rejects NaN.
            if (!ok || !(step > 1) || !std::isfinite(step))
                break;
            f.scaleValues.append(step);
            f.scaleUnits.append(displayCut(u[i].trimmed().toString(), kLongestAffix));
        }
    }
    return f;
}

QString ChartNumberFormat::format(double value) const {
    return format(value, decimals);
}

QString ChartNumberFormat::format(double value, int places) const {
    if (std::isnan(value))
        return QString();
    double magnitude = std::fabs(value);
    QString unit = defaultUnit;
    // Each step is relative to the unit before it: with values 60,60 and units min,hr, 7200
    // becomes 120 min and then 2 hr.
    if (scale)
        for (qsizetype i = 0; i < scaleValues.size() && magnitude >= scaleValues[i]; ++i) {
            magnitude /= scaleValues[i];
            unit = scaleUnits[i];
        }
    QString digits = QString::number(magnitude, 'f', places);
    QString fraction;
    if (const qsizetype dot = digits.indexOf(u'.'); dot >= 0) {
        fraction = digits.mid(dot + 1);
        digits.truncate(dot);
        // A fraction of zeros only ends up empty, and the decimal separator is then left out
        // below.
        if (!forceDecimals)
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
    }
    if (separators && digits.size() > 3) {
        // Built left to right: inserting into the text would move its tail once per group.
        QString grouped;
        grouped.reserve(digits.size() + digits.size() / 3 * thousandSeparator.size());
        // The first group has 1 to 3 digits, never 0: seven digits give 1, as in 1,234,567, and
        // six give 3.
        const qsizetype head = (digits.size() - 1) % 3 + 1;
        grouped += QStringView(digits).left(head);
        for (qsizetype i = head; i < digits.size(); i += 3) {
            grouped += thousandSeparator;
            grouped += QStringView(digits).mid(i, 3);
        }
        digits = grouped;
    }
    // A value that rounds to zero is written without its sign.
    const bool negative = value < 0 && magnitude * std::pow(10.0, places) >= 0.5;
    // The digits come from the magnitude, so the sign is added here, ahead of the prefix.
    QString text = negative ? QStringLiteral("-") : QString();
    text += prefix + digits;
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
    return text + unit + suffix;
}
