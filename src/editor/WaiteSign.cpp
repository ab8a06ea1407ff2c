/*
 * Builds the card and the ring as children of a frame animation and turns the ring from the frame
 * number. Showing starts the animation and hiding stops it, so no frames run for a hidden sign.
 */
#include "editor/WaiteSign.h"

#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/PressCatcher.h"

namespace ink {

namespace {

constexpr double cardSize = 168;
constexpr double ringSize = 96;
// 360 / 12 gives 30 degrees.
constexpr double degreesPerStep = 360.0 / WaiteSign::ringSteps;

// Centred on its parent's origin, so that the ring turns about its own centre.
NodePtr centred(const QString& asset, double size)
{
    return Artwork::art(asset, QRectF(-size / 2, -size / 2, size, size));
}

} // namespace

WaiteSign::WaiteSign(Presses presses)
    : FrameAnimation(framesPerTurn)
{
    setName(QStringLiteral("waite"));
    setPosition(centreX, centreY);
    setMouseEnabled(presses == Presses::Taken);
    setMouseChildren(false);
    setVisible(false);
    // Added before the card, so it lies beneath it; it is told the sign's own position so that it
    // still covers the stage.
    if (presses == Presses::Taken)
        addChild(make<PressCatcher>(QPointF(centreX, centreY)));
    addChild(centred(QStringLiteral("waiteCard"), cardSize));
    m_ring = make<Node>();
    m_ring->setName(QStringLiteral("ring"));
    m_ring->addChild(centred(QStringLiteral("waiteSpinner"), ringSize));
    addChild(m_ring);
    // The integer division holds each step for four frames: frames 1 to 4 give 0 degrees, frame 5
    // gives 30 and frame 48 gives 330.
    setFrameChanged([this](int frame) { m_ring->setRotation((frame - 1) / framesPerStep * degreesPerStep); });
}

void WaiteSign::show()
{
    setVisible(true);
    gotoAndPlay(1);
}

void WaiteSign::hide()
{
    stop();
    setVisible(false);
}

} // namespace ink
