#include "menu/MainMenu.h"

#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/PageClearer.h"
#include "gallery/GalleryPanel.h"
#include "panel/Caption.h"
#include "panel/HalfPanel.h"
#include "panel/PanelCanvas.h"
#include "shell/HelpOverlay.h"
#include "store/FullDisk.h"
#include "store/GallerySave.h"
#include "store/StoreFixture.h"
#include "store/TrashPrompt.h"

#include <QCoreApplication>

namespace ink {

namespace {

using Alert = NativeServices::AlertButton;

QRgb colourOf(int comic)
{
    // Red grows by 0x20 a comic: comic 0 is 0xFF200000 and comic 4 is 0xFFA00100. From comic 7 on
    // the sum carries out of the red byte into the alpha.
    return 0xFF000000 | QRgb(0x200000 * (comic + 1) + 0x40 * comic);
}

} // namespace

// The main menu over comics saved with the store; comic i has its first panel filled with colourOf(i).
class MainMenuTest : public StoreFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    MainMenu& menu() const { return editor->mainMenu(); }
    const MainMenu::Controls& controls() const { return menu().controls; }
    PanelCanvas& firstPanel() const { return *screen().strips()[0]->panels()[0]; }

    // Delivers the decodings that have ended, as the app's event loop does.
    void settle()
    {
        pngCodec.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    void saveComics(int count)
    {
        for (int i = 0; i < count; ++i) {
            store().setPageSaved(false);
            firstPanel().canvasBitmap->fillAll(colourOf(int(galleryArray().size())));
            ASSERT_TRUE(store().saveToGallery().ok());
        }
        editor->galleryPanel().goClose();
    }
    void home()
    {
        press(*screen().homeButton);
        settle();
    }
    void pressAndSettle(const NodePtr& control)
    {
        press(*control);
        settle();
    }

    // The colour the menu's picture shows at the middle of the first panel: the page at 80 % in the
    // preview, the preview at 35 % in the menu.
    QRgb shownColour() const
    {
        const QPointF page = firstPanel().bounds(nullptr).center();
        // A page point (200, 100) becomes (124, 84) in the preview, then (125.35, 85.35) * 0.35 =
        // (43.87, 29.87) in the menu, which reads pixel (43, 29).
        const QPointF preview(0.8 * page.x() - 36, 0.8 * page.y() + 4);
        const QPointF shown = (preview + QPointF(1.35, 1.35)) * 0.35;
        return menu().bitmap->image().pixel(int(shown.x()), int(shown.y())) | 0xFF000000;
    }
    bool showsEmpty() const
    {
        // The art's 446 x 699 at 0.35 is 156.1 x 244.65, cut to whole pixels. Scale and smoothing
        // must match the menu's own drawing, as the images are compared pixel by pixel.
        const RasterPtr expected = Raster::create(156, 244, Transparency::Opaque);
        expected->draw(*Artwork::art(QStringLiteral("Empty"), QRectF(0, 0, 446, 699)),
            QTransform::fromScale(0.35, 0.35), Smoothing::On);
        return menu().shownEmpty() && menu().bitmap->image() == expected->image();
    }
};

TEST_F(MainMenuTest, WithNoComicItShowsEmptyStepsNowhereAndItsPictureOnlyClosesIt)
{
    home();
    EXPECT_TRUE(menu().isVisible());
    EXPECT_TRUE(showsEmpty());
    for (const NodePtr& step : { controls().mainMenuBackComics, controls().mainMenuNextComics }) {
        EXPECT_LT(step->alpha(), 1) << step->name().toStdString(); // faded: nowhere to go
        pressAndSettle(step);
        EXPECT_TRUE(showsEmpty()) << step->name().toStdString();
        EXPECT_EQ(menu().galleryIndex, 0);
    }

    firstPanel().canvasBitmap->fillAll(0xFF123456);
    store().setPageSaved(true);
    pressAndSettle(controls().yourWorkPreview); // the middle of the picture
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), 0xFF123456u);
    EXPECT_EQ(saveState(), ComicPage::EditedComic);
    EXPECT_TRUE(editor->state().pageMode);
}

// Every start lays the empty picture over the same blank, so the starts after the first share its
// drawing: each still shows the picture whole and marks it changed for the screen.
TEST_F(MainMenuTest, EveryStartShowsTheEmptyPictureAndMarksItChanged)
{
    for (int start = 0; start < 2; ++start) {
        closeEditor();
        storeFirstTimeUse(QStringLiteral("true"));
        openEditor();
        EXPECT_TRUE(showsEmpty()) << start;
        EXPECT_EQ(menu().bitmap->changedSince(0), menu().bitmap->rect()) << start;
    }
}

TEST_F(MainMenuTest, OpensOnTheNewestOfFiveAndStepsNoFurtherThanEitherEnd)
{
    saveComics(5);
    home();
    EXPECT_EQ(menu().galleryIndex, 4);
    EXPECT_EQ(shownColour(), colourOf(4));
    EXPECT_FALSE(menu().shownEmpty());
    EXPECT_EQ(controls().mainMenuBackComics->alpha(), 1);
    EXPECT_LT(controls().mainMenuNextComics->alpha(), 1); // at the newest end

    for (int comic = 3; comic >= 0; --comic) {
        pressAndSettle(controls().mainMenuBackComics);
        EXPECT_EQ(menu().galleryIndex, comic);
        EXPECT_EQ(shownColour(), colourOf(comic));
    }
    // One press more than there are comics to step back to: the index must stay at 0 and not
    // become -1.
    pressAndSettle(controls().mainMenuBackComics);
    EXPECT_EQ(menu().galleryIndex, 0);
    EXPECT_EQ(shownColour(), colourOf(0));
    EXPECT_LT(controls().mainMenuBackComics->alpha(), 1);
    EXPECT_EQ(controls().mainMenuNextComics->alpha(), 1);

    for (int comic = 1; comic <= 4; ++comic)
        pressAndSettle(controls().mainMenuNextComics);
    // The loop has already gone from 0 to 4, so this fifth press has nowhere to go.
    pressAndSettle(controls().mainMenuNextComics);
    EXPECT_EQ(menu().galleryIndex, 4);
    EXPECT_EQ(shownColour(), colourOf(4));
    // The browser's own place is the menu's no business.
    EXPECT_EQ(store().place().galleryIndex, 4);
}

TEST_F(MainMenuTest, AQuickRunOfStepsShowsOnlyTheComicItEndsOn)
{
    // The run goes from comic 2 to 1, 0 and back to 1 with no settling between, so pictures of
    // comics passed on the way may still arrive. A late one must not replace the picture of comic
    // 1.
    saveComics(3);
    home();
    for (const NodePtr& step :
        { controls().mainMenuBackComics, controls().mainMenuBackComics, controls().mainMenuNextComics })
        press(*step);
    settle();
    EXPECT_EQ(menu().galleryIndex, 1);
    EXPECT_EQ(shownColour(), colourOf(1));
}

TEST_F(MainMenuTest, ThePictureOpensTheShownComicForEditingWithItsLayoutsPicturesAndCaptions)
{
    screen().stripB->setLayout(Strip::Layout::Two);
    screen().stripB->panels()[1]->restoreCaptions({ { 12, 34, 0xFF0000, QStringLiteral("abc") } });
    saveComics(1);
    screen().stripB->setLayout(Strip::Layout::One);
    saveComics(1);
    // Comic 0 was saved with layout Two and a caption, comic 1 with layout One. With the page
    // cleared as well, what is found after opening can only come from comic 0's saved data.
    editor->pageClearer().clearPage();

    home();
    pressAndSettle(controls().mainMenuBackComics);
    pressAndSettle(controls().yourWorkPreview);
    // A second round, for decodings that the events delivered by the first may have started.
    settle();
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(screen().stripB->layout(), Strip::Layout::Two);
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), colourOf(0));
    const auto captions = screen().stripB->panels()[1]->captions();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<Caption>(captions[0])->text(), QStringLiteral("abc"));
    EXPECT_EQ(saveState(), ComicPage::EditedComic);
    EXPECT_EQ(store().place().galleryIndex, 0);
    EXPECT_EQ(store().place().editIs, 0);

    // Continue keeps it in editing, and a save rewrites it.
    home();
    press(*controls().newComic2);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(saveState(), ComicPage::EditedComic);
    EXPECT_EQ(screen().stripB->layout(), Strip::Layout::Two);
    ASSERT_TRUE(store().saveToGallery().ok());
    // Still two entries: a save taken for a new comic would have added a third.
    EXPECT_EQ(galleryArray(), QStringList({ "0", "1" }));
}

// A comic whose data cannot be read changes nothing: the comic being edited stays the one a save
// rewrites.
TEST_F(MainMenuTest, AComicThatCannotBeReadLeavesThePageAndTheEditedComic)
{
    saveComics(2);
    ASSERT_TRUE(storage.removeFolder(root, QStringLiteral("0")).ok());
    firstPanel().canvasBitmap->fillAll(0xFF123456);
    home();
    pressAndSettle(controls().mainMenuBackComics);
    EXPECT_TRUE(showsEmpty()); // its preview is gone too
    native.queueAlertAnswer(Alert::Second); // the drawing is not saved first
    pressAndSettle(controls().yourWorkPreview);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), 0xFF123456u);
    EXPECT_EQ(saveState(), ComicPage::EditedComic);
    EXPECT_EQ(store().place().galleryIndex, 1);
    EXPECT_EQ(store().place().editIs, 1);
}

// One way of pressing for a new comic: whether the page holds a drawing, how the question is
// answered, and whether a second comic must then be in the gallery.
struct NewComicCase {
    const char* label;
    bool drawn;
    std::optional<Alert> answer; // none: no question asked
    bool saved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NewComicCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const NewComicCase& value, std::ostream* os)
{
    *os << value.label;
}

// WithParamInterface rather than TestWithParam, because the fixture already brings the
// ::testing::Test base and a second one would be ambiguous.
class NewComic : public MainMenuTest, public ::testing::WithParamInterface<NewComicCase> { };

// A drawing is offered to be saved first, as the trash button does; the new page is empty, in the
// layouts it had, and a new comic.
TEST_P(NewComic, StartsAnEmptyPageAfterOfferingToSaveADrawing)
{
    const NewComicCase& test = GetParam();
    screen().stripB->setLayout(Strip::Layout::Two);
    saveComics(1);
    // The page still holds the comic just saved; cleared, it has something to save only when
    // test.drawn is set.
    editor->pageClearer().clearPage();
    if (test.drawn)
        screen().stripC->panels()[1]->canvasBitmap->fill(QRect(4, 4, 8, 8), 0xFF0000FF);
    home();
    if (test.answer)
        native.queueAlertAnswer(*test.answer);

    press(*controls().newComic1);
    // The save runs when this delay is over, and the new page waits for the save.
    clock.advance(GallerySave::saveDelayMs);
    settle();

    // The recorded call is its name and arguments joined by bars, so the comparison covers the
    // wording and both buttons too.
    const QString alert = QStringList { QStringLiteral("alert"), TrashPrompt::alert.title,
        TrashPrompt::alert.message, TrashPrompt::alert.firstButton, TrashPrompt::alert.secondButton }
                              .join(u'|');
    EXPECT_EQ(native.calls().contains(alert), test.answer.has_value());
    EXPECT_EQ(galleryArray().size(), test.saved ? 2 : 1);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_FALSE(editor->galleryPanel().isVisible());
    EXPECT_TRUE(editor->pageClearer().isPageEmpty());
    EXPECT_EQ(screen().stripB->layout(), Strip::Layout::Two);
    EXPECT_EQ(saveState(), ComicPage::NewComic);
    if (test.saved) {
        // The preview is of the page, not of the menu over it.
        const QImage preview = QImage::fromData(bytes(QStringLiteral("1/preview.png")));
        const QPointF page = firstPanel().bounds(nullptr).center();
        // The drawing is in strip C, so the middle of the first panel must be white in the
        // preview.
        EXPECT_EQ(preview.pixel(int(0.8 * page.x() - 36), int(0.8 * page.y() + 4)), 0xFFFFFFFFu);
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NewComic,
    ::testing::Values(NewComicCase { "drawnYes", true, Alert::First, true },
        NewComicCase { "drawnNo", true, Alert::Second, false },
        NewComicCase { "emptyPage", false, std::nullopt, false }),
    [](const auto& info) { return std::string(info.param.label); });

struct OpenComicCase {
    const char* label;
    QRgb drawn; // 0: the page as the last save left it
    std::optional<Alert> answer; // none: no question asked
};

void PrintTo(const OpenComicCase& value, std::ostream* os)
{
    *os << value.label;
}

class OpenComic : public MainMenuTest, public ::testing::WithParamInterface<OpenComicCase> { };

// Opening a saved comic replaces the page, so a page with unsaved drawing is offered to be saved
// first, as a new comic is: Yes saves it over the comic it came from, then opens; No opens at once.
TEST_P(OpenComic, OffersToSaveUnsavedDrawingBeforeTheShownComicReplacesIt)
{
    const OpenComicCase& test = GetParam();
    saveComics(2);
    if (test.drawn)
        firstPanel().canvasBitmap->fillAll(test.drawn);
    home();
    pressAndSettle(controls().mainMenuBackComics);
    if (test.answer)
        native.queueAlertAnswer(*test.answer);

    press(*controls().yourWorkPreview);
    clock.advance(GallerySave::saveDelayMs);
    settle(); // the save's write, when the drawing is saved first
    settle();

    EXPECT_EQ(native.pendingAlerts(), 0);
    EXPECT_EQ(native.calls().filter(QStringLiteral("alert|")).size(), test.answer ? 1 : 0);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), colourOf(0)) << "the comic opened";
    EXPECT_EQ(store().place().editIs, 0);
    EXPECT_EQ(galleryArray().size(), 2);
    home();
    const bool saved = test.drawn && test.answer == Alert::First;
    EXPECT_EQ(shownColour(), saved ? test.drawn : colourOf(1)) << "what the newest comic holds";
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenComic,
    ::testing::Values(OpenComicCase { "unchangedSinceSaved", 0, std::nullopt },
        OpenComicCase { "drawnYes", 0xFF00FF00, Alert::First },
        OpenComicCase { "drawnNo", 0xFF00FF00, Alert::Second }),
    [](const auto& info) { return std::string(info.param.label); });

// A comic just opened is what was stored: opening another one at once asks nothing.
TEST_F(MainMenuTest, AComicJustOpenedIsReplacedWithoutAQuestion)
{
    saveComics(2);
    firstPanel().canvasBitmap->fillAll(0xFF00FF00);
    home();
    native.queueAlertAnswer(Alert::Second);
    pressAndSettle(controls().yourWorkPreview);
    ASSERT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), colourOf(1));
    home();
    pressAndSettle(controls().mainMenuBackComics);
    pressAndSettle(controls().yourWorkPreview);
    EXPECT_EQ(native.calls().filter(QStringLiteral("alert|")).size(), 1);
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), colourOf(0));
}

// Nothing is cleared that was not saved.
TEST_F(MainMenuTest, ANewComicWhoseSaveFailsKeepsTheDrawing)
{
    firstPanel().canvasBitmap->fillAll(0xFF123456);
    home();
    native.queueAlertAnswer(Alert::First);
    press(*controls().newComic1);
    {
        FullDisk full;
        clock.advance(GallerySave::saveDelayMs);
        settle();
    }
    EXPECT_TRUE(native.calls().contains(QStringLiteral("toast|") + GallerySave::notSavedToast));
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), 0xFF123456u);
    EXPECT_TRUE(galleryArray().isEmpty());
    EXPECT_FALSE(menu().isVisible());

    // The next save of the page is no new comic's continuation: it saves and keeps the page.
    press(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();
    EXPECT_EQ(galleryArray().size(), 1);
    EXPECT_EQ(firstPanel().canvasBitmap->image().pixel(5, 5), 0xFF123456u);
}

TEST_F(MainMenuTest, AfterADeleteInTheBrowserHomeShowsTheNewestLeftOrEmpty)
{
    saveComics(2);
    press(*screen().showGalleryButton);
    // The browser stands on the newest comic, so this removes comic 1 and leaves comic 0, whose
    // colour is expected below.
    press(*editor->galleryPanel().deleteComicsButton);
    press(*editor->galleryPanel().closeComicsButton);
    home();
    EXPECT_EQ(menu().galleryIndex, 0);
    EXPECT_EQ(shownColour(), colourOf(0));

    // Closes the menu so that the browser can be opened from the page again.
    press(*controls().newComic2);
    press(*screen().showGalleryButton);
    press(*editor->galleryPanel().deleteComicsButton);
    press(*editor->galleryPanel().closeComicsButton);
    home();
    EXPECT_TRUE(showsEmpty());
    EXPECT_EQ(menu().galleryIndex, 0);
}

TEST_F(MainMenuTest, HelpPlaysTheTourOverTheMenuFromItsSecondFrame)
{
    home();
    press(*controls().helpButton);
    EXPECT_TRUE(editor->help->isVisible());
    EXPECT_EQ(editor->help->currentFrame(), 2);
    EXPECT_TRUE(editor->help->isPlaying());
    // A later child is drawn over an earlier one, so the help lies above the menu.
    EXPECT_GT(editor->childIndex(editor->help.get()), editor->childIndex(&menu()));
    EXPECT_TRUE(menu().isVisible());
}

// The home button runs the start's last steps: the works read, the community's step, the menu shown.
TEST_F(MainMenuTest, HomeReadsTheWorksThenRunsTheCommunitysStepThenShowsTheMenu)
{
    saveComics(2);
    int ran = 0;
    // The step checks the order from the inside: index 1 shows that the two works have been read,
    // and the menu is still hidden.
    editor->connectEntry(EditorHooks::EntryStep::UpdateTwitterGallery, [&ran, this] {
        EXPECT_EQ(menu().galleryIndex, 1);
        EXPECT_FALSE(menu().isVisible());
        ++ran;
    });
    home();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(menu().isVisible());
}

TEST_F(MainMenuTest, PressesOnTheMenuReachNoEditorRow)
{
    home();
    std::vector<ClickRow> fired;
    for (int row = 1; row <= ClickDispatcher::rowCount; ++row) {
        // Rows count from 1. The row is captured by value, since the loop variable is gone when a
        // handler runs.
        editor->dispatcher().connect(static_cast<ClickRow>(row),
            [&fired, row](const NodePtr&) { fired.push_back(static_cast<ClickRow>(row)); });
    }
    // The taps go to screen positions, so they land on the menu although the controls named here
    // lie beneath it.
    for (const NodePtr& under : { NodePtr(screen().stripA->panel2), screen().trashButton, screen().homeButton,
             NodePtr(screen().goOneButtonStripB) })
        tap(centreOf(*under));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_TRUE(menu().isVisible());
}

} // namespace ink
