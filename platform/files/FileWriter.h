#pragma once
// The one way the library writes its files (the chart files, the settings, the log). A write
// counts only when every byte reached the file: a full disk can stop a write short or fail only
// at the flush, and Qt's QSaveFile then still commits (Qt 6.4), leaving a cut or empty file in
// place of a good one. A write that fails here leaves the file as it was. A file that would grow
// past the process's file-size limit (ulimit -f) is not written at all, with the reason "File too
// large", since writing past it raises SIGXFSZ, whose default ends the host.

#include <QByteArrayView>
#include <QString>

class FileWriter final {
public:
    /// Puts `bytes` in place of the file at `path` (made when missing): they are written beside it
    /// and moved over it once all of them are written and flushed. False with `why` (the system's
    /// reason) when not; the old file is then whole and nothing is left beside it.
    static bool replace(const QString& path, QByteArrayView bytes, QString* why = nullptr);
    /// Appends `bytes` to the file at `path` (made when missing). False with `why` when not all of
    /// them could be written; what was written of them is cut off again, so the file keeps what it
    /// had.
    static bool append(const QString& path, QByteArrayView bytes, QString* why = nullptr);
};
