#include "history/EditHistory.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// A history over a 4 x 2 picture whose strokes are fills of one whole column each.
class EditHistoryTest : public ::testing::Test {
protected:
    static constexpr QRgb white = 0xFFFFFFFF;

    // A stroke as a commit leaves it: new pixels, then the snapshot.
    void stroke(int column, QRgb colour)
    {
        picture->fill(QRect(column, 0, 1, 2), colour);
        history.addToclipboard(*picture);
    }
    QRgb at(int column) const { return picture->pixel(column, 0); }

    RasterPtr picture = Raster::create(4, 2, Transparency::Opaque);
    EditHistory history;
};

TEST_F(EditHistoryTest, AFullHistoryKeepsItsNewestSnapshotsAndStepsBackAsFarAsTheyGo)
{
    history.addToclipboard(*picture); // the focus's snapshot of the white picture
    for (int column = 0; column < 4; ++column)
        stroke(column, 0xFF000000u + QRgb(column + 1));
    ASSERT_EQ(history.clipboard().size(), std::size_t(EditHistory::clipboardMax + 1));
    EXPECT_EQ(history.clipboardIndex(), EditHistory::clipboardMax);

    for (int step = 0; step < 5; ++step) // two more than the history holds
        history.undo(*picture);
    EXPECT_EQ(history.clipboardIndex(), 0);
    // The oldest kept snapshot holds the first stroke; the white one was dropped.
    EXPECT_EQ(at(0), 0xFF000001u);
    EXPECT_EQ(at(1), white);
    EXPECT_TRUE(history.trimclipboard());

    history.redo(*picture);
    EXPECT_EQ(at(1), 0xFF000002u);
}

TEST_F(EditHistoryTest, ASnapshotAfterAnUndoDropsWhatRedoCouldHaveReached)
{
    history.addToclipboard(*picture);
    stroke(0, 0xFF111111u);
    stroke(1, 0xFF222222u);
    history.undo(*picture);
    const RasterPtr dropped = history.clipboard().back();

    stroke(2, 0xFF333333u);
    ASSERT_EQ(history.clipboard().size(), 3u);
    EXPECT_FALSE(history.trimclipboard());
    EXPECT_TRUE(dropped->isNull());
    history.redo(*picture); // nothing after the present one: it is drawn again
    EXPECT_EQ(at(1), white);
    EXPECT_EQ(at(2), 0xFF333333u);
}

TEST_F(EditHistoryTest, ClearReleasesTheSnapshotsAndPasteCopiesTheSourceAsItIsNow)
{
    history.addToclipboard(*picture);
    const RasterPtr snapshot = history.clipboard().front();
    history.clear();
    EXPECT_TRUE(history.clipboard().empty());
    EXPECT_EQ(history.clipboardIndex(), 0);
    EXPECT_TRUE(snapshot->isNull());

    const RasterPtr wider = Raster::create(6, 1, Transparency::Opaque, 0xFF123456u);
    history.paste(*picture); // nothing copied yet
    EXPECT_EQ(at(0), white);
    history.copy(wider);
    wider->fill(QRect(0, 0, 1, 1), 0xFF654321u); // after the copy: paste shows it
    history.paste(*picture);
    EXPECT_EQ(at(0), 0xFF654321u);
    EXPECT_EQ(at(3), 0xFF123456u);
    EXPECT_EQ(picture->pixel(0, 1), white); // below the source: untouched
    EXPECT_TRUE(history.clipboard().empty());
}

} // namespace
} // namespace ink
