#pragma once

#include "Store.h"

#include <optional>
#include <string>
#include <vector>

namespace inkvale::relay {

// The relay's own web page: the newest comics with their titles, a page at a time, laid out for a
// phone's browser. Each title takes its direction from its first strong character.
struct FeedPage {
    static constexpr int comicsPerPage = 12;

    // comics: one more than a page when there are older ones.
    static std::string render(const std::vector<ComicEntry>& comics, bool isNewest);
    static std::string escape(std::string_view text);
};

} // namespace inkvale::relay
