/*
 * Builds the editor screen and then answers questions about it. The constructor stacks desk, focus
 * backdrop, strips and page controls on the root, and the root's child order decides what covers
 * what. The strip names, start layouts, button suffixes and the result of strips() share one
 * index, so entry i must mean the same strip in each. Lookups from a panel go by its parent node,
 * lookups from a layout button by its name. When a strip reports a new layout, a callback set here
 * switches its two buttons and passes the strip to PanelFocus::expectFocus.
 */
#include "shell/EditorScreen.h"

#include "display/MultiStateControl.h"
#include "display/Stage.h"
#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "panel/FullPanel.h"
#include "panel/PanelCanvas.h"
#include "shell/PanelFocus.h"
#include "shell/Strip.h"

#include <algorithm>

namespace ink {

namespace {

// The page holds three strips of equal height, each with its panels centred.
constexpr double stripHeight = EditorScreen::pageRect.height() / 3;
constexpr double stripX
    = EditorScreen::pageRect.x() + (EditorScreen::pageRect.width() - FullPanel::panelWidth) / 2;
// The margin above a panel inside its strip; stripY plus this gives a strip's position on the
// stage.
constexpr double stripTop = (stripHeight - FullPanel::panelHeight) / 2;

// The layout buttons are tabs on the page's edges beside their strip: one panel on the left, two on
// the right.
constexpr QSizeF layoutButtonSize { 52, 64 };
constexpr double goOneX = 6;
// Mirrors goOneX: both buttons keep the same 6 units from their side of the stage.
constexpr double goTwoX = Stage::designWidth - goOneX - layoutButtonSize.width();

// The other page controls form a row between the page and the banner.
constexpr QSizeF commandButtonSize { 80, 104 };
constexpr double commandRowY = 904;
constexpr double commandSpacing = 88;
constexpr int commandCount = 7;
// Seven centres span six gaps, 6 * 88 = 528, so the first lies 264 left of the stage's middle and
// slot 3 falls exactly on it. Buttons 80 wide at a pitch of 88 leave 8 between them.
constexpr double firstCommandCentre = (Stage::designWidth - (commandCount - 1) * commandSpacing) / 2;

const std::array<QString, 3> stripNames { QStringLiteral("stripA"), QStringLiteral("stripB"),
    QStringLiteral("stripC") };
// The page starts with two panels in its outer strips and one across the middle.
const std::array<Strip::Layout, 3> startLayouts { Strip::Layout::Two, Strip::Layout::One,
    Strip::Layout::Two };
// Appended to goOneName or goTwoName to form a button's node name, which stripOfLayoutButton
// compares again; both places must build it alike.
const std::array<QString, 3> stripSuffixes { QStringLiteral("StripA"), QStringLiteral("StripB"),
    QStringLiteral("StripC") };
const QString goOneName = QStringLiteral("goOneButton");
const QString goTwoName = QStringLiteral("goTwoButton");

// The top of a strip's band, counted from 0 at the top of the page: with a page 880 high, strip 1
// starts at about 293.3 and strip 2 at about 586.7.
double stripY(std::size_t index)
{
    return EditorScreen::pageRect.y() + double(index) * stripHeight;
}

} // namespace

EditorScreen::EditorScreen(Node& root, PanelHost& host, ToolBar::Editor bar)
    : m_root(root)
{
    const QRectF screen(0, 0, Stage::designWidth, Stage::designHeight);
    m_desk = Artwork::art(QStringLiteral("editorBackground"), screen);
    root.addChild(m_desk);
    auto backdrop = Artwork::art(QStringLiteral("focusBackdrop"), screen);
    backdrop->setPreparedWhileHidden(true); // the focus tween would otherwise rasterize it in its first frame
    backdrop->setVisible(false);
    focusBackdrop = backdrop;
    root.addChild(focusBackdrop);
    // Adds the strips to the root itself, whereas the two calls after it only make their buttons.
    // The buttons must all exist before pageControls() is read below, since it copies the pointers
    // as they are then.
    placeStrips(host, bar);
    placeLayoutButtons();
    placeCommandButtons();
    for (const NodePtr& control : pageControls())
        root.addChild(control);
    // Comes after the buttons are made because the callbacks capture copies of their pointers;
    // earlier, they would capture null.
    showLayouts();
}

void EditorScreen::showLayouts()
{
    const std::array<std::shared_ptr<MultiStateControl>, 3> goOne { goOneButtonStripA, goOneButtonStripB,
        goOneButtonStripC };
    const std::array<std::shared_ptr<MultiStateControl>, 3> goTwo { goTwoButtonStripA, goTwoButtonStripB,
        goTwoButtonStripC };
    for (std::size_t i = 0; i < goOne.size(); ++i) {
        Strip* const strip = strips()[i];
        // Exactly one of the pair ends in state 2: for Layout::Two, the first button goes to state
        // 1 and the second to state 2.
        strip->setLayoutChanged([one = goOne[i], two = goTwo[i], strip](Strip::Layout layout) {
            one->gotoState(layout == Strip::Layout::One ? 2 : 1);
            two->gotoState(layout == Strip::Layout::Two ? 2 : 1);
            PanelFocus::expectFocus(*strip);
        });
    }
}

void EditorScreen::placeStrips(PanelHost& host, ToolBar::Editor bar)
{
    std::shared_ptr<Strip>* const strips[] = { &stripA, &stripB, &stripC };
    for (std::size_t i = 0; i < stripNames.size(); ++i) {
        *strips[i] = make<Strip>(host, bar, stripNames[i], startLayouts[i]);
        (*strips[i])->setPosition(stripX, stripY(i) + stripTop);
        m_root.addChild(*strips[i]);
    }
}

void EditorScreen::placeLayoutButtons()
{
    std::shared_ptr<MultiStateControl>* const goOne[]
        = { &goOneButtonStripA, &goOneButtonStripB, &goOneButtonStripC };
    std::shared_ptr<MultiStateControl>* const goTwo[]
        = { &goTwoButtonStripA, &goTwoButtonStripB, &goTwoButtonStripC };
    const QString active = QStringLiteral("Active");
    for (std::size_t i = 0; i < stripSuffixes.size(); ++i) {
        // Centres the button in the strip's band: (293.3 - 64) / 2 is about 114.7, so the button
        // of strip 1 starts at y = 408.
        const double y = stripY(i) + (stripHeight - layoutButtonSize.height()) / 2;
        *goOne[i] = Artwork::stateButton(goOneName + stripSuffixes[i], { goOneName, goOneName + active },
            QRectF(QPointF(goOneX, y), layoutButtonSize));
        *goTwo[i] = Artwork::stateButton(goTwoName + stripSuffixes[i], { goTwoName, goTwoName + active },
            QRectF(QPointF(goTwoX, y), layoutButtonSize));
    }
}

void EditorScreen::placeCommandButtons()
{
    const auto slot = [](int index) {
        // Turns a slot's centre into the button's left edge; slots run from 0 to commandCount - 1,
        // left to right.
        const double x = firstCommandCentre + index * commandSpacing - commandButtonSize.width() / 2;
        return QRectF(QPointF(x, commandRowY), commandButtonSize);
    };
    homeButton = Artwork::button(QStringLiteral("homeButton"), QStringLiteral("homeButton"), slot(0));
    showGalleryButton
        = Artwork::button(QStringLiteral("showGalleryButton"), QStringLiteral("showGalleryButton"), slot(1));
    // The order of the drawings matters: the first belongs to state 1, saving as new, the second
    // to state 2, saving over the open comic.
    addToGalleryButton = Artwork::stateButton(QStringLiteral("addToGalleryButton"),
        { QStringLiteral("addToGalleryNew"), QStringLiteral("addToGalleryUpdate") }, slot(2));
    trashButton = Artwork::button(QStringLiteral("trashButton"), QStringLiteral("trashButton"), slot(3));
    outputButton = Artwork::button(QStringLiteral("outputButton"), QStringLiteral("outputButton"), slot(4));
    cameraButton = Artwork::stateButton(QStringLiteral("cameraButton"),
        { QStringLiteral("cameraIdle"), QStringLiteral("cameraBusy") }, slot(5));
    submitToTwitter = Artwork::button(
        QStringLiteral("submitToTwitter"), QStringLiteral("submitToTwitter"), slot(commandCount - 1));
}

std::vector<NodePtr> EditorScreen::pageLayers() const
{
    return { m_desk, focusBackdrop, stripA, stripB, stripC };
}

// The constructor adds the controls to the root from this list and showPage shows and hides them
// by it, so a control left out would reach neither.
std::vector<NodePtr> EditorScreen::pageControls() const
{
    return { goOneButtonStripA, goOneButtonStripB, goOneButtonStripC, goTwoButtonStripA, goTwoButtonStripB,
        goTwoButtonStripC, addToGalleryButton, showGalleryButton, trashButton, outputButton, cameraButton,
        submitToTwitter, homeButton };
}

std::array<Strip*, 3> EditorScreen::strips() const
{
    return { stripA.get(), stripB.get(), stripC.get() };
}

// The layout travels as a plain int, the enum's own value, which setLayout casts back to
// Strip::Layout.
std::vector<ComicPage::StripPanels> EditorScreen::comicStrips() const
{
    std::vector<StripPanels> strips;
    strips.reserve(stripNames.size());
    for (const Strip* strip : this->strips())
        strips.push_back({ strip->name(), int(strip->layout()), strip->panels() });
    return strips;
}

Strip* EditorScreen::stripOf(const Node& panel) const
{
    for (Strip* strip : strips()) {
        // The parent test rejects nodes inside a panel, whose parent is the panel and not the
        // strip; the cast rejects a strip's children that are no panels.
        if (panel.parent() == strip && dynamic_cast<const PanelCanvas*>(&panel))
            return strip;
    }
    return nullptr;
}

ToolBar* EditorScreen::toolBarOf(const PanelCanvas* panel) const
{
    const Strip* strip = panel ? stripOf(*panel) : nullptr;
    return strip ? strip->buttons.get() : nullptr;
}

Strip* EditorScreen::stripOfLayoutButton(const Node& button) const
{
    for (std::size_t i = 0; i < stripSuffixes.size(); ++i) {
        const QString& suffix = stripSuffixes[i];
        // The whole name is compared: "goTwoButtonStripB" matches suffix 1 and gives stripB.
        if (button.name() == goOneName + suffix || button.name() == goTwoName + suffix)
            return strips()[i];
    }
    return nullptr;
}

// Expects a layout button, since any name that doesn't start with goOneName counts as Two;
// stripOfLayoutButton tells whether a node is one.
Strip::Layout EditorScreen::layoutOfButton(const Node& button)
{
    return button.name().startsWith(goOneName) ? Strip::Layout::One : Strip::Layout::Two;
}

bool EditorScreen::isPagePanel(const Node& node) const
{
    return stripOf(node) != nullptr;
}

void EditorScreen::raiseStrip(Strip& strip)
{
    int top = 0;
    for (Strip* other : strips())
        top = std::max(top, m_root.childIndex(other));
    // The target is the highest index a strip holds now, not the end of the root's list, which
    // would put the strip over the page controls. With strips at 2, 3 and 4, raising the one at 2
    // aims for 4. sharedFromThis needs the strip to be held by a shared_ptr, as placeStrips makes
    // it.
    m_root.addChildAt(strip.sharedFromThis(), top);
}

// Switches both nodes together, so that one of them always fills the stage behind the strips.
void EditorScreen::showFocusBackdrop(Visibility show)
{
    focusBackdrop->setVisible(show == Visibility::Shown);
    m_desk->setVisible(show != Visibility::Shown);
}

// Sets visibility on the panels and not on their strips, so it reaches just the panels the strips
// hold at the time of the call. Desk and backdrop are left to showFocusBackdrop.
void EditorScreen::showPage(Visibility show)
{
    const bool visible = show == Visibility::Shown;
    for (const Strip* strip : strips()) {
        for (const auto& panel : strip->panels())
            panel->setVisible(visible);
    }
    for (const NodePtr& control : pageControls())
        control->setVisible(visible);
}

} // namespace ink
