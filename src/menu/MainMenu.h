#pragma once

#include "display/Node.h"
#include "display/Raster.h"
#include "display/Subscription.h"
#include "editor/ComicLibrary.h"
#include "editor/CommunityPlaces.h"
#include "editor/PreviewLoader.h"
#include "platform/NativeServices.h"
#include "platform/Result.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ink {

class EditorHooks;
class PageClearer;
class PageSaver;
class StoredPage;
class PngCodec;
class Picture;
class Storage;
class WaiteSign;

// The main menu ("mainMenu"), the start screen over the whole editor: the newest saved comic as a
// small picture with buttons to step through the saved comics and to open the shown one, a button
// that starts a new comic and one that goes back to the page, a help button, and the places of the
// community gallery, which src/community fills and drives. Shown at start-up and by the home button;
// the buttons that lead into the editor hide it. Its galleryIndex into the library's list is its
// own, apart from the browser's. Coordinates are the menu's own: its origin lies at the middle of the
// stage's width, 500 below its top.
class MainMenu : public Node {
public:
    static constexpr QPointF origin { 320, 500 };
    // The preview at 35 %, each side cut to whole pixels (156.1, 244.65).
    static constexpr QRectF pictureRect { -78, -412, 156, 244 };
    static constexpr double previewScale = 0.35;
    static constexpr double previewOffset = 1.35; // moved before it is scaled

    // What the menu acts on; everything outlives the menu.
    struct Editor {
        ComicLibrary& library;
        PageClearer& clearer;
        PageSaver& save;
        const StoredPage& stored;
    };
    struct Services {
        const Storage& storage;
        PngCodec& png;
        NativeServices& native;
        std::function<void()> playHelp; // shows the help and plays it from its second frame
    };

    // Hidden; connects its entry steps. The editor places it among its overlays.
    MainMenu(EditorHooks& hooks, Editor editor, Services services);

    // Shown over the editor; hidden by the controls that lead into it.
    void showMenu();
    void hideMenu();
    // Reloads the index and shows the newest comic, or Empty when there is none.
    void readYourWorks();
    // Shows the comic at galleryIndex once its preview is decoded; a later request wins.
    void readPreview();
    void goBack();
    void goNext();
    // Hides the menu and opens the shown comic for editing, if there is one; a page with unsaved
    // drawing is offered to be saved first.
    void yourWorkPreview();
    // Starts a new page; a page with a drawing is offered to be saved first.
    void newComic1();
    // Goes back to the page as it is.
    void newComic2();
    void helpButton();

    CommunityPlaces communityPlaces() const { return m_community; }
    // The Empty drawing while the picture holds it, else null.
    const Node* shownEmpty() const { return m_emptyShown ? m_empty.get() : nullptr; }

    // The menu's own controls, named as their nodes; each acts on pointer-down.
    struct Controls {
        NodePtr yourWorkPreview; // the tap area under the picture
        NodePtr mainMenuBackComics, mainMenuNextComics;
        NodePtr newComic1, newComic2;
        NodePtr helpButton;
    };

    std::int32_t galleryIndex = 0;
    RasterPtr bitmap; // the shown comic's picture, opaque
    Controls controls;

private:
    NodePtr addControl(
        const QString& name, const QString& asset, const QRectF& rect, void (MainMenu::*action)());
    std::shared_ptr<Picture> addPicture(const QString& name, const RasterPtr& raster, const QPointF& at);
    void placeCommunity();
    void showDecodedPreview(const QImage& preview);
    void showEmptyPicture();
    void showSteps();
    void step(ComicLibrary::Step step);
    void startNewComic();
    void openShownComic();
    // "Do you want to save your comic?": Yes saves, then goes on; No goes on at once.
    void askToSaveThen(void (MainMenu::*then)());
    void answerSavePrompt(NativeServices::AlertButton answer, void (MainMenu::*then)());

    EditorHooks& m_hooks;
    Editor m_editor;
    Services m_services;
    NodePtr m_empty;
    bool m_emptyShown = false;
    PreviewLoader m_preview;
    CommunityPlaces m_community;
    std::shared_ptr<WaiteSign> m_spinner;
    std::vector<Subscription> m_presses;
};

} // namespace ink
