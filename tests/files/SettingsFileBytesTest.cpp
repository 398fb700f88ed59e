// The settings file is the user's: a save edits it as bytes, so that every line it does not own,
// the byte-order mark and the line ends stay byte for byte whatever their encoding; it is read
// once while it does not change; and a file that is no regular file or too large for settings is
// neither read nor written, and never hangs the reader.

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

QByteArray utf16(const QString& text, bool littleEndian) {
    QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return encoder.encode(text);
}

class SettingsFileBytes : public VurloTest {
protected:
    QString path() const { return SettingsStore::filePath(u"vurlo"_qs); }
    void write(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What the wizard saves at its end: the window's place.
    static bool saveWindowPlace(QString* why = nullptr) {
        return SettingsStore::save(u"vurlo"_qs, u"position"_qs,
                                   {{u"top"_qs, u"1500"_qs}, {u"left"_qs, u"-30"_qs}, {u"mode"_qs, u"large"_qs}}, why);
    }
};

struct BytesCase {
    const char* name;
    QByteArray before;
    QByteArray after; ///< every byte of the file after the save
};

} // namespace

// The user's lines around the store's own: the lines the store owns are its keys' lines and the
// lines it adds; everything else must come back byte for byte.
TEST_F(SettingsFileBytes, ASaveKeepsEveryByteOfTheLinesItDoesNotOwn) {
    const QString mine = u"; Z\u00fcrich office\n[Sektion \u00e4]\nort=Z\u00fcrich\n"_qs;
    const QByteArray utf8 = mine.toUtf8();
    const QByteArray latin1 = mine.toLatin1();
    const QString owned = u"[position]\ntop=1500\nleft=-30\nmode=large\n"_qs;
    const BytesCase cases[] = {
        {"UTF-8 with one stray byte", utf8 + "stray=\xFF\n", utf8 + "stray=\xFF\n\n" + owned.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, "\xEF\xBB\xBF" + utf8 + "\n" + owned.toUtf8()},
        {"Latin-1", latin1, latin1 + "\n" + owned.toUtf8()},
        {"Latin-1, its keys replaced in place",
         latin1 + "[position]\r\ntop=1\r\n; sp\xE4ter\r\nleft=2\r\n",
         latin1 + "[position]\r\ntop=1500\r\n; sp\xE4ter\r\nleft=-30\r\nmode=large\n"},
        {"UTF-16 little-endian with its mark", "\xFF\xFE" + utf16(mine, true),
         "\xFF\xFE" + utf16(mine + u"\n"_qs + owned, true)},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + utf16(mine, false),
         "\xFE\xFF" + utf16(mine + u"\n"_qs + owned, false)},
        {"UTF-16 little-endian without a mark, CR LF", utf16(u"[web]\r\nhost=h\u00e4.example\r\n"_qs, true),
         utf16(u"[web]\r\nhost=h\u00e4.example\r\n\r\n[position]\r\ntop=1500\r\nleft=-30\r\nmode=large\r\n"_qs, true)},
        {"CR-only line ends", "; Z\xC3\xBCrich\r[position]\rtop=1\r[web]\rhost=x\r",
         "; Z\xC3\xBCrich\r[position]\rtop=1500\rleft=-30\rmode=large\r[web]\rhost=x\r"},
        {"mixed line ends, the first one taken",
         "[a]\r\nx=1\ny=2\r[position]\nleft=5",
         "[a]\r\nx=1\ny=2\r[position]\nleft=-30\r\ntop=1500\r\nmode=large\r\n"},
        {"a last line without a line end", "[web]\nhost=Z\xFCrich", "[web]\nhost=Z\xFCrich\n\n" + owned.toUtf8()},
        {"a second byte-order mark and a NUL are text", "\xEF\xBB\xBF\xEF\xBB\xBF; x\0y\n"_qba,
         "\xEF\xBB\xBF\xEF\xBB\xBF; x\0y\n\n"_qba + owned.toUtf8()},
        {"nothing but a byte-order mark", "\xEF\xBB\xBF", "\xEF\xBB\xBF" + owned.toUtf8()},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        QString why;
        ASSERT_TRUE(saveWindowPlace(&why)) << why.toStdString();
        EXPECT_EQ(bytes().toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
        EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"1500"_qs);
        EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"mode"_qs), u"large"_qs);
        // Saved again as it is, the file does not change.
        ASSERT_TRUE(saveWindowPlace(&why)) << why.toStdString();
        EXPECT_EQ(bytes(), c.after);
    }
    // Each line is read for itself: the stray byte's line does not turn the others into Windows-1252.
    write(utf8 + "stray=\xFF\n");
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"Sektion \u00e4"_qs, u"ort"_qs), u"Z\u00fcrich"_qs);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"Sektion \u00e4"_qs, u"stray"_qs), u"\u00ff"_qs);
    write(latin1);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"Sektion \u00e4"_qs, u"ort"_qs), u"Z\u00fcrich"_qs);
    write("\xFE\xFF" + utf16(mine, false));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"Sektion \u00e4"_qs, u"ort"_qs), u"Z\u00fcrich"_qs);
    // A UTF-32 file is read, but no line is written into it.
    QStringEncoder utf32(QStringEncoder::Utf32LE);
    const QByteArray wide = "\xFF\xFE\0\0"_qba + QByteArray(utf32.encode(mine));
    write(wide);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"Sektion \u00e4"_qs, u"ort"_qs), u"Z\u00fcrich"_qs);
    QString why;
    EXPECT_FALSE(saveWindowPlace(&why));
    EXPECT_TRUE(why.contains(u"UTF-32")) << why.toStdString();
    EXPECT_EQ(bytes(), wide);
}

// A named pipe, a link to /dev/zero or a file larger than settings take: the values are the
// defaults at once, a save says why it writes nothing, and the file stays as it was.
TEST_F(SettingsFileBytes, AFileThatIsNoRegularFileOrTooLargeIsNeitherReadNorWritten) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    struct RefusedCase {
        const char* name;
        std::function<void()> make;
        const char16_t* why;
    };
    const QByteArray large = "[position]\ntop=7\n" + QByteArray(2 * 1024 * 1024, ';');
    const RefusedCase cases[] = {
        {"a named pipe", [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0); },
         u"is not a regular file"},
        {"a link to /dev/zero", [this] { ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, path())); }, u"is not a regular file"},
        {"a folder", [this] { ASSERT_TRUE(QDir().mkpath(path())); }, u"is not a regular file"},
        {"2 MB", [this, &large] { write(large); }, u"is larger than 1024 KiB"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        QDir().rmdir(path());
        c.make();
        const struct stat before = [this] {
            struct stat info {};
            ::lstat(QFile::encodeName(path()).constData(), &info);
            return info;
        }();
        // Looked up on a thread of its own, so that a reader that hangs fails here rather than
        // holding the test.
        auto lookup = std::async(std::launch::async, [] {
            return SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"default"_qs);
        });
        ASSERT_EQ(lookup.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(lookup.get(), u"default"_qs);
        QString why;
        EXPECT_FALSE(saveWindowPlace(&why));
        EXPECT_TRUE(why.contains(QStringView(c.why))) << why.toStdString();
        EXPECT_TRUE(why.contains(path())) << why.toStdString();
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path()).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// However many values a run looks up and saves, a file that does not change is opened once.
TEST_F(SettingsFileBytes, AFileIsReadOnceWhileItDoesNotChange) {
    write("[position]\ntop=1\nleft=2\nmode=small\n[web]\nhost=example.org\n");
    // Changed a while ago, as a user's settings file is when a run starts.
    const timeval past[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path()).constData(), past), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(path()).constData(), IN_OPEN), 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"1"_qs);
        EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"host"_qs), u"example.org"_qs);
    }
    ASSERT_TRUE(saveWindowPlace());
    int opened = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
            opened += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    }
    ::close(watch);
    EXPECT_EQ(opened, 1);
    // The file written by the save is read afresh.
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"1500"_qs);
    EXPECT_EQ(bytes(), QByteArray("[position]\ntop=1500\nleft=-30\nmode=large\n[web]\nhost=example.org\n"));
}

TEST(IniFileBytes, ACarriageReturnAloneEndsALine) {
    EXPECT_EQ(IniFile::find(u"[a]\rk=v\r[b]\rk=w"_qs, u"b"_qs, u"k"_qs), u"w"_qs);
    EXPECT_EQ(IniFile::findInFile("[a]\rk=v\r[b]\rk=w", u"a"_qs, u"k"_qs), u"v"_qs);
    EXPECT_EQ(IniFile::withValue(u"[a]\rk=v\r"_qs, u"a"_qs, u"j"_qs, u"w"_qs), u"[a]\rk=v\rj=w\r"_qs);
}
