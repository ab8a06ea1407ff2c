#pragma once

#include "display/PieceSource.h"
#include "panel/PointData.h"
#include "panel/RibbonGeometry.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

// The samples of one brush ribbon with the colour recorded at each, and what it takes to draw every
// piece the ribbon drew again, exactly as it was drawn: the outlines' final entries, the brush width
// each end took while its sample was the last, and which piece each drawing was, at how many
// samples. A piece's outlines are final but for the ribbon's end at the time, which the samples and
// that width give again, so the pieces need not be kept.
class RibbonTrace : public PieceSource {
public:
    const QList<PointData>& points() const { return m_points; }
    const QList<std::int32_t>& colorPart() const { return m_colorPart; }
    const RibbonOutlines& outlines() const { return m_outlines; }
    // The pieces drawn so far.
    std::size_t drawnCount() const { return m_drawn.size(); }

    // Appends the sample with its colour; brushWidth is the brush's current width, which the end
    // of the outlines takes. Returns how many pieces the sample changed, the ones to draw next (the
    // rounded last piece and the two middle ones before it, or with three samples all three).
    std::size_t append(const PointData& sample, std::int32_t colour, double brushWidth);
    // The ribbon is complete: its last piece, rounded at the last sample, is the one to draw next.
    // Returns how many pieces that is.
    std::size_t finish();
    // A new trace on the last two samples, which join as one ribbon would (see
    // BrushRibbon::continueFromEnd).
    std::shared_ptr<RibbonTrace> continued() const;

    void redraw(Graphics& into, std::size_t first, std::size_t count) const override;

private:
    // One drawn piece: the piece and the number of samples the ribbon then had.
    struct Drawn {
        std::uint32_t samples;
        std::uint32_t piece;
    };

    void drawn(qsizetype firstPiece, qsizetype endPiece);

    QList<PointData> m_points;
    QList<std::int32_t> m_colorPart;
    RibbonOutlines m_outlines;
    std::vector<double> m_endWidths; // per sample
    std::vector<Drawn> m_drawn;
};

} // namespace ink
