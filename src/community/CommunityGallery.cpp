#include "community/CommunityGallery.h"

#include "captions/ArabicLine.h"
#include "display/FrameAnimation.h"
#include "display/Stage.h"
#include "editor/Artwork.h"
#include "editor/EditorHooks.h"
#include "platform/NativeServices.h"
#include "platform/WebPictures.h"

#include <QJsonArray>
#include <QUrl>
#include <algorithm>

namespace ink {

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr double pagingHeldAlpha = 0.35;

// The title line of the full-screen view: it ends at its origin and runs down the screen.
std::shared_ptr<ArabicLine> makeTitle()
{
    auto title = make<ArabicLine>(QStringLiteral("title"), 1, 25);
    title->setName(QStringLiteral("title"));
    title->setRotation(90);
    title->setPosition(300, -300);
    title->setVisible(false);
    return title;
}

} // namespace

CommunityGallery::CommunityGallery(EditorHooks& hooks, const CommunityPlaces& places, Services services)
    : m_places(places)
    , m_services(std::move(services))
    , m_title(makeTitle())
    , m_retryCard(Artwork::button(
          QStringLiteral("communityRetry"), QStringLiteral("communityRetryCard"), retryCardRect))
{
    Node& menu = *m_places.menu;
    menu.addChild(m_title);
    // Above the pictures and their tap areas, beneath the full-screen view and the busy sign.
    const int aboveTapAreas = std::max(menu.childIndex(m_places.comicPreview1.get()),
                                  menu.childIndex(m_places.comicPreview2.get()))
        + 1;
    menu.addChildAt(m_retryCard, aboveTapAreas);
    m_retryCard->setVisible(false);

    listen(m_places.backComicsTwitter, &CommunityGallery::backComicsTwitter);
    listen(m_places.nextComicsTwitter, &CommunityGallery::nextComicsTwitter);
    listen(m_places.comicPreview1, &CommunityGallery::comicPreview1);
    listen(m_places.comicPreview2, &CommunityGallery::comicPreview2);
    listen(m_places.closeComic, &CommunityGallery::closeComic);
    // Without an account page the links lead nowhere: they fade, as the paging does when it is held.
    for (const NodePtr& link : { m_places.moreOn, m_places.tLink })
        link->setAlpha(m_services.communityPage.isEmpty() ? pagingHeldAlpha : 1.0);
    listen(m_places.moreOn, &CommunityGallery::openAccountPage);
    listen(m_places.tLink, &CommunityGallery::openAccountPage);
    listen(m_retryCard, &CommunityGallery::updateTwitterGallery);

    hooks.connectEntry(EditorHooks::EntryStep::UpdateTwitterGallery, [this] { updateTwitterGallery(); });
}

CommunityGallery::~CommunityGallery()
{
    cancelFailure();
}

void CommunityGallery::listen(const NodePtr& control, void (CommunityGallery::*action)())
{
    m_presses.push_back(
        control->addEventListener(EventType::PointerDown, [this, action](Event&) { (this->*action)(); }));
}

void CommunityGallery::updateTwitterGallery()
{
    cancelFailure();
    showRetryCard(false);
    showBusy(true);
    m_comicsArray.clear();
    m_textsArray.clear();
    m_paging.reset();
    // A reload replaces the one before, so that two quick reloads do not list the comics twice.
    m_reading.reset();
    m_client = m_services.communityClient();
    if (!m_client) {
        showFailureOnceHeard();
        return;
    }
    m_reading = m_client->readComics(
        comicsCount, [this](Result<std::vector<CommunityComic>> comics) { comicsRead(std::move(comics)); });
}

void CommunityGallery::comicsRead(Result<std::vector<CommunityComic>> comics)
{
    if (!comics) {
        showFailure();
        return;
    }
    for (const CommunityComic& comic : *comics) {
        m_comicsArray.append(comic.address);
        m_textsArray.append(comic.title);
    }
    loadComics(0, 1);
}

// The spinner gives way to a card that offers to try again.
void CommunityGallery::showFailure()
{
    showBusy(false);
    showRetryCard(true);
}

void CommunityGallery::showFailureOnceHeard()
{
    Stage* const stage = m_places.menu->stage();
    if (!stage) {
        showFailure();
        return;
    }
    m_failureClock = &stage->clock();
    m_failure = m_failureClock->setTimeout(heardMs, [this] {
        m_failure = 0;
        showFailure();
    });
}

void CommunityGallery::cancelFailure()
{
    if (m_failure)
        m_failureClock->clearTimeout(m_failure);
    m_failure = 0;
}

// The paging buttons fade while the card shows, since there is nothing to page.
void CommunityGallery::showRetryCard(bool show)
{
    m_retryCard->setVisible(show);
    for (const NodePtr& step : { m_places.backComicsTwitter, m_places.nextComicsTwitter })
        step->setAlpha(show ? pagingHeldAlpha : 1);
}

void CommunityGallery::loadComics(int first, int second)
{
    raise(m_places.animation);
    showBusy(true);
    m_places.bitmapGallery1->fillAll(white);
    m_places.bitmapGallery2->fillAll(white);
    startLoad(m_loader1, m_places.bitmapGallery1, first);
    startLoad(m_loader2, m_places.bitmapGallery2, second);
    const auto textAt = [this](int position) {
        return position >= 0 && position < m_textsArray.size() ? std::optional(m_textsArray[position])
                                                               : std::nullopt;
    };
    m_aText = textAt(first);
    m_bText = textAt(second);
    // Nothing to wait for: a pair beyond the end of a short list.
    if (m_loader1.ended && m_loader2.ended)
        showBusy(false);
}

// The load it replaces is dropped, so a picture of an older pair never lands in the place.
void CommunityGallery::startLoad(Loader& loader, const RasterPtr& place, int position)
{
    loader = Loader {};
    if (position < 0 || position >= m_comicsArray.size()) {
        loader.ended = true;
        return;
    }
    loader.request = m_services.webPictures.load(
        QUrl(m_comicsArray[position]), [this, &loader, place](Result<QImage> picture) {
            pictureArrived(loader, place, std::move(picture));
        });
}

void CommunityGallery::pictureArrived(Loader& loader, const RasterPtr& place, Result<QImage> picture)
{
    loader.ended = true;
    if (picture) {
        loader.picture = Raster::fromImage(*picture);
        place->draw(*loader.picture,
            QTransform::fromScale(galleryScale, galleryScale) * QTransform::fromTranslate(-1, 0),
            Smoothing::On);
    }
    // A pair whose two loads both failed does not keep the spinner, and the paging with it, for good.
    if (picture || (m_loader1.ended && m_loader2.ended))
        showBusy(false);
}

void CommunityGallery::backComicsTwitter()
{
    if (pagingHeld())
        return;
    if (const auto pair = m_paging.older(int(m_comicsArray.size()))) {
        loadComics(pair->first, pair->second);
        return;
    }
    raise(m_places.moreOn);
    m_places.moreOn->setVisible(true);
    m_places.tLink->setVisible(false);
}

void CommunityGallery::nextComicsTwitter()
{
    if (pagingHeld())
        return;
    if (const auto pair = m_paging.newer(int(m_comicsArray.size())))
        loadComics(pair->first, pair->second);
    if (m_places.moreOn->isVisible()) {
        m_places.moreOn->setVisible(false);
        m_places.tLink->setVisible(true);
    }
}

void CommunityGallery::comicPreview1()
{
    openComic(m_loader1, m_aText);
}

void CommunityGallery::comicPreview2()
{
    openComic(m_loader2, m_bText);
}

void CommunityGallery::openComic(const Loader& loader, const std::optional<QString>& text)
{
    m_places.fullBitmapNode->setVisible(true);
    m_places.fullScreen->setVisible(true);
    raise(m_places.fullScreen);
    raise(m_places.fullBitmapNode);
    raise(m_places.closeComic);
    m_places.closeComic->setVisible(true);
    m_title->setVisible(true);
    // A picture still on its way shows as a blank page rather than the comic opened before.
    if (loader.picture)
        m_places.fullBitmap->draw(*loader.picture, QTransform(), Smoothing::Off);
    else
        m_places.fullBitmap->fillAll(white);
    if (text && !text->isEmpty())
        m_title->setText(*text);
    raise(m_title);
    placeTitle();
}

// The turned title starts a margin below the close button and ends a margin above the screen's
// foot; a title longer than that room is drawn smaller, so that all of it shows.
void CommunityGallery::placeTitle()
{
    const double top = m_places.closeComic->bounds(m_places.menu).bottom() + titleMargin;
    const double room = m_places.fullScreen->bounds(m_places.menu).bottom() - titleMargin - top;
    m_title->setScale(1);
    if (m_title->height() > room)
        m_title->setScale(room / m_title->height());
    m_title->setY(top + m_title->height());
}

void CommunityGallery::closeComic()
{
    m_places.fullBitmapNode->setVisible(false);
    m_places.fullScreen->setVisible(false);
    m_places.closeComic->setVisible(false);
    m_title->setVisible(false);
}

void CommunityGallery::openAccountPage()
{
    if (!m_services.communityPage.isEmpty())
        m_services.native.openAddress(QUrl(m_services.communityPage));
}

void CommunityGallery::showBusy(bool busy)
{
    FrameAnimation& animation = *m_places.animation;
    animation.setVisible(busy);
    busy ? animation.play() : animation.stop();
}

// Nothing to page while a pair loads, nor once the comics could not be read.
bool CommunityGallery::pagingHeld() const
{
    return m_places.animation->isVisible() || m_retryCard->isVisible();
}

void CommunityGallery::raise(const NodePtr& node)
{
    m_places.menu->raiseToTop(node.get());
}

QJsonObject CommunityGallery::stateJson() const
{
    return {
        { "comicsArray", QJsonArray::fromStringList(m_comicsArray) },
        { "textsArray", QJsonArray::fromStringList(m_textsArray) },
        { "comicsArrayIndex", m_paging.comicsArrayIndex() },
        { "reverse", m_paging.reverse() },
        { "title", m_title->text() },
    };
}

} // namespace ink
