#include "gallery/GalleryPanel.h"

#include "display/MultiStateControl.h"
#include "display/Picture.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/ClickDispatcher.h"
#include "editor/EditorHooks.h"
#include "editor/EditorState.h"
#include "gallery/GalleryText.h"
#include "platform/Storage.h"
#include "store/ComicStore.h"

#include <QTransform>
#include <algorithm>

namespace ink {

namespace {

constexpr Storage::Root root = Storage::Root::AppData;
const QColor ink(0x2B, 0x2D, 0x42);
constexpr QRgb white = 0xFFFFFFFF;

} // namespace

GalleryPanel::GalleryPanel(EditorHooks& hooks, ComicStore& store, ComicPage& page, Services services)
    : bitmap(Raster::create(int(pictureRect.width()), int(pictureRect.height()), Transparency::Opaque))
    , m_hooks(hooks)
    , m_store(store)
    , m_page(page)
    , m_services(std::move(services))
    , m_reader(page, m_services)
    , m_empty(Artwork::art(QStringLiteral("Empty"), QRectF(QPointF(0, 0), pictureRect.size())))
    , m_preview(
          m_services.storage, m_services.png, [this](const QImage& preview) { showDecodedPreview(preview); },
          [this] { showEmptyPicture(); })
{
    m_reader.setLanded([&store](qint64 was, qint64 now) { store.pictureLanded(was, now); });
    setName(QStringLiteral("galleryPanel"));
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

    m_hooks.dispatcher().connect(ClickRow::ShowGalleryButton, [this](const NodePtr&) { showGallery(); });
}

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
    const QStringList& names = m_hooks.state().galleryArray;
    const std::int32_t index = m_store.place().galleryIndex;
    if (index < 0 || index >= names.size())
        return;
    const QString& name = names[index];
    const bool folder = Storage::isComicFolderName(name);
    const Result<QByteArray> date = folder ? m_services.storage.read(root, name + QStringLiteral("/date.txt"))
                                           : Result<QByteArray>(QByteArray());
    dateField->setText(date ? QString::fromUtf8(*date) : QString());
    nofn->setText(QStringLiteral("%1/%2").arg(index + 1).arg(names.size()));

    m_preview.load(name);
}

void GalleryPanel::showDecodedPreview(const QImage& preview)
{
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
    if (m_store.place().galleryIndex <= 0)
        return;
    --m_store.place().galleryIndex;
    readPreview();
}

void GalleryPanel::goNext()
{
    if (m_store.place().galleryIndex >= listLength() - 1)
        return;
    ++m_store.place().galleryIndex;
    readPreview();
}

void GalleryPanel::goEdit()
{
    if (listLength() == 0 || !readFormGallery())
        return;
    m_store.place().editIs = m_store.place().galleryIndex;
    m_page.saveControl().gotoState(ComicPage::EditedComic);
}

void GalleryPanel::goDelete()
{
    QStringList& names = m_hooks.state().galleryArray;
    ComicStore::GalleryPlace& place = m_store.place();
    if (names.isEmpty()) {
        drawEmpty();
        return;
    }
    // An entry without its folder (a delete cut short between the folder and the index file, or a
    // name that is no folder) goes from the list all the same, or it could never be deleted.
    const QString name = names.value(place.galleryIndex);
    const bool folder = Storage::isComicFolderName(name) && m_services.storage.exists(root, name);
    m_page.saveControl().gotoState(ComicPage::NewComic);
    if (folder && !m_services.storage.removeFolder(root, name))
        return;
    names.removeAt(place.galleryIndex);
    // The list in memory stays right for this run whatever the write does; an index file left naming
    // the folder shows it as Empty at the next start.
    static_cast<void>(m_store.saveGalleryArray());
    place.galleryIndex = std::max(place.galleryIndex - 1, 0);
    if (names.isEmpty())
        drawEmpty();
    else
        readPreview();
}

void GalleryPanel::goClose()
{
    m_store.place().galleryIndex = m_store.place().editIs;
    setVisible(false);
}

void GalleryPanel::drawEmpty()
{
    m_preview.cancel();
    showEmptyPicture();
    dateField->setText(QString());
    nofn->setText(QString());
    m_page.saveControl().gotoState(ComicPage::NewComic);
}

void GalleryPanel::showGallery()
{
    if (m_page.saveControl().currentState() == ComicPage::NewComic)
        m_store.place().galleryIndex = listLength() - 1;
    if (listLength() > 0)
        readPreview();
    else
        drawEmpty();
    setVisible(true);
}

Status GalleryPanel::readFormGallery()
{
    const QStringList& names = m_hooks.state().galleryArray;
    const std::int32_t index = m_store.place().galleryIndex;
    if (index < 0 || index >= names.size())
        return Error { Error::Code::InvalidArgument, QStringLiteral("no comic at index %1").arg(index) };
    if (Status read = m_reader.read(names[index]); !read)
        return read;
    m_store.keepAsStored();
    setVisible(false);
    return {};
}

std::int32_t GalleryPanel::listLength() const
{
    return std::int32_t(m_hooks.state().galleryArray.size());
}

} // namespace ink
