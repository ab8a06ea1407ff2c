#include "shell/HelpOverlay.h"

#include "display/Graphics.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "shell/ColorPlate.h"
#include "shell/EditMenu.h"
#include "shell/ToolBar.h"
#include "shell/ToolList.h"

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
constexpr QRectF veilRect = miniPageRect.adjusted(-2, -2, 6, 8); // the page and its shadow
// The miniature focused panel, its tool bar above it: at rest (focused) and shrunk into its slot,
// the top-left panel of the miniature page.
constexpr QPointF focusedAt { 180, 270 };
constexpr QRectF miniPanelRect { 10, 60, 259, 280 }; // in the miniature's coordinates
constexpr QRectF slotRect { 192.25, 267.07, 122.5, 132.5 };
constexpr double slotScale = 122.5 / 259;
constexpr QPointF slotAt { slotRect.x() - slotScale * miniPanelRect.x(),
    slotRect.y() - slotScale* miniPanelRect.y() };

// The miniature tool bar is the editor's own, laid out in the tool bar's coordinates and scaled so
// that its frame spans 280 units from the miniature's origin.
constexpr double barScale = 280 / ToolBar::frameRect.width();
constexpr QPointF onMiniBar(QPointF inBar)
{
    return (inBar - ToolBar::frameRect.topLeft()) * barScale;
}
constexpr QPointF centreOf(QPointF corner, double size)
{
    return corner + QPointF(size, size) / 2;
}
constexpr int undoRow = 2; // unDoButton's place down the edit menu

// Tool bar targets in the miniature's coordinates, and the save button on the stage.
constexpr QPointF pageButtonAt = onMiniBar(ToolBar::goPageRect.center());
constexpr QPointF brushAt = onMiniBar(centreOf(ToolBar::toolListAt, ToolList::buttonSize));
constexpr QPointF colourAt = onMiniBar(centreOf(ToolBar::colorPlateAt, ColorPlate::useColorSize));
constexpr QPointF editMenuAt = onMiniBar(centreOf(ToolBar::editMenuAt, EditMenu::buttonSize));
constexpr QPointF undoAt
    = onMiniBar(centreOf(ToolBar::editMenuAt + QPointF(0, EditMenu::dropTop + undoRow * EditMenu::rowPitch),
        EditMenu::buttonSize));
constexpr QRectF saveRect { 280, 724, 80, 80 };

// Where the finger waits between its moves, on the card beside the miniature page.
constexpr QPointF aside { 480, 760 };

// Frames of the story.
constexpr int growFirst = 66, growLast = 112;
constexpr int brushChosen = 170, colourChosen = 215;
constexpr int shrinkFirst = 563, shrinkLast = 610;
constexpr int saved = 672;
constexpr std::array<int, 7> taps { 56, brushChosen, colourChosen, HelpOverlay::editMenuTap,
    HelpOverlay::undoTap, 560, saved };
constexpr int tapFrames = 16;

constexpr std::uint32_t inkColour = 0x000000; // the editor's colour at start
constexpr double useColorAtomInset = 14; // as the palette draws its current-colour swatch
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

// A miniature's drawing is named after the editor's, so that it is never taken for the real one.
QString miniName(const QString& asset)
{
    return QStringLiteral("help") + asset.front().toUpper() + asset.mid(1);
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
    skipButton = Artwork::button(
        QStringLiteral("skipButton"), QStringLiteral("helpSkipButton"), QRectF(446, 110, 124, 60));
    m_skipButtonUp
        = skipButton->addEventListener(EventType::PointerUp, [this](Event&) { gotoAndStop(frameCount); });
    showChildOnFrames(skipButton, 1, 1);
}

void HelpOverlay::buildTour()
{
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto caption
            = Artwork::art(QStringLiteral("helpCaption%1").arg(i + 1), QRectF(40, 110, 560, 130));
        showChildOnFrames(caption, scenes[i].first, scenes[i].last);
    }
    showChildOnFrames(Artwork::art(QStringLiteral("helpMiniPage"), miniPageRect), 2, frameCount);
    m_veil = Artwork::art(QStringLiteral("helpVeil"), veilRect);
    showChildOnFrames(m_veil, growFirst, shrinkLast);

    m_miniFocus = make<Node>();
    m_miniFocus->setName(QStringLiteral("helpMiniFocus"));
    m_miniFocus->addChild(Artwork::art(QStringLiteral("helpMiniPanel"), miniPanelRect));
    m_drawing = make<Graphics>();
    m_miniFocus->addChild(m_drawing);
    buildMiniToolBar();
    m_miniFocus->addChild(m_miniToolBar);
    showChildOnFrames(m_miniFocus, growFirst, frameCount);

    showChildOnFrames(Artwork::art(QStringLiteral("helpSave"), saveRect), scenes.back().first, frameCount);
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

// The drawings are the editor's tool bar assets at the tool bar's own places, so the miniature
// looks like the bar the user is about to meet.
void HelpOverlay::buildMiniToolBar()
{
    m_miniToolBar = make<Node>();
    m_miniToolBar->setPosition(onMiniBar({ 0, 0 }).x(), onMiniBar({ 0, 0 }).y());
    m_miniToolBar->setScale(barScale);
    const auto add = [this](const QString& asset, const QRectF& rect) {
        const auto drawing = Artwork::art(asset, rect);
        drawing->setName(miniName(asset));
        m_miniToolBar->addChild(drawing);
        return drawing;
    };
    const QSizeF toolSize(ToolList::buttonSize, ToolList::buttonSize);
    const QSizeF colourSize(ColorPlate::useColorSize, ColorPlate::useColorSize);
    add(QStringLiteral("toolBarFrame"), ToolBar::frameRect);
    add(QStringLiteral("goPageButton"), ToolBar::goPageRect);
    add(QStringLiteral("brushButton"), QRectF(ToolBar::toolListAt, toolSize));
    add(QStringLiteral("useColorFace"), QRectF(ToolBar::colorPlateAt, colourSize));
    add(QStringLiteral("editMenuFace"),
        QRectF(ToolBar::editMenuAt, QSizeF(EditMenu::buttonSize, EditMenu::buttonSize)));

    const QPointF atomAt = ToolBar::colorPlateAt + QPointF(useColorAtomInset, useColorAtomInset);
    m_miniColour = make<SvgArt>(Artwork::path(QStringLiteral("swatchAtom")),
        colourSize - QSizeF(2 * useColorAtomInset, 2 * useColorAtomInset), ArtInput::Drawing);
    m_miniColour->setTint(0x000000);
    m_miniColour->setName(QStringLiteral("helpUseColorAtom"));
    m_miniColour->setPosition(atomAt.x(), atomAt.y());
    m_miniToolBar->addChild(m_miniColour);
    m_brushRing = Artwork::art(
        QStringLiteral("helpRing"), QRectF(ToolBar::toolListAt - QPointF(6, 6), toolSize + QSizeF(12, 12)));
    m_miniToolBar->addChild(m_brushRing);
    buildMiniEditMenu();
}

// Nothing is copied and nothing undone yet, so paste and redo are drawn idle, as the editor does.
void HelpOverlay::buildMiniEditMenu()
{
    m_miniEditMenu = make<Node>();
    m_miniEditMenu->setPosition(ToolBar::editMenuAt.x(), ToolBar::editMenuAt.y());
    m_miniEditMenu->addChild(Artwork::art(QStringLiteral("editMenuCard"), EditMenu::cardRect));
    for (int i = 0; i < EditMenu::buttonNames.size(); ++i) {
        const QString& name = EditMenu::buttonNames[i];
        const auto button = Artwork::art(name,
            QRectF(
                0, EditMenu::dropTop + i * EditMenu::rowPitch, EditMenu::buttonSize, EditMenu::buttonSize));
        button->setName(miniName(name));
        const bool idle = name == QStringLiteral("pasteButton") || name == QStringLiteral("doButton");
        button->setAlpha(idle ? EditMenu::idleAlpha : 1);
        m_miniEditMenu->addChild(button);
    }
    m_miniToolBar->addChild(m_miniEditMenu);
}

void HelpOverlay::showFrame(int frame)
{
    placeMiniFocus(frame);
    drawStrokes(frame);
    placeFinger(frame);
    placeTapRing(frame);
}

// The tool bar and the edit menu are shown whole or not at all: faded, their drawings would show
// through one another.
void HelpOverlay::placeMiniFocus(int frame)
{
    const double grown
        = easeInOut(shareOf(frame, growFirst, growLast)) - easeInOut(shareOf(frame, shrinkFirst, shrinkLast));
    m_veil->setAlpha(grown);
    const QPointF at = lerp(slotAt, focusedAt, grown);
    m_miniFocus->setPosition(at.x(), at.y());
    m_miniFocus->setScale(slotScale + (1 - slotScale) * grown);
    m_miniToolBar->setVisible(frame >= growLast && frame < shrinkFirst);
    m_brushRing->setVisible(frame >= brushChosen);
    m_miniColour->setTint(frame >= colourChosen ? strokeColour : inkColour);
    m_miniEditMenu->setVisible(frame >= editMenuTap && frame < undoTap + pressFrames);
}

void HelpOverlay::drawStrokes(int frame)
{
    m_drawing->clear();
    m_drawing->lineStyle(strokeWidth, strokeColour);
    for (std::size_t i = 0; i < m_strokes.size(); ++i) {
        const Stroke& stroke = m_strokes[i];
        const bool undoneScribble = i + 1 == m_strokes.size() && frame >= undoTap;
        if (frame < stroke.firstFrame || undoneScribble)
            continue;
        const double k = shareOf(frame, stroke.firstFrame, stroke.lastFrame);
        const auto count = std::max<std::size_t>(2, std::lround(k * (stroke.points.size() - 1)) + 1);
        m_drawing->moveTo(stroke.points[0].x(), stroke.points[0].y());
        for (std::size_t p = 1; p < count; ++p)
            m_drawing->lineTo(stroke.points[p].x(), stroke.points[p].y());
    }
}

// The finger's tip is a function of the frame: it rests on, or eases between, the points it is
// shown at, and follows the pen along each stroke.
QPointF HelpOverlay::fingerAt(int frame) const
{
    const auto onStage = [](QPointF miniPoint) { return focusedAt + miniPoint; };
    struct Key {
        int frame;
        QPointF at;
    };
    std::vector<Key> keys { { 2, aside }, { 50, slotRect.center() }, { 72, slotRect.center() },
        { 112, aside }, { 131, aside }, { 165, onStage(brushAt) }, { 180, onStage(brushAt) },
        { 210, onStage(colourAt) }, { 226, onStage(colourAt) } };
    for (const Stroke& stroke : m_strokes) {
        if (frame >= stroke.firstFrame && frame <= stroke.lastFrame) {
            const double k = shareOf(frame, stroke.firstFrame, stroke.lastFrame);
            return onStage(stroke.points[std::lround(k * (stroke.points.size() - 1))]);
        }
        keys.push_back({ stroke.firstFrame, onStage(stroke.points.front()) });
        keys.push_back({ stroke.lastFrame, onStage(stroke.points.back()) });
    }
    keys.insert(keys.end(),
        { { 425, onStage(m_strokes.back().points.back()) }, { 442, onStage(editMenuAt) },
            { 456, onStage(editMenuAt) }, { 472, onStage(undoAt) }, { 521, onStage(undoAt) },
            { 554, onStage(pageButtonAt) }, { 566, onStage(pageButtonAt) }, { 604, aside }, { 632, aside },
            { 664, saveRect.center() }, { 684, saveRect.center() }, { 716, aside } });
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (frame <= keys[i].frame) {
            const Key& from = keys[i - 1];
            return lerp(from.at, keys[i].at, easeInOut(shareOf(frame, from.frame, keys[i].frame)));
        }
    }
    return keys.back().at;
}

void HelpOverlay::placeFinger(int frame)
{
    const QPointF at = fingerAt(frame);
    m_finger->setPosition(at.x(), at.y());
    const bool pressing = std::any_of(
        taps.begin(), taps.end(), [&](int tap) { return frame >= tap && frame < tap + pressFrames; });
    m_finger->setScale(pressing ? 0.88 : 1);
}

// The ring spreads from where the finger tapped, wherever the finger goes next.
void HelpOverlay::placeTapRing(int frame)
{
    m_tapRing->setVisible(false);
    for (int tap : taps) {
        if (frame < tap || frame >= tap + tapFrames)
            continue;
        const double k = shareOf(frame, tap, tap + tapFrames);
        const QPointF at = fingerAt(tap);
        m_tapRing->setVisible(true);
        m_tapRing->setPosition(at.x(), at.y());
        m_tapRing->setScale(0.5 + k);
        m_tapRing->setAlpha(1 - k);
    }
}

} // namespace ink
