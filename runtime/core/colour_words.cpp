/*
 * Turns a colour into words for a screen reader. The colour is first reordered into RGB, then
 * compared with every standard colour; the nearest one's index picks the name, and the exact hex
 * digits follow.
 */
#include "runtime/core/colour_words.h"

#include "runtime/core/standard_colours.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qqam {
namespace {

// The standard colours' names, in the order of kStandardColours.
constexpr std::array<Text, kStandardColours.size()> kColourNames{
    "\xBA\xDA\xC9\xAB",                 // 黑色
    "\xBB\xD2\xC9\xAB",                 // 灰色
    "\xD2\xF8\xC9\xAB",                 // 银色
    "\xB0\xD7\xC9\xAB",                 // 白色
    "\xD7\xCF\xC2\xDE\xC0\xBC\xC9\xAB", // 紫罗兰色
    "\xC0\xF5\xC9\xAB",                 // 栗色
    "\xBA\xEC\xC9\xAB",                 // 红色
    "\xB3\xC8\xC9\xAB",                 // 橙色
    "\xBB\xC6\xC9\xAB",                 // 黄色
    "\xE9\xCF\xE9\xAD\xC9\xAB",         // 橄榄色
    "\xC2\xCC\xC9\xAB",                 // 绿色
    "\xC1\xC1\xC2\xCC\xC9\xAB",         // 亮绿色
    "\xCB\xAE\xD1\xBC\xC9\xAB",         // 水鸭色
    "\xC7\xE0\xC9\xAB",                 // 青色
    "\xB2\xD8\xC7\xE0\xC9\xAB",         // 藏青色
    "\xC0\xB6\xC9\xAB",                 // 蓝色
    "\xD7\xCF\xC9\xAB",                 // 紫色
    "\xC6\xB7\xBA\xEC\xC9\xAB",         // 品红色
    "\xB7\xDB\xBA\xEC\xC9\xAB",         // 粉红色
    "\xD7\xD8\xC9\xAB",                 // 棕色
};
constexpr Text kNear = "\xBD\xD3\xBD\xFC"; // 接近

int channel(std::uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }

// Squared distance over the three channels: 0xFF0000 and 0xFA0000 differ by 5 in one channel,
// giving 25. The largest sum, 3 * 255 * 255, fits an int easily.
int distance(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (const int shift : {16, 8, 0}) {
        const int difference = channel(a, shift) - channel(b, shift);
        sum += difference * difference;
    }
    return sum;
}

// Colour keeps red in its lowest byte, so red and blue change places: 0x0000FF becomes 0xFF0000.
// Bits above the lowest 24 are dropped.
std::uint32_t toRgb(Colour colour) { return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF); }

} // namespace

std::string colourInWords(Colour colour)
{
    const std::uint32_t rgb = toRgb(colour);
    // On a tie the earlier standard colour wins.
    const auto nearest = std::ranges::min_element(
        kStandardColours, {}, [rgb](std::uint32_t standard) { return distance(standard, rgb); });
    std::string words = *nearest == rgb ? "" : std::string(kNear);
    words += kColourNames[std::size_t(nearest - kStandardColours.begin())];
    // Space, hash, six digits and the terminating zero make exactly nine.
    char hex[9];
    std::snprintf(hex, sizeof hex, " #%06x", unsigned(rgb));
    return words + hex;
}

} // namespace qqam
