#pragma once

#include "display/Node.h"
#include "display/Subscription.h"

#include <QRectF>
#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

class Graphics;
class Stroke;

// The pencil's surface: a container that takes the pointer anywhere over its hit area and holds
// one Stroke per gesture, each drawn as a smoothed curve while the pointer moves. Points, the hit
// area and the line width are in the container's own coordinates.
class Canvas {
public:
    // Debugging aid: the invisible hit area can be shown faintly.
    enum class Debug { Off, ShowHitArea };

    static constexpr QRectF defaultRect { 0, 0, 640, 480 };
    static constexpr double defaultThickness = 2;
    static constexpr std::uint32_t defaultColor = 0x31335E;
    static constexpr double defaultAlpha = 1;
    static constexpr int defaultSmoothDistance = 10;
    static constexpr double defaultSmoothTolerance = 3;

    explicit Canvas(const QRectF& rect = defaultRect);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // What the editor adds to and removes from a panel.
    const NodePtr& container() const { return m_container; }

    // Assigning the rectangle redraws the hit area: a fill that shows nothing (unless debugging)
    // but makes presses and moves over it reach the container.
    const QRectF& rect() const { return m_rect; }
    void setRect(const QRectF& rect);
    Debug debug() const { return m_debug; }
    void setDebug(Debug debug);

    // The line style and smoothing of every stroke, read each time a stroke is plotted.
    double thickness() const { return m_thickness; }
    void setThickness(double thickness) { m_thickness = thickness; }
    std::uint32_t color() const { return m_color; } // 0xRRGGBB
    void setColor(std::uint32_t color) { m_color = color; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha) { m_alpha = alpha; }
    int smoothDistance() const { return m_smoothDistance; } // the simplification's look-ahead
    void setSmoothDistance(int distance) { m_smoothDistance = distance; }
    double smoothTolerance() const { return m_smoothTolerance; }
    void setSmoothTolerance(double tolerance) { m_smoothTolerance = tolerance; }

    // The strokes since the last flush, oldest first, and the one that receives the moves. The
    // current stroke stays set after its release, until the next flush.
    const std::vector<std::shared_ptr<Stroke>>& strokes() const { return m_strokes; }
    const std::shared_ptr<Stroke>& currentStroke() const { return m_currentStroke; }

    // Removes every stroke from the container and clears it; a gesture in progress adds no more.
    void flush();
    // Freezes every stroke's curve again.
    void refreshCache();

private:
    void drawHitArea();
    void mouseHandler(Event& event);
    void drawStroke(Event& event);

    NodePtr m_container;
    std::shared_ptr<Graphics> m_hitArea; // the container's own drawing, below every stroke
    QRectF m_rect;
    Debug m_debug = Debug::Off;
    double m_thickness = defaultThickness;
    std::uint32_t m_color = defaultColor;
    double m_alpha = defaultAlpha;
    int m_smoothDistance = defaultSmoothDistance;
    double m_smoothTolerance = defaultSmoothTolerance;
    std::vector<std::shared_ptr<Stroke>> m_strokes;
    std::shared_ptr<Stroke> m_currentStroke;
    QPointF m_pressPoint; // of the current stroke: its first handle, once the pointer moves
    Subscription m_press;
    Subscription m_release;
    Subscription m_moves; // from a press to its release or the next flush
};

} // namespace ink
