#include "platform/services/ClipboardService.h"
#include "platform/services/SystemClipboard.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

struct LineBreakCase {
    const char* name;
    QString input;
    QString expected;
};

class ClipboardLineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(ClipboardLineBreaks, EveryBreakBecomesCrLf) {
    EXPECT_EQ(ClipboardService::toCrLf(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardLineBreaks,
                         ::testing::Values(LineBreakCase{"NoBreaks", u"a\tb"_qs, u"a\tb"_qs},
                                           LineBreakCase{"CrLfKept", u"a\r\nb\r\n"_qs, u"a\r\nb\r\n"_qs},
                                           LineBreakCase{"BareLf", u"a\tb\nc\td\n"_qs, u"a\tb\r\nc\td\r\n"_qs},
                                           LineBreakCase{"LoneCr", u"a\rb"_qs, u"a\r\nb"_qs},
                                           LineBreakCase{"Mixed", u"a\n\r\nb\r\rc"_qs, u"a\r\n\r\nb\r\n\r\nc"_qs},
                                           LineBreakCase{"LfCrIsTwoBreaks", u"a\n\rb"_qs, u"a\r\n\r\nb"_qs},
                                           LineBreakCase{"Empty", QString(), QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop clipboard (offscreen keeps one in the process) gives Unicode text back with CR LF.
TEST(SystemClipboard, UnicodeTextComesBackWithCrLf) {
    SystemClipboard board;
    board.setText(u"Größe\t€\n\u4e2d\u6587\n"_qs);
    EXPECT_EQ(board.text(), u"Größe\t€\r\n\u4e2d\u6587\r\n"_qs);

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(Qt::red));
    board.setImage(picture);
    EXPECT_TRUE(board.text().isEmpty());

    board.setText(u"x"_qs);
    board.clear();
    EXPECT_TRUE(board.text().isEmpty());
}

} // namespace
