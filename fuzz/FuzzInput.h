#pragma once
// What every fuzz target shares: the input bytes read as text and cut into fields, one setup per
// process, and the way a broken rule is reported.

#include "platform/vb/OrderedDict.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace FuzzInput {

/// The character that separates the fields of one input (U+001F, the unit separator).
inline constexpr char16_t kFieldSeparator = u'\x1F';

/// Sets the process up once, before the first input (every target gets it through
/// LLVMFuzzerInitialize): a QCoreApplication, private data, configuration and library folders
/// (nothing touches the user's files and no config.dat is found), and a step log that drops its
/// records.
void init();

/// The bytes as text. UTF-8, except that encoded surrogates (ED A0..BF xx) stay lone surrogates,
/// so that a target sees every UTF-16 code unit a host can hand over; any other byte that is not
/// UTF-8 becomes U+FFFD.
QString text(const uint8_t* data, size_t size);

/// `text` cut at the field separator into exactly `count` fields; missing ones are empty and the
/// last one keeps any further separators.
QStringList fields(const QString& text, int count);

/// An input whose first field is a file's bytes: the bytes before the first separator byte, and
/// the text of the rest.
struct FileAndText {
    QByteArray file;
    QString rest;
};
FileAndText fileAndText(const uint8_t* data, size_t size);

/// Lines of "name=value" (split at the first "="; lines without one skipped) as an ordered
/// dictionary, later names replacing earlier ones in place.
vb::AttributeDictionaryPtr nameValueLines(const QString& text);

/// A dictionary as lines of name=value in its order, each ended by LF; "(null)" for none.
QString shown(const vb::AttributeDictionaryPtr& set);

/// Reports a broken rule with the texts involved and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* rule, const QStringList& details = {});

/// The same rule check every target makes: a text the system wrote must parse as XML. Empty text
/// passes when `emptyAllowed`.
void requireParses(const char* rule, const QString& xml, bool emptyAllowed = false);

} // namespace FuzzInput
