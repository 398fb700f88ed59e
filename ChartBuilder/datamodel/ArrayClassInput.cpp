// The bulk inputs of ArrayClass: arrays and records turned into addCategory, addDataset and
// addChartData calls, so every rule of the model applies to them.

#include "ArrayClass.h"
#include "RecordSource.h"

#include "platform/vb/EventPump.h"
#include "platform/vb/Text.h"

namespace {

// A field value as text: Null gives "", anything else its text trimmed of blanks.
QString trimNullSafe(const vb::Value& value) {
    return value.isNull() ? QString() : vb::Trim(value.toText());
}

} // namespace

int16_t ArrayClass::ArrayDims(const AnyValue& value) {
    const DataArray* array = std::get_if<DataArray>(&value);
    return array ? int16_t(array->dimensions()) : int16_t(0);
}

void ArrayClass::addCategoryFromArray(const AnyValue& categories, const QString& vLine) {
    // Comes before the argument is examined, so even a plain value or an array without dimensions,
    // which adds nothing, can empty a model that has already been read.
    resetCheck();
    const DataArray* array = std::get_if<DataArray>(&categories);
    if (!array || array->dimensions() == 0)
        return;
    // The bounds are dereferenced without a test because the check on dimensions() has just ruled
    // out an array that has none.
    const int lower = *array->lowerBound(1);
    const int upper = *array->upperBound(1);
    if (chartKind == 5) {
        for (int r = lower; r <= upper; ++r) {
            const auto label = elementText(array->at(r, 0));
            const auto params = elementText(array->at(r, 1));
            // With the ";" delimiter the added character only opens an empty item, which
            // parseParams() drops, so "x=10" and "x=10;" give the same pair.
            if (label && params)
                addCategory(*label, *params + u';', QString());
        }
    } else if (ArrayDims(categories) < 2) {
        for (int r = lower; r <= upper; ++r) {
            // An element without a text takes no place: when the second of three labels has none,
            // the third label moves up to become the second category.
            if (const auto label = elementText(array->at(r)))
                addCategory(*label, QString(), vLine);
        }
    } else {
        for (int r = lower; r <= upper; ++r) {
            const auto label = elementText(array->at(r, 0));
            const auto params = elementText(array->at(r, 1));
            if (label && params)
                addCategory(*label, *params, vLine);
        }
    }
}

void ArrayClass::addChartDataFromArray(const AnyValue& points) {
    resetCheck();
    const DataArray* array = std::get_if<DataArray>(&points);
    if (!array || array->dimensions() == 0)
        return;
    for (int r = *array->lowerBound(1); r <= *array->upperBound(1); ++r) {
        const auto label = elementText(array->at(r, 0));
        const auto value = elementText(array->at(r, 1));
        if (label && value)
            addChartData(*value, QStringLiteral("label=") + *label, QString());
    }
}

void ArrayClass::addChartDataFromDatabase(RecordSource& rs, const QString& valueField, const QString& labelField,
                                          const QString& params) {
    resetCheck();
    // Loading starts at the first record, wherever the cursor stood. After that, a field that
    // cannot be read ends the whole load, and the points already added stay in the model.
    if (!rs.moveFirst())
        return;
    int records = 0;
    while (!rs.isEOF()) {
        const auto value = rs.field(valueField);
        if (!value)
            return;
        QString pointParams = params;
        if (!labelField.isEmpty()) {
            const auto label = rs.field(labelField);
            if (!label)
                return;
            // The label goes in front of the caller's parameters: " Jan " with "color=FF0000"
            // gives "label=Jan;color=FF0000".
            pointParams = QStringLiteral("label=") + vb::Trim(trimNullSafe(*label) + u';' + params);
        }
        addChartData(trimNullSafe(*value), pointParams, QString());
        ++records;
        // The count is of this call's records and is tested after adding, so three categories and
        // ten records give three points. The cursor is then left on the last record used, not on
        // the one after it.
        if (categoryCount > 0 && records >= categoryCount)
            return;
        vb::EventPump::doEvents();
        if (!rs.moveNext())
            return;
    }
}

void ArrayClass::addCategoryFromDatabase(RecordSource& rs, const QString& categoryField) {
    // The kind must be current before the field text is read, because it decides whether that text
    // is one field name or a pair of them.
    setChartKind();
    resetCheck();
    if (!rs.moveFirst())
        return;
    if (chartKind == 5) {
        // With the ";" delimiter "Month;Pos" takes labels from Month and x from Pos, while ";Pos"
        // gives categories with empty labels. A text with a single name adds nothing.
        const QStringList names = vb::Split(categoryField, delimiter);
        if (names.size() < 2)
            return;
        const QString& labelName = names.at(0);
        const QString& xName = names.at(1);
        while (!rs.isEOF()) {
            QString label;
            if (!labelName.isEmpty()) {
                const auto value = rs.field(labelName);
                if (!value)
                    return;
                label = trimNullSafe(*value);
            }
            const auto x = rs.field(xName);
            if (!x)
                return;
            addCategory(label, QStringLiteral("x=") + trimNullSafe(*x), QString());
            vb::EventPump::doEvents();
            if (!rs.moveNext())
                return;
        }
        return;
    }
    while (!rs.isEOF()) {
        const auto value = rs.field(categoryField);
        if (!value)
            return;
        // A Null field still adds a category, with an empty label, so categories stay in step with
        // the records.
        addCategory(trimNullSafe(*value), QString(), QString());
        vb::EventPump::doEvents();
        if (!rs.moveNext())
            return;
    }
}

void ArrayClass::addDatasetsFromDatabase(RecordSource& rs, const QString& controlField, const QString& valueFields,
                                         const std::optional<AnyValue>& datasetParams) {
    resetCheck();
    setChartKind();
    if (chartKind == 5)
        return;

    // At most one of these two pointers is set. A value that is neither an array nor a text
    // supplies no parameters but still counts as given, which decides below where the series name
    // comes from.
    const DataArray* paramArray = datasetParams ? std::get_if<DataArray>(&*datasetParams) : nullptr;
    const vb::Value* paramValue = datasetParams ? std::get_if<vb::Value>(&*datasetParams) : nullptr;
    const bool paramIsText = paramValue && paramValue->isText();
    const QString paramText = paramIsText ? paramValue->toText() : QString();
    const bool hasBrackets = paramIsText && !paramText.isEmpty();
    const QStringList brackets = hasBrackets ? parseBracketList(paramText) : QStringList();

    QStringList names;
    // Blank names are dropped before counting, so "Sales;" takes the single-field path and
    // "Sales;;Cost" the path for several fields. The names kept are not trimmed.
    for (const QString& name : vb::Split(valueFields, delimiter)) {
        if (!vb::Trim(name).isEmpty())
            names.append(name);
    }

    // Parameter texts from an array come one element per data set, from the lowest index on; a
    // text serves the first data set only. Both read like " a=1; b=2; ".
    int nextElement = paramArray && paramArray->dimensions() > 0 ? *paramArray->lowerBound(1) : 0;
    bool textTaken = false;
    const auto nextParams = [&]() -> QString {
        if (paramArray) {
            if (paramArray->dimensions() != 1 || nextElement > *paramArray->upperBound(1))
                return QString();
            // The index moves on even when the element has no text, so later elements stay matched
            // to their data sets.
            const auto text = elementText(paramArray->at(nextElement++));
            // Values are left unescaped because addDataset() escapes its parameters; doing it here
            // as well would escape them twice.
            return joinParams(parseParams(text.value_or(QString()), false));
        }
        if (paramIsText && !textTaken) {
            textTaken = true;
            return joinParams(parseParams(paramText, false));
        }
        return QString();
    };

    if (names.size() == 1) {
        // The records form the data sets, one per run of equal control values.
        if (rs.isBOF())
            return;
        const QString& valueField = names.at(0);
        QString seriesName;
        while (!rs.isEOF()) {
            if (const auto control = rs.field(controlField))
                seriesName = trimNullSafe(*control);
            addDataset(seriesName, nextParams());
            // Both loops share one cursor. The inner loop stops on the first record of the next
            // run without passing it, and the outer loop opens a data set from that same record.
            // Only neighbouring records are grouped: East, East, West, East gives three data sets,
            // so the records must come sorted to get one per control value.
            while (!rs.isEOF()) {
                // A control value that cannot be read does not end the run: only a different one does.
                const auto control = rs.field(controlField);
                if (control && trimNullSafe(*control) != seriesName)
                    break;
                if (const auto value = rs.field(valueField))
                    addChartData(trimNullSafe(*value), QString(), QString());
                rs.moveNext();
                vb::EventPump::doEvents();
            }
        }
        return;
    }
    if (names.isEmpty() || rs.isBOF())
        return;

    // Several value fields: the control field gives the categories, each field one data set.
    addCategoryFromDatabase(rs, controlField);
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString& field = names.at(k);
        // Every field reads the whole record set again, so the cursor has to go back to the start
        // each time.
        rs.moveFirst();
        QString params;
        // Any non-empty text is read as a bracket list. Without brackets it gives one item, which
        // serves the first field, and fields beyond the list get no parameters.
        if (hasBrackets)
            params = k < brackets.size() ? brackets.at(k) : QString();
        else if (paramArray)
            params = nextParams();
        QString seriesName;
        // The field name becomes the series name directly only when no parameters were passed:
        // "[Unit Price]" gives "Unit Price".
        if (!datasetParams)
            seriesName = QString(field).remove(u'[').remove(u']');
        // A series name in the caller's parameters wins. Otherwise the field name is appended as a
        // parameter, and addDataset() fills the empty name from it: "color=red" for field Sales
        // becomes "color=red;SeriesName=Sales".
        if (params.contains(u"seriesname", Qt::CaseInsensitive))
            addDataset(seriesName, params);
        else if (seriesName.isEmpty())
            addDataset(seriesName, params + QStringLiteral(";SeriesName=") + field);
        else
            addDataset(seriesName, params);
        while (!rs.isEOF()) {
            if (const auto value = rs.field(field))
                addChartData(trimNullSafe(*value), QString(), QString());
            vb::EventPump::doEvents();
            if (!rs.moveNext())
                break;
        }
    }
}

// "[" is skipped and "]" closes an item, so nesting is not tracked. Empty brackets keep their
// place: "[][b]" gives "" and "b". Text after the last "]" is dropped with the item it opened, and
// a text with no "]" comes back as a single item without its blanks.
QStringList ArrayClass::parseBracketList(const QString& text) {
    QStringList items;
    if (text.isEmpty())
        return items;
    items.append(QString());
    bool closed = false;
    for (const QChar c : text) {
        if (c == u'[')
            continue;
        if (c == u']') {
            closed = true;
            items.append(QString());
        } else if (c != u' ') {
            items.last().append(c);
        }
    }
    // The item opened by the last "]" is not one.
    if (closed)
        items.removeLast();
    return items;
}
