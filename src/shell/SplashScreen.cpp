#include "shell/SplashScreen.h"

#include "display/FrameAnimation.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

// A drawing placed by its centre, so that it can grow about it; frames count from 1.
struct Piece {
    const char* asset;
    QSizeF size;
    QPointF centre;
    double rotation;
    int firstFrame; // the frame on which it starts to come in
    int frames; // how long it takes
    enum class Entry { Pop, Rise } entry;
};

constexpr double riseDistance = 40;

const std::array<Piece, 4>& pieces()
{
    static const std::array<Piece, 4> all { {
        { "splashPanelA", { 200, 160 }, { 232, 400 }, -6, 1, 16, Piece::Entry::Pop },
        { "splashPanelB", { 200, 160 }, { 420, 424 }, 5, 7, 16, Piece::Entry::Pop },
        { "splashPanelC", { 380, 150 }, { 326, 596 }, -2, 13, 16, Piece::Entry::Pop },
        { "splashTitle", { 560, 200 }, { 320, 800 }, 0, 18, 22, Piece::Entry::Rise },
    } };
    return all;
}

// The share of a piece's entry done on a frame, exactly 0 before and 1 from its last frame on.
double progress(const Piece& piece, int frame)
{
    return std::clamp(double(frame - piece.firstFrame) / piece.frames, 0.0, 1.0);
}

// Overshoots a little and settles, like a card dropped on a table.
double backOut(double k)
{
    constexpr double s = 1.70158;
    const double t = k - 1;
    return 1 + t * t * ((s + 1) * t + s);
}

NodePtr makeDrawing(const Piece& piece)
{
    auto container = make<Node>();
    container->setName(QLatin1StringView(piece.asset));
    container->setPosition(piece.centre.x(), piece.centre.y());
    container->setRotation(piece.rotation);
    const QSizeF& size = piece.size;
    container->addChild(Artwork::art(
        QLatin1StringView(piece.asset), QRectF(QPointF(-size.width() / 2, -size.height() / 2), size)));
    return container;
}

} // namespace

SplashScreen::SplashScreen()
{
    setName(QStringLiteral("splashScreen"));
    const QRectF screen(0, 0, Stage::designWidth, Stage::designHeight);
    addChild(Artwork::art(QStringLiteral("splashBackdrop"), screen));
    for (const Piece& piece : pieces())
        addChild(makeDrawing(piece));

    animation = make<FrameAnimation>(animationFrames);
    animation->setName(QStringLiteral("splashAnimation"));
    animation->addChild(Artwork::art(QStringLiteral("splashBackdrop"), screen));
    for (const Piece& piece : pieces()) {
        m_animated.push_back(makeDrawing(piece));
        animation->addChild(m_animated.back());
    }
    animation->setFrameChanged([this](int frame) { showFrame(frame); });
    animation->addFrameScript(animationFrames, [this] {
        animation->stop();
        animation->removeFromParent();
    });
    showFrame(1);
    addChild(animation);
}

void SplashScreen::showFrame(int frame)
{
    for (std::size_t i = 0; i < pieces().size(); ++i) {
        const Piece& piece = pieces()[i];
        Node& node = *m_animated[i];
        const double k = progress(piece, frame);
        if (piece.entry == Piece::Entry::Pop) {
            node.setAlpha(std::min(1.0, k * 2));
            node.setScale(backOut(k));
        } else {
            const double eased = 1 - std::pow(1 - k, 3);
            node.setAlpha(eased);
            node.setY(piece.centre.y() + riseDistance * (1 - eased));
        }
    }
}

} // namespace ink
