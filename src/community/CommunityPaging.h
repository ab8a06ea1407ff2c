#pragma once

#include <cstdint>
#include <optional>

namespace ink {

// Where the community gallery stands in its list of comics, two at a time. While the user pages to
// older comics comicsArrayIndex is the position of the second picture shown, while paging to newer
// ones that of the first; reverse says which, and each press first converts between the two.
class CommunityPaging {
public:
    struct Pair {
        int first;
        int second;
        bool operator==(const Pair&) const = default;
    };

    // Back to the start, where the newest pair (0 and 1) shows.
    void reset();
    // The next older pair among count comics, or none when no whole pair is left.
    std::optional<Pair> older(int count);
    // The next newer pair, or none when the newest shows already.
    std::optional<Pair> newer(int count);

    std::int32_t comicsArrayIndex() const { return m_comicsArrayIndex; }
    bool reverse() const { return m_reverse; }

private:
    std::int32_t m_comicsArrayIndex = 1;
    bool m_reverse = false;
};

} // namespace ink
