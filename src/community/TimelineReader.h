#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace ink {

// One comic of the community account: its picture's address and its title.
struct CommunityComic {
    QString address;
    QString title;
};

// Reads the comics out of a user timeline, Twitter's JSON array of tweets, newest first. Each tweet
// with a picture gives one comic, so a tweet without one shifts no title onto another's picture:
// the picture is the first "media_url_https" of its extended entities, else of its entities; the
// title is the tweet's text up to the picture link that Twitter appends, the space before it kept.
// A picture already given by an earlier tweet is passed over, and so is an address that the picture
// loader would refuse (WebAddressRule).
class TimelineReader {
public:
    // BadData when the body is not a JSON array.
    static Result<std::vector<CommunityComic>> read(const QByteArray& body);
};

} // namespace ink
