#include "shell/HelpOverlay.h"

#include "display/Graphics.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "shell/Artwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ink {

namespace {

// The scenes, each with its caption: first and last frame.
struct Scene {
    int first;
    int last;
};
constexpr std::array<Scene, 6> scenes { { { 2, 130 }, { 131, 260 }, { 261, 420 }, { 421, 520 }, { 521, 620 },
    { 621, HelpOverlay::frameCount } } };

// Where things lie, in the overlay's coordinates (the stage's).
constexpr QRectF cardRect { 40, 90, 560, 860 };
constexpr QRectF miniPageRect { 170, 260, 300, 440 };
// The miniature focused panel, its tool bar above it: at rest (focused) and shrunk into its slot,
// the top-left panel of the miniature page.
constexpr QPointF focusedAt { 180, 270 };
constexpr QRectF miniPanelRect { 10, 60, 259, 280 }; // in the miniature's coordinates
constexpr QRectF slotRect { 192.25, 267.07, 122.5, 132.5 };
constexpr double slotScale = 122.5 / 259;
constexpr QPointF slotAt { slotRect.x() - slotScale * miniPanelRect.x(),
    slotRect.y() - slotScale* miniPanelRect.y() };

// Tool bar targets in the miniature's coordinates, and the save button on the stage.
constexpr QPointF pageButtonAt { 33, 25 };
constexpr QPointF brushAt { 85, 25 };
constexpr QPointF colourAt { 133, 25 };
constexpr QPointF undoAt { 181, 25 };
constexpr QRectF saveRect { 280, 724, 80, 80 };

constexpr QPointF offScreen { 540, 980 };
constexpr QPointF aside { 480, 760 };

// Frames of the story.
constexpr int growFirst = 66, growLast = 112;
constexpr int brushChosen = 170, colourChosen = 215;
constexpr int undone = 466;
constexpr int shrinkFirst = 563, shrinkLast = 610;
constexpr int saveShown = 624, saved = 672;
constexpr std::array<int, 6> taps { 56, brushChosen, colourChosen, undone - 1, 560, saved };
constexpr int tapFrames = 16;

constexpr std::uint32_t strokeColour = 0xEF6F6C;
constexpr double strokeWidth = 6;

// Smooth start and end: the finger and the panels ease in and out.
double easeInOut(double k)
{
    return k * k * (3 - 2 * k);
}

double shareOf(int frame, int first, int last)
{
    return std::clamp(double(frame - first) / (last - first), 0.0, 1.0);
}

QPointF lerp(const QPointF& a, const QPointF& b, double k)
{
    return a + (b - a) * k;
}

std::vector<QPointF> arc(QPointF centre, double radius, double fromDegrees, double toDegrees, int steps)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * std::numbers::pi / 180;
        points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

} // namespace

HelpOverlay::HelpOverlay()
    : FrameAnimation(frameCount)
{
    setName(QStringLiteral("help"));
    setVisible(false);
    addChild(
        Artwork::art(QStringLiteral("helpBackdrop"), QRectF(0, 0, Stage::designWidth, Stage::designHeight)));
    addChild(Artwork::art(QStringLiteral("helpCard"), cardRect));
    buildWelcome();
    buildTour();

    setFrameChanged([this](int frame) { showFrame(frame); });
    addFrameScript(1, [this] { stop(); });
    addFrameScript(frameCount, [this] {
        stop();
        setVisible(false);
    });
    showFrame(1);
}

void HelpOverlay::showAtRest()
{
    setVisible(true);
    gotoAndStop(1);
}

void HelpOverlay::buildWelcome()
{
    showChildOnFrames(Artwork::art(QStringLiteral("helpWelcome"), QRectF(40, 130, 560, 620)), 1, 1);
    helpButton = Artwork::button(
        QStringLiteral("helpButton"), QStringLiteral("helpButton"), QRectF(160, 820, 320, 92));
    m_helpButtonUp = helpButton->addEventListener(EventType::PointerUp, [this](Event&) { gotoAndPlay(2); });
    showChildOnFrames(helpButton, 1, 1);
}

void HelpOverlay::buildTour()
{
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto caption
            = Artwork::art(QStringLiteral("helpCaption%1").arg(i + 1), QRectF(40, 110, 560, 130));
        showChildOnFrames(caption, scenes[i].first, scenes[i].last);
    }
    m_miniPage = Artwork::art(QStringLiteral("helpMiniPage"), miniPageRect);
    showChildOnFrames(m_miniPage, 2, frameCount);

    m_miniFocus = make<Node>();
    m_miniFocus->setName(QStringLiteral("helpMiniFocus"));
    m_miniFocus->addChild(Artwork::art(QStringLiteral("helpMiniPanel"), miniPanelRect));
    m_drawing = make<Graphics>();
    m_miniFocus->addChild(m_drawing);
    m_miniToolBar = make<Node>();
    m_miniToolBar->addChild(Artwork::art(QStringLiteral("helpMiniToolBar"), QRectF(0, 0, 280, 50)));
    m_brushRing = Artwork::art(QStringLiteral("helpRing"), QRectF(brushAt - QPointF(23, 23), QSizeF(46, 46)));
    m_chosenColour
        = Artwork::art(QStringLiteral("helpDotCoral"), QRectF(colourAt - QPointF(15, 15), QSizeF(30, 30)));
    m_miniToolBar->addChild(m_brushRing);
    m_miniToolBar->addChild(m_chosenColour);
    m_miniFocus->addChild(m_miniToolBar);
    showChildOnFrames(m_miniFocus, growFirst, frameCount);

    showChildOnFrames(Artwork::art(QStringLiteral("helpSave"), saveRect), saveShown, frameCount);
    showChildOnFrames(
        Artwork::art(QStringLiteral("helpSaved"), QRectF(210, 822, 220, 64)), saved + 4, frameCount);

    m_tapRing = make<Node>();
    m_tapRing->addChild(Artwork::art(QStringLiteral("helpTap"), QRectF(-30, -30, 60, 60)));
    addChild(m_tapRing);
    m_finger = make<Node>();
    m_finger->addChild(Artwork::art(QStringLiteral("helpFinger"), QRectF(-20, -4, 64, 84)));
    showChildOnFrames(m_finger, 2, frameCount);

    // A face, a smile and a stray scribble that the undo takes away again.
    const QPointF face(140, 196);
    m_strokes = {
        { 265, 335, arc(face, 70, -90, 270, 64) },
        { 342, 346, arc(face + QPointF(-26, -20), 3, 0, 360, 8) },
        { 352, 356, arc(face + QPointF(26, -20), 3, 0, 360, 8) },
        { 364, 384, arc(face + QPointF(0, 4), 38, 20, 160, 24) },
        { 392, 415, { { 196, 286 }, { 208, 300 }, { 220, 284 }, { 232, 302 }, { 244, 286 }, { 254, 300 } } },
    };
}

void HelpOverlay::showFrame(int frame)
{
    m_miniPage->setAlpha(
        1 - 0.85 * (shareOf(frame, growFirst, growLast) - shareOf(frame, shrinkFirst, shrinkLast)));
    placeMiniFocus(frame);
    drawStrokes(frame);
    placeFinger(frame);
    placeTapRing(frame);
}

void HelpOverlay::placeMiniFocus(int frame)
{
    const double grown
        = easeInOut(shareOf(frame, growFirst, growLast)) - easeInOut(shareOf(frame, shrinkFirst, shrinkLast));
    const QPointF at = lerp(slotAt, focusedAt, grown);
    m_miniFocus->setPosition(at.x(), at.y());
    m_miniFocus->setScale(slotScale + (1 - slotScale) * grown);
    m_miniToolBar->setAlpha(grown);
    m_brushRing->setVisible(frame > brushChosen);
    m_chosenColour->setVisible(frame > colourChosen);
}

void HelpOverlay::drawStrokes(int frame)
{
    m_drawing->clear();
    m_drawing->lineStyle(strokeWidth, strokeColour);
    for (std::size_t i = 0; i < m_strokes.size(); ++i) {
        const Stroke& stroke = m_strokes[i];
        const bool undoneScribble = i + 1 == m_strokes.size() && frame >= undone;
        if (frame < stroke.firstFrame || undoneScribble)
            continue;
        const double k = shareOf(frame, stroke.firstFrame, stroke.lastFrame);
        const auto count = std::max<std::size_t>(2, std::lround(k * (stroke.points.size() - 1)) + 1);
        m_drawing->moveTo(stroke.points[0].x(), stroke.points[0].y());
        for (std::size_t p = 1; p < count; ++p)
            m_drawing->lineTo(stroke.points[p].x(), stroke.points[p].y());
    }
}

// The finger is a function of the frame: it rests on, or eases between, the points it is shown at,
// and follows the pen along each stroke.
void HelpOverlay::placeFinger(int frame)
{
    const auto onStage = [](QPointF miniPoint) { return focusedAt + miniPoint; };
    struct Key {
        int frame;
        QPointF at;
    };
    std::vector<Key> keys { { 2, offScreen }, { 50, slotRect.center() }, { 72, slotRect.center() },
        { 112, aside }, { 131, aside }, { 165, onStage(brushAt) }, { 180, onStage(brushAt) },
        { 210, onStage(colourAt) }, { 226, onStage(colourAt) } };
    for (const Stroke& stroke : m_strokes) {
        if (frame >= stroke.firstFrame && frame <= stroke.lastFrame) {
            const double k = shareOf(frame, stroke.firstFrame, stroke.lastFrame);
            const QPointF pen = stroke.points[std::lround(k * (stroke.points.size() - 1))];
            m_finger->setPosition(focusedAt.x() + pen.x(), focusedAt.y() + pen.y());
            return;
        }
        keys.push_back({ stroke.firstFrame, onStage(stroke.points.front()) });
        keys.push_back({ stroke.lastFrame, onStage(stroke.points.back()) });
    }
    keys.insert(keys.end(),
        { { 425, onStage(m_strokes.back().points.back()) }, { 458, onStage(undoAt) },
            { 476, onStage(undoAt) }, { 521, onStage(undoAt) }, { 554, onStage(pageButtonAt) },
            { 566, onStage(pageButtonAt) }, { 604, aside }, { 632, aside }, { 664, saveRect.center() },
            { 684, saveRect.center() }, { 720, offScreen } });
    QPointF at = keys.back().at;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (frame <= keys[i].frame) {
            const Key& from = keys[i - 1];
            at = lerp(from.at, keys[i].at, easeInOut(shareOf(frame, from.frame, keys[i].frame)));
            break;
        }
    }
    m_finger->setPosition(at.x(), at.y());
    const bool pressing
        = std::any_of(taps.begin(), taps.end(), [&](int tap) { return frame >= tap && frame < tap + 6; });
    m_finger->setScale(pressing ? 0.88 : 1);
}

void HelpOverlay::placeTapRing(int frame)
{
    m_tapRing->setVisible(false);
    for (int tap : taps) {
        if (frame < tap || frame >= tap + tapFrames)
            continue;
        const double k = shareOf(frame, tap, tap + tapFrames);
        m_tapRing->setVisible(true);
        m_tapRing->setPosition(m_finger->x(), m_finger->y());
        m_tapRing->setScale(0.5 + k);
        m_tapRing->setAlpha(1 - k);
    }
}

} // namespace ink
