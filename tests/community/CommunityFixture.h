#pragma once

#include "community/CommunityGallery.h"
#include "display/Clock.h"
#include "display/Picture.h"
#include "display/Stage.h"
#include "support/Box.h"
#include "support/FakeEditorHooks.h"
#include "support/FakeNativeServices.h"
#include "support/FakeTwitter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace ink {

// The community gallery on a menu of plain boxes and pictures laid out as the main menu does, on a
// stage with a hand-run clock, over the fake Twitter client and picture loader.
class CommunityFixture : public ::testing::Test {
protected:
    static constexpr const char* accountPage = "https://twitter.com/inkvale_comics";

    CommunityFixture()
        : CommunityFixture(NoGallery {})
    {
        makeGallery(twitter.factory(), pictures);
    }

    // The menu without the gallery, for a fixture that makes it with other services.
    struct NoGallery { };
    explicit CommunityFixture(NoGallery)
        : stage(make<Stage>(clock))
        , menu(make<Node>())
    {
        menu->setName(QStringLiteral("mainMenu"));
        menu->setPosition(320, 480);
        stage->addChild(menu);
        places.menu = menu.get();
        places.moreOn = addBox(*menu, QStringLiteral("moreOn"), QRectF(-165, 165, 320, 244));
        places.tLink = addBox(*menu, QStringLiteral("tLink"), QRectF(-60, 420, 120, 30));
        places.bitmapGallery1 = addPicture(156, 244, -165.2, 165);
        places.bitmapGallery2 = addPicture(156, 244, -1.5, 165);
        places.fullScreen = addBox(*menu, QStringLiteral("fullScreen"), QRectF(-320, -480, 640, 1136));
        places.fullBitmap = addPicture(600, 880, -303.95, -431.15);
        places.fullBitmapNode = menu->children().back();
        places.backComicsTwitter
            = addBox(*menu, QStringLiteral("backComicsTwitter"), QRectF(-250, 250, 60, 60));
        places.nextComicsTwitter
            = addBox(*menu, QStringLiteral("nextComicsTwitter"), QRectF(190, 250, 60, 60));
        places.comicPreview1 = addBox(*menu, QStringLiteral("comicPreview1"), QRectF(-165.2, 165, 156, 244));
        places.comicPreview2 = addBox(*menu, QStringLiteral("comicPreview2"), QRectF(-1.5, 165, 156, 244));
        places.closeComic = addBox(*menu, QStringLiteral("closeComic"), QRectF(240, -470, 50, 50));
        places.animation = make<FrameAnimation>(12);
        places.animation->setName(QStringLiteral("animation"));
        menu->addChild(places.animation);
        for (const auto& hidden : { places.closeComic, places.fullBitmapNode, places.fullScreen })
            hidden->setVisible(false);
    }

    void makeGallery(CommunityClientFactory client, WebPictures& loader)
    {
        gallery = std::make_unique<CommunityGallery>(hooks, places,
            CommunityGallery::Services {
                std::move(client), loader, native, QString::fromLatin1(accountPage) });
    }

    ~CommunityFixture() override { gallery.reset(); }

    // The picture of the comic at a position of the timeline: one colour, at the posted size.
    static QString address(int position)
    {
        return QStringLiteral("https://pbs.twimg.com/media/comic%1.png").arg(position);
    }
    static QRgb colourOf(int position) { return qRgb(10 * position, 100, 200 - 10 * position); }
    static QImage picture(int position)
    {
        QImage image(600, 880, QImage::Format_RGB32);
        image.fill(colourOf(position));
        return image;
    }

    // A timeline whose tweets each hold one picture (as Twitter gives it, twice) and a title.
    static QByteArray timeline(int comics)
    {
        QJsonArray tweets;
        for (int position = 0; position < comics; ++position) {
            const QJsonObject media { { "media_url_https", address(position) } };
            tweets.append(QJsonObject {
                { "text", QStringLiteral("comic %1 https://t.co/x%1").arg(position) },
                { "entities", QJsonObject { { "media", QJsonArray { media } } } },
                { "extended_entities", QJsonObject { { "media", QJsonArray { media } } } },
            });
        }
        return QJsonDocument(tweets).toJson(QJsonDocument::Compact);
    }

    // Reloads as the menu does, and answers the timeline with that many comics.
    void reloadWith(int comics)
    {
        hooks.runEntry(EditorHooks::EntryStep::UpdateTwitterGallery);
        ASSERT_TRUE(twitter.answerTimeline(timeline(comics)));
    }
    // Answers every picture asked for and not yet answered.
    void answerPictures()
    {
        for (const auto& load : pictures.loads()) {
            if (load->done && !load->dropped)
                pictures.answer(load->address.toString(), picture(positionOf(load->address)));
        }
    }
    // The positions of the pair asked for last.
    std::pair<int, int> lastPair() const
    {
        const QStringList asked = pictures.addresses();
        return { int(positionOf(QUrl(asked.value(asked.size() - 2)))),
            int(positionOf(QUrl(asked.value(asked.size() - 1)))) };
    }
    static int positionOf(const QUrl& address) { return address.fileName().mid(5).chopped(4).toInt(); }

    static QPointF centreOf(const Node& node) { return node.bounds(nullptr).center(); }
    void tap(const NodePtr& node)
    {
        const QPointF at = centreOf(*node);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // Taps a paging button once the pair it shows has arrived.
    void page(const NodePtr& button)
    {
        tap(button);
        answerPictures();
    }

    Clock clock;
    std::shared_ptr<Stage> stage;
    NodePtr menu;
    CommunityPlaces places;
    FakeEditorHooks hooks;
    FakeTwitter twitter;
    FakeWebPictures pictures;
    FakeNativeServices native;
    std::unique_ptr<CommunityGallery> gallery;

private:
    RasterPtr addPicture(int width, int height, double x, double y)
    {
        auto raster = Raster::create(width, height, Transparency::Opaque);
        auto node = make<Picture>(raster, Smoothing::On);
        node->setPosition(x, y);
        menu->addChild(node);
        return raster;
    }
};

} // namespace ink
