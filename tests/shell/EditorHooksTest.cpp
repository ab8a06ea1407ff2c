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
// are set up and the gallery index loaded, in the steps' order: the menu has read the user's works
// when the community's step runs, and shows only after it.
TEST_F(EditorFixture, EntryStepsRunInTheirOrderOnceTheEditorScreenIsSetUp)
{
    ASSERT_TRUE(storage.write(Storage::Root::AppData, QStringLiteral("galleryArray.txt"), "0,1").ok());
    startEditor();
    int ran = 0;
    editor->connectEntry(Hooks::EntryStep::UpdateTwitterGallery, [&ran, this] {
        EXPECT_EQ(editor->screen(), EditorRoot::Screen::Editor);
        EXPECT_EQ(editor->state().galleryArray, QStringList({ "0", "1" }));
        EXPECT_TRUE(editor->help->isVisible()); // the editor's own step, between the gallery and the works
        EXPECT_EQ(editor->mainMenu().galleryIndex, 1);
        EXPECT_FALSE(editor->mainMenu().isVisible());
        ++ran;
    });
    clock.advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);

    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(editor->mainMenu().isVisible());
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
    EXPECT_EQ(editor->childIndex(waite.get()), int(editor->children().size()) - 1);
}

} // namespace
} // namespace ink
