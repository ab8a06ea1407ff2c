#include "EditorFixture.h"
#include "community/Submit.h"
#include "community/SubmitDialog.h"
#include "shell/HelpOverlay.h"

#include <string>

namespace ink {
namespace {

using Hooks = EditorHooks;

// A subsystem's steps run where the editor's entry puts them: after the page and the stage handlers
// are set up, the gallery index emptied, in the steps' order.
TEST_F(EditorFixture, EntryStepsRunInTheirOrderOnceTheEditorScreenIsSetUp)
{
    startEditor();
    std::vector<std::string> log;
    const auto step = [&](const char* name) {
        return [&log, name, this] {
            EXPECT_EQ(editor->screen(), EditorRoot::Screen::Editor);
            EXPECT_TRUE(editor->state().galleryArray.isEmpty());
            // The store's step, InitGalleryArray, ran first: it made the empty index.
            EXPECT_TRUE(storage.exists(Storage::Root::AppData, QStringLiteral("galleryArray.txt")));
            log.push_back(name);
        };
    };
    editor->connectEntry(Hooks::EntryStep::ShowMainMenu, step("menu"));
    editor->connectEntry(Hooks::EntryStep::ReadYourWorks, step("works"));
    editor->connectEntry(Hooks::EntryStep::UpdateTwitterGallery, step("community"));
    clock.advance(EditorRoot::splashMs + EditorRoot::splashRandomMs);

    EXPECT_EQ(log, (std::vector<std::string> { "works", "community", "menu" }));
    EXPECT_TRUE(editor->help->isVisible()); // the editor's own step, between the gallery and the works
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
