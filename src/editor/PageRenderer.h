#pragma once

#include "display/Raster.h"

#include <QTransform>

namespace ink {

class PageSource;

// Draws the page into a picture without the controls that float over it.
class PageRenderer {
public:
    explicit PageRenderer(const PageSource& source); // the source must outlive this

    // An opaque white raster of the size with the whole of what the root shows drawn into it through
    // the transform (root coordinates to raster pixels), smoothed. The page controls are hidden for
    // the drawing and given back their visibility before this returns, so the screen never shows
    // them missing.
    RasterPtr renderPage(int width, int height, const QTransform& transform) const;
    // Lets the page's layers make off the UI thread what a later renderPage through the transform draws
    // from, so that it mostly copies; its picture is the same whether that is done, under way or not.
    void preparePage(const QTransform& transform) const;
    // The page's area at its own size: the picture that is exported and posted.
    RasterPtr pagePicture() const;

private:
    const PageSource& m_source;
};

} // namespace ink
