#pragma once

#include "platform/CommunityComic.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QUrl>
#include <vector>

namespace ink {

// Reads the comics out of a page of the relay's feed, {"comics": [{"id", "title", "picture",
// "posted"}, ...], "next": ...}, newest first. A picture's address is resolved against the relay's
// (the relay gives a path on itself, or another host's address); a comic whose picture the loader
// would refuse (WebAddressRule), or that has none, is passed over, and a missing title is empty.
class RelayFeedReader {
public:
    // BadData when the body is not a JSON object with a list of comics.
    static Result<std::vector<CommunityComic>> read(const QByteArray& body, const QUrl& relay);
};

} // namespace ink
