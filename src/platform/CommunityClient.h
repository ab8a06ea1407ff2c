#pragma once

#include "platform/CommunityComic.h"
#include "platform/NetworkRequest.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ink {

// The community service as the gallery and the submission dialog see it: post a comic, read the
// newest ones. Which service stands behind it (the Twitter account or the relay) is the factory's
// business. Each call sends its request at once and returns it; the completion runs later on the
// UI thread, never inside the call, and never once the request has been dropped.
class CommunityClient {
public:
    enum class PostOutcome {
        Completed, // the comic was taken
        ClientError, // refused: answered with a status from 400 to 499
        Failed, // anything else: a server error, no connection, an address refused
    };
    // What the user can do something about when a post is refused.
    enum class Refusal {
        None,
        PostLimit, // posted as often as the service allows for now; retryAfterSeconds says how long
        Title, // the title is not taken
        Clock, // the device's clock is too far off for a signed request
    };
    struct PostAnswer {
        PostAnswer(PostOutcome outcome, Refusal refusal = Refusal::None, qint64 retryAfterSeconds = 0)
            : outcome(outcome)
            , refusal(refusal)
            , retryAfterSeconds(retryAfterSeconds)
        {
        }
        PostOutcome outcome;
        Refusal refusal;
        qint64 retryAfterSeconds; // with PostLimit; 0 when not told
    };
    using PostDone = std::function<void(const PostAnswer&)>;
    // The comics, newest first, or why they could not be read.
    using ComicsDone = std::function<void(Result<std::vector<CommunityComic>>)>;

    virtual ~CommunityClient() = default;

    [[nodiscard]] virtual NetworkRequestPtr postComic(
        const QString& title, const QByteArray& png, PostDone done)
        = 0;
    // At most count comics.
    [[nodiscard]] virtual NetworkRequestPtr readComics(int count, ComicsDone done) = 0;
};

// Makes a client for the configured service; null while it is not configured.
using CommunityClientFactory = std::function<std::unique_ptr<CommunityClient>()>;

} // namespace ink
