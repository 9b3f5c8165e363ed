#pragma once

#include "model/model.h"

#include <array>
#include <cstdint>

namespace qqam {

// The colours a colour picker's drop-down offers, five to a row, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 20> kStandardColours{
    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x9000FF, //
    0x800000, 0xFF0000, 0xFF8000, 0xFFFF00, 0x808000, //
    0x008000, 0x00FF00, 0x008080, 0x00FFFF, 0x000080, //
    0x0000FF, 0x800080, 0xFF00FF, 0xFFC0CB, 0x804000,
};

// 0xRRGGBB as a described colour, whose low byte is red.
constexpr Colour fromRgb(std::uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

} // namespace qqam
