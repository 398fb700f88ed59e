#include "mUtils.h"

#include "cLogManager.h"
#include "mXMLUtilsSpecialChars.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

namespace mUtils {

void LogError(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
              const QString& ProcedureName, const QString& ModuleName) {
    cLogManager manager;
    manager.AddLogEvent(QString::fromUtf16(kLogFileName), LineNumber, ErrCode, ErrDescription, ProcedureName,
                        ModuleName);
}

QString TranscodeListValue(const QString& list, const QString& delimiter, const QString& key, bool encode) {
    QStringList items = vb::Split(list, delimiter);
    for (QString& item : items) {
        const QStringList parts = vb::Split(item, QStringLiteral("="), 2);
        if (parts.isEmpty() || vb::LCaseAscii(parts.at(0)) != key)
            continue;
        if (parts.size() < 2)
            return list; // a matching item without "=": the list stays as it came
        const QString value =
            encode ? mXMLUtils::EncodeSpecialChars(parts.at(1)) : mXMLUtils::DecodeSpecialChars(parts.at(1));
        item = parts.at(0) + u'=' + value;
        break; // later items of the same key stay as they are
    }
    return items.join(delimiter);
}

QString FirstToken(const QString& text, const QString& delimiter) {
    if (vb::Trim(text).isEmpty() || delimiter.isEmpty())
        return text;
    const qsizetype at = text.indexOf(delimiter, 0, Qt::CaseSensitive);
    return at < 0 ? text : text.left(at);
}

} // namespace mUtils

namespace {
// Every numbered-step failure of the library ends in the error log.
const bool g_logSinkInstalled = [] {
    vb::StepLog::setSink(
        [](const vb::LogRecord& r) { mUtils::LogError(r.step, r.code, r.description, r.procedure, r.module); });
    return true;
}();
} // namespace
