#include "EditorFixture.h"
#include "community/Submit.h"
#include "community/SubmitDialog.h"
#include "menu/MainMenu.h"
#include "shell/HelpOverlay.h"

#include <string>

namespace ink {
namespace {

using Hooks = EditorHooks;

// A subsystem's steps run where the editor's entry puts them: after the page and the stage handlers
// are set up and the gallery index loaded: the menu shows the newest of the user's works and the
// community's timeline is being read, under the help of the first use.
TEST_F(EditorFixture, EntryStepsRunInTheirOrderOnceTheEditorScreenIsSetUp)
{
    ASSERT_TRUE(storage.write(Storage::Root::AppData, QStringLiteral("galleryArray.txt"), "0,1").ok());
    openEditor();

    EXPECT_EQ(editor->screen(), EditorRoot::Screen::Editor);
    EXPECT_EQ(editor->comicLibrary().galleryArray(), QStringList({ "0", "1" }));
    EXPECT_TRUE(editor->help->isVisible()); // the editor's own step, between the gallery and the works
    EXPECT_EQ(editor->mainMenu().galleryIndex, 1);
    EXPECT_EQ(twitter.timelineReads().size(), 1u); // the community's step, once
    EXPECT_TRUE(editor->mainMenu().isVisible());
    EXPECT_TRUE(editor->mainMenu().communityPlaces().animation->isVisible());
}

TEST_F(EditorFixture, OverlaysStackInTheirOrderWhateverOrderTheyArePlacedIn)
{
    openEditorSeenHelp();
    const auto overlay = [](const char* name) {
        auto node = make<Node>();
        node->setName(QString::fromLatin1(name));
        return node;
    };
    const NodePtr waite = overlay("waite"), menu = overlay("mainMenu"), gallery = overlay("galleryPanel");
    editor->placeOverlay(Hooks::Overlay::Waite, waite);
    editor->placeOverlay(Hooks::Overlay::MainMenu, menu);
    editor->placeOverlay(Hooks::Overlay::GalleryPanel, gallery);
    editor->placeOverlay(Hooks::Overlay::GalleryPanel, gallery); // again: stays in its place

    const int help = editor->childIndex(editor->help.get());
    EXPECT_GT(editor->childIndex(menu.get()), editor->childIndex(editor->editorScreen().homeButton.get()));
    EXPECT_EQ(editor->childIndex(gallery.get()), editor->childIndex(menu.get()) + 1);
    const int submit = editor->childIndex(editor->submit().dialog().get());
    EXPECT_EQ(submit, editor->childIndex(gallery.get()) + 1);
    EXPECT_EQ(help, submit + 1);
    EXPECT_EQ(editor->childIndex(waite.get()), help + 1);
    ASSERT_EQ(editor->childIndex(waite.get()), int(editor->children().size()) - 2);
    EXPECT_EQ(editor->children().back()->name(), "presses"); // the photo export's, on top
}

} // namespace
} // namespace ink
