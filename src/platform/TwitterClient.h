#pragma once

#include "platform/NetworkRequest.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace ink {

// The community account's side of the Twitter REST API, signed with its four credentials. Each call
// sends its request at once and returns it; the completion runs later on the UI thread, never
// inside the call, and never once the request has been dropped.
class TwitterClient {
public:
    enum class PostOutcome {
        Completed, // answered with a status below 400
        ClientError, // answered with a status from 400 to 499
        Failed, // anything else: a server error, no connection, an address refused
    };
    using PostDone = std::function<void(PostOutcome)>;
    // The timeline's body, or why it could not be read (a status of 400 or above, no connection, a
    // body too large).
    using TimelineDone = std::function<void(Result<QByteArray>)>;

    virtual ~TwitterClient() = default;

    // POST /1.1/statuses/update_with_media.json with the status text and the picture.
    [[nodiscard]] virtual NetworkRequestPtr postStatusWithMedia(
        const QString& status, const QByteArray& png, PostDone done)
        = 0;
    // GET /1.1/statuses/user_timeline.json of the account whose token signs it.
    [[nodiscard]] virtual NetworkRequestPtr readUserTimeline(int count, TimelineDone done) = 0;
};

// Makes a client with the credentials of the settings; null while any of the four is not set.
using TwitterClientFactory = std::function<std::unique_ptr<TwitterClient>()>;

} // namespace ink
