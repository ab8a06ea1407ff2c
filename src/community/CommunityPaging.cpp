/*
 * Steps a two-wide window along the list; one index marks its far or its near end depending on the
 * direction, so a turn first shifts it by one.
 */
#include "community/CommunityPaging.h"

namespace ink {

namespace {

bool exists(int position, int count)
{
    return position >= 0 && position < count;
}

} // namespace

void CommunityPaging::reset()
{
    m_comicsArrayIndex = 1;
    m_reverse = false;
}

std::optional<CommunityPaging::Pair> CommunityPaging::older(int count)
{
    if (m_reverse)
        ++m_comicsArrayIndex;
    m_reverse = false;
    const int first = m_comicsArrayIndex + 1;
    const int second = m_comicsArrayIndex + 2;
    // A refused step keeps the converted index, so pressing again does not shift it twice.
    if (!exists(first, count) || !exists(second, count))
        return std::nullopt;
    m_comicsArrayIndex += 2;
    return Pair { first, second };
}

std::optional<CommunityPaging::Pair> CommunityPaging::newer(int count)
{
    // From the pair 2 and 3 the index goes from 3 to 2, which gives 0 and 1.
    if (!m_reverse)
        --m_comicsArrayIndex;
    m_reverse = true;
    const int first = m_comicsArrayIndex - 2;
    const int second = m_comicsArrayIndex - 1;
    if (!exists(first, count) || !exists(second, count))
        return std::nullopt;
    m_comicsArrayIndex -= 2;
    return Pair { first, second };
}

} // namespace ink
