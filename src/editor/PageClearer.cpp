/*
 * Decides from the panels' pixels whether a strip or the page is empty, and empties it by having
 * the page renew the panels strip by strip; clearing the whole page also tells the library that
 * the page is no longer a saved comic.
 */
#include "editor/PageClearer.h"

#include "editor/ComicLibrary.h"
#include "panel/PanelCanvas.h"

#include <algorithm>

namespace ink {

PageClearer::PageClearer(ComicPage& page, ComicLibrary& library)
    : m_page(page)
    , m_library(library)
{
}

bool PageClearer::isEmpty(const ComicPage::StripPanels& strip)
{
    // A strip with no panels counts as empty.
    return std::all_of(strip.panels.begin(), strip.panels.end(),
        [](const std::shared_ptr<PanelCanvas>& panel) { return panel->isBlank(); });
}

bool PageClearer::isPageEmpty() const
{
    const auto strips = m_page.comicStrips();
    return std::all_of(strips.begin(), strips.end(), &PageClearer::isEmpty);
}

void PageClearer::trashStrip(std::size_t strip)
{
    m_page.renewPanels(strip);
}

void PageClearer::clearPage()
{
    m_library.setPageSaved(false);
    const std::size_t strips = m_page.comicStrips().size();
    for (std::size_t strip = 0; strip < strips; ++strip)
        trashStrip(strip);
}

} // namespace ink
