/*
 * Compares and prints mixed values through one text form.
 */
#include "platform/vb/Value.h"

#include "platform/vb/Number.h"

namespace vb {

QString Value::toText() const {
    if (isText())
        return std::get<QString>(m_v);
    if (isNumber())
        return CStr(std::get<double>(m_v));
    return QString();
}

bool Value::equalsText(const QString& text) const {
    // Null's text form is also "", so without this test it would equal an empty text.
    if (isNull())
        return false;
    return toText() == text;
}

} // namespace vb
