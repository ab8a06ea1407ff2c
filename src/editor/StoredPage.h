#pragma once

#include "display/Subscription.h"
#include "editor/PageSignature.h"

#include <optional>

namespace ink {

class ComicLibrary;
class ComicPage;
class PanelCanvas;

// Whether the page holds drawing that differs from the comic last saved or opened, so that replacing
// it would lose work. A page without drawing holds none; captions alone do not count.
class StoredPage {
public:
    // Both outlive this.
    StoredPage(const ComicPage& page, ComicLibrary& library);

    bool hasUnsavedChanges() const;
    // A stored comic's picture, decoded after the comic was opened, has been drawn into its panel:
    // the page is still the stored one.
    void pictureLanded(const PanelCanvas& panel, qint64 was, qint64 now);

private:
    const ComicPage& m_page;
    std::optional<PageSignature> m_stored;
    Subscription m_changes;
};

} // namespace ink
