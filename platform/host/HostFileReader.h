#pragma once
// The files the stand-in host program is given: the chart XML to edit, the add-in's theme settings,
// and the chart XML it writes back; the wizard's own chart file is encoded here too
// (encodeXmlFile). Only regular files are read (a device or a named pipe would never end), up to
// kMaxBytes, through FileReader. Chart XML keeps its encoding: a byte-order mark (UTF-8, UTF-16) or
// the declaration's encoding (UTF-8, UTF-16 with a mark, ISO-8859-1, US-ASCII) says how to read
// it, and the result is written back the same way: with the same mark, and a file without a
// declaration in the encoding its mark named; a character the encoding cannot hold is written as
// a character reference. Anything else, and bytes that are not valid in the encoding, are refused
// with a message: no character is ever replaced by U+FFFD.

#include <QByteArray>
#include <QString>
#include <optional>

class HostFileReader final {
public:
    /// Room for the largest chart the wizard writes (ten million pasted cells make about 180 MB).
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

    /// The byte-order mark a chart file started with, which says its encoding when it declares none.
    enum class Mark { None, Utf8, Utf16LE, Utf16BE };

    /// The bytes of a regular file of at most kMaxBytes; nullopt with `error` saying why not.
    static std::optional<QByteArray> read(const QString& path, QString& error);
    /// The same for a file named by the bytes the system knows it by, as a command line gives it.
    static std::optional<QByteArray> read(const QByteArray& nativePath, QString& error);

    /// A file name given as bytes, as a message shows it: as it reads in UTF-8, each byte that
    /// is no part of UTF-8 written as "\xFF".
    static QString shownName(const QByteArray& nativePath);

    /// Chart XML decoded by its byte-order mark, else by its declared encoding, else as UTF-8, and
    /// the mark it had in `mark`; nullopt with `error` for an encoding it does not read or bytes
    /// invalid in it.
    static std::optional<QString> decodeXml(const QByteArray& bytes, QString& error, Mark* mark = nullptr);
    /// Chart XML encoded as its own declaration says, with the `mark` it was read with where that
    /// fits the declared encoding; without a declaration in the encoding the mark names (UTF-8
    /// without one). UTF-16 always carries its mark, in the byte order the declaration names
    /// ("UTF-16BE", "UTF-16LE"), else little-endian unless read big-endian. A
    /// character the encoding cannot hold is written as a character reference ("&#8364;") in text,
    /// attribute values and CDATA sections; nullopt with `error` when one stands where XML reads no
    /// reference (a name, a comment, a processing instruction, a document type).
    static std::optional<QByteArray> encodeXml(const QString& xml, QString& error, Mark mark = Mark::None);
    /// Chart XML as a file that reads as it declares, whatever it declares: encodeXml's bytes
    /// (without a mark of its own) where it writes them; else, for an encoding it does not write
    /// or a character the encoding cannot hold where no reference stands, UTF-8 under the same
    /// declaration with the encoding's name replaced by "UTF-8". The wizard keeps its chart file so.
    static QByteArray encodeXmlFile(const QString& xml);

    /// Text that must be UTF-8 (a leading byte-order mark is skipped); nullopt with `error` for
    /// invalid bytes.
    static std::optional<QString> decodeUtf8(const QByteArray& bytes, QString& error);
};
