#include "mUtils.h"

#include "cLogManager.h"
#include "platform/vb/StepLog.h"

namespace mUtils {

void LogError(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
              const QString& ProcedureName, const QString& ModuleName) {
    cLogManager manager;
    manager.AddLogEvent(QString::fromUtf16(kLogFileName), LineNumber, ErrCode, ErrDescription, ProcedureName,
                        ModuleName);
}

} // namespace mUtils

namespace {
// Every numbered-step failure of the library ends in the error log.
const bool g_logSinkInstalled = [] {
    vb::StepLog::setSink([](const vb::LogRecord& r) {
        mUtils::LogError(r.step, r.code, r.description, r.procedure, r.module);
    });
    return true;
}();
} // namespace
