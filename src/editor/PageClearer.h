#pragma once

#include "editor/ComicPage.h"

#include <cstddef>

namespace ink {

class ComicLibrary;

// Empties the page: a strip or the whole page back to fresh white panels, each strip keeping its
// layout. Only the panels' pictures make a strip non-empty; captions do not count.
class PageClearer {
public:
    PageClearer(ComicPage& page, ComicLibrary& library); // both outlive this

    // No pixel of the strip's panels differs from white.
    static bool isEmpty(const ComicPage::StripPanels& strip);
    bool isPageEmpty() const;
    // The strip's panels, with their pictures, captions and strokes, are replaced by fresh ones.
    void trashStrip(std::size_t strip);
    // Every strip trashed and the page a new comic (the save button in state 1). The gallery
    // indexes, the history, the copied picture, the colour and the tool stay as they are.
    void clearPage();

private:
    ComicPage& m_page;
    ComicLibrary& m_library;
};

} // namespace ink
