/*
 * Renders the page root into a new raster, taking the floating controls out of the way by hiding
 * them for the length of the drawing. The same drawing can be prepared ahead, where a filter
 * leaves nodes out and no visibility is touched.
 */
#include "editor/PageRenderer.h"

#include "display/Renderer.h"
#include "editor/PageSource.h"

#include <algorithm>

namespace ink {

PageRenderer::PageRenderer(const PageSource& source)
    : m_source(source)
{
}

RasterPtr PageRenderer::renderPage(int width, int height, const QTransform& transform) const
{
    const std::vector<NodePtr> controls = m_source.pageControls();
    std::vector<bool> shown;
    shown.reserve(controls.size());
    for (const NodePtr& control : controls) {
        shown.push_back(control->isVisible());
        control->setVisible(false);
    }
    RasterPtr picture = Raster::create(width, height, Transparency::Opaque, 0xFFFFFFFF);
    picture->draw(m_source.pageRoot(), transform, Smoothing::On);
    // Restored by position from the same list, so a control that was hidden before the drawing
    // stays hidden.
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i]->setVisible(shown[i]);
    return picture;
}

void PageRenderer::preparePage(const QTransform& transform) const
{
    const Node& root = m_source.pageRoot();
    const std::vector<NodePtr> layers = m_source.pageLayers();
    // Tests direct children of the root alone, so nothing inside a kept layer is filtered out.
    const auto notShown = [&root, &layers](const Node& node) {
        return node.parent() == &root
            && std::none_of(
                layers.begin(), layers.end(), [&node](const NodePtr& layer) { return layer.get() == &node; });
    };
    Renderer::prepare(root, transform, Smoothing::On, notShown, PaintTarget::Picture);
}

RasterPtr PageRenderer::pagePicture() const
{
    const QRectF area = m_source.pageArea();
    // Moves the area's corner to the raster's origin: an area at (20, 30) is drawn shifted by
    // (-20, -30).
    return renderPage(int(area.width()), int(area.height()), QTransform::fromTranslate(-area.x(), -area.y()));
}

} // namespace ink
