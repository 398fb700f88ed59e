// The colour and font dialogs through their services, the swatches, spins and the small control
// helpers.

#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedFontDialog.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"
#include "ChartBuilder/common/ui/CommonAPIs.h"
#include "ChartBuilder/common/ui/mGridUtilsSwatch.h"
#include "ChartBuilder/common/ui/modAPI.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/VbColor.h"

namespace {

using namespace CommonAPIs;

// GoogleTest builds a new fixture for each test, so every test starts with an empty window and may
// reuse control names.
class CommonAPIsTest : public VurloTest {
protected:
    FormWindow window{QStringLiteral("frmTest")};
};

TEST_F(CommonAPIsTest, PickColorAppliesAChoiceAndKeepsTheCrossedLookOnCancel) {
    auto* box = window.add<PictureBox>(QStringLiteral("CanvasBgColor_pic"));
    box->setGeometryTwips(0, 0, 600, 300);
    mGridUtils::DrawNoColorSwatch(*box);
    // Taken before the dialog runs, as the reference for the cancel case: the picture must match
    // pixel for pixel afterwards, not just the tag and colour.
    const QImage crossed = box->snapshot();

    // An empty answer plays the user cancelling. Answers have to be queued before the call,
    // because PickColor asks for one while it runs.
    TestServices::colors().answerNext(std::nullopt);
    EXPECT_FALSE(PickColor(*box));
    EXPECT_EQ(box->tag(), QStringLiteral("nocolor"));
    EXPECT_EQ(box->backColor(), VbColor::kWhite);
    EXPECT_EQ(box->snapshot(), crossed); // white with both diagonals again
    EXPECT_EQ(TestServices::colors().openings().at(0).initial, QColor(Qt::white));
    EXPECT_TRUE(TestServices::colors().openings().at(0).openOnInitial);

    TestServices::colors().answerNext(QColor(0xFF, 0x80, 0x00));
    EXPECT_TRUE(PickColor(*box));
    // The colour is stored with red in the low byte: 0xFF + 0x80 * 256 + 0 = 33023. Reading it as
    // RRGGBB would swap red and blue.
    EXPECT_EQ(box->backColor(), 33023);
    EXPECT_EQ(box->tag(), QString());
    const QImage chosen = box->snapshot();
    // At 15 twips a pixel the box is 40 by 20 pixels, so both sampled points lie on the diagonal
    // from the top left corner; the second is the centre, where the two diagonals cross.
    EXPECT_EQ(chosen.pixelColor(10, 5), QColor(0xFF, 0x80, 0x00)); // no diagonal left
    EXPECT_EQ(chosen.pixelColor(20, 10), QColor(0xFF, 0x80, 0x00));
}

TEST_F(CommonAPIsTest, PickFontReturnsANewFontAndTheColourOrReportsCancel) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setStrikeOut(true);
    // Red, since the low byte holds the red part; the dialog must therefore be opened with
    // QColor(255, 0, 0), as checked further down.
    int32_t color = 0x0000FF;
    // Starts as true so that the later check proves a successful pick resets it.
    bool cancelled = true;

    FontChoice choice{QStringLiteral("Arial"), 12, false, true, true, QColor(0, 128, 0)};
    TestServices::fonts().answerNext(choice);
    const std::optional<QFont> result = PickFont(font, color, cancelled);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(result->pointSizeF(), 12);
    EXPECT_TRUE(result->italic());
    EXPECT_TRUE(result->underline());
    // The strikeout of the font passed in is gone: the result follows the dialog's choice and does
    // not inherit what the old font had.
    EXPECT_FALSE(result->strikeOut());
    EXPECT_EQ(color, 0x008000);
    EXPECT_FALSE(cancelled);
    // The dialog is opened with the current font and colour, including the fractional size, so
    // accepting without changes would not round 8.25.
    const FontChoice given = TestServices::fonts().openings().at(0);
    EXPECT_EQ(given.family, QStringLiteral("Verdana"));
    EXPECT_TRUE(given.bold);
    EXPECT_FALSE(given.italic);
    EXPECT_DOUBLE_EQ(given.points, 8.25);
    EXPECT_EQ(given.color, QColor(255, 0, 0));

    TestServices::fonts().answerNext(std::nullopt);
    EXPECT_FALSE(PickFont(font, color, cancelled).has_value());
    EXPECT_TRUE(cancelled);
    // Cancelling leaves the caller's colour alone, so it still holds the green from the first
    // pick.
    EXPECT_EQ(color, 0x008000);
}

TEST_F(CommonAPIsTest, SpinAndTextStayPairedAndBadTextLeavesTheSpinAlone) {
    auto* text = window.add<TextBox>(QStringLiteral("Alpha_tb"));
    auto* spin = window.add<SpinButton>(QStringLiteral("Alpha_sp"));
    spin->setRange(0, 100);
    spin->trySetValue(40);
    // Covers text that is no number, an empty box, and numbers outside the range 0 to 100.
    // Out-of-range values are ignored, not clamped: 150 does not become 100.
    for (const char16_t* bad : {u"abc", u"70000", u"", u"150", u"-3"}) {
        text->setText(QString::fromUtf16(bad));
        SyncSpinFromText(*text, *spin);
        EXPECT_EQ(spin->value(), 40) << QString::fromUtf16(bad).toStdString();
    }
    // 62 is the even neighbour; rounding halves upwards would give 63.
    text->setText(QStringLiteral("62.5")); // half to even
    SyncSpinFromText(*text, *spin);
    EXPECT_EQ(spin->value(), 62);
    // The other direction writes the spin's value as plain digits and replaces the old "62.5".
    spin->trySetValue(7);
    SyncTextFromSpin(*text, *spin);
    EXPECT_EQ(text->text(), QStringLiteral("7"));
}

TEST_F(CommonAPIsTest, SmallHelpers) {
    auto* a = window.add<TextBox>(QStringLiteral("a"));
    auto* b = window.add<CheckBox>(QStringLiteral("b"));
    // The null entry in the middle must be skipped without ending the loop, which the check on b
    // after it proves.
    SetControlsEnabled(false, {a, nullptr, b});
    EXPECT_FALSE(a->isOwnEnabled());
    EXPECT_FALSE(b->isOwnEnabled());

    ImageList list;
    list.add(QPixmap(4, 4), QStringLiteral("first"));
    list.add(QPixmap(6, 6), QStringLiteral("second"));
    auto* image = window.add<Image>(QStringLiteral("img"));
    modAPI::PlaceImageFromList(nullptr, *image, list, 0, 300, 450);
    EXPECT_EQ(image->picture(), list.picture(1)); // index 0 counts as 1
    EXPECT_EQ(image->leftTwips(), 300);
    EXPECT_EQ(image->topTwips(), 450);
    modAPI::PlaceImageFromList(nullptr, *image, list, 9, 0, 0); // no such picture: the place still changes
    EXPECT_EQ(image->picture(), list.picture(1));
    // The picture from the earlier call stays while the position moves from 300 to 0, so a bad
    // index fails quietly here. SetPictureFromImageList throws in the same situation.
    EXPECT_EQ(image->leftTwips(), 0);
}

// An address is passed on only if it has an http or https scheme in any case, a host and strictly
// valid syntax. Everything else is dropped without an error to the caller.
TEST_F(CommonAPIsTest, OpenInShellHandsOnlyWebAddressesToTheOpener) {
    const struct {
        const char* target;
        bool opened;
    } cases[] = {
        {"https://social.example/home/?status=a+b%40c", true},
        {"HTTP://social.example/x", true},
        {"", false},
        {"social.example/home/", false},        // no scheme: not guessed
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example/a", false},
        {"https:///no-host", false},
        {"https://social.example/a b", false}, // malformed: never fixed up into something else
        {"xdg-open https://social.example", false},
    };
    for (const auto& c : cases) {
        // The opener's list is shared between rounds, so without clearing it the size check would
        // also count earlier addresses.
        TestServices::urlOpener().clear();
        OpenInShell(0, QString::fromUtf8(c.target));
        // An ASSERT, because the next check reads element 0 and must not run on an empty list.
        ASSERT_EQ(TestServices::urlOpener().opened().size(), c.opened ? 1 : 0) << c.target;
        if (c.opened) {
            // Both sides are lower-cased because QUrl normalises the scheme, turning HTTP into
            // http. Full encoding keeps %40 escaped so that it can be compared with the input.
            EXPECT_EQ(TestServices::urlOpener().opened()[0].toString(QUrl::FullyEncoded).toLower(),
                      QString::fromUtf8(c.target).toLower())
                << c.target;
        }
    }
}

TEST_F(CommonAPIsTest, ColorSwatchHasAOnePixelOutline) {
    auto* box = window.add<PictureBox>(QStringLiteral("swatch"));
    box->setGeometryTwips(0, 0, 300, 225); // 20 x 15 pixels
    // The first colour is the outline and the second the fill. With red in the low byte, 0x0000FF
    // is red, while 0x00FF00 is green in either byte order.
    mGridUtils::DrawColorSwatch(*box, 0x0000FF, 0x00FF00);
    const QImage image = box->snapshot();
    EXPECT_EQ(box->borderStyle(), 0);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    // 300 - 15 = 285 twips is pixel 19 and 225 - 15 = 210 twips is pixel 14. An outline drawn to
    // the full width would fall outside the box and leave this corner in the fill colour.
    EXPECT_EQ(image.pixelColor(19, 14), QColor(255, 0, 0)); // Width - 15 twips is the last pixel
    EXPECT_EQ(image.pixelColor(10, 7), QColor(0, 255, 0));
}

} // namespace
