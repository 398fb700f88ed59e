#include "mXMLUtilsSpecialChars.h"

#include "mINI_Handler.h"
#include "platform/services/Paths.h"
#include "platform/vb/Text.h"

namespace mXMLUtils {

namespace {

QString transcode(const QString& input, bool encode) {
    if (input.isEmpty())
        return input;
    QString text = input;
    // The path comes from the library folder at every call; the file is read again too, so a changed
    // file acts at once.
    const QString path = Paths::join(Paths::libraryFolder(), QStringLiteral("config.dat"));
    static const char16_t* const keys[] = {u"start", u"middle", u"end"};
    for (const char16_t* key : keys) {
        const QString rules =
            mINI_Handler::ReadIniValue(path, QStringLiteral("specialcharacters_dataxml"), QString::fromUtf16(key));
        for (const QString& rule : vb::Split(rules, QStringLiteral(" "))) {
            if (vb::Trim(rule).isEmpty())
                continue;
            const QStringList parts = vb::Split(rule, QStringLiteral("="));
            if (parts.size() < 2)
                continue; // a rule without "=" does nothing
            const QString& from = parts.at(0);
            const QString& to = parts.at(1);
            text = encode ? vb::Replace(text, from, to) : vb::Replace(text, to, from);
        }
    }
    return text;
}

} // namespace

QString EncodeSpecialChars(const QString& text) {
    return transcode(text, true);
}

QString DecodeSpecialChars(const QString& text) {
    return transcode(text, false);
}

} // namespace mXMLUtils
