// Pictures from an image list, container scrolling, and the thumbnail list that cannot be dragged.

#include "support/TestEnvironment.h"
#include "ChartBuilder/common/ui/MouseApi.h"
#include "platform/forms/FormWindow.h"
#include "platform/vb/Error.h"

#include <QListWidget>

namespace {

// Each test gets its own window. The thumbnail hook is module-wide state instead, so a test that
// sets it has to end it before finishing.
class MouseApiTest : public VurloTest {
protected:
    FormWindow window{QStringLiteral("frmChartBuilder")};
};

TEST_F(MouseApiTest, PicturesComeFromTheListByNumberAndABadNumberReachesTheCaller) {
    ImageList list;
    for (int i = 0; i < 10; ++i)
        list.add(QPixmap(2, 2));
    auto* button = window.add<PictureBox>(QStringLiteral("btnNext"));
    // Numbers start at 1, so with ten pictures 1 to 10 are valid, and both 0 and 11 raise an error
    // that the helper lets through to its caller.
    MouseApi::SetPictureFromImageList(*button, list, 6);
    EXPECT_EQ(button->picture(), list.picture(6));
    EXPECT_THROW(MouseApi::SetPictureFromImageList(*button, list, 11), vb::Error);
    EXPECT_THROW(MouseApi::SetPictureFromImageList(*button, list, 0), vb::Error);
}

// The inner top is minus the percentage of the height that does not fit: 5000 - 2000 = 3000, so 33
// percent gives -990 and 100 percent gives -3000.
TEST_F(MouseApiTest, ScrollContainerByPercent) {
    auto* outer = window.add<PictureBox>(QStringLiteral("outer"));
    auto* inner = window.add<PictureBox>(QStringLiteral("inner"), outer);
    outer->setGeometryTwips(0, 0, 3000, 2000);
    inner->setGeometryTwips(0, 0, 3000, 5000);
    const struct {
        int16_t percent;
        double top;
    } cases[] = {{0, 0}, {33, -990}, {50, -1500}, {100, -3000}};
    for (const auto& c : cases) {
        MouseApi::ScrollContainerByPercent(*inner, *outer, c.percent);
        EXPECT_EQ(inner->topTwips(), c.top) << c.percent;
    }
    EXPECT_EQ(inner->topTwips() + inner->heightTwips(), outer->heightTwips()); // bottoms line up at 100
    // The inner box still stands at -3000 from the last round, so the first check below shows that
    // it is brought back to 0 and not merely left alone. Without that limit the negative
    // difference of 1000 - 2000 would push it downwards.
    inner->setHeightTwips(1000); // shorter than the outer one
    for (int16_t percent : {0, 50, 100}) {
        MouseApi::ScrollContainerByPercent(*inner, *outer, percent);
        EXPECT_EQ(inner->topTwips(), 0) << percent;
    }
}

TEST_F(MouseApiTest, ThumbnailsCannotBeDraggedWhileHookedAndOtherListsKeepTheirDrag) {
    auto* host = new QWidget(&window);
    auto* thumbs = new QListWidget(host);
    auto* other = new QListWidget(host);
    for (QListWidget* list : {thumbs, other}) {
        list->setViewMode(QListView::IconMode);
        list->setDragEnabled(true);
    }
    // Read after setViewMode, because switching to icon mode itself changes the movement setting.
    // This is the value that unhooking has to bring back.
    const QListView::Movement movement = thumbs->movement();

    MouseApi::HookThumbnailDrag(host, thumbs);
    // A second hook must not save the already changed settings as the originals; otherwise
    // unhooking would restore a list that still cannot be dragged.
    MouseApi::HookThumbnailDrag(host, thumbs); // not over itself
    EXPECT_FALSE(thumbs->dragEnabled());
    EXPECT_EQ(thumbs->movement(), QListView::Static);
    EXPECT_TRUE(other->dragEnabled());
    EXPECT_EQ(MouseApi::ThumbnailDragHostWnd(), host);

    // Takes no arguments: the hook remembers its one list along with the settings it had before.
    MouseApi::UnhookThumbnailDrag();
    EXPECT_TRUE(thumbs->dragEnabled());
    EXPECT_EQ(thumbs->movement(), movement);
    EXPECT_EQ(MouseApi::ThumbnailListWnd(), nullptr);

    MouseApi::HookThumbnailDrag(host, thumbs);
    // Deleting the host deletes both lists as its children, so thumbs dangles from here on. The
    // hook must forget its pointers by itself, or the later unhook would touch a destroyed list.
    delete host; // the hook ends with its host
    EXPECT_EQ(MouseApi::ThumbnailDragHostWnd(), nullptr);
    EXPECT_EQ(MouseApi::ThumbnailListWnd(), nullptr);
    MouseApi::UnhookThumbnailDrag(); // and a later unhook does nothing
}

} // namespace
