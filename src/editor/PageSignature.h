#pragma once

#include "editor/ComicPage.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace ink {

// What tells one state of the page from another at a glance, without looking at a pixel: each strip's
// layout, each panel's picture by identity (a picture written to since is another, and blank pictures
// of one size are one), and each caption's place, colour and text. Two equal signatures are the same
// page.
class PageSignature {
public:
    static PageSignature of(const ComicPage& page);
    // The same of the page's strips (ComicPage::comicStrips), for a caller that looks at them too.
    static PageSignature of(const std::vector<ComicPage::StripPanels>& strips);

    // The picture of that panel of the page, drawn by the app itself, not by the user: the page stays
    // the same page. By place, as blank panels share one picture and so its key.
    void replacePicture(const ComicPage& page, const PanelCanvas& panel, qint64 was, qint64 now);

    friend bool operator==(const PageSignature&, const PageSignature&) = default;

private:
    struct CaptionState {
        double x = 0;
        double y = 0;
        std::int32_t color = 0;
        QString text;

        friend bool operator==(const CaptionState&, const CaptionState&) = default;
    };
    struct PanelState {
        qint64 picture = 0;
        std::vector<CaptionState> captions;

        friend bool operator==(const PanelState&, const PanelState&) = default;
    };

    std::vector<int> m_layouts;
    std::vector<PanelState> m_panels;
};

} // namespace ink
