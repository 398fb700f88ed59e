/*
 * Reads chart values in the separators the chart declares and rewrites them from one form to
 * another. read is the single judge of what a text means: rewrite checks its candidates by reading
 * them back in the target form and comparing the numbers.
 */
#include "ChartValues.h"

#include "platform/vb/ExactDecimal.h"

#include <cmath>

namespace ChartValues {

namespace {

QChar declared(QStringView text) {
    const QStringView trimmed = text.trimmed();
    return trimmed.size() == 1 && !trimmed.at(0).isDigit() ? trimmed.at(0) : QChar();
}

bool isCForm(const vb::NumberFormat& form) {
    return form.decimal == u'.' && form.group.isNull();
}

} // namespace

vb::NumberFormat formOf(QStringView decimal, QStringView thousands) {
    const QChar d = declared(decimal);
    vb::NumberFormat form = vb::NumberFormat::with(d.isNull() ? QChar(u'.') : d, declared(thousands));
    // With "." declared for thousands and no decimal separator, both would be ".", so the grouping
    // goes.
    if (form.group == form.decimal)
        form.group = QChar();
    return form;
}

std::optional<double> read(QStringView text, const vb::NumberFormat& form) {
    const QStringView trimmed = text.trimmed();
    if (const auto value = vb::exactDecimal(trimmed, form.decimal))
        return value;
    std::optional<double> value;
    if (isCForm(form)) {
        bool ok = false;
        value = trimmed.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        value = vb::parseNumber(trimmed.toString(), form);
    }
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<QString> rewrite(QStringView text, const vb::NumberFormat& from, const vb::NumberFormat& to) {
    const std::optional<double> value = read(text, from);
    if (!value)
        return std::nullopt;
    // Equal numbers are required, not just a readable text: "1.234" with "." as grouping is 1234,
    // but reads as 1.234 in the plain form.
    if (read(text, to) == value)
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // From decimal "," and grouping "." to the plain form, "1.234,5" becomes "1234.5".
        if (c == from.decimal)
            out.append(to.decimal);
        else if (c != from.group)
            out.append(c);
    }
    if (read(out, to) == value)
        return out;
    // A form the characters cannot carry over (a decimal separator that is also a sign or an
    // exponent letter): the shortest text of the value itself.
    QString plain = vb::CStr(*value);
    plain.replace(u'.', to.decimal);
    return plain;
}

std::optional<QString> rewriteChanged(QStringView text, const vb::NumberFormat& from, const vb::NumberFormat& to) {
    std::optional<QString> rewritten = rewrite(text, from, to);
    if (rewritten && *rewritten == text)
        return std::nullopt;
    return rewritten;
}

} // namespace ChartValues
