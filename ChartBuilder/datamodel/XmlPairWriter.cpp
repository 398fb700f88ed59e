#include "XmlPairWriter.h"

#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"

namespace {

constexpr qsizetype kLinearNames = 16;

// Most names are plain ASCII words; they need no look-up.
bool isPlainAsciiName(QStringView name) {
    if (name.isEmpty())
        return false;
    const char16_t first = name.front().unicode();
    if (!((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') || first == u'_'))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
              u == u'-' || u == u'.'))
            return false;
    }
    return true;
}


// True when the value can stand between apostrophes as it is: no "&", "<", "'", no control
// character but tab, CR and LF, nothing at or above the surrogates (those take the full check).
bool isPlainValue(QStringView value) {
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            if (u != u'\t' && u != u'\n' && u != u'\r')
                return false;
        } else if (u == u'&' || u == u'<' || u == u'\'' || u >= 0xD800) {
            return false;
        }
    }
    return true;
}

} // namespace

XmlPairWriter::XmlPairWriter(QString procedure) : m_procedure(std::move(procedure)) {}

void XmlPairWriter::appendValue(TextBuilder& out, QStringView value) {
    if (isPlainValue(value))
        out += value;
    else
        out += XmlNames::repairQuotedValue(value.toString(), u'\'');
}

bool XmlPairWriter::isValidName(const QString& bareName) {
    if (isPlainAsciiName(bareName))
        return true;
    if (m_checkedValid.contains(bareName))
        return true;
    if (m_checkedInvalid.contains(bareName))
        return false;
    // The name check reads a lone surrogate as a replacement character, which is a name
    // character; such a name is no XML at all.
    const bool valid = XmlNames::isNCName(bareName) && XmlNames::removeForbiddenChars(bareName) == bareName;
    (valid ? m_checkedValid : m_checkedInvalid).insert(bareName);
    return valid;
}

bool XmlPairWriter::admitOnElement(const QString& bareName) {
    if (!m_nameSet.isEmpty()) {
        if (m_nameSet.contains(bareName))
            return false;
        m_nameSet.insert(bareName);
        return true;
    }
    for (const QString& n : m_names) {
        if (n == bareName)
            return false;
    }
    m_names.push_back(bareName);
    if (qsizetype(m_names.size()) > kLinearNames) {
        for (const QString& n : m_names)
            m_nameSet.insert(n);
    }
    return true;
}

void XmlPairWriter::logLeftOut(const QString& name, const QString& reason) {
    const QString key = reason + u'\n' + name;
    if (m_logged.contains(key))
        return;
    m_logged.insert(key);
    QString message = QStringLiteral("Attribute \"%1\" left out: %2").arg(name, reason);
    if (m_holding)
        m_held.push_back(std::move(message));
    else
        vb::StepLog::write(0, 0, message, m_procedure, u"ArrayClass");
}

void XmlPairWriter::releaseLog() {
    m_holding = false;
    for (const QString& message : m_held)
        vb::StepLog::write(0, 0, message, m_procedure, u"ArrayClass");
    m_held.clear();
}

bool XmlPairWriter::pair(TextBuilder& out, const QString& name, QStringView value, QStringView before,
                         QStringView after) {
    // Writers pass some names untrimmed; blanks around a name are whitespace to XML.
    const bool padded = !name.isEmpty() && (name.front() == u' ' || name.back() == u' ');
    const QString bare = padded ? vb::Trim(name) : name;
    if (!isValidName(bare)) {
        logLeftOut(name, QStringLiteral("not an XML name"));
        return false;
    }
    if (!admitOnElement(bare)) {
        logLeftOut(name, QStringLiteral("already on the element"));
        return false;
    }
    write(out, name, value, before, after);
    return true;
}
