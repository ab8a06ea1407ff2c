#pragma once

#include "display/Node.h"
#include "display/Raster.h"
#include "display/Subscription.h"
#include "editor/ComicLibrary.h"
#include "editor/PreviewLoader.h"
#include "platform/Result.h"

#include <QRectF>
#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

class ComicLibrary;
class EditorHooks;
class GalleryText;
class PngCodec;
class Picture;
class Storage;

// The gallery browser ("galleryPanel"), an overlay hidden at rest: one saved comic at a time, its
// preview picture, its date and its place in the list ("k/n"), with buttons to step back and on, to
// reopen the comic for editing, to delete it and to close. The show-gallery button opens it. It
// shows the library's galleryIndex and hides once a comic is opened. Coordinates are the browser's own: its
// origin lies at the middle of the picture area's width, half the area's height plus 80 below its top.
class GalleryPanel : public Node {
public:
    static constexpr QRectF pictureRect { QPointF(-223, -429.5), PreviewLoader::previewSize };
    struct Services {
        const Storage& storage;
        PngCodec& png;
    };

    // Everything given outlives this.
    GalleryPanel(EditorHooks& hooks, ComicLibrary& library, Services services);

    // Shows the comic at galleryIndex: the date and the counter at once, the preview once decoded.
    void readPreview();
    void goBack();
    void goNext();
    void goEdit();
    void goDelete();
    void goClose();
    // The Empty picture, no date, no counter, and the save button in state 1.
    void drawEmpty();
    // Opens the browser at the newest comic, or at the comic being edited.
    void showGallery();
    // Opens the comic at galleryIndex for editing, which hides the browser. A comic that cannot be
    // read changes nothing.
    Status readFormGallery();

    // The Empty drawing while the picture area holds it, else null.
    const Node* shownEmpty() const { return m_emptyShown ? m_empty.get() : nullptr; }

    RasterPtr bitmap; // the picture area, opaque
    std::shared_ptr<GalleryText> dateField;
    std::shared_ptr<GalleryText> nofn;
    NodePtr backComics, nextComics, editComicsButton, deleteComicsButton, closeComicsButton;

private:
    NodePtr addControl(const QString& name, const QRectF& rect, void (GalleryPanel::*action)());
    void showDecodedPreview(const QImage& preview);
    void showEmptyPicture();
    void step(ComicLibrary::Step step);

    ComicLibrary& m_library;
    Services m_services;
    Subscription m_libraryChanges;
    std::shared_ptr<Picture> m_picture;
    NodePtr m_empty;
    bool m_emptyShown = false;
    PreviewLoader m_preview;
    std::vector<Subscription> m_presses;
};

} // namespace ink
