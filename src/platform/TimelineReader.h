#pragma once

#include "platform/CommunityComic.h"
#include "platform/Result.h"

#include <QByteArray>
#include <vector>

namespace ink {

// Reads the comics out of a user timeline, Twitter's JSON array of tweets, newest first. Every
// picture of a tweet gives a comic with the tweet's title, so a tweet without one, or with several,
// shifts no title onto another's picture: the pictures are the "media_url_https" of its extended
// entities, then of its entities; the title is the tweet's text up to the picture link that Twitter
// appends, the space before it kept. A picture already given (by another tweet, or under the other
// entities) is passed over, and so is an address that the picture loader would refuse
// (WebAddressRule).
class TimelineReader {
public:
    // BadData when the body is not a JSON array.
    static Result<std::vector<CommunityComic>> read(const QByteArray& body);
};

} // namespace ink
