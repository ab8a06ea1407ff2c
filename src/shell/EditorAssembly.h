#pragma once

#include <memory>

namespace ink {

class CaptionWriter;
class ComicLibrary;
class ComicStore;
class CommunityGallery;
class EditorRoot;
class EditorScreen;
class GalleryPanel;
class GallerySave;
class CloseGapsChoice;
class KeyShortcuts;
class PenEraserEnd;
class LayoutChoice;
class MainMenu;
class PageClearer;
class PageExport;
class StoredPage;
class Submit;
class ToolChoice;
class TrashPrompt;
class WorkPageKeeper;

// The one place that makes the editor's parts once the editor screen is entered: the subsystems,
// each handed the narrow pieces it uses, and the rows of the page and the edit menu. It owns them
// for the editor's life; the subsystems meet only here.
class EditorAssembly {
public:
    // The root and its screen outlive this.
    EditorAssembly(EditorRoot& root, EditorScreen& screen);
    ~EditorAssembly();
    EditorAssembly(const EditorAssembly&) = delete;
    EditorAssembly& operator=(const EditorAssembly&) = delete;

    ComicLibrary& comicLibrary() const { return *m_comicLibrary; }
    GalleryPanel& galleryPanel() const { return *m_galleryPanel; }
    GallerySave& gallerySave() const { return *m_gallerySave; }
    PageClearer& pageClearer() const { return *m_pageClearer; }
    MainMenu& mainMenu() const { return *m_mainMenu; }
    Submit& submit() const { return *m_submit; }
    CommunityGallery& communityGallery() const { return *m_communityGallery; }
    WorkPageKeeper& workPage() const { return *m_workPage; }

private:
    void makeShellParts();
    void makeComics();
    void makeMainMenu();
    void connectPageRows();
    void connectHistoryRows();

    EditorRoot& m_root;
    EditorScreen& m_screen;
    std::unique_ptr<LayoutChoice> m_layoutChoice;
    std::unique_ptr<ToolChoice> m_toolChoice;
    std::unique_ptr<KeyShortcuts> m_keyShortcuts;
    std::unique_ptr<PenEraserEnd> m_penEraserEnd;
    std::unique_ptr<CloseGapsChoice> m_closeGapsChoice;
    std::unique_ptr<CaptionWriter> m_captionWriter;
    std::unique_ptr<PageExport> m_pageExport;
    std::unique_ptr<ComicStore> m_comicStore;
    std::unique_ptr<ComicLibrary> m_comicLibrary;
    std::unique_ptr<StoredPage> m_storedPage;
    std::shared_ptr<GalleryPanel> m_galleryPanel;
    std::unique_ptr<PageClearer> m_pageClearer;
    std::unique_ptr<GallerySave> m_gallerySave;
    std::unique_ptr<TrashPrompt> m_trashPrompt;
    std::shared_ptr<MainMenu> m_mainMenu;
    std::unique_ptr<CommunityGallery> m_communityGallery;
    std::unique_ptr<Submit> m_submit;
    // Last: it takes the page's last change before the rest goes.
    std::unique_ptr<WorkPageKeeper> m_workPage;
};

} // namespace ink
