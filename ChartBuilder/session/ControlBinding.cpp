/*
 * Splits a control's text into name and array index: "opt(2)" gives "opt" and 2.
 */
#include "ControlBinding.h"

namespace ControlBinding {

ControlName parseControlName(const QString& text) {
    const qsizetype open = text.indexOf(u'(');
    if (open <= 0 || !text.endsWith(u')'))
        return {text, -1};
    bool ok = false;
    const int index = text.mid(open + 1, text.size() - open - 2).toInt(&ok);
    // A malformed index, as in "opt(-1)", keeps the whole text as the name.
    if (!ok || index < 0)
        return {text, -1};
    return {text.left(open), index};
}

} // namespace ControlBinding
