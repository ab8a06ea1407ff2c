/*
 * Shows the current colour as one swatch that stays visible and opens or closes a grid of colours
 * around it. A swatch's name is its data: the same parsing of the name tints its disc, sets
 * colorIs when it is pressed and finds the swatch to mark. One listener on the plate receives the
 * presses of all swatches and tells them apart by the pressed node and its parent. Whether the
 * plate is open is not stored but read from the visibility of the colour swatches.
 */
#include "shell/ColorPlate.h"

#include "display/SvgArt.h"
#include "editor/Artwork.h"
#include "editor/EditorState.h"
#include "shell/MenuCloser.h"

#include <algorithm>

namespace ink {

namespace {

// The coloured disc of a swatch sits inside a ring drawn by the swatch's face.
constexpr double swatchAtomInset = 10;
constexpr double useColorAtomInset = 14;

// The presence of a child with this name is what makes a node a swatch; the card and the mark go
// without one.
const QString atomName = QStringLiteral("atom");

} // namespace

// The order sets the place in the grid, filled row by row. Each name must stay readable by
// colourOf, or its swatch turns black.
const QStringList ColorPlate::swatchNames { QStringLiteral("c0x000000"), QStringLiteral("c0x009788"),
    QStringLiteral("c0x00A7F6"), QStringLiteral("c0x00BBD6"), QStringLiteral("c0x1193F5"),
    QStringLiteral("c0x363F46"), QStringLiteral("c0x3C4DB7"), QStringLiteral("c0x46AF4A"),
    QStringLiteral("c0x5F7C8C"), QStringLiteral("c0x6733BB"), QStringLiteral("c0x7A5447"),
    QStringLiteral("c0x7F7F7F"), QStringLiteral("c0x880015"), QStringLiteral("c0x88C440"),
    QStringLiteral("c0x9C1AB2"), QStringLiteral("c0x9D9D9D"), QStringLiteral("c0xCCDD1D"),
    QStringLiteral("c0xEB1461"), QStringLiteral("c0xED1C24"), QStringLiteral("c0xEFE4B0"),
    QStringLiteral("c0xF6402B"), QStringLiteral("c0xFF5505"), QStringLiteral("c0xFF9700"),
    QStringLiteral("c0xFFC100"), QStringLiteral("c0xFFEC16") };

ColorPlate::ColorPlate(MenuCloser& menus, EditorState& state)
    : m_menus(menus)
    , m_state(state)
{
    setName(QStringLiteral("colorPlate"));
    // Children are added from back to front: the card lies under the swatches, and the mark, added
    // last, over them.
    m_card = Artwork::art(QStringLiteral("colorPlateCard"), cardRect);
    addChild(m_card);
    useColor = makeSwatch(QStringLiteral("useColor"), QStringLiteral("useColorFace"),
        QRectF(0, 0, useColorSize, useColorSize), useColorAtomInset);
    addChild(useColor);
    for (int i = 0; i < swatchNames.size(); ++i) {
        const QPointF at = gridRect.topLeft() + QPointF(i % columns, i / columns) * swatchSize;
        addChild(makeSwatch(swatchNames[i], QStringLiteral("swatchFace"),
            QRectF(at, QSizeF(swatchSize, swatchSize)), swatchAtomInset));
    }
    // The card has no atom and is skipped. "useColor" holds no colour number, so its disc starts
    // black.
    for (const NodePtr& child : children()) {
        if (SvgArt* atom = atomOf(*child))
            changeColor(*atom, colourOf(child->name()));
    }
    m_mark = Artwork::art(QStringLiteral("swatchMark"), QRectF(0, 0, swatchSize, swatchSize));
    // The mark covers a swatch, so it must let presses through to the atom beneath.
    m_mark->setMouseEnabled(false);
    addChild(m_mark);
    close();

    m_selection
        = addEventListener(EventType::PointerDown, [this](Event& press) { colorPlateSelection(press); });
}

NodePtr ColorPlate::makeSwatch(
    const QString& name, const QString& asset, const QRectF& rect, double atomInset)
{
    NodePtr swatch = Artwork::button(name, asset, rect);
    // The inset is taken off both sides: a rect 100 wide with an inset of 14 leaves an atom 72
    // wide, placed at 14.
    const QSizeF atomSize = rect.size() - QSizeF(2 * atomInset, 2 * atomInset);
    auto atom = make<SvgArt>(Artwork::path(QStringLiteral("swatchAtom")), atomSize, ArtInput::Drawing);
    atom->setTint(0x000000);
    atom->setName(atomName);
    atom->setPosition(atomInset, atomInset);
    swatch->addChild(atom);
    return swatch;
}

void ColorPlate::colorPlateSelection(Event& press)
{
    m_menus.hideAllMenu(Menu::Colors);
    // This runs before the new colour is stored. A press that picks a colour closes the open grid,
    // and the mark is worked out afresh from colorIs at the next opening.
    flipSwatches();
    const Node* pressed = press.target.get();
    const Node* swatch = pressed ? pressed->parent() : nullptr;
    // A swatch that is not null proves that pressed is not null before its name is read. A press
    // on useColor's own atom only opens or closes the grid.
    if (!swatch || pressed->name() != atomName || swatch == useColor.get())
        return;
    const std::uint32_t colour = colourOf(swatch->name());
    changeColor(*atomOf(*useColor), colour);
    m_state.colorIs = colour;
}

void ColorPlate::changeColor(SvgArt& shape, std::uint32_t colour)
{
    shape.setTint(colour);
}

// Read without a copy of the name when its 'c' leads, as in every swatch's name.
std::uint32_t ColorPlate::colourOf(const QString& name)
{
    QStringView number(name);
    // Declared out here because number may view it until the function returns.
    QString joined;
    const qsizetype c = number.indexOf(u'c');
    if (c == 0) {
        number = number.mid(1);
    } else if (c > 0) {
        // A 'c' further in is cut out: "0xc12345" becomes "0x12345" and reads as 0x012345.
        joined = name;
        joined.remove(c, 1);
        number = joined;
    }
    if (!number.startsWith(u"0x"))
        return 0x000000;
    bool ok = false;
    // "c0x1193F5" arrives here as "1193F5". Empty or non-hex digits, or a number too big for a
    // uint, clear ok and give black; the mask drops anything above 24 bits.
    const uint value = number.mid(2).toUInt(&ok, 16);
    return ok ? value & 0xFFFFFF : 0x000000;
}

SvgArt* ColorPlate::atomOf(const Node& swatch)
{
    return dynamic_cast<SvgArt*>(swatch.childByName(atomName).get());
}

std::vector<NodePtr> ColorPlate::colourSwatches() const
{
    std::vector<NodePtr> swatches;
    for (const NodePtr& child : children()) {
        if (child != useColor && atomOf(*child))
            swatches.push_back(child);
    }
    return swatches;
}

void ColorPlate::close()
{
    // Hides outright where flipSwatches inverts, so closing a closed plate changes nothing.
    // useColor is not in the list and stays in view.
    for (const NodePtr& swatch : colourSwatches())
        swatch->setVisible(false);
    m_card->setVisible(false);
    m_mark->setVisible(false);
}

void ColorPlate::flipSwatches()
{
    // The swatches are shown and hidden together, so inverting each one keeps them alike. The card
    // follows afterwards, since isOpen reads the state just set.
    for (const NodePtr& swatch : colourSwatches())
        swatch->setVisible(!swatch->isVisible());
    m_card->setVisible(isOpen());
    markCurrentColour();
}

void ColorPlate::markCurrentColour()
{
    // Hidden first, so a colour that matches no swatch leaves no mark behind.
    m_mark->setVisible(false);
    if (!isOpen())
        return;
    for (const NodePtr& swatch : colourSwatches()) {
        if (colourOf(swatch->name()) == m_state.colorIs) {
            // Mark and swatches are children of the plate, so the position carries over unchanged.
            m_mark->setPosition(swatch->x(), swatch->y());
            m_mark->setVisible(true);
        }
    }
}

bool ColorPlate::isOpen() const
{
    const auto swatches = colourSwatches();
    return std::any_of(
        swatches.begin(), swatches.end(), [](const NodePtr& swatch) { return swatch->isVisible(); });
}

} // namespace ink
