#pragma once

#include <QString>

namespace ink {

// One comic of the community: its picture's address and its title.
struct CommunityComic {
    QString address;
    QString title;

    friend bool operator==(const CommunityComic&, const CommunityComic&) = default;
};

} // namespace ink
