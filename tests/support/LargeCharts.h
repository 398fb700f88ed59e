#pragma once
// Multi-series charts of any size for the tests of large drawings.

#include <QString>

/// A chart of `sets` data sets over `categories` categories, the value of category i in set s being
/// (7 i + 13 s) mod `modulus`, plus `offset`: every set varies, and no two alike. `root` holds the
/// chart element's attributes, `tail` what follows the data sets (a private record).
inline QString multiSeriesChart(int sets, int categories, const QString& root, int modulus = 1000,
                                double offset = 0, const QString& tail = QString()) {
    QString xml = QStringLiteral("<chart %1><categories>").arg(root);
    for (int i = 0; i < categories; ++i)
        xml += QStringLiteral("<category label='P%1'/>").arg(i);
    xml += QStringLiteral("</categories>");
    for (int s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='S%1'>").arg(s);
        for (int i = 0; i < categories; ++i)
            xml += QStringLiteral("<set value='%1'/>").arg((i * 7 + s * 13) % modulus + offset);
        xml += QStringLiteral("</dataset>");
    }
    return xml + tail + QStringLiteral("</chart>");
}
