#pragma once

#include "display/MultiStateControl.h"
#include "display/Node.h"
#include "editor/ComicPage.h"
#include "editor/PageSource.h"
#include "shell/Strip.h"
#include "shell/Visibility.h"

#include <QRectF>
#include <array>
#include <memory>
#include <vector>

namespace ink {

class PanelCanvas;
class PanelHost;

// The editor screen's layout: the background, the backdrop of a focused panel, the page's three
// strips and the thirteen page controls, made once and added to the root in that stacking order.
// The overlays go above them. Coordinates are the stage's.
class EditorScreen : public PageSource, public ComicPage {
public:
    // The page, as drawn into a picture; the strips lie in it and the page controls around it.
    static constexpr QRectF pageRect { 20, 0, 600, 880 };

    // Adds itself to the root; the root, the host and what the tool bars act on outlive it.
    EditorScreen(Node& root, PanelHost& host, ToolBar::Editor bar);

    std::array<Strip*, 3> strips() const; // stripA, stripB, stripC
    // What the page picture is drawn from.
    const Node& pageRoot() const override { return m_root; }
    QRectF pageArea() const override { return pageRect; }
    std::vector<NodePtr> pageLayers() const override; // the desk, the focus backdrop and the strips
    std::vector<NodePtr> pageControls() const override; // the thirteen, in their order
    MultiStateControl& cameraControl() const override { return *cameraButton; }
    // What a comic is saved from.
    std::vector<StripPanels> comicStrips() const override;
    void renewPanels(std::size_t strip) override { strips().at(strip)->renewPanels(); }
    void setLayout(std::size_t strip, int layout) override
    {
        strips().at(strip)->setLayout(Strip::Layout(layout));
    }
    MultiStateControl& saveControl() const override { return *addToGalleryButton; }
    // The strip whose current layout shows the panel; null for a discarded panel or another node.
    Strip* stripOf(const Node& panel) const;
    // The tool bar of the strip that shows the panel; null for no panel or a discarded one.
    ToolBar* toolBarOf(const PanelCanvas* panel) const;
    // The strip a layout button acts on; null for any other node.
    Strip* stripOfLayoutButton(const Node& button) const;
    // The layout a layout button puts its strip into.
    static Strip::Layout layoutOfButton(const Node& button);
    // Whether the node is a panel of the page itself, not a child of one.
    bool isPagePanel(const Node& node) const;
    // Puts the strip above the other strips (still under the page controls and overlays).
    void raiseStrip(Strip& strip);
    // The panels of every strip's current layout, then the page controls.
    void showPage(Visibility show);
    // The focus backdrop over the desk, which is then hidden: the backdrop covers all of it.
    void showFocusBackdrop(Visibility show);

    std::shared_ptr<Strip> stripA, stripB, stripC;
    // The layout buttons: state 1 idle, state 2 the strip's present layout.
    std::shared_ptr<MultiStateControl> goOneButtonStripA, goOneButtonStripB, goOneButtonStripC;
    std::shared_ptr<MultiStateControl> goTwoButtonStripA, goTwoButtonStripB, goTwoButtonStripC;
    std::shared_ptr<MultiStateControl> addToGalleryButton; // 1: save as new, 2: save over the open comic
    NodePtr showGalleryButton;
    NodePtr trashButton;
    NodePtr outputButton;
    std::shared_ptr<MultiStateControl> cameraButton; // 1: idle, 2: busy
    NodePtr submitToTwitter;
    NodePtr homeButton;
    // What lies under a focused panel in place of the page; shown only in focus mode.
    NodePtr focusBackdrop;

private:
    void placeStrips(PanelHost& host, ToolBar::Editor bar);
    void placeLayoutButtons();
    void showLayouts();
    void placeCommandButtons();

    Node& m_root;
    NodePtr m_desk;
};

} // namespace ink
