#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace ink {

class MultiStateControl;
class PanelCanvas;

// What the store needs of the editor screen: each strip's name, its layout and the panels of that
// layout, fresh panels for a strip, and the save button, whose state says whether the page is a
// stored comic.
class ComicPage {
public:
    struct StripPanels {
        QString strip; // "stripA", "stripB", "stripC"
        int layout = 1; // 1: one wide panel, 2: two half panels
        std::vector<std::shared_ptr<PanelCanvas>> panels; // left to right
    };
    enum SaveState { NewComic = 1, EditedComic = 2 };

    virtual ~ComicPage() = default;
    virtual std::vector<StripPanels> comicStrips() const = 0; // stripA, stripB, stripC
    // Replaces the panels of the strip at that index of comicStrips() by fresh white panels of the
    // same layout; the discarded panels are held no more.
    virtual void renewPanels(std::size_t strip) = 0;
    // Puts the strip at that index into layout 1 or 2; its present layout changes nothing.
    virtual void setLayout(std::size_t strip, int layout) = 0;
    virtual MultiStateControl& saveControl() const = 0; // addToGalleryButton
};

} // namespace ink
