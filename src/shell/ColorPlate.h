#pragma once

#include "display/Node.h"

#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

class MenuCloser;
struct EditorState;
class SvgArt;

// The colour palette "colorPlate": the current-colour swatch useColor, which sits in the tool bar, and
// 25 colour swatches, which open below it on a card. Every swatch, useColor included, is a container
// with an inner shape "atom" that shows its colour; a colour swatch is named "c0x" and its colour in
// six upper-case hexadecimal digits. A press on a swatch outside its atom is a press on the swatch.
//
// Coordinates: the origin is the top-left corner of useColor; the swatches lie towards positive y.
class ColorPlate : public Node {
public:
    // The 25 swatches, in order of colour value; so they are laid out, row by row.
    static const QStringList swatchNames;
    static constexpr double useColorSize = 74;
    static constexpr double swatchSize = 62;
    static constexpr int columns = 5;
    static constexpr QRectF gridRect { useColorSize / 2 - columns * swatchSize / 2, 90, columns* swatchSize,
        columns* swatchSize };
    static constexpr QRectF cardRect = gridRect.adjusted(-8, -8, 8, 8);

    ColorPlate(MenuCloser& menus, EditorState& state); // closed, useColor black; both outlive it

    // The palette's own pointer-down handler; it runs before the editor's dispatcher.
    void colorPlateSelection(Event& press);
    // Paints the shape solidly in the colour, keeping its outline and transparency.
    static void changeColor(SvgArt& shape, std::uint32_t colour);
    // The colour a swatch's name holds: the name without its first "c", read as a hexadecimal number
    // after its "0x". A name holding no number (useColor) gives black.
    static std::uint32_t colourOf(const QString& name);
    static SvgArt* atomOf(const Node& swatch); // null when it has none

    // Hides the 25 swatches.
    void close();
    bool isOpen() const;

    NodePtr useColor;

private:
    static NodePtr makeSwatch(
        const QString& name, const QString& asset, const QRectF& rect, double atomInset);
    // Every child with an atom but useColor.
    std::vector<NodePtr> colourSwatches() const;
    void flipSwatches();
    // The mark goes over the open palette's swatch of the drawing colour; none holds another colour.
    void markCurrentColour();

    MenuCloser& m_menus;
    EditorState& m_state;
    std::shared_ptr<SvgArt> m_card;
    std::shared_ptr<SvgArt> m_mark; // "swatchMark", never pressed
    Subscription m_selection;
};

} // namespace ink
