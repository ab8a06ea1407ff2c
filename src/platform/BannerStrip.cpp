/*
 * Draws the strip as a filled rectangle with a 2-unit edge along its top, then a centred label.
 * The label is added after the strip so that it lies above it.
 */
#include "platform/BannerStrip.h"

#include "display/Graphics.h"
#include "display/TextLayout.h"
#include "display/TextLine.h"

namespace ink {

namespace {

constexpr std::uint32_t stripColor = 0xECE8E3;
constexpr std::uint32_t edgeColor = 0xD6CFC7;
constexpr std::uint32_t labelColor = 0xB3ACA4;
constexpr int labelSize = 17;

} // namespace

BannerStrip::BannerStrip(double width)
{
    setName(QStringLiteral("banner"));
    auto strip = make<Graphics>();
    strip->beginFill(stripColor);
    strip->moveTo(0, 0);
    strip->lineTo(width, 0);
    strip->lineTo(width, height);
    strip->lineTo(0, height);
    strip->endFill();
    strip->beginFill(edgeColor);
    strip->moveTo(0, 0);
    strip->lineTo(width, 0);
    strip->lineTo(width, 2);
    strip->lineTo(0, 2);
    strip->endFill();
    addChild(strip);

    auto label = make<TextLine>(QStringLiteral("ADVERTISEMENT"), labelSize, TextDirection::LeftToRight);
    label->setColor(QColor::fromRgb(labelColor));
    label->setPosition((width - label->lineWidth()) / 2, height / 2 + label->ascent() / 2 - 2);
    addChild(label);
}

} // namespace ink
