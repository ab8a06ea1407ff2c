/*
 * Shows the saved comics one at a time, with date, position and preview, and lets the user browse,
 * open or delete them. The shown comic is the library's galleryIndex, which the buttons change
 * through the library before readPreview refreshes the panel from it. Date and position are set at
 * once, while the preview picture arrives later through m_preview's callbacks. With no comics
 * left, drawEmpty takes the place of readPreview.
 */
#include "gallery/GalleryPanel.h"

#include "display/Picture.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "gallery/GalleryText.h"
#include "platform/Storage.h"

#include <QTransform>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QColor ink(0x2B, 0x2D, 0x42);
constexpr QRgb white = 0xFFFFFFFF;

} // namespace

GalleryPanel::GalleryPanel(EditorHooks& hooks, ComicLibrary& library, Services services)
    : bitmap(Raster::create(int(pictureRect.width()), int(pictureRect.height()), Transparency::Opaque))
    , m_library(library)
    , m_services(services)
    , m_libraryChanges(library.onChange([this](ComicLibrary::Change change) {
        // Hiding hangs on the library's report, so the panel closes whichever part of the program
        // opened the comic.
        if (change == ComicLibrary::Change::Opened)
            setVisible(false);
    }))
    , m_empty(Artwork::art(QStringLiteral("Empty"), QRectF(QPointF(0, 0), pictureRect.size())))
    , m_preview(
          m_services.storage, m_services.png, [this](const QImage& preview) { showDecodedPreview(preview); },
          [this] { showEmptyPicture(); })
{
    setName(QStringLiteral("galleryPanel"));
    // Together with the card's rectangle this covers the stage from its corner: 320 - 320 = 0
    // across and 500 - 500 = 0 down.
    setPosition(320, 500);
    setVisible(false);
    addChild(Artwork::art(QStringLiteral("galleryPanelCard"), QRectF(-320, -500, 640, 1136)));
    m_picture = make<Picture>(bitmap, Smoothing::On);
    m_picture->setName(QStringLiteral("bitmap"));
    m_picture->setPosition(pictureRect.x(), pictureRect.y());
    addChild(m_picture);

    dateField = make<GalleryText>(16, ink);
    dateField->setName(QStringLiteral("dateField"));
    dateField->setPosition(-223, -448);
    addChild(dateField);
    nofn = make<GalleryText>(20, ink);
    nofn->setName(QStringLiteral("nofn"));
    nofn->setPosition(100, -448);
    addChild(nofn);

    closeComicsButton
        = addControl(QStringLiteral("closeComicsButton"), QRectF(168, -492, 56, 56), &GalleryPanel::goClose);
    backComics = addControl(QStringLiteral("backComics"), QRectF(-210, 280, 80, 104), &GalleryPanel::goBack);
    editComicsButton
        = addControl(QStringLiteral("editComicsButton"), QRectF(-97, 280, 80, 104), &GalleryPanel::goEdit);
    deleteComicsButton
        = addControl(QStringLiteral("deleteComicsButton"), QRectF(17, 280, 80, 104), &GalleryPanel::goDelete);
    nextComics = addControl(QStringLiteral("nextComics"), QRectF(130, 280, 80, 104), &GalleryPanel::goNext);

    hooks.dispatcher().connect(ClickRow::ShowGalleryButton, [this](const NodePtr&) { showGallery(); });
}

// The name serves as both arguments of Artwork::button. What addEventListener returns is kept in
// m_presses, beside the panel's other state.
NodePtr GalleryPanel::addControl(const QString& name, const QRectF& rect, void (GalleryPanel::*action)())
{
    const NodePtr control = Artwork::button(name, name, rect);
    addChild(control);
    m_presses.push_back(
        control->addEventListener(EventType::PointerDown, [this, action](Event&) { (this->*action)(); }));
    return control;
}

void GalleryPanel::readPreview()
{
    const QStringList& names = m_library.galleryArray();
    const std::int32_t index = m_library.place().galleryIndex;
    // The index can be out of range, for instance -1 after showGallery met an empty library; the
    // panel then keeps what it shows.
    if (index < 0 || index >= names.size())
        return;
    const QString& name = names[index];
    const bool folder = Storage::isComicFolderName(name);
    // A name that is no comic folder is not read from storage and gives an empty date; a failed
    // read ends in an empty field too.
    const Result<QByteArray> date = folder ? m_services.storage.read(root, name + QStringLiteral("/date.txt"))
                                           : Result<QByteArray>(QByteArray());
    dateField->setText(date ? QString::fromUtf8(*date) : QString());
    // Counted from 1 for the reader: index 0 of 5 comics shows "1/5".
    nofn->setText(QStringLiteral("%1/%2").arg(index + 1).arg(names.size()));

    // Comes last because an unreadable preview is answered inside this call. Until an answer
    // comes, the picture of the comic shown before stays up.
    m_preview.load(name);
}

void GalleryPanel::showDecodedPreview(const QImage& preview)
{
    // Whitened first, so that an earlier picture does not remain where the preview is transparent
    // or smaller than the raster.
    bitmap->fillAll(white);
    bitmap->draw(*Raster::fromImage(preview), QTransform(), Smoothing::Off);
    m_emptyShown = false;
}

// Cleared first, so that nothing of an earlier preview shows through Empty.
void GalleryPanel::showEmptyPicture()
{
    bitmap->fillAll(white);
    bitmap->draw(*m_empty, QTransform(), Smoothing::On);
    m_emptyShown = true;
}

void GalleryPanel::goBack()
{
    step(ComicLibrary::Step::Back);
}

void GalleryPanel::goNext()
{
    step(ComicLibrary::Step::Next);
}

void GalleryPanel::step(ComicLibrary::Step step)
{
    // The preview is read again only when the library reports that the step was made.
    if (m_library.step(m_library.place().galleryIndex, step))
        readPreview();
}

void GalleryPanel::goEdit()
{
    // The panel is not hidden here but by the listener on Opened, so it stays up if the library
    // reports no such change.
    static_cast<void>(readFormGallery());
}

void GalleryPanel::goDelete()
{
    if (m_library.size() == 0) {
        drawEmpty();
        return;
    }
    // After a removal that did not happen the panel stays as it is.
    if (!m_library.removeShown())
        return;
    // Asked again after the removal: deleting the sole comic leads to the empty picture, and
    // otherwise the comic now at galleryIndex is shown.
    if (m_library.size() == 0)
        drawEmpty();
    else
        readPreview();
}

void GalleryPanel::goClose()
{
    // Browsing moved galleryIndex; closing without opening sets it back to editIs.
    m_library.place().galleryIndex = m_library.place().editIs;
    setVisible(false);
}

void GalleryPanel::drawEmpty()
{
    // Must come before the empty picture, or a preview still being decoded could later be painted
    // over it.
    m_preview.cancel();
    showEmptyPicture();
    dateField->setText(QString());
    nofn->setText(QString());
    // With this cleared, the next showGallery starts from the last comic in the library.
    m_library.setPageSaved(false);
}

void GalleryPanel::showGallery()
{
    // A page that is no saved comic has no place of its own in the gallery, so the last comic is
    // chosen: index 4 of 5. An empty library gives -1, and the check below then avoids reading it.
    // For a saved page the index stays where it was.
    if (!m_library.pageIsSaved())
        m_library.place().galleryIndex = m_library.size() - 1;
    if (m_library.size() > 0)
        readPreview();
    else
        drawEmpty();
    // Shown after the contents are set, so the panel does not appear with the previous date and
    // position.
    setVisible(true);
}

Status GalleryPanel::readFormGallery()
{
    return m_library.open(m_library.place().galleryIndex);
}

} // namespace ink
