#pragma once

#include "community/CommunityPaging.h"
#include "display/Clock.h"
#include "display/Raster.h"
#include "display/Subscription.h"
#include "editor/CommunityPlaces.h"
#include "platform/CommunityClient.h"
#include "platform/NetworkRequest.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace ink {

class ArabicLine;
class EditorHooks;
class NativeServices;
class WebPictures;

// The community comics on the main menu: the newest comics read at each reload, their pictures
// shown two at a time with paging to older and newer pairs, a full-screen view of one with its
// title, and links to the community's page. When the comics cannot be read (no connection, the
// service not configured) a card over the pictures says so and reloads when tapped. Coordinates are
// the menu's.
class CommunityGallery {
public:
    static constexpr int comicsCount = 40;
    static constexpr double galleryScale = 0.28;
    static constexpr QRectF retryCardRect { -176, 155, 345, 268 }; // over both pictures and their mount
    // A reload that fails before it can ask (the credentials not set) still shows the busy sign this
    // long, so that a tap on the card is seen to be heard.
    static constexpr double heardMs = 600;
    // Between the full view's turned title and the close button above it, and the screen's foot.
    static constexpr double titleMargin = 24;

    struct Services {
        CommunityClientFactory communityClient;
        WebPictures& webPictures;
        NativeServices& native;
        QString communityPage; // where "see more" leads; may be empty
    };

    // Everything given outlives this; the places' nodes are children of places.menu.
    CommunityGallery(EditorHooks& hooks, const CommunityPlaces& places, Services services);
    ~CommunityGallery();
    CommunityGallery(const CommunityGallery&) = delete;
    CommunityGallery& operator=(const CommunityGallery&) = delete;

    void updateTwitterGallery();
    void loadComics(int first, int second);
    void backComicsTwitter();
    void nextComicsTwitter();
    void comicPreview1();
    void comicPreview2();
    void closeComic();
    void openAccountPage();

    // The picture addresses and the titles, newest first.
    const QStringList& comicsArray() const { return m_comicsArray; }
    const QStringList& textsArray() const { return m_textsArray; }
    const CommunityPaging& paging() const { return m_paging; }
    const ArabicLine& title() const { return *m_title; }
    const NodePtr& retryCard() const { return m_retryCard; }
    // For the tree dump.
    QJsonObject stateJson() const;

private:
    // The last picture asked for one of the two places.
    struct Loader {
        NetworkRequestPtr request;
        RasterPtr picture; // once arrived
        bool ended = false; // arrived, failed, or nothing to load
    };

    void listen(const NodePtr& control, void (CommunityGallery::*action)());
    void comicsRead(Result<std::vector<CommunityComic>> comics);
    void showFailure();
    void showFailureOnceHeard();
    void cancelFailure();
    void showRetryCard(bool show);
    void startLoad(Loader& loader, const RasterPtr& place, int position);
    void pictureArrived(Loader& loader, const RasterPtr& place, Result<QImage> picture);
    void openComic(const Loader& loader, const std::optional<QString>& text);
    void placeTitle();
    void showBusy(bool busy);
    bool pagingHeld() const;
    void raise(const NodePtr& node);

    CommunityPlaces m_places;
    Services m_services;
    QStringList m_comicsArray;
    QStringList m_textsArray;
    CommunityPaging m_paging;
    std::unique_ptr<CommunityClient> m_client;
    NetworkRequestPtr m_reading;
    Loader m_loader1, m_loader2;
    std::optional<QString> m_aText, m_bText; // missing when no comic stands at that position
    std::shared_ptr<ArabicLine> m_title;
    NodePtr m_retryCard;
    std::vector<Subscription> m_presses;
    Clock* m_failureClock = nullptr; // where the failure of a reload that could not ask is pending
    Clock::TimerId m_failure = 0;
};

} // namespace ink
