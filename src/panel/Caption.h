#pragma once

#include "captions/ArabicTextBox.h"
#include "display/Subscription.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

namespace ink {

class PanelHost;
class Stage;

enum class CaptionInput { Accepted, Refused };

// A caption on a panel: a text box named "text", placed in the panel's own coordinates, that the
// user drags about while its panel is focused. A press on one of its lines starts the drag and a
// release on one ends it; the editor also ends it at any release.
//
// A bounded caption (one typed on the panel) keeps its ends between x 0 and the base width and its
// origin between y -12 and the base height less its height less 12; a free one (made again from a
// stored comic) goes wherever the pointer does.
class Caption : public ArabicTextBox {
public:
    // What a stored comic keeps of a caption.
    struct Stored {
        double x = 0;
        double y = 0;
        std::uint32_t color = 0;
        QString text;
    };
    // Stored captions are made again in boxes of this width, whatever their strip.
    static constexpr double storedBoxWidth = 400;
    // Far more than a panel shows: the caption field takes at most maxTypedLength characters, and a
    // panel takes at most maxPerPanel captions. A stored comic is read up to twice as much.
    static constexpr int maxTypedLength = 500;
    static constexpr std::size_t maxPerPanel = 200;
    static constexpr int maxStoredLength = 2 * maxTypedLength;
    static constexpr std::size_t maxStoredPerPanel = 2 * maxPerPanel;

    Caption(double boxWidth, std::optional<QSizeF> dragBase, PanelHost& host, Stage& stage);

    // The drag's limits for the caption's present size, in its panel's coordinates: the origin's
    // area. None for a free caption.
    std::optional<QRectF> dragBounds() const;
    // The size its drag is bounded to, none for a free caption.
    const std::optional<QSizeF>& dragBase() const { return m_dragBase; }
    // Whether a caption, itself and its lines, takes the pointer. Captions are known by their name.
    static void setInput(Node& caption, CaptionInput input);

private:
    void startDrag();
    void stopDrag();

    std::optional<QSizeF> m_dragBase;
    PanelHost& m_host;
    Stage& m_stage;
    Subscription m_press;
    Subscription m_release;
};

} // namespace ink
