#include "editor/PageSignature.h"

#include "captions/ArabicTextBox.h"
#include "panel/PanelCanvas.h"

namespace ink {

// A picture's cache key changes whenever anything may have written to it; pictures never written
// since they were made blank share the blank's pixels and so its key.
PageSignature PageSignature::of(const ComicPage& page)
{
    return of(page.comicStrips());
}

// Taken at every frame while the editor shows, so it allocates only what it keeps.
PageSignature PageSignature::of(const std::vector<ComicPage::StripPanels>& strips)
{
    PageSignature signature;
    signature.m_layouts.reserve(strips.size());
    signature.m_panels.reserve(2 * strips.size());
    for (const ComicPage::StripPanels& strip : strips) {
        signature.m_layouts.push_back(strip.layout);
        for (const std::shared_ptr<PanelCanvas>& panel : strip.panels) {
            PanelState state { panel->canvasBitmap->image().cacheKey(), {} };
            for (const NodePtr& node : panel->captions()) {
                if (const auto* caption = dynamic_cast<const ArabicTextBox*>(node.get()))
                    state.captions.push_back(
                        { caption->x(), caption->y(), caption->color(), caption->text() });
            }
            signature.m_panels.push_back(std::move(state));
        }
    }
    return signature;
}

void PageSignature::replacePicture(const ComicPage& page, const PanelCanvas& panel, qint64 was, qint64 now)
{
    std::size_t place = 0;
    for (const ComicPage::StripPanels& strip : page.comicStrips()) {
        for (const std::shared_ptr<PanelCanvas>& each : strip.panels) {
            if (each.get() == &panel && place < m_panels.size() && m_panels[place].picture == was)
                m_panels[place].picture = now;
            ++place;
        }
    }
}

} // namespace ink
