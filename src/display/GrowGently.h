#pragma once

namespace ink {

// Room for one more entry in a list that grows one entry at a time for as long as a drawing lasts.
// It grows by a quarter rather than doubling, so that it never holds much more room than entries;
// each entry is still copied only a few times on average.
template <typename List> void growGently(List& list)
{
    if (list.size() == decltype(list.size())(list.capacity()))
        list.reserve(list.size() + list.size() / 4 + 16);
}

} // namespace ink
