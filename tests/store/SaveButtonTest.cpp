#include "editor/WaiteSign.h"
#include "panel/PanelCanvas.h"
#include "store/FullDisk.h"
#include "store/GallerySave.h"
#include "store/StoreFixture.h"

namespace ink {

class SaveButtonTest : public StoreFixture {
protected:
    void SetUp() override
    {
        openEditorSeenHelp();
        screen().stripB->panels()[0]->canvasBitmap->fill(QRect(10, 20, 30, 40), 0xFFFF0000);
        // Counts saves that succeed; the failed one below leaves it at 0.
        editor->gallerySave().setSaved([this] { ++saved; });
    }

    const WaiteSign& waite() const { return *editor->gallerySave().waite(); }
    bool saveButtonShown() const { return screen().addToGalleryButton->isVisible(); }
    QStringList toasts() const { return native.calls().filter(QStringLiteral("toast|")); }

    int saved = 0;
};

TEST_F(SaveButtonTest, WaiteTurnsFromThePressAndTheComicIsWrittenAtTheHundredthMillisecond)
{
    EXPECT_FALSE(waite().isVisible());
    tap(*screen().addToGalleryButton);
    EXPECT_TRUE(waite().isVisible());
    EXPECT_FALSE(saveButtonShown());

    clock.advance(GallerySave::saveDelayMs - 1);
    EXPECT_GT(waite().currentFrame(), 1);
    EXPECT_EQ(entries(), QStringList({ "galleryArray.txt" }));
    EXPECT_EQ(saved, 0);

    clock.advance(1);
    settle();
    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    EXPECT_FALSE(waite().isVisible());
    EXPECT_FALSE(waite().isPlaying());
    EXPECT_TRUE(saveButtonShown());
    EXPECT_EQ(saveState(), 2);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(toasts().isEmpty());
}

// The page is written off the UI thread: until that is done the sign stays and no second save
// starts, from a press or from the trash prompt, so no comic is lost or written out of turn.
TEST_F(SaveButtonTest, WaiteStaysUntilTheComicIsWrittenAndNoSecondSaveStartsMeanwhile)
{
    tap(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    EXPECT_TRUE(waite().isVisible());
    EXPECT_FALSE(saveButtonShown());
    tap(*screen().addToGalleryButton);
    editor->gallerySave().start();
    clock.advance(GallerySave::saveDelayMs);

    settle();
    settle();
    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    EXPECT_EQ(galleryArray(), QStringList({ "0" }));
    EXPECT_FALSE(waite().isVisible());
    EXPECT_TRUE(saveButtonShown());
    EXPECT_EQ(saved, 1);
}

TEST_F(SaveButtonTest, AFailedSaveSaysSoAndTheButtonSavesAgain)
{
    tap(*screen().addToGalleryButton);
    {
        FullDisk full;
        clock.advance(GallerySave::saveDelayMs);
        settle();
    }
    EXPECT_EQ(toasts(), QStringList({ "toast|Your comic could not be saved." }));
    EXPECT_FALSE(waite().isVisible());
    EXPECT_TRUE(saveButtonShown());
    EXPECT_EQ(saveState(), 1);
    EXPECT_EQ(saved, 0);

    tap(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();
    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(toasts().size(), 1);
}

// While waite shows, it takes every press: a panel is not focused nor a control pressed, and the
// stored preview is the page, as a save without presses draws it.
TEST_F(SaveButtonTest, PressesWhileWaiteShowsReachNothingAndThePreviewIsThePage)
{
    tap(*screen().addToGalleryButton);
    tap(*screen().stripB->panels()[0]);
    tap(*screen().trashButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();

    EXPECT_EQ(entries(), QStringList({ "0", "galleryArray.txt" }));
    EXPECT_TRUE(editor->state().pageMode);
    EXPECT_TRUE(saveButtonShown());
    EXPECT_TRUE(native.calls().filter(QStringLiteral("alert|")).isEmpty());
    const QByteArray preview = bytes(QStringLiteral("0/preview.png"));
    tap(*screen().addToGalleryButton);
    clock.advance(GallerySave::saveDelayMs);
    settle();
    EXPECT_EQ(bytes(QStringLiteral("0/preview.png")), preview);
}

} // namespace ink
