#pragma once
// The grid's cell attribute text: lines of name, "=", value, each ended by CR LF. A value never
// holds a line break, so a value can never add a line of its own.

#include <QString>
#include <QStringView>

namespace CellAttributeText {

/// Appends one line to `text`: the name, "=", the value with every line break (CR LF, a lone CR or
/// a lone LF) made one blank, and CR LF.
void appendLine(QString& text, QStringView name, QStringView value);

} // namespace CellAttributeText
