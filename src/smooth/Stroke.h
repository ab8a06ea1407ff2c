#pragma once

#include "display/Graphics.h"
#include "smooth/HandleSweep.h"
#include "smooth/LinePlot.h"

#include <QLatin1StringView>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace ink {

class Canvas;

// One pencil stroke: the pointer's samples reduced to handles, and the curve through the handles
// drawn as a polyline with the owning canvas's line style. Coordinates are the canvas container's.
class Stroke : public Graphics {
public:
    // The values of renderer(), each naming the curve class that draws the handles.
    static constexpr QLatin1StringView CUBIC { "cubic" };
    static constexpr QLatin1StringView CATMULL_ROM { "catmull-rom" };
    static constexpr QLatin1StringView CARDINAL { "cardinal" };
    // At full opacity the curve is plotted as paths of this many lines; see plotLines().
    static constexpr qsizetype linesPerPath = 64;

    // One renderer for every stroke, CUBIC at first. Any other text gives no curve at all.
    static const QString& renderer();
    static void setRenderer(const QString& renderer);

    explicit Stroke(Canvas& canvas);

    // The owner, which supplies the line style and the smoothing; null once the stroke is flushed.
    Canvas* canvas() const { return m_canvas; }

    // The simplified samples. Assigning them redraws nothing.
    const QList<QPointF>& handles() const { return m_handles; }
    void setHandles(const QList<QPointF>& handles);
    // The curve as it was last cached; none before the first cachePath().
    const std::optional<QList<QPointF>>& cache() const { return m_cache; }
    // The curve through the handles, computed afresh with the current renderer at every call.
    QList<QPointF> points() const;

    // Adds a sample, simplifies the whole handle list again and redraws the curve. A flushed
    // stroke ignores new samples. The work is that of the stroke's end that can still change: the
    // handles, the curve and the drawing come out as if all were done again from the start.
    void addPoint(double x, double y);
    // Freezes the curve into the cache and redraws it from there.
    void cachePath();
    // Redraws the stroke from the cache.
    void draw();
    // Clears the drawing, the handles and the cache, and lets go of the owner.
    void flush();
    // Debugging aid: a hairline through the handles and a circle around each, over the stroke.
    void drawHandles();
    // Replaces the drawing with straight lines through the points in the owner's line style,
    // starting with a zero-length one at the first point. An empty list leaves the drawing as it is.
    void plotLines(const QList<QPointF>& points);

private:
    LinePlot::Style style() const;
    // Brings the curve up to the handles from the handle `changed` on, and its drawing with it.
    void replotFrom(qsizetype changed);
    // Lets the paths settle that lie well before the handles that can still change.
    void holdUnsettled();

    Canvas* m_canvas;
    QList<QPointF> m_handles;
    std::optional<QList<QPointF>> m_cache;
    HandleSweep m_sweep;
    LinePlot m_plot { linesPerPath };
    // The curve of the handles, kept up to date as they change, while it is what the layer shows.
    QList<QPointF> m_curve;
    bool m_curveShown = false;
    qsizetype m_heldPoint = 0; // the paths from the one of this point on are held back
};

} // namespace ink
