#include "ChartNumberFormat.h"

#include "ChartDocument.h"

#include <algorithm>
#include <cmath>

ChartNumberFormat ChartNumberFormat::fromChart(const ChartAttributes& chart, bool secondary) {
    ChartNumberFormat f;
    f.prefix = chart.text(u"numberprefix");
    f.suffix = chart.text(u"numbersuffix");
    if (secondary) {
        f.prefix = chart.text(u"snumberprefix", f.prefix);
        f.suffix = chart.text(u"snumbersuffix", f.suffix);
    }
    f.decimals = std::clamp(int(chart.number(u"decimals", 2)), 0, 10);
    f.forceDecimals = chart.flag(u"forcedecimals", false);
    f.separators = chart.flag(u"formatnumber", true);
    f.scale = chart.flag(u"formatnumberscale", true);
    if (const QString s = chart.text(u"thousandseparator"); !s.isEmpty())
        f.thousandSeparator = s;
    if (const QString s = chart.text(u"decimalseparator"); !s.isEmpty())
        f.decimalSeparator = s;
    f.defaultUnit = chart.text(u"defaultnumberscale");
    const QString values = chart.text(u"numberscalevalue").trimmed();
    const QString units = chart.text(u"numberscaleunit").trimmed();
    if (!values.isEmpty() && !units.isEmpty()) {
        f.scaleValues.clear();
        f.scaleUnits.clear();
        const QStringList v = values.split(u',');
        const QStringList u = units.split(u',');
        for (qsizetype i = 0; i < std::min(v.size(), u.size()); ++i) {
            bool ok = false;
            const double step = v[i].trimmed().toDouble(&ok);
            if (!ok || step <= 1)
                break;
            f.scaleValues.append(step);
            f.scaleUnits.append(u[i].trimmed());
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
        if (!forceDecimals)
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
    }
    if (separators)
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, thousandSeparator);
    // A value that rounds to zero is written without its sign.
    const bool negative = value < 0 && magnitude * std::pow(10.0, places) >= 0.5;
    QString text = negative ? QStringLiteral("-") : QString();
    text += prefix + digits;
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
    return text + unit + suffix;
}
