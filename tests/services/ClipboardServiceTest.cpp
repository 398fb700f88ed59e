/*
 * Checks that clipboard text comes out with CR LF line breaks. A table of inputs runs through
 * ClipboardService::toCrLf, a second test looks at when the result shares the input's buffer, and
 * the last sends text and a picture through SystemClipboard and reads the text back.
 */
#include "platform/services/ClipboardService.h"
#include "platform/services/SystemClipboard.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

struct LineBreakCase {
    // Becomes the suffix of the test's name, so gtest needs it unique and made of letters, digits
    // or underscores.
    const char* name;
    QString input;
    QString expected;
};

class ClipboardLineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(ClipboardLineBreaks, EveryBreakBecomesCrLf) {
    EXPECT_EQ(ClipboardService::toCrLf(GetParam().input), GetParam().expected);
}

// A CR joins only an LF directly after it. Mixed therefore holds four breaks, a bare LF, a CR LF
// pair and two lone CRs, and four CR LF come out.
INSTANTIATE_TEST_SUITE_P(Texts, ClipboardLineBreaks,
                         ::testing::Values(LineBreakCase{"NoBreaks", u"a\tb"_qs, u"a\tb"_qs},
                                           LineBreakCase{"CrLfKept", u"a\r\nb\r\n"_qs, u"a\r\nb\r\n"_qs},
                                           LineBreakCase{"BareLf", u"a\tb\nc\td\n"_qs, u"a\tb\r\nc\td\r\n"_qs},
                                           LineBreakCase{"LoneCr", u"a\rb"_qs, u"a\r\nb"_qs},
                                           LineBreakCase{"Mixed", u"a\n\r\nb\r\rc"_qs, u"a\r\n\r\nb\r\n\r\nc"_qs},
                                           LineBreakCase{"LfCrIsTwoBreaks", u"a\n\rb"_qs, u"a\r\n\r\nb"_qs},
                                           LineBreakCase{"TrailingCr", u"a\r\nb\r"_qs, u"a\r\nb\r\n"_qs},
                                           LineBreakCase{"CrBeforeCrLf", u"\r\r\na"_qs, u"\r\n\r\na"_qs},
                                           LineBreakCase{"LeadingLf", u"\na\r\n"_qs, u"\r\na\r\n"_qs},
                                           LineBreakCase{"Empty", QString(), QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text already in CR LF is handed on without a copy: a large paste is not copied once more.
TEST(ClipboardLineBreaksShared, CrLfTextIsNotCopied) {
    const QString text = u"a\tb\r\n"_qs.repeated(1000);
    EXPECT_TRUE(ClipboardService::toCrLf(text).isSharedWith(text));
    // One bare LF after 1000 correct pairs is enough to need a new string.
    const QString bareLf = text + u"\n"_qs;
    EXPECT_FALSE(ClipboardService::toCrLf(bareLf).isSharedWith(bareLf));
}

// The desktop clipboard (offscreen keeps one in the process) gives Unicode text back with CR LF.
TEST(SystemClipboard, UnicodeTextComesBackWithCrLf) {
    SystemClipboard board;
    board.setText(u"Größe\t€\n\u4e2d\u6587\n"_qs);
    EXPECT_EQ(board.text(), u"Größe\t€\r\n\u4e2d\u6587\r\n"_qs);

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(Qt::red));
    // The picture replaces the text set above, so text() must not return the old string.
    board.setImage(picture);
    EXPECT_TRUE(board.text().isEmpty());

    // Text is set again because the board already gives none after the picture, and clear() would
    // prove nothing.
    board.setText(u"x"_qs);
    board.clear();
    EXPECT_TRUE(board.text().isEmpty());
}

} // namespace
