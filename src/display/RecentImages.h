#pragma once

#include <QImage>
#include <algorithm>
#include <vector>

namespace ink {

// The pictures made last, each under its key, kept within a budget of bytes so that a picture asked
// for again is shared rather than made anew. A picture larger than a quarter of the budget is not
// kept, so that one large picture cannot push out all the others. The pictures handed out are shared
// with the keeper: whoever writes to one writes to a copy of its own, as QImage copies on the first
// write, and what is kept stays as it was made.
template <typename Key> class RecentImages {
public:
    explicit RecentImages(qsizetype budgetBytes)
        : m_budget(budgetBytes)
    {
    }

    // The picture kept under the key, or else the one make() gives, kept when it fits.
    template <typename Make> QImage get(const Key& key, const Make& make)
    {
        const auto kept = std::find_if(
            m_kept.begin(), m_kept.end(), [&key](const Kept& each) { return each.key == key; });
        if (kept != m_kept.end()) {
            std::rotate(m_kept.begin(), kept, kept + 1);
            return m_kept.front().image;
        }
        QImage image = make();
        if (!image.isNull() && image.sizeInBytes() <= m_budget / 4)
            keep({ key, image });
        return image;
    }

private:
    struct Kept {
        Key key;
        QImage image;
    };

    // The one asked for last goes first; those beyond the budget, the least recent, are let go.
    void keep(Kept kept)
    {
        m_kept.insert(m_kept.begin(), std::move(kept));
        qsizetype bytes = 0;
        const auto over = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& each) {
            bytes += each.image.sizeInBytes();
            return bytes > m_budget;
        });
        m_kept.erase(over, m_kept.end());
    }

    qsizetype m_budget;
    std::vector<Kept> m_kept;
};

} // namespace ink
