#include "CellAttributeText.h"

#include <algorithm>

namespace CellAttributeText {

void appendLine(QString& text, QStringView name, QStringView value) {
    // Room for the line at once, growing by doubling, so that many lines cost linear time.
    const qsizetype needed = text.size() + name.size() + value.size() + 3;
    if (needed > text.capacity())
        text.reserve(std::max(needed, 2 * text.capacity()));
    text.append(name);
    text.append(u'=');
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        text.append(value.mid(start, i - start));
        text.append(u' ');
        if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    text.append(value.mid(start));
    text.append(QStringLiteral("\r\n"));
}

} // namespace CellAttributeText
