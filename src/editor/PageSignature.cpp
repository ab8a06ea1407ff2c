#include "editor/PageSignature.h"

#include "captions/ArabicTextBox.h"
#include "panel/PanelCanvas.h"

namespace ink {

// A picture's cache key changes whenever anything may have written to it, and a new picture has a
// key of its own.
PageSignature PageSignature::of(const ComicPage& page)
{
    PageSignature signature;
    for (const ComicPage::StripPanels& strip : page.comicStrips()) {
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

void PageSignature::replacePicture(qint64 was, qint64 now)
{
    for (PanelState& panel : m_panels) {
        if (panel.picture == was)
            panel.picture = now;
    }
}

} // namespace ink
