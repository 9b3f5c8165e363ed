#pragma once

#include "model/lookup.h"

// A test-only window with one control of every kind.
namespace qqam::trial {

inline constexpr Identifier window = 0x52010200;
inline constexpr Identifier own = 0x06010201;
inline constexpr Identifier label = 0x16010202;
inline constexpr Identifier picture = 0x16010203;
inline constexpr Identifier overlay = 0x16010204; // a transparent label on the picture
inline constexpr Identifier edit = 0x16010205;
inline constexpr Identifier picker = 0x16010206;
inline constexpr Identifier dialog = 0x16010207;
inline constexpr Identifier button = 0x16010208;

// Colours as described.
inline constexpr Colour labelText = 0x00FFFFFF;
inline constexpr Colour labelBackground = 0x000000FF;
inline constexpr Colour overlayText = 0x00FF0090;
inline constexpr Colour pickerColour = 0x0000FF00;

extern const WindowDescription description;
Program program();

} // namespace qqam::trial
