#include "editor/PageRenderer.h"

#include "editor/PageSource.h"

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
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i]->setVisible(shown[i]);
    return picture;
}

RasterPtr PageRenderer::pagePicture() const
{
    const QRectF area = m_source.pageArea();
    return renderPage(int(area.width()), int(area.height()), QTransform::fromTranslate(-area.x(), -area.y()));
}

} // namespace ink
