#include "editor/WaiteSign.h"

#include "display/Graphics.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"

namespace ink {

namespace {

constexpr double cardSize = 168;
constexpr double ringSize = 96;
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
    if (presses == Presses::Taken) {
        // Clear, and beyond the stage on every side, so that a press anywhere hits the sign.
        const auto catcher = make<Graphics>();
        catcher->setName(QStringLiteral("presses"));
        catcher->moveTo(-2 * centreX, -2 * centreY);
        catcher->beginFill(0xFFFFFF, 0);
        catcher->lineTo(2 * centreX, -2 * centreY);
        catcher->lineTo(2 * centreX, 2 * centreY);
        catcher->lineTo(-2 * centreX, 2 * centreY);
        catcher->endFill();
        addChild(catcher);
    }
    addChild(centred(QStringLiteral("waiteCard"), cardSize));
    m_ring = make<Node>();
    m_ring->setName(QStringLiteral("ring"));
    m_ring->addChild(centred(QStringLiteral("waiteSpinner"), ringSize));
    addChild(m_ring);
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
