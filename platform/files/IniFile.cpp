#include "IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

namespace {

QStringView trimBlanks(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.mid(b, e - b);
}

QString decodeWindows1252(const QByteArray& bytes) {
    // The bytes 0x80-0x9F of Windows-1252; the rest maps to the same code point.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b <= 0x9F ? QChar(high[b - 0x80]) : QChar(char16_t(b)));
    }
    return out;
}

} // namespace

QString IniFile::decodeFileText(const QByteArray& raw) {
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The one mark of the file is gone; a second one is text of the first line and must stay.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QString IniFile::readFromText(const QString& text, const QString& section, const QString& key) {
    const QStringView wantedSection = trimBlanks(section);
    const QStringView wantedKey = trimBlanks(key);
    bool inSection = false;
    bool sectionSeen = false;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        qsizetype nl = text.indexOf(u'\n', pos);
        if (nl < 0)
            nl = text.size();
        QStringView line = QStringView(text).mid(pos, nl - pos);
        pos = nl + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimBlanks(line);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (sectionSeen)
                return QString(); // only the first matching section is read
            const qsizetype close = line.indexOf(u']');
            const QStringView name = trimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            inSection = name.compare(wantedSection, Qt::CaseInsensitive) == 0;
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QStringView name = trimBlanks(eq < 0 ? line : line.left(eq));
        if (name.compare(wantedKey, Qt::CaseInsensitive) != 0)
            continue;
        if (eq < 0)
            return QString();
        QStringView value = trimBlanks(line.mid(eq + 1));
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString result = value.left(kMaxValueLength).toString();
        while (result.endsWith(u' '))
            result.chop(1);
        return result;
    }
    return QString();
}

QString IniFile::read(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return readFromText(decodeFileText(file.readAll()), section, key);
}
