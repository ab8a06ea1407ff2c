#pragma once

#include "platform/NetworkActivity.h"
#include "platform/NetworkWebPictures.h"
#include "platform/PngCodec.h"
#include "platform/PngWriter.h"
#include "platform/RelayClient.h"
#include "platform/RelayIdentity.h"
#include "platform/Storage.h"
#include "support/EventLoopWait.h"
#include "support/RelayServer.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace ink {

// The real relay on 127.0.0.1 and what the app talks to it with: the network, the install's
// identity in a data folder of its own, and the picture loader.
struct RelayPeer {
    using PostAnswer = CommunityClient::PostAnswer;

    explicit RelayPeer(const QStringList& relayOptions = {})
        : relay(relayOptions)
    {
    }

    CommunityClientFactory factory()
    {
        return [this] {
            return std::make_unique<RelayClient>(
                network, activity, identity, relay.base().toString(), RelayClient::SecondsClock {}, feedSeen);
        };
    }

    // A comic of one colour at the posted size.
    static QByteArray comicPng(QRgb colour)
    {
        QImage image(600, 880, QImage::Format_RGB32);
        image.fill(colour);
        return PngWriter::encode(image).value();
    }

    // Posts through a client and waits for the answer.
    std::optional<PostAnswer> post(CommunityClient& client, const QString& title, const QByteArray& png)
    {
        std::optional<PostAnswer> answer;
        auto request = client.postComic(title, png, [&](const PostAnswer& a) { answer = a; });
        runEventsUntil([&] { return answer.has_value(); });
        return answer;
    }
    std::optional<PostAnswer> post(const QString& title, QRgb colour)
    {
        return post(*factory()(), title, comicPng(colour));
    }

    RelayServer relay;
    std::shared_ptr<RelayClient::FeedSeen> feedSeen = std::make_shared<RelayClient::FeedSeen>();
    QTemporaryDir dataDir;
    Storage storage { dataDir.filePath(QStringLiteral("data")),
        dataDir.filePath(QStringLiteral("documents")) };
    RelayIdentity identity { storage };
    NetworkActivity activity;
    QNetworkAccessManager network; // after the activity its requests count in
    PngCodec pngCodec;
    NetworkWebPictures webPictures { network, activity, pngCodec };
};

} // namespace ink
