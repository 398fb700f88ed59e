#pragma once
// Appends one record to the error log. A new instance is made for every record; nothing survives
// from one record to the next. The log stays small: a description longer than kMaxDescription
// characters is cut (and ends in "..."), and a record that would take the file past kMaxLogBytes
// first moves the file to "<name>.1" (replacing the older one there) and starts a new file.

#include <QString>

class cLogManager {
public:
    static constexpr qsizetype kMaxDescription = 2000;
    static constexpr qint64 kMaxLogBytes = 1024 * 1024;

    /// Appends one record to `LogFileName` in the log folder. Every failure is swallowed: a folder
    /// that cannot be created or a file that cannot be written loses the record silently.
    void AddLogEvent(const QString& LogFileName, const QString& LineNumber, const QString& ErrCode,
                     const QString& ErrDescription, const QString& ProcedureName, const QString& ModuleName);

    /// The folder of the log: "<user state folder>/vurlo"; "" when there is no user state folder.
    static QString logFolder();
    /// The record exactly as it is appended (six labelled lines and the closing separator, CR LF
    /// each), with the description cut to kMaxDescription characters.
    static QString recordText(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
                              const QString& ProcedureName, const QString& ModuleName);
    static QString separator();

private:
    void SetLogPath(const QString& fileName);
    QString m_logPath;
};
