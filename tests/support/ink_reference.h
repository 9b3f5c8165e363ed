#pragma once

#include <array>
#include <string_view>

// How much of a large avatar the character covers and where its middle lies,
// as the command-line renderer draws it at 640 × 640. The Linux tests check
// that the renderer still gives these figures; the Windows tests hold the
// Windows program's own enlargement to them.
namespace qqam::testing {

struct Ink {
    double share = 0;   // of all pixels
    double centreX = 0; // of the side, from the left
    double centreY = 0; // of the side, from the top
};

enum class InkKind { Heart, Text };

// The heart avatar's character in blue (#0000ff); the text avatar's in black
// on white.
struct InkReference {
    InkKind kind;
    std::string_view text; // UTF-8
    Ink ink;
};

inline constexpr int kInkSide = 640;
inline constexpr unsigned kHeartInkColour = 0x0000FFu; // 0xRRGGBB
inline constexpr unsigned kTextInkColour = 0x000000u;
inline constexpr unsigned kTextGroundColour = 0xFFFFFFu;

inline constexpr std::array kInkReferences{
    InkReference{InkKind::Heart, "口", {0.0440, 0.7509, 0.7298}},
    InkReference{InkKind::Heart, "王", {0.0547, 0.7440, 0.7673}},
    InkReference{InkKind::Heart, "木", {0.0660, 0.7419, 0.7548}},
    InkReference{InkKind::Text, "口", {0.1827, 0.5518, 0.4837}},
    InkReference{InkKind::Text, "王", {0.2271, 0.5384, 0.5594}},
    InkReference{InkKind::Text, "木", {0.2717, 0.5285, 0.5321}},
};

// Blue ink stands out from the heart's red, white and yellow by its blue
// exceeding its red; black ink from white by its darkness.
constexpr bool isInk(InkKind kind, int red, int green, int blue)
{
    return kind == InkKind::Heart ? blue - red > 128 : red + green + blue < 384;
}

// `pixel(x, y)` gives {red, green, blue} with (0, 0) the top left corner.
template <typename Pixel>
Ink measureInk(InkKind kind, int width, int height, Pixel pixel)
{
    double inked = 0;
    double sumX = 0;
    double sumY = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [red, green, blue] = pixel(x, y);
            if (!isInk(kind, red, green, blue))
                continue;
            ++inked;
            sumX += x + 0.5;
            sumY += y + 0.5;
        }
    if (inked == 0)
        return {};
    return {inked / (double(width) * height), sumX / inked / width, sumY / inked / height};
}

} // namespace qqam::testing
