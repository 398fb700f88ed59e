#pragma once
// Helpers of the generator tests: CR LF-joined expected texts and a strict well-formedness check.

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <initializer_list>
#include <ostream>

/// The lines joined by CR LF, as the generator writes them.
inline QString crlf(std::initializer_list<const char16_t*> lines) {
    QStringList parts;
    for (const char16_t* line : lines)
        parts.append(QString::fromUtf16(line));
    return parts.join(QStringLiteral("\r\n"));
}

/// Empty when the text is one well-formed XML document, else the parser's complaint. The reader
/// refuses repeated attributes, bare "&", "<" in values and characters XML forbids.
inline QString xmlProblem(const QString& text) {
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return reader.errorString() + QStringLiteral(" at ") + QString::number(reader.characterOffset());
    return QString();
}

/// Readable QString output in failure messages, CR and LF shown as escapes.
inline void PrintTo(const QString& text, std::ostream* os) {
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n\n"));
    *os << '"' << shown.toStdString() << '"';
}
