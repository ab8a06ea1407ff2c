#pragma once

#include "panel/RibbonTrace.h"

#include <QList>
#include <cstdint>
#include <memory>

namespace ink {

class Graphics;

// The samples of one brush ribbon with the colour recorded at each, drawn onto a live layer as
// they arrive.
//
// Every sample changes only the end of the outlines: the entry of the sample before it turns from
// an end into a middle one, and the new sample becomes the end. So only the pieces that touch
// those two entries can differ from what the layer already holds (the rounded last piece and the
// two middle pieces before it, or with three samples all three pieces), and only those are drawn,
// over their earlier versions. Drawing
// every piece again at every sample would put the same shapes on the layer over and over, which
// adds nothing but darkness at their antialiased edges, at a cost that grows with the square of
// the ribbon's length.
//
// The pieces are drawn from the ribbon's trace, which can draw them again, so the layer need not
// keep them (Graphics::drawFrom). The ribbon assumes the layer keeps what it drew until the ribbon
// is reset. A layer cleared meanwhile shows only the pieces drawn after the clear.
class BrushRibbon {
public:
    const QList<PointData>& points() const { return m_trace->points(); }
    const QList<std::int32_t>& colorPart() const { return m_trace->colorPart(); }
    const RibbonOutlines& outlines() const { return m_trace->outlines(); }

    // Appends the sample with its colour and draws the pieces it changed. brushWidth is the
    // brush's current width, which the end of the outlines takes.
    void append(const PointData& sample, std::int32_t colour, double brushWidth, Graphics& layer);
    // The ribbon is complete: its last piece is drawn again, rounded at the last sample.
    void finish(Graphics& layer);
    // Starts again with no samples; the layer keeps what was drawn.
    void reset();
    // Starts again from the last two samples, which the next ribbon's first piece covers again:
    // with the one before it, the sample where this ribbon ended is a middle one of the next, so
    // the two join as one ribbon would. The layer keeps what was drawn.
    void continueFromEnd();

private:
    void draw(std::size_t count, Graphics& layer);

    // A layer may still hold the trace of a ribbon that was reset, to draw its pieces again.
    std::shared_ptr<RibbonTrace> m_trace = std::make_shared<RibbonTrace>();
};

} // namespace ink
