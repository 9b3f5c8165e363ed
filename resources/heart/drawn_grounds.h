#pragma once

#include "resources/heart_ground_100.h"
#include "resources/heart_ground_140.h"
#include "resources/heart_ground_640.h"
#include "resources/heart_picture.h"

#include <array>
#include <optional>
#include <string_view>

namespace qqam {

// A picture drawn anew at one side of a square, as a PNG file.
struct DrawnGround {
    int side;
    std::string_view png;
};

inline constexpr std::array kHeartGrounds{DrawnGround{640, kHeartGround640}, DrawnGround{140, kHeartGround140},
                                          DrawnGround{100, kHeartGround100}};

// The picture drawn anew at that size, where the program carries it so;
// nothing for any other picture or size.
constexpr std::optional<std::string_view> drawnGround(std::string_view picture, long width, long height)
{
    if (picture != kHeartPicture || width != height)
        return std::nullopt;
    for (const DrawnGround& ground : kHeartGrounds)
        if (ground.side == width)
            return ground.png;
    return std::nullopt;
}

} // namespace qqam
