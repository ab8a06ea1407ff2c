#pragma once

#include <cstdint>

namespace ink {

// The look the alert and the toast share, taken from the app's artwork: dark ink outlines on warm
// paper, a coral accent, and sizes that read well on the 640 x 1136 stage. Colours are 0xRRGGBB.
namespace PresenterStyle {

constexpr std::uint32_t ink = 0x2B2D42;
constexpr std::uint32_t softInk = 0x4A4C66;
constexpr std::uint32_t paper = 0xFFF8EE;
constexpr std::uint32_t button = 0xFFFFFF;
constexpr std::uint32_t accent = 0xEF6F6C;
constexpr std::uint32_t accentText = 0xFFFFFF;
constexpr std::uint32_t backdrop = 0x1C1D2C;
constexpr double backdropAlpha = 0.55;
constexpr std::uint32_t shadow = 0x000000;
constexpr double shadowAlpha = 0.25;
constexpr double shadowDrop = 8;
constexpr double outlineWidth = 3;
constexpr double toastAlpha = 0.92;

constexpr int titleSize = 34;
constexpr int messageSize = 28;
constexpr int buttonTextSize = 30;
constexpr int toastTextSize = 26;

} // namespace PresenterStyle

} // namespace ink
