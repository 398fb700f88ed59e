/*
 * Sends simple and multipart posts through a real network poster to a loopback server and compares
 * the bytes that arrived. SetUp installs the poster in the service slot and points post at the
 * server; a test then adds its parts, sends, and reads the status as text and the last recorded
 * request. The boundary is read after the send, because sending may choose a new one. Encoding,
 * clearing and file loading are checked directly, without a request.
 */
#include "common/ui/cPostData.h"
#include "platform/services/NetworkHttpPoster.h"
#include "platform/vb/Error.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class PostData : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        auto network = std::make_unique<NetworkHttpPoster>(5000);
        // Taken before the move, which leaves network empty. The pointer is good for as long as
        // the slot keeps this poster.
        poster = network.get();
        HttpPoster::setInstance(std::move(network));
        ASSERT_TRUE(server.listen());
        post.URL = server.url(u"/reportbug/Action.asp"_qs).toString();
    }
    // The QFile is closed and flushed when the function returns, so the caller gets the path of a
    // complete file.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = testFolder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Needs at least one recorded request; call it after a send that reached the server.
    const LoopbackHttpServer::Request& lastRequest() const { return server.requests().constLast(); }

    NetworkHttpPoster* poster = nullptr; // installed, owned by the service slot
    LoopbackHttpServer server;
    cPostData post;
};

// SimpleSend takes a finished body: what is already percent-encoded stays as it is, and raw
// characters go out as UTF-8, so each of the two umlaut-line letters becomes two bytes.
TEST_F(PostData, SimpleSendPostsTheFormBodyAsUtf8AndGivesTheStatus) {
    EXPECT_EQ(post.SimpleSend(u"username=J%C3%BCrgen&comments=Gr\u00fc\u00dfe"_qs), u"200"_qs);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().target, "/reportbug/Action.asp");
    EXPECT_EQ(lastRequest().header("Content-Type"), "application/x-www-form-urlencoded");
    // The literal is split because a hex escape takes every hex digit that follows: "\x9fe" would
    // be read as one number.
    EXPECT_EQ(lastRequest().body, QByteArray("username=J%C3%BCrgen&comments=Gr\xc3\xbc\xc3\x9f"
                                             "e"));

    server.setStatus(404);
    // An error status is still an answer, so it is returned and not thrown.
    EXPECT_EQ(post.SimpleSend(u"a=1"_qs), u"404"_qs);
}

// With no answer at all there is no status: the send fails towards its caller.
TEST(PostDataFormEncode, ValuesAreEncodedFromUtf8WithBlanksAsPlus) {
    // Letters pass unchanged, while even "-", ".", "_", "~" and "*" are encoded. Characters beyond
    // ASCII are encoded byte by byte: the euro sign gives three groups, %E2%82%AC.
    const struct {
        const char16_t* value;
        const char* encoded;
    } cases[] = {
        {u"", ""},
        {u"Ann Lee", "Ann+Lee"},
        {u"   ", "+++"}, // blanks only: still encoded, a body never carries a raw blank
        {u"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
        {u"x-y.z_w~*", "x%2Dy%2Ez%5Fw%7E%2A"},
        {u"Jürgen €", "J%C3%BCrgen+%E2%82%AC"},
        {u"a\r\nb\tc", "a%0D%0Ab%09c"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        const QString encoded = cPostData::FormEncode(value);
        EXPECT_EQ(encoded, QString::fromUtf8(c.encoded)) << c.encoded;
        // A form decoder gives the value back.
        QString decoded = encoded;
        // Plus signs must be turned back before the percent groups. A real "+" travels as %2B;
        // decoded first, it would then be taken for a blank.
        decoded.replace(u'+', u' ');
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(decoded.toLatin1())), value) << c.encoded;
    }
}

TEST_F(PostData, NoAnswerIsAFailure) {
    server.setSilent(true);
    poster->setTimeoutMs(300);
    EXPECT_THROW(post.SimpleSend(u"a=1"_qs), vb::Error);
    post.URL.clear();
    EXPECT_THROW(post.SimpleSend(u"a=1"_qs), vb::Error);
    post.URL = u"http://example.org/reportbug/Action.asp"_qs;
    EXPECT_THROW(post.Send(), vb::Error);
    // Only the silent server's try was recorded; the empty address and the other host add nothing
    // here.
    EXPECT_EQ(server.requests().size(), 1);
}

// The boundary itself starts with 27 hyphens, and the body puts two more in front and two behind,
// with no line break at the end.
TEST_F(PostData, SendWithNoPartsPostsOnlyTheClosingDelimiter) {
    EXPECT_EQ(post.Send(), u"200"_qs);
    const QByteArray boundary = post.boundary().toUtf8();
    EXPECT_TRUE(boundary.startsWith(QByteArray(27, '-')));
    EXPECT_EQ(lastRequest().body, "--" + boundary + "--");
    EXPECT_EQ(lastRequest().header("Content-Type"), "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(lastRequest().header("User-Agent"), QByteArray(cPostData::kUserAgent));
}

// Adding "a" again changes its value but not its position before "b". Text in a multipart body is
// not form-encoded, so "x & y" travels as written.
TEST_F(PostData, TextPartsKeepTheirPlaceWhenReplaced) {
    post.AddData(u"a"_qs, u"first"_qs);
    post.AddData(u"b"_qs, u"x & y"_qs);
    post.AddData(u"a"_qs, u"second"_qs);
    EXPECT_EQ(post.Send(), u"200"_qs);
    const QByteArray d = "--" + post.boundary().toUtf8();
    EXPECT_EQ(lastRequest().body, d + "\r\n" + "Content-Disposition: form-data; name=\"a\"\r\n\r\nsecond\r\n" + d +
                                      "\r\n" + "Content-Disposition: form-data; name=\"b\"\r\n\r\nx & y\r\n" + d +
                                      "--");
}

// Names cannot break out of their quotes, a file goes by its base name and its bytes unchanged.
TEST_F(PostData, FilePartsAreSafe) {
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    const QByteArray bytes("\x00\xff\r\nbin\x80", 8);
    const QString path = writeFile(u"data.bin"_qs, bytes);
    post.AddData(u"na\"me\r\nX-Evil: 1"_qs, u"v"_qs);
    post.AddFile(u"upload"_qs, path, u"application/octet-stream\r\nX-Evil: 1"_qs);
    EXPECT_EQ(post.Send(), u"200"_qs);
    const QByteArray d = "--" + post.boundary().toUtf8();
    // In the name the quote becomes %22 and the line break %0D%0A. In the content type the line
    // break is dropped, so the rest joins the same header line.
    EXPECT_EQ(lastRequest().body,
              d + "\r\n" + "Content-Disposition: form-data; name=\"na%22me%0D%0AX-Evil: 1\"\r\n\r\nv\r\n" + d + "\r\n" +
                  "Content-Disposition: form-data; name=\"upload\"; filename=\"data.bin\"\r\n" +
                  "Content-Type: application/octet-streamX-Evil: 1\r\n\r\n" + bytes + "\r\n" + d + "--");
}

TEST_F(PostData, BoundaryNeverOccursInTheContent) {
    const QString before = post.boundary();
    // The file holds the very boundary now in use, which forces Send to pick another.
    const QByteArray content = "x--" + before.toUtf8() + "--y";
    post.AddFile(u"f"_qs, writeFile(u"trap.txt"_qs, content), u"text/plain"_qs);
    EXPECT_EQ(post.Send(), u"200"_qs);
    EXPECT_NE(post.boundary(), before);
    EXPECT_FALSE(content.contains(post.boundary().toUtf8()));
    // Two hits are the delimiter before the one part and the closing one; the content adds none.
    EXPECT_EQ(lastRequest().body.count(post.boundary().toUtf8()), 2);
}

TEST_F(PostData, ClearAndLoadFile) {
    const QString boundary = post.boundary();
    post.AddData(u"a"_qs, u"1"_qs);
    post.Clear();
    EXPECT_TRUE(post.URL.isEmpty());
    EXPECT_NE(post.boundary(), boundary);
    EXPECT_EQ(post.multipartBody(), "--" + post.boundary().toUtf8() + "--");

    // Each byte becomes the character with the same number, so 0xE9 and 0xFF survive and the
    // length stays 3. A missing file gives an empty string and no error.
    const QString loaded = post.LoadFile(writeFile(u"b.bin"_qs, QByteArray("\x01\xe9\xff", 3)));
    EXPECT_EQ(loaded, QString::fromLatin1("\x01\xe9\xff", 3));
    EXPECT_EQ(post.LoadFile(testFolder() + u"/missing"_qs), QString());
}

} // namespace
