/*
 * Builds a small display tree of three strip nodes and, beside it, a record of each strip's layout
 * and panels for callers to read. The constructor, a renewal and a layout change go through one
 * private step that swaps the panels in the tree and in the record together, so the two agree
 * after each call. The panels are real and draw on the host given at construction, which later
 * renewals use again.
 */
#pragma once

#include "display/MultiStateControl.h"
#include "display/Node.h"
#include "editor/ComicPage.h"
#include "editor/PageSource.h"
#include "panel/FullPanel.h"
#include "panel/HalfPanel.h"
#include "support/Box.h"

#include <array>

namespace ink {

// A page of three strips of real panels on a plain root, as the store and the export see the editor
// screen: the strips one under the other at the page's size, one page control over the page, and the
// save and camera buttons as bare two-state controls.
class FakePage : public ComicPage, public PageSource {
public:
    static constexpr QRectF area { 0, 0, 600, 880 };
    // A fraction, not whole pixels: 880 / 3 is about 293.33, so the strips start at 0, 293.33 and
    // 586.67.
    static constexpr double stripHeight = area.height() / 3;

    explicit FakePage(PanelHost& host) // the host outlives this
        : m_host(host)
        , m_root(make<Node>())
        , m_save(twoStates(QStringLiteral("addToGalleryButton")))
        , m_camera(twoStates(QStringLiteral("cameraButton")))
    {
        for (std::size_t i = 0; i < m_strips.size(); ++i) {
            m_strips[i].strip = QStringLiteral("strip%1").arg(QChar(u'A' + int(i)));
            m_nodes[i] = make<Node>();
            m_nodes[i]->setPosition(0, double(i) * stripHeight);
            m_root->addChild(m_nodes[i]);
            // Needs the strip's node in place, since the panels are added to it as children.
            makePanels(i);
        }
        m_control = addBox(*m_root, QStringLiteral("control"), QRectF(0, 0, 40, 40));
    }

    Node& root() const { return *m_root; }
    const NodePtr& control() const { return m_control; }

    // Returned as a copy: a list taken before a renewal or a layout change still holds the old
    // panels.
    std::vector<StripPanels> comicStrips() const override { return { m_strips.begin(), m_strips.end() }; }
    void renewPanels(std::size_t strip) override { makePanels(strip); }
    void setLayout(std::size_t strip, int layout) override
    {
        // Setting the same layout again keeps the panels and what is drawn on them; renewPanels()
        // is the way to get blank ones. An index above 2 throws from at().
        if (m_strips.at(strip).layout == layout)
            return;
        m_strips[strip].layout = layout;
        makePanels(strip);
    }
    MultiStateControl& saveControl() const override { return *m_save; }

    const Node& pageRoot() const override { return *m_root; }
    QRectF pageArea() const override { return area; }
    std::vector<NodePtr> pageLayers() const override { return { m_nodes.begin(), m_nodes.end() }; }
    std::vector<NodePtr> pageControls() const override { return { m_control }; }
    MultiStateControl& cameraControl() const override { return *m_camera; }

private:
    static std::shared_ptr<MultiStateControl> twoStates(const QString& name)
    {
        auto control = make<MultiStateControl>();
        control->setName(name);
        control->addState(QStringLiteral("1"), make<Node>());
        control->addState(QStringLiteral("2"), make<Node>());
        return control;
    }

    void makePanels(std::size_t strip)
    {
        StripPanels& panels = m_strips.at(strip);
        // The old panels leave the node before the list is cleared, as the list is what tells
        // which children to remove.
        for (const auto& panel : panels.panels)
            m_nodes[strip]->removeChild(panel.get());
        panels.panels.clear();
        // Layout 1 gives one full panel, and any other number gives two halves.
        if (panels.layout == 1)
            panels.panels.push_back(make<FullPanel>(m_host));
        else
            panels.panels = { make<HalfPanel>(m_host), make<HalfPanel>(m_host) };
        for (const auto& panel : panels.panels) {
            const bool right = panel != panels.panels.front();
            // The second half is set so that its right edge falls where a full panel's would; the
            // first panel stays at 0.
            panel->setPosition(right ? FullPanel::panelWidth - HalfPanel::panelWidth : 0, 0);
            m_nodes[strip]->addChild(panel);
        }
    }

    PanelHost& m_host;
    NodePtr m_root;
    // Shares its index with m_nodes: entry i describes the panels under node i.
    std::array<StripPanels, 3> m_strips;
    std::array<NodePtr, 3> m_nodes;
    NodePtr m_control;
    std::shared_ptr<MultiStateControl> m_save;
    std::shared_ptr<MultiStateControl> m_camera;
};

} // namespace ink
