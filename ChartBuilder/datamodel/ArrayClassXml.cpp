// The writers of ArrayClass: the chart data XML, built by concatenation. Every element but the
// root start tag begins on a new line (CR LF in front), values stand in apostrophes, and pairs
// go through XmlPairWriter so the text always parses.

#include "ArrayClass.h"
#include "XmlPairWriter.h"

#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <optional>

namespace {

constexpr QStringView kCrLf = u"\r\n";

// The generator trims whole buffers whose first character is always "<" or CR: only trailing
// blanks can go, and dropping them in place keeps the build linear.
void chopBlanks(QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    text.truncate(n);
}

bool isLowerAscii(const QString& key, QStringView word) {
    return key.size() == word.size() && vb::LCaseAscii(key) == word;
}

bool isUpperAscii(const QString& key, QStringView word) {
    return key.size() == word.size() && vb::UCaseAscii(key) == word;
}

// The pairs of a point in key order, without the keys a writer takes for itself.
struct Point {
    std::optional<QString> value;
    QList<std::pair<QString, QString>> pairs;
    bool endsList = false; // an empty key ends the gathering after this point
};

} // namespace

QString ArrayClass::GetXML() {
    if (renderByExternalXML)
        return externalXML;
    if (built)
        return xmlBuffer;
    xmlBuffer.clear();
    setChartKind();
    if (chartKind == 0)
        return QString();
    labelAttribute = QStringLiteral("label");
    rootElement = QStringLiteral("chart");

    // Pending input runs while points are gathered; holding the tree keeps it alive even if a
    // handler empties the model meanwhile.
    const DataNodePtr tree = items;
    XmlPairWriter w(QStringLiteral("GetXML"));
    QString buffer;
    buffer.reserve(qsizetype(dataCount) * 24 + qsizetype(categoryCount) * 32 + 256);

    buffer += u'<' + rootElement + u' ';
    w.startElement();
    for (const QString& group : {QStringLiteral("params"), QStringLiteral("param")}) {
        const DataNodePtr node = items->child(group);
        for (qsizetype i = 0; node && i < node->count(); ++i) {
            if (w.pair(buffer, node->keyAt(i), node->valueAt(i).text))
                buffer += u' ';
        }
    }
    chopBlanks(buffer);
    buffer += u'>';

    bool ok = true;
    switch (chartKind) {
    case 2:
        if (categoryCount > 0)
            ok = buildSingleSeriesXML(buffer, w);
        else
            buildSingleSeriesSetsXML(buffer, w);
        break;
    case 3:
        ok = buildMultiSeriesXML(buffer, w);
        break;
    case 4:
        ok = buildStackedXML(buffer, w);
        break;
    case 5:
        buildXYXML(buffer, w);
        break;
    default:
        break;
    }
    if (!ok) {
        // The caller keeps the chart it has rather than getting a text that is no chart.
        vb::StepLog::write(0, vb::ErrorNumber::SubscriptOutOfRange,
                           QStringLiteral("Stacked data sets without a stacked group; no data XML written"),
                           u"GetXML", u"ArrayClass");
        built = true;
        return xmlBuffer;
    }

    if (linesetCount > 0)
        buildLinesetsXML(buffer, w);
    if (trendLineCount > 0)
        buildTrendLinesXML(buffer, QStringLiteral("trendline"), trendLineCount, u"trendlines", w);
    if (vTrendLineCount > 0)
        buildTrendLinesXML(buffer, QStringLiteral("vtrendline"), vTrendLineCount, u"vTrendlines", w);
    if (styleDefineCount > 0)
        buildStylesXML(buffer, w);

    buffer += kCrLf;
    buffer += QStringLiteral("</") + rootElement + u'>';
    xmlBuffer = buffer;
    built = true;
    return xmlBuffer;
}

void ArrayClass::buildCategoriesXML(QString& buffer, XmlPairWriter& w, LabelRule rule) {
    buffer += u"\r\n<categories ";
    w.startElement();
    if (const DataNodePtr params = items->child(QStringLiteral("categoriesParam"))) {
        for (qsizetype i = 0; i < params->count(); ++i) {
            if (w.pair(buffer, params->keyAt(i), params->valueAt(i).text))
                buffer += u' ';
        }
    }
    chopBlanks(buffer);
    buffer += u'>';

    const DataNodePtr categories = items->child(QStringLiteral("category"));
    for (int i = 0; i < categoryCount; ++i) {
        const DataNodePtr category = categories ? categories->child(i) : nullptr;
        buffer += u"\r\n<category ";
        w.startElement();
        if (category) {
            const QString label = category->textOf(labelAttribute);
            const bool written = rule == LabelRule::Always ||
                                 (rule == LabelRule::WhenNotEmpty ? !label.isEmpty() : !vb::Trim(label).isEmpty());
            if (written && w.pair(buffer, labelAttribute, label))
                buffer += u' ';
            for (qsizetype k = 0; k < category->count(); ++k) {
                const QString key = category->keyAt(k);
                if (key.isEmpty() || key == labelAttribute)
                    continue;
                if (w.pair(buffer, key, category->valueAt(k).text))
                    buffer += u' ';
            }
        }
        buffer += u"/>";
        buildVLineXML(i, buffer, w);
    }
    buffer += u"\r\n</categories>";
}

bool ArrayClass::buildMultiSeriesXML(QString& buffer, XmlPairWriter& w) {
    buildCategoriesXML(buffer, w, LabelRule::WhenTrimmedNotEmpty);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    for (int d = 0; d < datasetCount; ++d) {
        const DataNodePtr dataset = datasets ? datasets->child(d) : nullptr;
        QString text = QStringLiteral("\r\n<dataset ");
        w.startElement();
        const bool custom = Color.isCustomColors;
        if (dataset) {
            const QString name = dataset->textOf(QStringLiteral("seriesname"));
            if (!vb::Trim(name).isEmpty() && w.pair(text, QStringLiteral("seriesName"), name))
                text += u' ';
        }
        if (custom) {
            if (const auto color = Color.getColor(0); color && w.pair(text, QStringLiteral("color"), *color))
                text += u' ';
        }
        for (qsizetype k = 0; dataset && k < dataset->count(); ++k) {
            const QString key = dataset->keyAt(k);
            if (key.isEmpty() || isLowerAscii(key, u"seriesname") || (custom && isLowerAscii(key, u"color")))
                continue;
            if (w.pair(text, key, dataset->valueAt(k).text))
                text += u' ';
        }
        chopBlanks(text);
        text += u'>';
        chopBlanks(buffer);
        buffer += text;
        buildDatasetSetsXML(buffer, d, w);
        buffer += u"\r\n</dataset>";
    }
    return true;
}

void ArrayClass::buildDatasetSetsXML(QString& text, int d, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr points = chartdata ? chartdata->child(d) : nullptr;
    if (!points)
        return;
    const QString valueKey = QStringLiteral("value");
    bool writing = true;
    for (int j = 0;; ++j) {
        const DataNodePtr point = points->child(j);
        if (!point || point->isEmpty())
            break;
        const NodeValue* value = point->find(valueKey);
        bool endsList = false;
        if (writing && (!value || value->text.isEmpty()))
            writing = false; // this point and all later ones are left out
        if (writing) {
            text += u"\r\n<set ";
            w.startElement();
            const QString trimmed = vb::Trim(value->text);
            if (!trimmed.isEmpty() && w.pair(text, valueKey, trimmed))
                text += u' ';
        }
        for (qsizetype k = 0; k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (key.isEmpty())
                endsList = true;
            else if (writing && key != valueKey)
                w.pair(text, key, point->valueAt(k).text, u" ");
        }
        if (writing)
            text += u" />";
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
}

void ArrayClass::buildVLineXML(int n, QString& text, XmlPairWriter& w) {
    const NodeValue* line = items->find(u'v' + QString::number(n));
    if (!line || line->isNode() || line->text.isEmpty())
        return;
    text += u"\r\n<vline ";
    w.startElement();
    for (const auto& [name, value] : parseParams(line->text, true)) {
        if (w.pair(text, name, value))
            text += u' ';
    }
    text += u"/>";
}

bool ArrayClass::buildSingleSeriesXML(QString& buffer, XmlPairWriter& w) {
    const DataNodePtr categories = items->child(QStringLiteral("category"));
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr row = chartdata ? chartdata->child(0) : nullptr;
    const QString valueKey = QStringLiteral("value");
    for (int32_t i = 0; i < dataCount; ++i) {
        w.startElement();
        if (i < categoryCount) {
            buffer += u"\r\n<set ";
            if (const DataNodePtr category = categories ? categories->child(i) : nullptr) {
                const QString label = category->textOf(labelAttribute);
                if (!vb::Trim(label).isEmpty() && w.pair(buffer, labelAttribute, label))
                    buffer += u' ';
                for (qsizetype k = 0; k < category->count(); ++k) {
                    const QString key = category->keyAt(k);
                    if (key.isEmpty() || key == labelAttribute)
                        continue;
                    if (w.pair(buffer, key, category->valueAt(k).text))
                        buffer += u' ';
                }
            }
        } else {
            buffer += u"\r\n<set";
        }
        const DataNodePtr point = row ? row->child(int(i)) : nullptr;
        const NodeValue* value = point ? point->find(valueKey) : nullptr;
        w.pair(buffer, QStringLiteral("Value"), value ? value->text : QString(), u" ");
        for (qsizetype k = 0; point && k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (!key.isEmpty() && key != valueKey)
                w.pair(buffer, key, point->valueAt(k).text, u" ");
        }
        buffer += u" />";
    }
    return true;
}

void ArrayClass::buildSingleSeriesSetsXML(QString& buffer, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr row = chartdata ? chartdata->child(0) : nullptr;
    const QString valueKey = QStringLiteral("value");
    for (int i = 0; i < setIndex; ++i) {
        const DataNodePtr point = row ? row->child(i) : nullptr;
        const NodeValue* value = point ? point->find(valueKey) : nullptr;
        buffer += u"\r\n<set ";
        w.startElement();
        const QString trimmed = value ? vb::Trim(value->text) : QString();
        if (!trimmed.isEmpty() && w.pair(buffer, valueKey, trimmed))
            buffer += u' ';
        for (qsizetype k = 0; point && k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (!key.isEmpty() && key != valueKey)
                w.pair(buffer, key, point->valueAt(k).text, u" ");
        }
        if (Color.isCustomColors) {
            if (const auto color = Color.getColor(0))
                w.pair(buffer, QStringLiteral("color"), *color, u" ");
        }
        buffer += u" />";
        buildVLineXML(i, buffer, w);
    }
}

bool ArrayClass::buildStackedXML(QString& buffer, XmlPairWriter& w) {
    if (datasetCount == 0)
        return true;
    if (!stackedGroupStarted)
        return false;
    buildCategoriesXML(buffer, w, LabelRule::Always);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    const qsizetype last = stackedGroups.size() - 1;
    int previousLast = -1;
    for (qsizetype g = 0; g < last; ++g) {
        const int first = g == 0 ? 0 : previousLast + 1;
        const int groupLast = g == last - 1 ? datasetCount - 1 : stackedGroups.at(g + 1);
        buffer += u"\r\n<dataset>";
        for (int i = first; i <= groupLast; ++i) {
            const DataNodePtr dataset = datasets ? datasets->child(i) : nullptr;
            buffer += u"\r\n<dataset ";
            w.startElement();
            w.pair(buffer, QStringLiteral("seriesName"),
                   dataset ? dataset->textOf(QStringLiteral("seriesname")) : QString(), u" ", u" ");
            if (Color.isCustomColors) {
                if (const auto color = Color.getColor(0); color && w.pair(buffer, QStringLiteral("color"), *color))
                    buffer += u' ';
            }
            for (qsizetype k = 0; dataset && k < dataset->count(); ++k) {
                const QString key = dataset->keyAt(k);
                if (key.isEmpty() || isLowerAscii(key, u"seriesname") || isLowerAscii(key, u"color"))
                    continue;
                if (w.pair(buffer, key, dataset->valueAt(k).text))
                    buffer += u' ';
            }
            buffer += u'>';
            buildDatasetSetsXML(buffer, i, w);
            buffer += u"\r\n</dataset>";
        }
        buffer += u"\r\n</dataset>";
        previousLast = groupLast;
    }
    return true;
}

void ArrayClass::buildXYXML(QString& buffer, XmlPairWriter& w) {
    if (datasetCount == 0)
        return;
    buildCategoriesXML(buffer, w, LabelRule::WhenNotEmpty);
    const DataNodePtr datasets = items->child(QStringLiteral("dataset"));
    const QString seriesKey = QStringLiteral("seriesname");
    QString all;
    for (int d = 0; d < datasetCount; ++d) {
        const DataNodePtr dataset = datasets ? datasets->child(d) : nullptr;
        all += u"\r\n<dataset ";
        w.startElement();
        if (w.pair(all, QStringLiteral("seriesName"), dataset ? dataset->textOf(seriesKey) : QString()))
            all += u' ';
        for (qsizetype k = 0; dataset && k < dataset->count(); ++k) {
            const QString key = dataset->keyAt(k);
            if (key.isEmpty() || key == seriesKey)
                continue;
            if (w.pair(all, key, dataset->valueAt(k).text))
                all += u' ';
        }
        all += u'>';
        buildXYSetsXML(all, d, w);
        all += u"\r\n</dataset>";
    }
    buffer += all;
}

void ArrayClass::buildXYSetsXML(QString& text, int d, XmlPairWriter& w) {
    const DataNodePtr chartdata = items->child(QStringLiteral("chartdata"));
    const DataNodePtr points = chartdata ? chartdata->child(d) : nullptr;
    if (!points)
        return;
    bool writing = true;
    for (int j = 0;; ++j) {
        const DataNodePtr point = points->child(j);
        if (!point || point->isEmpty())
            break;
        std::optional<QString> x, y, z;
        bool endsList = false;
        for (qsizetype k = 0; k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (isUpperAscii(key, u"X"))
                x = point->valueAt(k).text;
            else if (isUpperAscii(key, u"Y"))
                y = point->valueAt(k).text;
            else if (isUpperAscii(key, u"Z"))
                z = point->valueAt(k).text;
            else if (key.isEmpty())
                endsList = true;
        }
        if (writing && (!x || x->isEmpty()))
            writing = false;
        if (writing) {
            text += u"\r\n<set";
            w.startElement();
            w.pair(text, QStringLiteral("X"), vb::Trim(*x), u" ", u" ");
            w.pair(text, QStringLiteral("Y"), vb::Trim(y.value_or(QString())), {}, u" ");
            if (chartType == 30)
                w.pair(text, QStringLiteral("Z"), vb::Trim(z.value_or(QString())), {}, u" ");
            for (qsizetype k = 0; k < point->count(); ++k) {
                const QString key = point->keyAt(k);
                if (!key.isEmpty() && !isUpperAscii(key, u"X") && !isUpperAscii(key, u"Y") && !isUpperAscii(key, u"Z"))
                    w.pair(text, key, point->valueAt(k).text, u" ");
            }
            text += u" />";
        }
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
}

void ArrayClass::buildLinesetsXML(QString& buffer, XmlPairWriter& w) {
    const DataNodePtr lines = items->child(QStringLiteral("lines"));
    const QString seriesKey = QStringLiteral("seriesname");
    for (int n = 0; n < linesetCount; ++n) {
        const DataNodePtr lineset = lines ? lines->child(n) : nullptr;
        buffer += u"\r\n<lineset ";
        w.startElement();
        w.pair(buffer, QStringLiteral("seriesName"), lineset ? lineset->textOf(seriesKey) : QString(), u" ", u" ");
        for (qsizetype k = 0; lineset && k < lineset->count(); ++k) {
            const QString key = lineset->keyAt(k);
            if (key.isEmpty() || key == seriesKey)
                continue;
            if (w.pair(buffer, key, lineset->valueAt(k).text))
                buffer += u' ';
        }
        buffer += u'>';
        buildLinesetSetsXML(buffer, n, w);
        buffer += u"\r\n</lineset>";
    }
}

void ArrayClass::buildLinesetSetsXML(QString& text, int n, XmlPairWriter& w) {
    // The set table has a row per category and lineset; rows after the last point stay empty.
    const qint64 rows = qint64(categoryCount) * linesetCount;
    qint64 written = 0;
    const DataNodePtr linesets = items->child(QStringLiteral("lineset"));
    const DataNodePtr points = linesets ? linesets->child(n) : nullptr;
    for (int j = 0; points; ++j) {
        const DataNodePtr point = points->child(j);
        if (!point || point->isEmpty())
            break;
        bool endsList = false;
        const bool inTable = j < rows;
        QString value;
        for (qsizetype k = 0; k < point->count(); ++k) {
            const QString key = point->keyAt(k);
            if (isLowerAscii(key, u"value"))
                value = point->valueAt(k).text;
            else if (key.isEmpty())
                endsList = true;
        }
        if (inTable) {
            text += u"\r\n<set";
            w.startElement();
            const QString trimmed = vb::Trim(value);
            if (!trimmed.isEmpty())
                w.pair(text, QStringLiteral("value"), trimmed, u" ", u" ");
            for (qsizetype k = 0; k < point->count(); ++k) {
                const QString key = point->keyAt(k);
                if (!key.isEmpty() && !isLowerAscii(key, u"value"))
                    w.pair(text, key, point->valueAt(k).text, u" ");
            }
            text += u" />";
            ++written;
        }
        vb::EventPump::doEvents();
        if (endsList)
            break;
    }
    for (; written < rows; ++written)
        text += u"\r\n<set />";
}

void ArrayClass::buildTrendLinesXML(QString& text, const QString& key, int count, const char16_t* element,
                                    XmlPairWriter& w) {
    const QString name = QString::fromUtf16(element);
    text += QStringLiteral("\r\n<") + name + QStringLiteral("> \r\n");
    const DataNodePtr lines = items->child(key);
    for (int n = 0; n < count; ++n) {
        text += u"<line ";
        w.startElement();
        const QString params = lines ? lines->textOf(QString::number(n)) : QString();
        for (const auto& [pname, value] : parseParams(params, true)) {
            if (w.pair(text, pname, value))
                text += u' ';
        }
        text += u"/>\r\n";
    }
    text += QStringLiteral("</") + name + u'>';
}

void ArrayClass::buildStylesXML(QString& buffer, XmlPairWriter& w) {
    buffer += u"\r\n<styles> \r\n<definition>\r\n";
    const DataNodePtr definitions = items->child(QStringLiteral("styledef"));
    for (int n = 0; n < styleDefineCount; ++n) {
        buffer += u"<style ";
        w.startElement();
        const QString text = definitions ? definitions->textOf(QString::number(n)) : QString();
        for (const auto& [name, value] : parseParams(text, true))
            w.pair(buffer, name, value, {}, u" ");
        buffer += u"/>\r\n";
    }
    buffer += u"</definition>\r\n<application>\r\n";
    const DataNodePtr applications = items->child(QStringLiteral("styleapp"));
    for (int n = 0; n < styleApplyCount; ++n) {
        buffer += u"<apply  ";
        w.startElement();
        const QString text = applications ? applications->textOf(QString::number(n)) : QString();
        for (const auto& [name, value] : parseParams(text, true))
            w.pair(buffer, name, value, {}, u" ");
        buffer += u"/>\r\n";
    }
    buffer += u"</application>\r\n</styles>";
}
