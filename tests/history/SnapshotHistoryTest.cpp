/*
 * Checks that the editor's snapshot list holds at most four copies, and that a snapshot taken
 * after an undo cuts off the entries beyond the current position. A number painted into pixel (0,
 * 0) tells the snapshots apart, so the tests compare plain integers.
 */
#include "history/SnapshotHistory.h"

#include "panel/FullPanel.h"
#include "shell/EditorFixture.h"
#include "shell/Strip.h"

namespace ink {
namespace {

class SnapshotHistoryTest : public EditorFixture {
protected:
    void SetUp() override
    {
        openEditorSeenHelp();
        editor->panelIs = editor->stripB->panel1;
    }

    // Marks the focused panel's picture with the number n, then takes a snapshot.
    void snapshotMarked(int n)
    {
        // The alpha is forced to FF and marks() masks it off again, so n has to fit in 24 bits.
        editor->panelIs->canvasBitmap->setPixel(0, 0, 0xFF000000 | QRgb(n));
        SnapshotHistory::addToclipboard(*editor);
    }

    std::vector<int> marks() const
    {
        std::vector<int> found;
        for (const RasterPtr& snapshot : editor->clipboard)
            found.push_back(int(snapshot->pixel(0, 0) & 0xFFFFFF));
        return found;
    }
};

TEST_F(SnapshotHistoryTest, TheListKeepsTheNewestFourCopies)
{
    for (int n = 1; n <= 5; ++n)
        snapshotMarked(n);
    EXPECT_EQ(marks(), (std::vector<int> { 2, 3, 4, 5 }));
    EXPECT_EQ(editor->clipboardIndex, 3);
    editor->panelIs->canvasBitmap->setPixel(0, 0, 0xFF000009);
    EXPECT_EQ(marks().back(), 5) << "a snapshot is a copy";
}

TEST_F(SnapshotHistoryTest, AfterAnUndoTheNextSnapshotDropsWhatLayAfterThePosition)
{
    for (int n = 1; n <= 3; ++n)
        snapshotMarked(n);
    // Index 0 is snapshot 1, so 2 and 3 lie after it and go before 7 lands at index 1.
    editor->clipboardIndex = 0;
    editor->trimclipboard = true;
    snapshotMarked(7);
    EXPECT_EQ(marks(), (std::vector<int> { 1, 7 }));
    EXPECT_EQ(editor->clipboardIndex, 1);
    EXPECT_FALSE(editor->trimclipboard);
}

} // namespace
} // namespace ink
