/*
 * Formats an error as a block of labelled lines and appends it to a log file in the user's state
 * folder. AddLogEvent drives the steps in order: SetLogPath finds and creates the folder,
 * recordText builds the block, a file grown too large is moved aside, and FileWriter appends. An
 * empty m_logPath is the sign that there is nowhere to write and ends the call early.
 */
#include "cLogManager.h"

#include "platform/files/FileWriter.h"
#include "platform/files/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

QString cLogManager::separator() {
    return QString(61, u'=');
}

QString cLogManager::logFolder() {
    const QString state = Paths::stateFolder();
    return state.isEmpty() ? QString() : Paths::join(state, QStringLiteral("vurlo"));
}

QString cLogManager::recordText(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
                                const QString& ProcedureName, const QString& ModuleName) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString crlf = QStringLiteral("\r\n");
    // A description of 2001 characters becomes 2000 plus "...", 2003 in all; one of exactly 2000
    // stays whole.
    const QString description = ErrDescription.size() > kMaxDescription
                                    ? ErrDescription.left(kMaxDescription) + QStringLiteral("...")
                                    : ErrDescription;
    // "MM" is the month in Qt's patterns; "mm" would be minutes.
    return QStringLiteral("Date Time        : ") + now.toString(QStringLiteral("dd/MM/yyyy")) + u'\t' +
           now.toString(QStringLiteral("HH:mm:ss")) + crlf + QStringLiteral("Line Number      : ") + LineNumber + crlf +
           QStringLiteral("Error Code       : ") + ErrCode + crlf + QStringLiteral("Error Description: ") +
           description + crlf + QStringLiteral("In Procedure     : ") + ProcedureName + crlf +
           QStringLiteral("Module Name      : ") + ModuleName + crlf + separator() + crlf;
}

void cLogManager::SetLogPath(const QString& fileName) {
    // Cleared first, so that a failure below cannot leave the path of an earlier call in place.
    m_logPath.clear();
    const QString folder = logFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    m_logPath = Paths::join(folder, fileName);
}

void cLogManager::AddLogEvent(const QString& LogFileName, const QString& LineNumber, const QString& ErrCode,
                              const QString& ErrDescription, const QString& ProcedureName, const QString& ModuleName) {
    SetLogPath(LogFileName);
    if (m_logPath.isEmpty())
        return;
    QByteArray record = recordText(LineNumber, ErrCode, ErrDescription, ProcedureName, ModuleName).toUtf8();
    const qint64 size = QFileInfo(m_logPath).size();
    // Both sizes are in bytes, as the record is already UTF-8. A log of 1048000 bytes and a record
    // of 600 make 1048600, above 1048576, so the file moves. A missing or empty log has size 0 and
    // is left alone, even for a large record.
    if (size > 0 && size + record.size() > kMaxLogBytes) {
        // rename() replaces the older file in one step; should it fail, the record still goes in.
        ::rename(QFile::encodeName(m_logPath).constData(), QFile::encodeName(m_logPath + QStringLiteral(".1")).constData());
    }
    // Tested after the move, so a log that was just set aside also starts anew with a separator
    // line.
    if (!QFile::exists(m_logPath))
        record.prepend(separator().toUtf8() + "\r\n");
    // A record goes in whole or not at all; a log that cannot be written has nowhere to say so.
    FileWriter::append(m_logPath, record);
}
