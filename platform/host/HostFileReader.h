#pragma once
// The files the stand-in host program is given: the chart XML to edit, the add-in's theme settings,
// and the chart XML it writes back. Only regular files are read (a device or a named pipe would
// never end), up to kMaxBytes. Chart XML keeps its encoding: a byte-order mark (UTF-8, UTF-16) or
// the declaration's encoding (UTF-8, UTF-16 with a mark, ISO-8859-1, US-ASCII) says how to read
// it, and the result is written back the same way. Anything else, and bytes that are not valid in
// the encoding, are refused with a message: no character is ever replaced by U+FFFD.

#include <QByteArray>
#include <QString>
#include <optional>

class HostFileReader final {
public:
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    /// The bytes of a regular file of at most kMaxBytes; nullopt with `error` saying why not.
    static std::optional<QByteArray> read(const QString& path, QString& error);

    /// Chart XML decoded by its byte-order mark, else by its declared encoding, else as UTF-8;
    /// nullopt with `error` for an encoding it does not read or bytes invalid in it.
    static std::optional<QString> decodeXml(const QByteArray& bytes, QString& error);
    /// Chart XML encoded as its own declaration says (UTF-8 without one; UTF-16 little-endian with
    /// a byte-order mark); nullopt with `error` when a character does not fit the encoding.
    static std::optional<QByteArray> encodeXml(const QString& xml, QString& error);

    /// Text that must be UTF-8 (a leading byte-order mark is skipped); nullopt with `error` for
    /// invalid bytes.
    static std::optional<QString> decodeUtf8(const QByteArray& bytes, QString& error);
};
