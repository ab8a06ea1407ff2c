/*
 * Finds a drawing by looking for canvas pixels that aren't white, and clears the page by resetting
 * the save button's state and then renewing each strip's panels.
 */
#include "store/PageClearer.h"

#include "display/MultiStateControl.h"
#include "display/Raster.h"
#include "panel/PanelCanvas.h"

#include <algorithm>

namespace ink {

namespace {

constexpr QRgb white = 0xFFFFFF;
constexpr QRgb colourMask = 0xFFFFFF; // alpha is not looked at

} // namespace

PageClearer::PageClearer(ComicPage& page)
    : m_page(page)
{
}

bool PageClearer::isEmpty(const ComicPage::StripPanels& strip)
{
    // A panel all in white adds a width of 0, so widths of 0, 40 and 0 make the strip count as
    // drawn on.
    int drawnWidth = 0;
    for (const auto& panel : strip.panels)
        drawnWidth += panel->canvasBitmap->colorBounds(colourMask, white, ColorMatch::Differs).width();
    return drawnWidth == 0;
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
    m_page.saveControl().gotoState(ComicPage::NewComic);
    const std::size_t strips = m_page.comicStrips().size();
    for (std::size_t strip = 0; strip < strips; ++strip)
        trashStrip(strip);
}

} // namespace ink
