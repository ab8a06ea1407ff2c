/*
 * Keeps a signature of the page as it was last opened or saved and compares the present page with
 * it. Pixels are looked at only when the signatures differ.
 */
#include "editor/StoredPage.h"

#include "editor/ComicLibrary.h"
#include "editor/PageClearer.h"

#include <algorithm>

namespace ink {

StoredPage::StoredPage(const ComicPage& page, ComicLibrary& library)
    : m_page(page)
    , m_changes(library.onChange([this](ComicLibrary::Change change) {
        if (change == ComicLibrary::Change::Opened || change == ComicLibrary::Change::Saved)
            m_stored = PageSignature::of(m_page);
    }))
{
}

bool StoredPage::hasUnsavedChanges() const
{
    // With nothing stored yet this comparison is false, so the blankness of the panels alone
    // decides.
    if (PageSignature::of(m_page) == m_stored)
        return false;
    const std::vector<ComicPage::StripPanels> strips = m_page.comicStrips();
    return !std::all_of(strips.begin(), strips.end(), &PageClearer::isEmpty);
}

void StoredPage::pictureLanded(const PanelCanvas& panel, qint64 was, qint64 now)
{
    if (m_stored)
        m_stored->replacePicture(m_page, panel, was, now);
}

} // namespace ink
