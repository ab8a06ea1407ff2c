/*
 * Tests emptying the comic page: what counts as an empty strip, what the trash button does, and
 * what a clearing replaces or keeps. The tests note the panels as weak pointers, act through the
 * button or the clearer, then compare: an expired pointer means the old panel was let go. The save
 * state is a second witness, 2 for a saved page and 1 once it is cleared.
 */
#include "captions/CaptionName.h"
#include "editor/PageClearer.h"
#include "editor/WaiteSign.h"
#include "history/EditHistory.h"
#include "panel/PanelCanvas.h"
#include "shell/Strip.h"
#include "store/GallerySave.h"
#include "store/StoreFixture.h"

#include <memory>
#include <vector>

namespace ink {

namespace {

constexpr QRgb red = 0xFFFF0000;

// A caption is a child of the panel and leaves no pixel in the bitmap, so a blank picture alone
// does not prove the panel new.
bool isFresh(const PanelCanvas& panel)
{
    return panel.canvasBitmap->colorBounds(0xFFFFFF, 0xFFFFFF, ColorMatch::Differs).isEmpty()
        && !panel.childByName(captionName);
}

} // namespace

class ClearPageTest : public StoreFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    PageClearer& clearer() const { return editor->pageClearer(); }
    // Weak pointers, so that watching a panel does not keep it alive. The order is strip by strip,
    // then left to right within a strip, which the tests rely on when they use an index.
    std::vector<std::weak_ptr<PanelCanvas>> pagePanels() const
    {
        std::vector<std::weak_ptr<PanelCanvas>> panels;
        for (const Strip* strip : screen().strips()) {
            for (const auto& panel : strip->panels())
                panels.push_back(panel);
        }
        return panels;
    }
    static void addCaption(PanelCanvas& panel)
    {
        panel.restoreCaptions({ { 12, 34, 0xFF0000, QStringLiteral("abc") } });
    }
    // A caption on stripA, a red pixel on stripB's right half panel.
    void drawPage() const
    {
        addCaption(*screen().stripA->panels()[0]);
        screen().stripB->setLayout(Strip::Layout::Two);
        screen().stripB->panels()[1]->canvasBitmap->setPixel(5, 7, red);
    }
    QStringList alerts() const { return native.calls().filter(QStringLiteral("alert|")); }
};

TEST_F(ClearPageTest, AStripIsEmptyUntilOneOfItsPicturesHoldsAPixelOtherThanWhite)
{
    enum class Mark { None, Caption, LeftPixel, RightPixel };
    const struct {
        Strip::Layout layout;
        Mark mark;
        bool empty;
    } cases[] = {
        { Strip::Layout::One, Mark::None, true },
        { Strip::Layout::One, Mark::Caption, true },
        { Strip::Layout::One, Mark::LeftPixel, false },
        { Strip::Layout::Two, Mark::None, true },
        { Strip::Layout::Two, Mark::Caption, true },
        { Strip::Layout::Two, Mark::LeftPixel, false },
        { Strip::Layout::Two, Mark::RightPixel, false },
    };
    Strip& strip = *screen().stripB;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mark) + 10 * int(c.layout));
        strip.setLayout(c.layout);
        // Rows share one strip, so each starts by dropping the marks of the row before; the panels
        // are fetched only afterwards, so that new marks land on those now shown.
        clearer().trashStrip(1);
        const auto panels = strip.panels();
        if (c.mark == Mark::Caption)
            addCaption(*panels.back());
        // One step of blue away from white, in the corner pixel: even so small a difference counts
        // as drawing.
        if (c.mark == Mark::LeftPixel)
            panels.front()->canvasBitmap->setPixel(0, 0, 0xFFFFFFFE);
        if (c.mark == Mark::RightPixel)
            panels.back()->canvasBitmap->setPixel(3, 4, red);
        EXPECT_EQ(PageClearer::isEmpty(screen().comicStrips()[1]), c.empty);
        EXPECT_EQ(clearer().isPageEmpty(), c.empty);
    }
}

TEST_F(ClearPageTest, TheTrashButtonLeavesAPageWithoutDrawingAlone)
{
    addCaption(*screen().stripA->panels()[0]);
    // Marked saved beforehand: a clearing would bring the state down to 1, so a 2 after the tap
    // shows that none took place.
    store().setPageSaved(true);
    const auto before = pagePanels();

    tap(*screen().trashButton);

    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(saveState(), 2);
    EXPECT_TRUE(screen().stripA->panels()[0]->childByName(captionName));
    EXPECT_EQ(pagePanels()[0].lock(), before[0].lock());
}

// Found by argument-dependent lookup in the answer's namespace.
static void PrintTo(NativeServices::AlertButton answer, std::ostream* os)
{
    *os << (answer == NativeServices::AlertButton::First ? "Yes" : "No");
}

class TrashPromptTest : public ClearPageTest,
                        public ::testing::WithParamInterface<NativeServices::AlertButton> { };

TEST_P(TrashPromptTest, YesSavesTheComicAndKeepsThePageNoClearsThePage)
{
    const bool yes = GetParam() == NativeServices::AlertButton::First;
    drawPage();
    const auto before = pagePanels();
    // Queued before the tap, which raises the alert that takes the answer.
    native.queueAlertAnswer(GetParam());

    tap(*screen().trashButton);
    EXPECT_EQ(alerts(), QStringList({ "alert|Inkvale|Do you want to save your comic?|Yes|No" }));
    EXPECT_EQ(editor->gallerySave().waite()->isVisible(), yes);
    // The save runs only after this delay; on No the same wait shows that no comic folder turns up
    // late.
    clock.advance(GallerySave::saveDelayMs);
    settle();

    EXPECT_EQ(entries().contains(QStringLiteral("0")), yes);
    EXPECT_EQ(saveState(), yes ? 2 : 1);
    for (const Strip* strip : screen().strips())
        EXPECT_EQ(strip->layout(), Strip::Layout::Two);
    const auto after = pagePanels();
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i].expired(), !yes);
        // Two panels a strip make stripA 0 and 1 and stripB 2 and 3, so the right half of stripB
        // is 3.
        const bool drawnOn = i == 0 || i == 3; // the caption, the red pixel
        EXPECT_EQ(isFresh(*after[i].lock()), !yes || !drawnOn);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TrashPromptTest,
    ::testing::Values(NativeServices::AlertButton::First, NativeServices::AlertButton::Second),
    [](const auto& info) { return info.param == NativeServices::AlertButton::First ? "Yes" : "No"; });

TEST_F(ClearPageTest, ClearingReleasesTheOldPanelsAndKeepsTheIndexesAndTheCopiedPicture)
{
    drawPage();
    screen().stripC->setLayout(Strip::Layout::One);
    store().setPageSaved(true);
    store().place() = { 4, 3 };
    editor->history().copy(screen().stripB->panels()[1]->canvasBitmap);
    const auto before = pagePanels();

    clearer().clearPage();

    for (const auto& panel : before)
        EXPECT_TRUE(panel.expired());
    EXPECT_EQ(screen().stripC->layout(), Strip::Layout::One);
    EXPECT_EQ(saveState(), 1);
    EXPECT_EQ(store().place().galleryIndex, 4);
    EXPECT_EQ(store().place().editIs, 3);
    // The copied picture must outlive the panel it came from, which is gone by now.
    ASSERT_TRUE(editor->history().bitmapCanvasIs());
    EXPECT_EQ(editor->history().bitmapCanvasIs()->pixel(5, 7), red);
    EXPECT_TRUE(clearer().isPageEmpty());
}

} // namespace ink
