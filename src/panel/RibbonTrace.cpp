#include "panel/RibbonTrace.h"

#include "display/GrowGently.h"

#include <algorithm>

namespace ink {

std::size_t RibbonTrace::append(const PointData& sample, std::int32_t colour, double brushWidth)
{
    growGently(m_points);
    m_points.append(sample);
    growGently(m_colorPart);
    m_colorPart.append(colour);
    growGently(m_endWidths);
    m_endWidths.push_back(brushWidth);
    growGently(m_outlines.right);
    growGently(m_outlines.left);
    const std::size_t before = m_drawn.size();
    const qsizetype firstChanged = RibbonGeometry::calculatePoints(m_points, brushWidth, m_outlines);
    // Piece i spans outline entries i - 1 to i + 1 (the first piece 0 and 1, the last n - 2 and
    // n - 1), and reaches back over the pieces before it with entries it does not change. The last
    // piece waits for the next sample.
    if (m_outlines.right.size() >= 3)
        drawn(std::max<qsizetype>(firstChanged - 1, 0), m_outlines.right.size() - 1);
    return m_drawn.size() - before;
}

std::size_t RibbonTrace::finish()
{
    if (m_outlines.right.size() < 3)
        return 0;
    drawn(m_outlines.right.size() - 1, m_outlines.right.size());
    return 1;
}

void RibbonTrace::drawn(qsizetype firstPiece, qsizetype endPiece)
{
    for (qsizetype i = firstPiece; i < endPiece; ++i) {
        growGently(m_drawn);
        m_drawn.push_back({ std::uint32_t(m_points.size()), std::uint32_t(i) });
    }
}

std::shared_ptr<RibbonTrace> RibbonTrace::continued() const
{
    auto next = std::make_shared<RibbonTrace>();
    next->m_points = m_points.last(std::min<qsizetype>(m_points.size(), 2));
    next->m_colorPart = m_colorPart.last(next->m_points.size());
    next->m_endWidths.assign(std::size_t(next->m_points.size()), 0);
    RibbonGeometry::calculatePoints(next->m_points, 0, next->m_outlines); // two samples need no brush width
    return next;
}

// With n samples the ribbon had n outline entries, the last its end then.
void RibbonTrace::redraw(Graphics& into, std::size_t first, std::size_t count) const
{
    for (std::size_t k = first; k < first + count && k < m_drawn.size(); ++k) {
        const Drawn& piece = m_drawn[k];
        const qsizetype samples = piece.samples;
        const auto [rightEnd, leftEnd] = RibbonGeometry::endOf(
            m_points[samples - 2].pt, m_points[samples - 1].pt, m_endWidths[std::size_t(samples - 1)]);
        RibbonGeometry::drawPiece(into, OutlinesThen { m_outlines, samples, rightEnd, leftEnd }, piece.piece,
            m_colorPart[piece.piece]);
    }
}

} // namespace ink
