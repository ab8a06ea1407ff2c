#pragma once

#include "display/Node.h"
#include "display/Raster.h"
#include "smooth/SmoothTestSupport.h"
#include "smooth/Stroke.h"

#include <QImage>

namespace ink {

// The stroke renderer and the curve settings are class-wide; every test starts and ends with the
// defaults.
class PencilFixture : public CurveFixture {
protected:
    PencilFixture() { Stroke::setRenderer(Stroke::CUBIC); }
    ~PencilFixture() override { Stroke::setRenderer(Stroke::CUBIC); }
};

// The node drawn into a white opaque raster through the transform, smoothed, as a commit draws it.
inline QImage paint(const Node& node, QSize size, const QTransform& toPaper = {})
{
    const RasterPtr paper = Raster::create(size.width(), size.height(), Transparency::Opaque);
    paper->draw(node, toPaper, Smoothing::On);
    return paper->image();
}

inline QRgb rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// The smallest rectangle holding every pixel that is not white; null when the paper is blank.
inline QRect markBounds(const QImage& image)
{
    QRect marks;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (rgb(image, x, y) != 0xFFFFFF)
                marks |= QRect(x, y, 1, 1);
        }
    }
    return marks;
}

} // namespace ink
